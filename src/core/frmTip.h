#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tn {

// "Astuce": a tip on editing the texts of a cover, shown before a cover designer opens,
// until the user ticks "Ne plus afficher" (the setting "TipDblClick").
class frmTip final : public QDialog {
  Q_OBJECT
 public:
  explicit frmTip(QWidget *owner = nullptr);

  // False when the tip is switched off: the window is not to be shown.
  bool load();

  QLabel *lblTipText = nullptr;
  QCheckBox *ChkDontShow = nullptr;
  QPushButton *cmdOK = nullptr;

  void cmdOK_Click();

 protected:
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
};

// Shows the tip modally unless switched off; true when it was shown. `owner` only keeps the
// tip above the window that asked for it.
bool ShowTipWindow(QWidget *owner);

}  // namespace tn
