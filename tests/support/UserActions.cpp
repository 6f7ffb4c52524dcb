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
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace tn::test {
namespace {

// By time rather than by turns: the window may come only after a transfer on another thread.
void tryModal(std::function<void(QWidget *)> act, QDeadlineTimer deadline, int delayMs) {
  QTimer::singleShot(delayMs, [act = std::move(act), deadline]() mutable {
    if (QWidget *modal = QApplication::activeModalWidget()) {
      act(modal);
    } else if (!deadline.hasExpired()) {
      tryModal(std::move(act), deadline, 2);
    } else {
      ADD_FAILURE() << "no modal window came";
    }
  });
}

}  // namespace

void onNextModal(std::function<void(QWidget *)> act) { tryModal(std::move(act), QDeadlineTimer(20000), 0); }

}  // namespace tn::test
