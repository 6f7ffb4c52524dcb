// The Windows faces the program names are drawn by installed faces with their widths.
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include "core/WindowsFonts.h"

namespace tn {
namespace {

TEST(WindowsFonts, EachFaceIsDrawnByItsMetricCompatibleStandIn) {
  MapWindowsFaces();
  MapWindowsFaces();  // once is enough; again changes nothing
  struct Case {
    const char *windows;
    const char *standIn;
  } cases[] = {{"Arial", "Liberation Sans"},           {"MS Sans Serif", "Liberation Sans"},
               {"Microsoft Sans Serif", "Liberation Sans"}, {"Tahoma", "Liberation Sans"},
               {"Verdana", "DejaVu Sans"},             {"Times New Roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"}};
  const QString sample = QStringLiteral("Couleur de texte, Sauvegarder... Champ Statique");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.windows);
    const QString standIn = QString::fromLatin1(c.standIn);
    ASSERT_TRUE(QFontDatabase::hasFamily(standIn));  // installed with the program's packages
    for (bool bold : {false, true}) {
      QFont windows(QString::fromLatin1(c.windows));
      windows.setPixelSize(11);
      windows.setBold(bold);
      QFont expected(standIn);
      expected.setPixelSize(11);
      expected.setBold(bold);
      EXPECT_EQ(QFontInfo(windows).family(), standIn);
      // The same widths, so that a text keeps the room it had.
      EXPECT_DOUBLE_EQ(QFontMetricsF(windows).horizontalAdvance(sample),
                       QFontMetricsF(expected).horizontalAdvance(sample));
    }
    EXPECT_TRUE(WindowsFaceNames().contains(QString::fromLatin1(c.windows)));
  }
}

}  // namespace
}  // namespace tn
