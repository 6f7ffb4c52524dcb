#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace tn {

// "Assistant de migration vers Tavrin Norvane": carries the films, posters and settings of a
// former installation over, once, before the database is opened.
class frmTransfert final : public QDialog {
  Q_OBJECT
 public:
  // How the window ended: closed by its close box (start-up goes on without migrating),
  // migrated, or the program must end (after a failure, or "Annuler et quitter").
  enum class Outcome { Closed, Migrated, EndProgram };

  frmTransfert(QString programFolder, QString dataFolder, QWidget *owner = nullptr);

  Outcome outcome() const { return outcome_; }
  bool transferring() const { return busy_; }

  QLabel *lblTitle = nullptr;
  QGroupBox *FrameStart = nullptr;
  QPushButton *cmdStart = nullptr;
  QPushButton *Command1 = nullptr;
  QGroupBox *FrameTransfert = nullptr;
  QLabel *Step1 = nullptr, *Step2 = nullptr, *Step3 = nullptr;
  QLabel *Step1Details = nullptr, *Step2Details = nullptr, *Step3Details = nullptr;

  void cmdStart_Click();
  void Command1_Click();

 public slots:
  // Nothing closes the window while the transfer runs.
  void reject() override;

 private:
  // Marks step 1, 2 or 3 (bold, its detail shown); 0 marks none.
  void markStep(int step);
  QString transfer();

  QString programFolder_, dataFolder_;
  Outcome outcome_ = Outcome::Closed;
  bool busy_ = false;
};

// Shows the assistant modally for the program's own folders; false when the program must
// end now.
bool ShowMigrationAssistant();

}  // namespace tn
