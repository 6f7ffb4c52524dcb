// A zip archive from a server we do not control, through cUnzip: nothing is ever written
// outside the target folder, nothing at all when the extraction fails, and when it succeeds
// the folder holds exactly the files the listing announced, at their announced sizes.
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "FuzzSupport.h"
#include "import/cUnzip.h"

namespace {

const char kTarget[] = "unzip";

// The listing's file names and sizes, as the target folder should hold them after a whole
// extraction of the selected entries.
QStringList expected(const tn::cUnzip &zip) {
  QStringList names;
  for (int i = 1; i <= zip.FileCount(); ++i)
    if (zip.FileSelected(i)) names << zip.FILENAME(i);
  names.sort();
  return names;
}

void checkExtraction(const tn::cUnzip &zip, bool ok, const QString &root, const QStringList &outside,
                     const QByteArray &archive) {
  const QString target = root + QStringLiteral("/target");
  const QString prefix = QStringLiteral("target/");
  QStringList all = tn::fuzz::tree(root), inside;
  for (const QString &entry : all)
    if (entry.startsWith(prefix) && entry != prefix) inside << entry.mid(prefix.size());
  all.erase(std::remove_if(all.begin(), all.end(),
                           [&](const QString &e) { return e.startsWith(prefix) && e != prefix; }),
            all.end());
  TN_FUZZ_CHECK(kTarget, all == outside, QStringLiteral("written outside the target folder: ") + all.join(u' '));
  TN_FUZZ_CHECK(kTarget, tn::fuzz::fileBytes(root + QStringLiteral("/archive.zip")) == archive,
                QStringLiteral("the archive changed"));
  if (!ok) {
    TN_FUZZ_CHECK(kTarget, inside.isEmpty(), QStringLiteral("a failed extraction left ") + inside.join(u' '));
    return;
  }
  TN_FUZZ_CHECK(kTarget, inside == expected(zip),
                QStringLiteral("extracted [%1], listed [%2]").arg(inside.join(u' '), expected(zip).join(u' ')));
  for (int i = 1; i <= zip.FileCount(); ++i) {
    if (!zip.FileSelected(i)) continue;
    const QFileInfo file(target + QLatin1Char('/') + zip.FILENAME(i));
    TN_FUZZ_CHECK(kTarget, file.isFile() && !file.isSymLink() && file.size() == zip.FileSize(i),
                  QStringLiteral("not the announced file: ") + zip.FILENAME(i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  // The archive and a file beside the target folder: they must stay as they are.
  const QString root = tn::fuzz::freshFolder(QStringLiteral("unzip"));
  const QByteArray archive = tn::fuzz::bytes(data, size);
  for (const char *name : {"archive.zip", "beside.txt"}) {
    QFile f(root + QLatin1Char('/') + QLatin1String(name));
    if (!f.open(QIODevice::WriteOnly)) tn::fuzz::fail(kTarget, QStringLiteral("cannot write the input"));
    f.write(name == QLatin1String("beside.txt") ? QByteArray("beside") : archive);
  }
  QDir().mkpath(root + QStringLiteral("/target"));
  const QStringList outside = tn::fuzz::tree(root);

  // The whole archive.
  tn::cUnzip zip;
  zip.setZipFile(root + QStringLiteral("/archive.zip"));
  zip.UnzipFolder = root + QStringLiteral("/target");
  const bool listed = zip.Directory();
  const bool ok = zip.Unzip();
  TN_FUZZ_CHECK(kTarget, !ok || listed, QStringLiteral("extracted an archive it cannot list"));
  checkExtraction(zip, ok, root, outside, archive);
  if (!ok || zip.FileCount() < 2) return 0;

  // Only its first entry, into a fresh folder.
  QDir(zip.UnzipFolder).removeRecursively();
  QDir().mkpath(zip.UnzipFolder);
  for (int i = 2; i <= zip.FileCount(); ++i) zip.setFileSelected(i, false);
  const bool one = zip.Unzip();
  TN_FUZZ_CHECK(kTarget, one, QStringLiteral("an archive extracted whole fails for one entry: ") + zip.lastError());
  checkExtraction(zip, one, root, outside, archive);
  return 0;
}
