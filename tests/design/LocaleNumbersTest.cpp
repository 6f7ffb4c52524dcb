#include <QLocale>
#include <gtest/gtest.h>

#include "design/LocaleNumbers.h"

namespace tn {
namespace {

// Numbers written for the user's locale must read back there, and fit the files' code page.
TEST(LocaleNumbers, WriteAndReadBackInLocalesWithAnotherMinusSign) {
  const QLocale before;
  for (const QLocale::Language language : {QLocale::French, QLocale::Swedish, QLocale::English}) {
    QLocale::setDefault(QLocale(language));
    SCOPED_TRACE(QLocale().name().toStdString());
    for (const double value : {-3.5, -15.0, 2.25, 0.0}) {
      const QString text = LocaleNumberText(value);
      EXPECT_FALSE(text.contains(QChar(0x2212))) << text.toStdString();
      const std::optional<double> back = ParseLocaleNumber(text);
      ASSERT_TRUE(back) << text.toStdString();
      EXPECT_EQ(*back, value);
    }
    EXPECT_EQ(ParseLocaleNumber(QStringLiteral("\u22123,5")), -3.5);
  }
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace tn
