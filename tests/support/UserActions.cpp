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

namespace tn::test {
namespace {

void tryModal(std::function<void(QWidget *)> act, int turnsLeft) {
  QTimer::singleShot(0, [act = std::move(act), turnsLeft]() mutable {
    if (QWidget *modal = QApplication::activeModalWidget()) {
      act(modal);
    } else if (turnsLeft > 0) {
      tryModal(std::move(act), turnsLeft - 1);
    } else {
      ADD_FAILURE() << "no modal window came";
    }
  });
}

}  // namespace

void onNextModal(std::function<void(QWidget *)> act) { tryModal(std::move(act), 1000); }

}  // namespace tn::test
