/*
 * Maps shell folder numbers to paths. Only the documents number is known, and that folder is
 * created when missing, so callers get an existing path or an empty text.
 */
#include "core/ApiSpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace tn {

QString withTrailingSeparator(const QString &path) {
  if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) return path;
  return path + QLatin1Char('/');
}

QString GetSpecialFolder(std::int32_t folder) {
  if (folder != CSIDL_PERSONAL) return {};
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (docs.isEmpty() || !QDir().mkpath(docs)) return {};
  return withTrailingSeparator(docs);
}

}  // namespace tn
