#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace tn {

// The about box: the program's name and version on its picture, no title bar.
class About final : public QDialog {
  Q_OBJECT
 public:
  explicit About(QWidget *owner = nullptr);

  QLabel *lblVersion = nullptr;
  QPushButton *cmdOK = nullptr;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
};

// Shows the about box modally, owned by `owner`.
void ShowAboutWindow(QWidget *owner);

}  // namespace tn
