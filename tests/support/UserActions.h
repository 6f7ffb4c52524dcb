#pragma once
// Stand-ins for the user in window tests.
//
// UrlRecorder takes what OpenPage would hand to the desktop (http, https, mailto, file) for as long as it
// lives, so that no test starts a browser.
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace tn::test {

class UrlRecorder final : public QObject {
  Q_OBJECT
 public:
  UrlRecorder();
  ~UrlRecorder() override;

  QStringList opened;

 public slots:
  void open(const QUrl &url);
};

}  // namespace tn::test

#include <functional>

class QWidget;

namespace tn::test {

// Runs `act` on the next modal window, once its own event loop runs (a test's way of being
// the user of a window shown with exec). It waits until the test ends, which fails the test
// when the window has not come.
void onNextModal(std::function<void(QWidget *)> act);
// Drops the answers still waiting for their window; how many there were.
int forgetModalAnswers();

}  // namespace tn::test
