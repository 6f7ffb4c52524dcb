#include "imaging/Effet.h"

#include <cstring>
#include <new>

#include "imaging/EffetRoutines.h"
#include "platform/Pump.h"

namespace tn {
namespace effet {

const std::array<Entry, 31> &effectTable() {
  static const std::array<Entry, 31> table{{
      {"EffectSharpen", EffectSharpen},
      {"EffectNegative", EffectNegative},
      {"EffectBlur", EffectBlur},
      {"EffectDiffuse", EffectDiffuse},
      {"EffectSoften", EffectSoften},
      {"EffectSharpenStrong", EffectSharpenStrong},
      {"EffectEdges", EffectEdges},
      {"EffectRelief", EffectRelief},
      {"EffectReliefLeft", EffectReliefLeft},
      {"EffectReliefInverse", EffectReliefInverse},
      {"EffectReliefRight", EffectReliefRight},
      {"EffectGreyscale", EffectGreyscale},
      {"EffectEngrave", EffectEngrave},
      {"EffectBrightness", nullptr},
      {"EffectMosaic", nullptr},
      {"EffectSwapChannels", nullptr},
      {"EffectContrast", nullptr},
      {"EffectThreshold", nullptr},
      {"EffectBlackWhite", nullptr},
      {"EffectOrderedDither", nullptr},
      {"EffectFloydSteinberg", nullptr},
      {"EffectBurkes", nullptr},
      {"EffectStucki", nullptr},
      {"EffectKuwahara", nullptr},
      {"EffectMaximum", nullptr},
      {"EffectMinimum", nullptr},
      {"EffectOutline", nullptr},
      {"EffectAutoLevels", nullptr},
      {"EffectNoise", nullptr},
      {"EffectSaturation", nullptr},
      {"EffectGamma", nullptr},
  }};
  return table;
}

void RowDone(int &progress, int row, int rows) {
  progress = static_cast<int>(static_cast<long long>(row) * 100 / rows);
  DoEvents();
}

void Finished(int &progress) {
  progress = 100;
  DoEvents();
}

}  // namespace effet

namespace {

effet::State &moduleState() {
  static effet::State s;
  return s;
}

bool busy = false;

// Sets the busy flag for the call and, on every way out, clears it and gives the
// picture-sized buffers back.
class BusyCall {
 public:
  BusyCall() { busy = true; }
  ~BusyCall() {
    effet::State &s = moduleState();
    s.work.assign(16, 0);
    s.work.shrink_to_fit();
    s.source.assign(16, 0);
    s.source.shrink_to_fit();
    busy = false;
  }
  BusyCall(const BusyCall &) = delete;
  BusyCall &operator=(const BusyCall &) = delete;
};

// The routines work on 32-bit pixels whose bytes are blue, green, red, fourth byte.
QImage::Format workingFormat(const QImage &picture) {
  if (picture.format() == QImage::Format_RGB32) return QImage::Format_RGB32;
  return picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

void readPixels(const QImage &picture, std::vector<std::uint8_t> &out) {
  const QImage img = picture.convertToFormat(workingFormat(picture));
  const int w = img.width();
  for (int y = 0; y < img.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    std::uint8_t *dst = out.data() + static_cast<std::size_t>(y) * w * 4;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
      std::memcpy(dst, line, static_cast<std::size_t>(w) * 4);
    } else {
      for (int x = 0; x < w; ++x) {
        const QRgb v = line[x];
        dst[4 * x] = static_cast<std::uint8_t>(qBlue(v));
        dst[4 * x + 1] = static_cast<std::uint8_t>(qGreen(v));
        dst[4 * x + 2] = static_cast<std::uint8_t>(qRed(v));
        dst[4 * x + 3] = static_cast<std::uint8_t>(qAlpha(v));
      }
    }
  }
}

void writeRows(QImage &img, const std::vector<std::uint8_t> &in) {
  const int w = img.width();
  for (int y = 0; y < img.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
    const std::uint8_t *src = in.data() + static_cast<std::size_t>(y) * w * 4;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
      std::memcpy(line, src, static_cast<std::size_t>(w) * 4);
    } else {
      for (int x = 0; x < w; ++x)
        line[x] = qRgba(src[4 * x + 2], src[4 * x + 1], src[4 * x], src[4 * x + 3]);
    }
  }
}

void writePixels(QImage &picture, const std::vector<std::uint8_t> &in) {
  const QImage::Format work = workingFormat(picture);
  if (picture.format() == work) {
    writeRows(picture, in);
    return;
  }
  QImage img(picture.size(), work);
  writeRows(img, in);
  const QImage::Format f = picture.format();
  const bool indexed = f == QImage::Format_Indexed8 || f == QImage::Format_Mono ||
                       f == QImage::Format_MonoLSB;
  picture = indexed ? img.convertToFormat(f, picture.colorTable()) : img.convertToFormat(f);
}

}  // namespace

void ApplyEffect(int effect, const std::shared_ptr<QImage> &picture, int parameter, int &progress) {
  if (busy) return;
  // Kept for the whole call: the owner may drop the picture during a yield.
  const std::shared_ptr<QImage> kept = picture;
  if (!kept || kept->isNull()) return;

  BusyCall call;
  effet::State &s = moduleState();
  s.W = kept->width();
  s.H = kept->height();
  const std::size_t bytes = static_cast<std::size_t>(s.W) * static_cast<std::size_t>(s.H) * 4;
  try {
    s.work.assign(bytes, 0);
    readPixels(*kept, s.work);
    s.source = s.work;
  } catch (const std::bad_alloc &) {
    return;  // too large to copy twice: the picture stays as it was
  }
  const qint64 before = kept->cacheKey();

  bool done = true;
  if (effect >= 1 && effect <= static_cast<int>(effet::effectTable().size())) {
    if (const effet::Routine routine = effet::effectTable()[effect - 1].routine)
      done = routine(s, progress, parameter);
  }
  // A picture replaced or changed by its owner during the yields keeps the owner's version.
  if (done && kept->cacheKey() == before) writePixels(*kept, s.work);
}

void ColorComponents(int colour, int &red, int &green, int &blue) {
  red = colour % 256;
  green = (colour >> 8) & 0xFF;
  blue = (colour >> 16) & 0xFF;
}

}  // namespace tn
