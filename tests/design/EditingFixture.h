#pragma once
// Helpers of the editing tests: a scripted colour dialog and a way to act on the modal
// dialog a command opens.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "design/CommonDialog.h"

namespace tn::test {

// Colour dialogs answer from a queue (nullopt: cancelled); other dialogs cancel. A colour
// dialog with nothing queued fails the test.
class ScriptedColours final : public CommonDialog {
 public:
  std::deque<std::optional<OleColor>> answers;
  std::vector<OleColor> openedOn;

  std::optional<QString> showOpen(QWidget *, const FileDialogSettings &) override { return std::nullopt; }
  std::optional<QString> showSave(QWidget *, const FileDialogSettings &) override { return std::nullopt; }
  bool showPrinter(QWidget *, QPrinter &) override { return false; }
  std::optional<OleColor> showColor(QWidget *, OleColor initial) override {
    openedOn.push_back(initial);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected colour dialog";
      return std::nullopt;
    }
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Installs a ScriptedColours for the life of the object.
struct ColourScript {
  ScriptedColours *dialog;
  std::unique_ptr<CommonDialog> previous;
  ColourScript() {
    auto d = std::make_unique<ScriptedColours>();
    dialog = d.get();
    previous = setCommonDialog(std::move(d));
  }
  ~ColourScript() { setCommonDialog(std::move(previous)); }
};

// Runs `act` on the modal dialog of type T once it is shown (the dialog must be closed by
// `act`); the test fails when no such dialog comes up.
template <typename T>
void WhenShown(std::function<void(T &)> act) {
  QTimer::singleShot(0, [act] {
    auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "the expected dialog did not open";
      if (QWidget *w = QApplication::activeModalWidget()) w->close();
      return;
    }
    act(*dialog);
  });
}

}  // namespace tn::test
