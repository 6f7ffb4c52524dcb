#pragma once
// The standard dialogs (file open and save, colour, printer) behind one seam, so that
// tests can script them. A cancelled dialog gives no result: the caller's command ends
// there, without a message and with nothing changed.

#include <QString>

#include <memory>
#include <optional>

#include "core/Colors.h"

class QPrinter;
class QWidget;

namespace tn {

// What the file dialogs are given: the folder they open in, a filter in the form
// "Norvane Templates (*.ktp)|*.ktp" and the extension added to a bare name (".ktp").
struct FileDialogSettings {
  QString initDir;
  QString filter;
  QString defaultExt;
  QString title;  // empty: the platform's own
};

class CommonDialog {
 public:
  virtual ~CommonDialog() = default;
  // The full path chosen; nullopt when cancelled.
  virtual std::optional<QString> showOpen(QWidget *owner, const FileDialogSettings &settings) = 0;
  virtual std::optional<QString> showSave(QWidget *owner, const FileDialogSettings &settings) = 0;
  // The colour chosen (0x00BBGGRR); the dialog opens on `initial`. nullopt when cancelled.
  virtual std::optional<OleColor> showColor(QWidget *owner, OleColor initial) = 0;
  // Lets the user choose the printer and sets `printer` to it; false when cancelled.
  virtual bool showPrinter(QWidget *owner, QPrinter &printer) = 0;
};

// The current dialogs; by default the real ones.
CommonDialog &commonDialog();
// Replaces them (tests); null restores the real dialogs. Returns the previous one.
std::unique_ptr<CommonDialog> setCommonDialog(std::unique_ptr<CommonDialog> dialog);

// "Name (*.a)|*.a|Other (*.b)|*.b" as the file dialogs' filter list.
QString QtFileFilter(const QString &filter);
// The chosen name with the default extension added when it has none.
QString WithDefaultExtension(const QString &path, const QString &defaultExt);

}  // namespace tn
