#include "core/WindowsFonts.h"

#include <QFont>
#include <QFontDatabase>

namespace tn {
namespace {

struct Face {
  const char *windows;
  QStringList standIns;  // the first one installed draws it
};

const QStringList kSans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans")};
const QStringList kSerif{QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("Nimbus Roman")};
const QStringList kMono{QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"), QStringLiteral("Nimbus Mono PS")};

const Face kFaces[] = {
    {"Arial", kSans},
    {"MS Sans Serif", kSans},  // the bitmap face of dialogs: Arial's widths at 8 points
    {"Microsoft Sans Serif", kSans},
    {"Tahoma", kSans},
    // Verdana's wide letters: the installed face nearest to them.
    {"Verdana", {QStringLiteral("DejaVu Sans")}},
    {"Times New Roman", kSerif},
    {"Courier New", kMono},
};

}  // namespace

void MapWindowsFaces() {
  static bool done = false;
  if (done) return;
  done = true;
  const QStringList installed = QFontDatabase::families();
  for (const Face &f : kFaces) {
    const QString windows = QString::fromLatin1(f.windows);
    if (installed.contains(windows, Qt::CaseInsensitive)) continue;  // the real face is there
    for (const QString &standIn : f.standIns) {
      if (!installed.contains(standIn, Qt::CaseInsensitive)) continue;
      QFont::removeSubstitutions(windows);
      QFont::insertSubstitution(windows, standIn);
      break;
    }
  }
}

QStringList WindowsFaceNames() {
  QStringList names;
  for (const Face &f : kFaces) names << QString::fromLatin1(f.windows);
  return names;
}

}  // namespace tn
