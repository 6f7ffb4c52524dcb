// The common dialog seam: filters, default extensions and a scripted cancel.
#include <QPrinter>

#include <gtest/gtest.h>

#include "design/CommonDialog.h"

namespace tn {
namespace {

TEST(CommonDialog, FiltersAndDefaultExtensions) {
  // A description that already carries its pattern in parentheses becomes the whole filter, and
  // the pattern after '|' is dropped.
  EXPECT_EQ(QtFileFilter(QStringLiteral("Norvane Templates (*.ktp)|*.ktp")), QStringLiteral("Norvane Templates (*.ktp)"));
  // "Images" has no parentheses, so its patterns are added with ';' turned into a space. "Tout
  // (*.*)" is kept as written, and the pairs are joined with ";;".
  EXPECT_EQ(QtFileFilter(QStringLiteral("Images|*.jpg;*.png|Tout (*.*)|*.*")),
            QStringLiteral("Images (*.jpg *.png);;Tout (*.*)"));
  struct Case {
    const char *path, *ext, *expected;
  } cases[] = {{"/t/modele", ".ktp", "/t/modele.ktp"},
               {"/t/modele.ktp", ".ktp", "/t/modele.ktp"},
               {"/t/modele.txt", ".ktp", "/t/modele.txt"},
               {"/t/modele", "ktp", "/t/modele.ktp"},
               {"/t/modele", "", "/t/modele"}};
  for (const Case &c : cases)
    EXPECT_EQ(WithDefaultExtension(QLatin1String(c.path), QLatin1String(c.ext)), QLatin1String(c.expected));
}

// A caller's command that ends on a cancel, as the designers' commands do.
class Cancelling final : public CommonDialog {
 public:
  std::optional<QString> showOpen(QWidget *, const FileDialogSettings &s) override {
    // Keeps the settings it was given, so the test can check what the caller passed.
    seen = s;
    return std::nullopt;
  }
  std::optional<QString> showSave(QWidget *, const FileDialogSettings &) override { return std::nullopt; }
  std::optional<OleColor> showColor(QWidget *, OleColor) override { return std::nullopt; }
  bool showPrinter(QWidget *, QPrinter &) override { return false; }
  FileDialogSettings seen;
};

TEST(CommonDialog, TheSeamCanBeReplacedAndACancelGivesNoResult) {
  // The previous dialog is kept and put back at the end, so tests that run later get it again.
  auto previous = setCommonDialog(std::make_unique<Cancelling>());
  // The cast holds because the object was installed on the line above.
  auto &fake = static_cast<Cancelling &>(commonDialog());
  const FileDialogSettings templates{QStringLiteral("/d/Templates/"), QStringLiteral("Norvane Templates (*.ktp)|*.ktp"),
                                     QStringLiteral(".ktp"), {}};
  // An empty optional converts to false, which is how a cancel reads.
  EXPECT_FALSE(commonDialog().showOpen(nullptr, templates));
  EXPECT_EQ(fake.seen.initDir, templates.initDir);
  EXPECT_FALSE(commonDialog().showColor(nullptr, 0));
  QPrinter printer;
  EXPECT_FALSE(commonDialog().showPrinter(nullptr, printer));
  setCommonDialog(std::move(previous));
}

}  // namespace
}  // namespace tn
