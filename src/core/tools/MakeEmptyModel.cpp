// Writes the empty film database that the program copies on its first start.
// Usage: tn_make_empty_model <output file>
#include <QFile>
#include <QString>

#include <cstdio>

#include "core/FilmDatabase.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString part = out + QStringLiteral(".part");
  QFile::remove(part);
  QString error;
  {
    auto db = tn::Database::create(part, &error);
    if (!db || !tn::CreateFilmSchema(*db) || !db->runScript(QStringLiteral("VACUUM"))) {
      std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(part),
                   qPrintable(db ? db->lastError() : error));
      QFile::remove(part);
      return 1;
    }
  }
  QFile::remove(out);
  if (!QFile::rename(part, out)) {
    std::fprintf(stderr, "cannot rename %s\n", qPrintable(part));
    return 1;
  }
  return 0;
}
