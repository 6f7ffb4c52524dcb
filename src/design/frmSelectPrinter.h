#pragma once
// The two print dialogs. Both show the current printer, change it through the system's
// printer dialog ("Modifier...") and hand their answer back in public members. The
// calibrated one also asks where the cover goes on the A4 sheet: centred, or shifted by
// offsets in millimetres kept per format as "<model>DecX" and "<model>DecY".

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace tn {

class ToolFrame;

// What both dialogs share: the printer frame and the two buttons.
class PrinterDialogBase : public QDialog {
  Q_OBJECT
 public:
  // True once "Imprimer" was pressed; false after "Annuler" or the close box.
  bool Ok = false;

 protected:
  PrinterDialogBase(QPrinter &printer, QWidget *owner, const char *objectName, QSize clientTwips,
                    QPoint frameAt, QPoint buttonsRowAt, int printLeft);
  virtual void print() = 0;
  QPushButton *cmdPrint() const { return cmdPrint_; }
  // Escape and the close box cancel, also after "Imprimer" was refused for a bad value.
  void reject() override;

 private:
  void showPrinterName();
  void changePrinter();
  QPrinter &printer_;
  QLabel *lblPrinterName_;
  QPushButton *cmdPrint_;
};

class frmSelectPrinter final : public PrinterDialogBase {
  Q_OBJECT
 public:
  explicit frmSelectPrinter(QWidget *owner = nullptr);
  frmSelectPrinter(QPrinter &printer, QWidget *owner);

 protected:
  void print() override;
};

class frmSelectPrinterAdv final : public PrinterDialogBase {
  Q_OBJECT
 public:
  // `typeModel`: the format's calibration name ("DVD172"..., empty for the CD label).
  explicit frmSelectPrinterAdv(const QString &typeModel, QWidget *owner = nullptr);
  frmSelectPrinterAdv(const QString &typeModel, QPrinter &printer, QWidget *owner);

  const QString TypeModel;
  // Set by "Imprimer": true centres the cover, false uses the stored offsets.
  bool Center = false;

 protected:
  void print() override;

 private:
  void buildCalibration();
  QRadioButton *optCenter_;
  QRadioButton *optPerso_;
  QLineEdit *decX_;
  QLineEdit *decY_;
};

}  // namespace tn
