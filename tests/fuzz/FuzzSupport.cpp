#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace tn::fuzz {

QString scratchFolder() {
  // HOME is the test's own (replay) or the run's temporary one (FuzzMain.cpp).
  const QString folder = QDir::home().filePath(QStringLiteral("fuzz-scratch"));
  QDir().mkpath(folder);
  return folder;
}

QString scratchFile(const QString &name, const std::uint8_t *data, std::size_t size) {
  const QString path = QDir(scratchFolder()).filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("scratch", QStringLiteral("cannot write ") + path);
  f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  return path;
}

void fail(const char *target, const QString &why) {
  std::fprintf(stderr, "fuzz target %s: %s\n", target, why.toUtf8().constData());
  std::fflush(stderr);
  std::abort();
}

}  // namespace tn::fuzz
