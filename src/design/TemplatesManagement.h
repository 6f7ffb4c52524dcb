#pragma once
// Cover template files (".ktp"): the place, size, fonts, colours, borders and visibility of
// every element of a designer window, and of its tool controls, in a text file. Texts,
// pictures, alignment and the spine's angle are not kept. A file records its cover type
// and loads only into a designer of the same type.
//
//   TEMPLATE_VER:1.4
//    1 
//   CovBackText1.Top=210
//   ...one line per control and key, "control.key=value", CR LF, Windows-1252...

#include <QString>

class QWidget;

namespace tn {

class CoverModel;

// "TEMPLATE_VER:" and the program's major and minor version: "TEMPLATE_VER:1.4".
QString TemplateHeader();
inline const QString kTemplatesFilter = QStringLiteral("Norvane Templates (*.ktp)|*.ktp");
inline const QString kTemplatesExt = QStringLiteral(".ktp");

// Writes the template of `window` (its cover `model` and its named tool controls) to
// `path`. An existing file is replaced only when the user agrees; the file is replaced
// whole or not at all. False when nothing was written; *writeFailed then tells a file that
// could not be written (full disk, no access) from the user's refusal.
bool SaveTemplate(QWidget *window, const CoverModel &model, const QString &path, int coverType,
                  bool *writeFailed = nullptr);

enum class TemplateLoad {
  Loaded,        // read to its end; lines that did not apply were passed over
  NotATemplate,  // the first line is no template header: nothing changed, no message
  OtherType,     // another cover type: refused with the warning, nothing changed
  Unreadable,    // cannot be read, ends before its second line, no number there, or a line
                 // over the length cap (what came before it stays applied)
};

// Applies the template at `path` to `window` and its cover `model`.
TemplateLoad LoadTemplate(QWidget *window, CoverModel &model, const QString &path, int coverType);

// "<data folder>/Templates", created when missing.
QString TemplatesFolder();

}  // namespace tn
