#include "support/UserActions.h"

#include <QDesktopServices>

namespace tn::test {
namespace {
const char *const kSchemes[] = {"http", "https", "mailto", "file"};
}

UrlRecorder::UrlRecorder() {
  for (const char *s : kSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
}

UrlRecorder::~UrlRecorder() {
  for (const char *s : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
}

void UrlRecorder::open(const QUrl &url) { opened << url.toString(); }

}  // namespace tn::test

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tn::test {
namespace {

// The answers waiting for their window. They wait for as long as the test runs rather than
// for a time: the window may come only after a transfer on another thread or the web
// engine's start, which a loaded machine makes as slow as it likes.
std::vector<std::unique_ptr<QTimer>> &waitingForModal() {
  static std::vector<std::unique_ptr<QTimer>> waiting;
  return waiting;
}

}  // namespace

void onNextModal(std::function<void(QWidget *)> act) {
  auto &waiting = waitingForModal();
  waiting.push_back(std::make_unique<QTimer>());
  QTimer *poll = waiting.back().get();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) return;
    poll->stop();
    const std::function<void(QWidget *)> answer = act;  // the timer goes before the answer runs
    auto &w = waitingForModal();
    for (auto it = w.begin(); it != w.end(); ++it)
      if (it->get() == poll) {
        it->release()->deleteLater();
        w.erase(it);
        break;
      }
    answer(modal);
  });
  poll->start(2);
}

int forgetModalAnswers() {
  const int left = int(waitingForModal().size());
  waitingForModal().clear();
  return left;
}

}  // namespace tn::test
