#pragma once
// A common dialog that answers from a script: the file chosen (nullopt: cancelled) and, for
// the printer dialog, what to do to the printer (null: cancelled).
#include <QPrinter>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "design/CommonDialog.h"

namespace tn::test {

class ScriptedCommonDialog final : public CommonDialog {
 public:
  std::optional<QString> showOpen(QWidget *, const FileDialogSettings &s) override { return next(s); }
  std::optional<QString> showSave(QWidget *, const FileDialogSettings &s) override { return next(s); }
  std::optional<OleColor> showColor(QWidget *, OleColor) override { return std::nullopt; }
  bool showPrinter(QWidget *, QPrinter &printer) override {
    ++printerShown;
    if (!choosePrinter) return false;
    choosePrinter(printer);
    return true;
  }

  std::vector<std::optional<QString>> files;  // answers of the file dialogs, in order
  std::vector<FileDialogSettings> seen;
  std::function<void(QPrinter &)> choosePrinter;
  int printerShown = 0;

 private:
  std::optional<QString> next(const FileDialogSettings &s) {
    seen.push_back(s);
    if (files.empty()) return std::nullopt;
    std::optional<QString> f = files.front();
    files.erase(files.begin());
    return f ? std::optional<QString>(WithDefaultExtension(*f, s.defaultExt)) : std::nullopt;
  }
};

// Installs a scripted dialog for the scope and gives it back.
class ScriptedDialogScope {
 public:
  ScriptedDialogScope() : previous_(setCommonDialog(std::make_unique<ScriptedCommonDialog>())) {}
  ~ScriptedDialogScope() { setCommonDialog(std::move(previous_)); }
  ScriptedCommonDialog &operator*() { return static_cast<ScriptedCommonDialog &>(commonDialog()); }
  ScriptedCommonDialog *operator->() { return &**this; }

 private:
  std::unique_ptr<CommonDialog> previous_;
};

}  // namespace tn::test
