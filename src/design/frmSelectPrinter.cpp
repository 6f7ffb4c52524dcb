/*
 * Builds the two print dialogs on one base class. The base lays out the printer frame and the
 * Imprimer/Annuler row at twip positions the subclasses pass, shows the printer it holds by
 * reference, and leaves the meaning of Imprimer to print(). The plain dialog just accepts. The
 * calibrated one adds a choice between centring and offsets, checks both offsets as locale numbers
 * and stores them under the model's registry keys. print() sets Ok before any check can refuse, so
 * reject() clears it, and callers can read Ok whichever way the dialog closed.
 */
#include "design/frmSelectPrinter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

#include "core/Numbers.h"
#include "core/Registry.h"
#include "design/CommonDialog.h"
#include "design/LocaleNumbers.h"
#include "design/PrintFunctions.h"
#include "design/ToolWidgets.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// All placement is given in twips and converted here; TwipsToPixels does the rounding.
int px(double twips) { return TwipsToPixels(twips); }
QRect px(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

// Names a new child, gives it the tool font and positions it. It returns the child with its own
// type, so the result can be stored straight into a typed member.
template <typename W>
W *place(W *w, const char *name, const QRect &at) {
  w->setObjectName(QLatin1String(name));
  w->setFont(ToolFont());
  w->setGeometry(at);
  return w;
}

}  // namespace

// The printer is held by reference, so the QPrinter passed in must outlive the dialog, and a
// choice made through Modifier... changes it directly.
PrinterDialogBase::PrinterDialogBase(QPrinter &printer, QWidget *owner, const char *objectName, QSize clientTwips,
                                     QPoint frameAt, QPoint buttonsRowAt, int printLeft)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      printer_(printer) {
  setObjectName(QLatin1String(objectName));
  setWindowTitle(QStringLiteral("Imprimer..."));
  setFont(ToolFont());
  // The client size is fixed from twips. The printer frame is always 5220 x 855 twips, wherever
  // frameAt puts it.
  setFixedSize(px(clientTwips.width()), px(clientTwips.height()));

  auto *frame = new ToolFrame(QStringLiteral("Imprimer sur..."), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(px(frameAt.x(), frameAt.y(), 5220, 855));
  lblPrinterName_ = place(new QLabel(QStringLiteral("Imprimante"), frame), "lblPrinterName", px(165, 360, 3375, 285));
  lblPrinterName_->setTextFormat(Qt::PlainText);
  // "Modifier..." sits in a borderless box at 3285, 195 of the frame.
  auto *change = place(new QPushButton(QStringLiteral("Modifier..."), frame), "cmdChange", px(3285 + 660, 195 + 90, 1200, 390));
  connect(change, &QPushButton::clicked, this, &PrinterDialogBase::changePrinter);

  cmdPrint_ = place(new QPushButton(QStringLiteral("&Imprimer"), this), "cmdPrint",
                    px(printLeft, buttonsRowAt.y(), 1500, 435));
  // Imprimer is the default button and Annuler is not auto-default, so Enter prints.
  cmdPrint_->setDefault(true);
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { print(); });
  auto *cancel = place(new QPushButton(QStringLiteral("&Annuler"), this), "cmdCancel",
                       px(buttonsRowAt.x(), buttonsRowAt.y(), 1500, 435));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &PrinterDialogBase::reject);

  Ok = false;
  // This runs after the label has its geometry, because the eliding uses the label's width.
  showPrinterName();
  // The dialog is centred on the available area of its screen before it is shown.
  if (QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
}

void PrinterDialogBase::showPrinterName() {
  const QString name = PrinterDeviceName(printer_);
  // A long name (a file's path) keeps its start and end.
  const QString shown = lblPrinterName_->fontMetrics().elidedText(name, Qt::ElideMiddle, lblPrinterName_->width());
  // An empty device name shows a placeholder and disables Imprimer, so print() cannot be reached
  // from the button without a printer.
  lblPrinterName_->setText(name.isEmpty() ? QStringLiteral("(aucune)") : shown);
  lblPrinterName_->setToolTip(name);
  cmdPrint_->setEnabled(!name.isEmpty());
}

void PrinterDialogBase::changePrinter() {
  // A cancelled printer dialog changes nothing.
  if (!commonDialog().showPrinter(this, printer_)) return;
  // After a confirmed choice, a printer that has a device name is switched to landscape.
  if (!PrinterDeviceName(printer_).isEmpty()) printer_.setPageOrientation(QPageLayout::Landscape);
  showPrinterName();
}

// Delegates with the program-wide printer from ProgramPrinter().
frmSelectPrinter::frmSelectPrinter(QWidget *owner) : frmSelectPrinter(ProgramPrinter(), owner) {}

frmSelectPrinter::frmSelectPrinter(QPrinter &printer, QWidget *owner)
    : PrinterDialogBase(printer, owner, "frmSelectPrinter", {5475, 1560}, {120, 45}, {165, 1035}, 3810) {}

void frmSelectPrinter::print() {
  Ok = true;
  accept();
}

frmSelectPrinterAdv::frmSelectPrinterAdv(const QString &typeModel, QWidget *owner)
    : frmSelectPrinterAdv(typeModel, ProgramPrinter(), owner) {}

frmSelectPrinterAdv::frmSelectPrinterAdv(const QString &typeModel, QPrinter &printer, QWidget *owner)
    : PrinterDialogBase(printer, owner, "frmSelectPrinterAdv", {5325, 3270}, {30, 0}, {75, 2790}, 3720),
      TypeModel(typeModel) {
  // The calibration frame is built after the base constructor has placed the printer frame, and
  // the fields exist before the stored values are loaded into them.
  buildCalibration();
  const QString storedX = GetParamInRegistry(TypeModel + QStringLiteral("DecX"));
  // A non-empty stored X offset selects the custom mode. A stored DecX of "2,5" checks
  // Personnaliser and shows "2,5". An empty one checks the centring option and shows 0 in both
  // fields. DecY is only read in the custom mode.
  const bool perso = !storedX.isEmpty();
  (perso ? optPerso_ : optCenter_)->setChecked(true);
  decX_->setText(perso ? storedX : QStringLiteral("0"));
  decY_->setText(perso ? GetParamInRegistry(TypeModel + QStringLiteral("DecY")) : QStringLiteral("0"));
  // setChecked does not emit clicked, so the fields' enabled state is set here rather than by the
  // option handlers.
  decX_->setEnabled(perso);
  decY_->setEnabled(perso);
}

void frmSelectPrinterAdv::buildCalibration() {
  auto *frame = new ToolFrame(QStringLiteral("Calibrage"), this);
  frame->setObjectName(QStringLiteral("Frame2"));
  frame->setGeometry(px(30, 960, 5220, 1725));
  // The controls sit in a borderless box at 60, 210 of the frame.
  auto at = [](int left, int top, int width, int height) { return px(60 + left, 210 + top, width, height); };
  optCenter_ = place(new QRadioButton(QStringLiteral("Centrer sur la page (A4)"), frame), "OptCenter", at(90, 90, 1935, 270));
  optPerso_ = place(new QRadioButton(QStringLiteral("Personnaliser"), frame), "OptPerso", at(90, 405, 1965, 255));
  place(new QLabel(QStringLiteral("Décalage X :"), frame), "Label1", at(615, 750, 1005, 225));
  decX_ = place(new QLineEdit(QStringLiteral("0"), frame), "DecX", at(1635, 705, 585, 315));
  place(new QLabel(QStringLiteral("mm / bord gauche de la feuille"), frame), "Label2", at(2250, 765, 2745, 210));
  place(new QLabel(QStringLiteral("Décalage Y :"), frame), "Label3", at(615, 1110, 1005, 225));
  decY_ = place(new QLineEdit(QStringLiteral("0"), frame), "DecY", at(1635, 1065, 585, 315));
  place(new QLabel(QStringLiteral("mm / haut de la feuille"), frame), "Label4", at(2250, 1125, 2445, 210));
  // The options take the room their captions need (the box is wide enough).
  for (QRadioButton *option : {optCenter_, optPerso_})
    option->resize(std::max(option->width(), option->sizeHint().width()), option->height());
  // clicked fires only for the user's own choice, so these handlers never run from the setChecked
  // in the constructor.
  connect(optCenter_, &QRadioButton::clicked, this, [this] {
    decX_->setEnabled(false);
    decY_->setEnabled(false);
  });
  connect(optPerso_, &QRadioButton::clicked, this, [this] {
    decX_->setEnabled(true);
    decY_->setEnabled(true);
  });
}

// print() sets Ok before validating and returns early on a bad value, so a later cancel must clear
// Ok here.
void PrinterDialogBase::reject() {
  Ok = false;
  QDialog::reject();
}

void frmSelectPrinterAdv::print() {
  Ok = true;
  // Both fields must hold numbers, whichever mode is chosen; each is written back in the
  // user's format (05 -> 5, 2,50 -> 2,5).
  for (QLineEdit *field : {decX_, decY_}) {
    // Both fields are parsed even when centring is chosen. A field that does not parse keeps the
    // dialog open, with Ok true until reject() clears it.
    const std::optional<double> mm = ParseLocaleNumber(field->text());
    if (!mm) {
      MsgBox(QStringLiteral("Veuillez vérifier votre paramétrage pour le calibrage."), mb::Exclamation,
             QStringLiteral("Attention"), this);
      return;
    }
    field->setText(LocaleNumberText(*mm));
  }
  Center = optCenter_->isChecked();
  // Centring stores empty strings, which the constructor reads back as the centred mode next time.
  // Otherwise the normalised field text is stored.
  SetParamInRegistry(TypeModel + QStringLiteral("DecX"), Center ? QString() : decX_->text());
  SetParamInRegistry(TypeModel + QStringLiteral("DecY"), Center ? QString() : decY_->text());
  accept();
}

}  // namespace tn
