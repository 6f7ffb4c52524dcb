#pragma once
#include <QTimer>
#include <QWidget>

class QLabel;

namespace tn {

// The start-up picture with the version. Its timer closes it after 3000 ms and shows the
// main window.
class SplashScreen final : public QWidget {
  Q_OBJECT
 public:
  explicit SplashScreen(QWidget *parent = nullptr);

  QLabel *lblVersion = nullptr;
  QTimer TimerI;

  // What the timer does when it fires.
  void TimerI_Timer();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
};

}  // namespace tn
