// A film key from outside (an import, a record file) names its poster file: the file stays in
// Images, and the name gives the key back.
#include <QDir>
#include <QFileInfo>

#include "FuzzSupport.h"
#include "core/PosterPath.h"
#include "core/Startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString key = QString::fromUtf8(tn::fuzz::bytes(data, size));
  const QString name = tn::KeyForFileName(key);
  const std::optional<QString> back = tn::KeyFromFileName(name);
  TN_FUZZ_CHECK("poster_path", back && *back == key, QStringLiteral("name does not give the key back: ") + name);
  // The name only ever follows "__" in a poster's name: "." or ".." alone are harmless.
  TN_FUZZ_CHECK("poster_path", !name.contains(u'/'), QStringLiteral("name holds a folder: ") + name);

  const QString poster = tn::PosterFile(key);
  if (poster.isEmpty()) return 0;  // refused, never outside
  const QString images = QFileInfo(QDir(tn::DataFolder()).filePath(QStringLiteral("Images"))).absoluteFilePath();
  TN_FUZZ_CHECK("poster_path", QFileInfo(poster).absolutePath() == images, QStringLiteral("poster outside Images: ") + poster);
  const std::optional<QString> posterKey = tn::PosterKey(QFileInfo(poster).fileName());
  TN_FUZZ_CHECK("poster_path", posterKey && *posterKey == key, QStringLiteral("poster name does not give the key back"));
  return 0;
}
