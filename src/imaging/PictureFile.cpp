#include "imaging/PictureFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace tn {
namespace {

// A poster is a few megabytes; these leave room for any real picture.
constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;
constexpr int kMaxDecodedMb = 256;
// No real picture is longer on a side (nor can a JPEG be): a header that says so is a few
// bytes asking for a long decoding of hundreds of megabytes.
constexpr int kMaxSide = 65500;

struct Stamp {
  qint64 size = -1;
  QDateTime modified;
  bool operator==(const Stamp &) const = default;
};

std::mutex &failuresMutex() {
  static std::mutex m;
  return m;
}
QHash<QString, Stamp> &failures() {
  static QHash<QString, Stamp> f;
  return f;
}

quint32 bigEndian32(const char *p) {
  const auto *u = reinterpret_cast<const unsigned char *>(p);
  return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

// Every chunk of a PNG lies within the bytes there are: no chunk may claim more.
bool pngChunksFit(const QByteArray &bytes) {
  static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
  if (!bytes.startsWith(kSignature)) return true;  // not a PNG
  qsizetype pos = kSignature.size();
  while (pos < bytes.size()) {
    if (bytes.size() - pos < 12) return false;
    const quint32 length = bigEndian32(bytes.constData() + pos);
    if (length > quint32(bytes.size() - pos - 12)) return false;
    const bool end = bytes.mid(pos + 4, 4) == "IEND";
    pos += 12 + qsizetype(length);
    if (end) return true;
  }
  return false;  // no end chunk
}

std::atomic<int> decodes{0};

QImage decode(const QString &path, bool autoTransform) {
  ++decodes;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return {};
  // In blocks of the file's size, to its end or just past the cap: Qt takes a buffer of the
  // size asked for, and asking for the cap at once cost 64 MB for every picture.
  const qint64 block = std::clamp<qint64>(file.size(), 4096, kMaxFileBytes);
  QByteArray bytes;
  while (bytes.size() <= kMaxFileBytes) {
    const QByteArray piece = file.read(std::min<qint64>(block, kMaxFileBytes + 1 - bytes.size()));
    if (piece.isEmpty()) break;
    bytes += piece;
  }
  if (bytes.size() > kMaxFileBytes || !pngChunksFit(bytes)) return {};
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(autoTransform);
  QImageReader::setAllocationLimit(kMaxDecodedMb);
  // The header's own claim, before anything is allocated for it.
  const QSize size = reader.size();
  if (size.isValid() && (qint64(size.width()) * size.height() * 4 > qint64(kMaxDecodedMb) * 1024 * 1024 ||
                         size.width() > kMaxSide || size.height() > kMaxSide))
    return {};
  return reader.read();
}

}  // namespace

QImage ReadPictureFile(const QString &path, bool autoTransform) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile()) return {};
  const QString key = info.absoluteFilePath();
  const Stamp stamp{info.size(), info.lastModified()};
  {
    std::lock_guard lock(failuresMutex());
    const auto it = failures().constFind(key);
    if (it != failures().constEnd() && *it == stamp) return {};
  }
  QImage image = decode(path, autoTransform);
  std::lock_guard lock(failuresMutex());
  if (image.isNull()) {
    failures().insert(key, stamp);
  } else {
    failures().remove(key);
  }
  return image;
}

int PictureDecodes() { return decodes; }

void ForgetPictureFailures() {
  std::lock_guard lock(failuresMutex());
  failures().clear();
}

}  // namespace tn
