// The two print dialogs: the printer shown and changed, the calibration stored per format.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "ScriptedCommonDialog.h"
#include "core/Registry.h"
#include "design/frmSelectPrinter.h"
#include "support/TestEnvironment.h"

namespace tn::test {
namespace {

class PrintDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The French locale is why stored and shown calibration values use a decimal comma, as in
    // "-3,5". TearDown sets the C locale back so that later tests start from it.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    printer.setOutputFormat(QPrinter::PdfFormat);
    // With an output file name set, the dialog has a printer to name and cmdPrint starts enabled.
    // The last test clears the name to get the state with no printer.
    printer.setOutputFileName(home() + QStringLiteral("/jaquette.pdf"));
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  template <typename T = QWidget>
  static T *child(QWidget &w, const char *name) {
    // Children are found by object name. EXPECT_NE records a missing one with its name in the
    // failure and still returns, so the test goes on.
    T *c = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Reads a QLineEdit by object name; the tests use it for the DecX and DecY calibration fields.
  static QString text(QWidget &w, const char *name) { return child<QLineEdit>(w, name)->text(); }

  QPrinter printer;
};

TEST_F(PrintDialogTest, TheCalibratedDialogOpensCentredTheFirstTime) {
  // The test expects nothing stored under DVD172DecX. The dialog then opens centred, with both
  // offset fields at "0" and disabled.
  frmSelectPrinterAdv d(QStringLiteral("DVD172"), printer, nullptr);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimer..."));
  EXPECT_EQ(d.size(), QSize(355, 218));
  // Ok stays false until Imprimer is pressed. The title and size are checked as exact values.
  EXPECT_FALSE(d.Ok);
  EXPECT_TRUE(child<QRadioButton>(d, "OptCenter")->isChecked());
  EXPECT_FALSE(child<QRadioButton>(d, "OptPerso")->isChecked());
  for (const char *field : {"DecX", "DecY"}) {
    EXPECT_EQ(text(d, field), QStringLiteral("0"));
    EXPECT_FALSE(child<QLineEdit>(d, field)->isEnabled());
  }
  // The tooltip holds the full output file name, the same value the printer reports.
  EXPECT_EQ(child<QLabel>(d, "lblPrinterName")->toolTip(), printer.outputFileName());
  EXPECT_TRUE(child<QPushButton>(d, "cmdPrint")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(d, "cmdPrint")->isDefault());
}

TEST_F(PrintDialogTest, ImprimerNormalisesAndStoresTheCalibrationOrRefusesIt) {
  const QString warning = QStringLiteral("Veuillez vérifier votre paramétrage pour le calibrage.");
  // Each case gives the registry values before opening, which radio button is clicked, and what is
  // typed (null leaves that field as it is). It also gives whether Imprimer is refused and what
  // the registry holds afterwards. In the third case, " 2.5 " and "-0" are accepted with the point
  // separator and stored as "2,5" and "0". In the second case, "05" and "2,50" lose their extra
  // zeros and become "5" and "2,5".
  struct Case {
    const char *storedX, *storedY;  // before opening
    bool perso;                     // the option pressed
    const char *typedX, *typedY;
    bool refused;
    const char *savedX, *savedY;  // afterwards (also what the fields show)
  } cases[] = {
      {"", "", true, "10", "-3,5", false, "10", "-3,5"},
      {"", "", true, "05", "2,50", false, "5", "2,5"},
      {"", "", true, " 2.5 ", "-0", false, "2,5", "0"},
      {"10", "-3,5", false, nullptr, nullptr, false, "", ""},   // back to centring
      {"", "", true, "abc", "1", true, "", ""},
      {"", "", true, "", "1", true, "", ""},
      {"", "", true, "1", "1,2,3", true, "", ""},
      {"7", "8", false, "x", "8", true, "7", "8"},  // fields are checked in both modes
  };
  for (const Case &c : cases) {
    // The trace names the typed pair, with "-" for an untouched field, so a failing case can be
    // picked out.
    SCOPED_TRACE(std::string(c.typedX ? c.typedX : "-") + " / " + (c.typedY ? c.typedY : "-"));
    // The keys are the model name followed by DecX or DecY; an empty stored X opens the dialog in
    // centring mode.
    SetParamInRegistry(QStringLiteral("DVD175DecX"), QLatin1String(c.storedX));
    SetParamInRegistry(QStringLiteral("DVD175DecY"), QLatin1String(c.storedY));
    frmSelectPrinterAdv d(QStringLiteral("DVD175"), printer, nullptr);
    // A non-empty stored X opens the dialog in custom mode with the fields enabled.
    EXPECT_EQ(child<QRadioButton>(d, "OptPerso")->isChecked(), *c.storedX != 0);
    EXPECT_EQ(child<QLineEdit>(d, "DecX")->isEnabled(), *c.storedX != 0);
    child<QRadioButton>(d, c.perso ? "OptPerso" : "OptCenter")->click();
    EXPECT_EQ(child<QLineEdit>(d, "DecY")->isEnabled(), c.perso);
    if (c.typedX) child<QLineEdit>(d, "DecX")->setText(QString::fromUtf8(c.typedX));
    if (c.typedY) child<QLineEdit>(d, "DecY")->setText(QString::fromUtf8(c.typedY));
    // For a refused case, Ok is queued before the click so that the warning box raised by the
    // click has its answer.
    if (c.refused) testPrompts().answers.push_back(mb::Ok);
    // The count of prompts before the click shows whether this click raised one.
    const size_t before = testPrompts().shown.size();
    child<QPushButton>(d, "cmdPrint")->click();
    // Ok becomes true on every press of Imprimer, refused or not. A refusal shows instead in the
    // dialog result and in the unchanged registry.
    EXPECT_TRUE(d.Ok);
    if (c.refused) {
      ASSERT_EQ(testPrompts().shown.size(), before + 1);
      EXPECT_EQ(testPrompts().shown.back().text, warning);
      EXPECT_EQ(testPrompts().shown.back().title, QStringLiteral("Attention"));
      EXPECT_EQ(testPrompts().shown.back().style, int(mb::Exclamation));
      // The refused press leaves the dialog open with result Rejected, and the stored X keeps its
      // old value.
      EXPECT_EQ(d.result(), QDialog::Rejected);  // still open
      EXPECT_EQ(GetParamInRegistry(QStringLiteral("DVD175DecX")), QLatin1String(c.storedX));
      continue;
    }
    EXPECT_EQ(testPrompts().shown.size(), before);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Center reports the chosen mode. In centring mode both keys are saved as empty strings, as
    // the fourth case shows.
    EXPECT_EQ(d.Center, !c.perso);
    EXPECT_EQ(GetParamInRegistry(QStringLiteral("DVD175DecX")), QLatin1String(c.savedX));
    EXPECT_EQ(GetParamInRegistry(QStringLiteral("DVD175DecY")), QLatin1String(c.savedY));
    // In custom mode the fields are rewritten with the normalised text, the same text that was
    // stored.
    if (c.perso) {
      EXPECT_EQ(text(d, "DecX"), QLatin1String(c.savedX));
      EXPECT_EQ(text(d, "DecY"), QLatin1String(c.savedY));
    }
  }
  // Another format keeps its own calibration; the CD label's has no model name.
  SetParamInRegistry(QStringLiteral("DVD175DecX"), QStringLiteral("4"));
  // DVDSLIM reads its own keys, so the "4" stored for DVD175 does not open it in custom mode.
  frmSelectPrinterAdv other(QStringLiteral("DVDSLIM"), printer, nullptr);
  EXPECT_TRUE(child<QRadioButton>(other, "OptCenter")->isChecked());
  SetParamInRegistry(QStringLiteral("DecX"), QStringLiteral("1,5"));
  SetParamInRegistry(QStringLiteral("DecY"), QStringLiteral("-2"));
  // With an empty model name, the dialog reads the bare DecX and DecY keys and shows them as
  // stored.
  frmSelectPrinterAdv label(QString(), printer, nullptr);
  EXPECT_EQ(text(label, "DecX"), QStringLiteral("1,5"));
  EXPECT_EQ(text(label, "DecY"), QStringLiteral("-2"));
}

// Annuler, Escape and the close box each hide the dialog, leave Ok false and keep the stored "3",
// even after centring was clicked.
TEST_F(PrintDialogTest, AnnulerEscapeAndTheCloseBoxAreCancels) {
  SetParamInRegistry(QStringLiteral("DVD172DecX"), QStringLiteral("3"));
  SetParamInRegistry(QStringLiteral("DVD172DecY"), QStringLiteral("4"));
  // way 0 clicks Annuler, way 1 sends Escape, way 2 closes the window.
  for (int way = 0; way < 3; ++way) {
    frmSelectPrinterAdv d(QStringLiteral("DVD172"), printer, nullptr);
    child<QRadioButton>(d, "OptCenter")->click();
    d.show();
    if (way == 0) child<QPushButton>(d, "cmdCancel")->click();
    if (way == 1) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      // sendEvent delivers the key at once, so the checks below see its effect.
      QApplication::sendEvent(&d, &escape);
    }
    if (way == 2) d.close();
    EXPECT_FALSE(d.isVisible()) << way;
    EXPECT_FALSE(d.Ok) << way;
    EXPECT_EQ(GetParamInRegistry(QStringLiteral("DVD172DecX")), QStringLiteral("3"));
  }
  // The plain dialog, which has no calibration, cancels through the close box as well.
  frmSelectPrinter plain(printer, nullptr);
  plain.show();
  plain.close();
  EXPECT_FALSE(plain.Ok);

  // "Imprimer" refused for a bad value, then the dialog closed: still a cancel.
  for (const bool byEscape : {true, false}) {
    frmSelectPrinterAdv d(QStringLiteral("DVD172"), printer, nullptr);
    d.show();
    child<QRadioButton>(d, "OptPerso")->click();
    child<QLineEdit>(d, "DecX")->setText(QStringLiteral("abc"));
    // Replaces every queued answer with the single Ok that the warning needs.
    test::testPrompts().answers = {mb::Ok};
    child<QPushButton>(d, "cmdPrint")->click();
    ASSERT_TRUE(d.isVisible());
    if (byEscape) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&d, &escape);
    } else {
      d.close();
    }
    // The refused press set Ok to true, and closing afterwards sets it back to false.
    EXPECT_FALSE(d.Ok) << byEscape;
  }
}

TEST_F(PrintDialogTest, WithoutPrinterOnlyModifierOrAnnulerRemain) {
  // An empty output file name means no printer: the label reads "(aucune)", the dialog is smaller
  // and Imprimer is disabled.
  printer.setOutputFileName(QString());  // no printer, no file
  // The scripted dialog stays installed until the end of the test. While choosePrinter is empty,
  // showPrinter returns false, which counts as a cancel.
  ScriptedDialogScope dialogs;
  frmSelectPrinter d(printer, nullptr);
  EXPECT_EQ(d.size(), QSize(365, 104));
  EXPECT_EQ(child<QLabel>(d, "lblPrinterName")->text(), QStringLiteral("(aucune)"));
  EXPECT_FALSE(child<QPushButton>(d, "cmdPrint")->isEnabled());

  // A cancelled printer dialog changes nothing.
  child<QPushButton>(d, "cmdChange")->click();
  // printerShown counts the calls to showPrinter.
  EXPECT_EQ(dialogs->printerShown, 1);
  EXPECT_FALSE(child<QPushButton>(d, "cmdPrint")->isEnabled());

  const QString file = home() + QStringLiteral("/sortie.pdf");
  // From here on, the scripted printer dialog switches to portrait and to a PDF file in HOME.
  dialogs->choosePrinter = [&](QPrinter &p) {
    p.setPageOrientation(QPageLayout::Portrait);
    p.setOutputFileName(file);
  };
  child<QPushButton>(d, "cmdChange")->click();
  EXPECT_EQ(child<QLabel>(d, "lblPrinterName")->toolTip(), file);  // the text may be shortened
  EXPECT_TRUE(child<QPushButton>(d, "cmdPrint")->isEnabled());
  // The test expects landscape after the change, even though the scripted choice set portrait.
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  child<QPushButton>(d, "cmdPrint")->click();
  // Once a printer is chosen, Imprimer accepts the dialog.
  EXPECT_TRUE(d.Ok);
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tn::test
