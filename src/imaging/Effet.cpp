#include "imaging/Effet.h"

#include <cstring>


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
      {"EffectBrightness", EffectBrightness},
      {"EffectMosaic", EffectMosaic},
      {"EffectSwapChannels", EffectSwapChannels},
      {"EffectContrast", EffectContrast},
      {"EffectThreshold", EffectThreshold},
      {"EffectBlackWhite", EffectBlackWhite},
      {"EffectOrderedDither", EffectOrderedDither},
      {"EffectFloydSteinberg", EffectFloydSteinberg},
      {"EffectBurkes", EffectBurkes},
      {"EffectStucki", EffectStucki},
      {"EffectKuwahara", EffectKuwahara},
      {"EffectMaximum", EffectMaximum},
      {"EffectMinimum", EffectMinimum},
      {"EffectOutline", EffectOutline},
      {"EffectAutoLevels", EffectAutoLevels},
      {"EffectNoise", EffectNoise},
      {"EffectSaturation", EffectSaturation},
      {"EffectGamma", EffectGamma},
  }};
  return table;
}

void RowDone(int &progress, int row, int rows) {
  progress = static_cast<int>(static_cast<long long>(row) * 100 / rows);
  DoEvents();
}

void Finished(int &progress) { Report(progress, 100); }

void Report(int &progress, int value) {
  progress = value;
  DoEvents();
}

long long GreySum(const State &s) {
  // (blue + green + red) div 3, which is what the grey table holds, computed rather than looked
  // up so that a row goes through at once.
  long long sum = 0;
  for (int y = 0; y < s.H; ++y) {
    const std::uint8_t *row = s.source + static_cast<std::size_t>(y) * s.stride();
    std::uint64_t part = 0;
    for (int x = 0; x < s.W; ++x) part += (row[4 * x] + row[4 * x + 1] + row[4 * x + 2]) / 3u;
    sum += part;
  }
  return sum;
}

int MeanGrey(const State &s) {
  const long long pixels = static_cast<long long>(s.W) * s.H;
  return pixels > 0 ? static_cast<int>(GreySum(s) / pixels) : 0;
}

}  // namespace effet

namespace {

effet::State &moduleState() {
  static effet::State s;
  return s;
}

bool busy = false;

// Sets the busy flag for the call and clears it on every way out.
class BusyCall {
 public:
  BusyCall() { busy = true; }
  ~BusyCall() {
    effet::State &s = moduleState();
    s.work = nullptr;
    s.source = nullptr;
    busy = false;
  }
  BusyCall(const BusyCall &) = delete;
  BusyCall &operator=(const BusyCall &) = delete;
};

// The routines work on 32-bit pixels whose bytes are blue, green, red, fourth byte: Qt's
// 32-bit formats on a little-endian machine.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the effects read QRgb pixels as bytes");

QImage::Format workingFormat(const QImage &picture) {
  if (picture.format() == QImage::Format_RGB32) return QImage::Format_RGB32;
  return picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

QImage backToFormatOf(const QImage &work, const QImage &picture) {
  const QImage::Format f = picture.format();
  if (work.format() == f) return work;
  const bool indexed = f == QImage::Format_Indexed8 || f == QImage::Format_Mono ||
                       f == QImage::Format_MonoLSB;
  return indexed ? work.convertToFormat(f, picture.colorTable()) : work.convertToFormat(f);
}

}  // namespace

void ApplyEffect(int effect, const std::shared_ptr<QImage> &picture, int parameter, int &progress) {
  if (busy) return;
  // Kept for the whole call: the owner may drop the picture during a yield.
  const std::shared_ptr<QImage> kept = picture;
  if (!kept || kept->isNull()) return;

  BusyCall call;
  // The source copy shares the picture's pixels when they are already 32-bit; it cannot
  // change under us, as the owner's writes detach its own copy.
  QImage source = kept->convertToFormat(workingFormat(*kept));
  if (source.bytesPerLine() != static_cast<qsizetype>(source.width()) * 4)
    source = source.copy();  // pixels over a foreign buffer with padded rows
  QImage work = source.copy();
  if (source.isNull() || work.isNull()) return;  // no memory for the copies: unchanged
  effet::State &s = moduleState();
  s.W = work.width();
  s.H = work.height();
  s.work = work.bits();
  s.source = source.constBits();
  const qint64 before = kept->cacheKey();

  bool ran = false;
  if (effect >= 1 && effect <= static_cast<int>(effet::effectTable().size())) {
    if (const effet::Routine routine = effet::effectTable()[effect - 1].routine)
      ran = routine(s, progress, parameter);
  }
  // Nothing ran: the picture is left exactly as it was, deep formats included. A picture
  // replaced or changed by its owner during the yields keeps the owner's version.
  if (!ran || kept->cacheKey() != before) return;
  if (kept->format() != work.format()) {
    *kept = backToFormatOf(work, *kept);
    return;
  }
  // Same format: write into the picture's own pixels, which may be a buffer of the caller's.
  source = QImage();
  const std::size_t rowBytes = static_cast<std::size_t>(work.width()) * 4;
  for (int y = 0; y < work.height(); ++y) std::memcpy(kept->scanLine(y), work.constScanLine(y), rowBytes);
}

void ColorComponents(int colour, int &red, int &green, int &blue) {
  red = colour % 256;
  green = (colour >> 8) & 0xFF;
  blue = (colour >> 16) & 0xFF;
}

}  // namespace tn
