// Effects 1 to 13 and the JPEG writer on a 1000 x 1500 poster, in megapixels per second,
// beside ImageMagick's convert on the same picture for the effects it has.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

#include "imaging/DIBSection.h"
#include "imaging/Effet.h"
#include "imaging/JpegWriter.h"
#include "platform/Random.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 1500;
constexpr double kMegapixels = kWidth * kHeight / 1e6;

// A poster-like picture: smooth gradients with some noise, the same at every run.
const QImage &poster() {
  static const QImage img = [] {
    QImage p(kWidth, kHeight, QImage::Format_RGB32);
    tn::seedRandom(7);
    for (int y = 0; y < kHeight; ++y) {
      auto *line = reinterpret_cast<QRgb *>(p.scanLine(y));
      for (int x = 0; x < kWidth; ++x) {
        const int n = static_cast<int>(tn::Rnd() * 32);
        line[x] = qRgb((x * 255 / kWidth + n) % 256, (y * 255 / kHeight + n) % 256, (x + y + n) % 256);
      }
    }
    return p;
  }();
  return img;
}

void rate(benchmark::State &state) {
  state.counters["Mpx/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kMegapixels,
                         benchmark::Counter::kIsRate);
}

void BM_Effect(benchmark::State &state) {
  const int effect = static_cast<int>(state.range(0));
  const int parameter = effect == 4 ? 5 : 0;  // diffusion needs a span to move pixels
  auto picture = std::make_shared<QImage>(poster());
  int progress = 0;
  for (auto _ : state) {
    tn::ApplyEffect(effect, picture, parameter, progress);
    benchmark::DoNotOptimize(picture->constBits());
  }
  rate(state);
}
BENCHMARK(BM_Effect)->DenseRange(1, 13)->Unit(benchmark::kMillisecond);

void BM_JpegQuality90(benchmark::State &state) {
  QTemporaryDir dir;
  tn::cDIBSection dib;
  dib.CreateFromPicture(poster());
  const QString path = dir.path() + QStringLiteral("/poster.jpg");
  for (auto _ : state) {
    if (!tn::SaveDIBToJPEG(dib, path, 90)) state.SkipWithError("JPEG write failed");
  }
  rate(state);
}
BENCHMARK(BM_JpegQuality90)->Unit(benchmark::kMillisecond);

// ImageMagick: the whole command as a user runs it (start, read the picture, apply), the
// result thrown away. "read only" is the same without an operator.
struct Convert {
  const char *name;
  QStringList operators;
};
const Convert kConvert[] = {
    {"read only", {}},
    {"negate", {QStringLiteral("-negate")}},
    {"blur", {QStringLiteral("-blur"), QStringLiteral("0x1")}},
    {"sharpen", {QStringLiteral("-sharpen"), QStringLiteral("0x1")}},
    {"emboss", {QStringLiteral("-emboss"), QStringLiteral("1")}},
    {"grayscale", {QStringLiteral("-colorspace"), QStringLiteral("Gray")}},
};

void BM_ImageMagick(benchmark::State &state) {
  const Convert &c = kConvert[state.range(0)];
  state.SetLabel(c.name);
  // The distribution's own binary first.
  QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"), {QStringLiteral("/usr/bin")});
  if (convert.isEmpty()) convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
  if (convert.isEmpty()) {
    state.SkipWithError("ImageMagick's convert is not installed");
    return;
  }
  QTemporaryDir dir;
  const QString input = dir.path() + QStringLiteral("/poster.ppm");
  if (!poster().save(input, "PPM")) {
    state.SkipWithError("cannot write the input picture");
    return;
  }
  const QStringList args = QStringList{input} + c.operators + QStringList{QStringLiteral("null:")};
  for (auto _ : state) {
    QProcess p;
    p.start(convert, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      state.SkipWithError("convert failed");
      break;
    }
  }
  rate(state);
}
BENCHMARK(BM_ImageMagick)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
  // Real yields to an event loop, as in the program, without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
