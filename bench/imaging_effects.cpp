// The 31 effects and the JPEG writer on a 1000 x 1500 poster, in megapixels per second, beside
// ImageMagick's convert running the nearest operation on the same picture in the same run.
// At the end a table gives, for each effect, convert's time over ours: for the whole command
// (start, read, apply) and for its operation alone (the command less a bare read).
// Both sides are timed in processor time on one core (convert with MAGICK_THREAD_LIMIT=1),
// so a busy machine does not tilt the ratio.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "imaging/DIBSection.h"
#include "imaging/Effet.h"
#include "imaging/JpegWriter.h"
#include "platform/Pump.h"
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

// Each effect with a parameter that makes it work, and convert's nearest operation.
struct Effect {
  int number;
  const char *name;
  int parameter;
  QStringList convert;
};
const Effect kEffects[] = {
    {1, "sharpen", 0, {"-sharpen", "0x1"}},
    {2, "negative", 0, {"-negate"}},
    {3, "blur", 0, {"-blur", "0x1"}},
    {4, "diffuse", 5, {"-spread", "3"}},
    {5, "soften", 0, {"-blur", "0x0.7"}},
    {6, "strong sharpen", 0, {"-sharpen", "0x2"}},
    {7, "edges", 0, {"-edge", "1"}},
    {8, "relief", 0, {"-emboss", "1"}},
    {9, "left relief", 0, {"-emboss", "1"}},
    {10, "inverse relief", 0, {"-emboss", "1"}},
    {11, "right relief", 0, {"-emboss", "1"}},
    {12, "greyscale", 0, {"-colorspace", "Gray"}},
    {13, "engrave", 0, {"-emboss", "1"}},
    {14, "brightness", 20, {"-evaluate", "Multiply", "1.2"}},
    {15, "mosaic", 8, {"-scale", "12.5%", "-scale", "800%"}},
    {16, "swap channels", 1, {"-separate", "-swap", "0,2", "-combine"}},
    {17, "contrast", 30, {"-brightness-contrast", "0x30"}},
    {18, "threshold", 0x808080, {"-threshold", "50%"}},
    {19, "black and white", 0, {"-colorspace", "Gray", "-threshold", "50%"}},
    {20, "ordered dither", 0, {"-colorspace", "Gray", "-ordered-dither", "o4x4"}},
    {21, "Floyd-Steinberg", 10, {"-dither", "FloydSteinberg", "-monochrome"}},
    {22, "Burkes", 10, {"-dither", "FloydSteinberg", "-monochrome"}},
    {23, "Stucki", 10, {"-dither", "FloydSteinberg", "-monochrome"}},
    {24, "Kuwahara", 0, {"-kuwahara", "2"}},
    {25, "maximum", 0, {"-statistic", "Maximum", "3x3"}},
    {26, "minimum", 0, {"-statistic", "Minimum", "3x3"}},
    {27, "outline", 0, {"-morphology", "EdgeIn", "Square:1"}},
    {28, "auto levels", 0, {"-channel", "RGB", "-auto-level"}},
    {29, "noise", 20, {"-attenuate", "0.3", "+noise", "Uniform"}},
    {30, "saturation", 50, {"-modulate", "100,150"}},
    {31, "gamma", 150, {"-gamma", "1.5"}},
};
constexpr int kEffectCount = static_cast<int>(sizeof kEffects / sizeof kEffects[0]);

void BM_Effect(benchmark::State &state) {
  const Effect &e = kEffects[state.range(0)];
  state.SetLabel(e.name);
  auto picture = std::make_shared<QImage>(poster());
  int progress = 0;
  for (auto _ : state) {
    tn::ApplyEffect(e.number, picture, e.parameter, progress);
    benchmark::DoNotOptimize(picture->constBits());
  }
  rate(state);
}
BENCHMARK(BM_Effect)->DenseRange(0, kEffectCount - 1)->Unit(benchmark::kMillisecond);

// The same with yields that return at once: what the effect's own work costs, apart from the
// event loop it gives way to after every row.
void BM_EffectWithoutYields(benchmark::State &state) {
  std::unique_ptr<tn::Pump> real = tn::setPump(std::make_unique<tn::InstantPump>());
  BM_Effect(state);
  tn::setPump(std::move(real));
}
BENCHMARK(BM_EffectWithoutYields)->DenseRange(0, kEffectCount - 1)->Unit(benchmark::kMillisecond);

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

double childSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// ImageMagick: the whole command as a user runs it (start, read the picture, apply), the
// result thrown away; range -1 is the bare read. Timed by the processor time convert used.
constexpr int kConvertRuns = 8;  // a command's time varies from run to run on a busy machine

void BM_Convert(benchmark::State &state) {
  const int index = static_cast<int>(state.range(0));
  const QStringList operators = index < 0 ? QStringList() : kEffects[index].convert;
  state.SetLabel(index < 0 ? "read only" : kEffects[index].name);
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
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MAGICK_THREAD_LIMIT"), QStringLiteral("1"));
  const QStringList args = QStringList{input} + operators + QStringList{QStringLiteral("null:")};
  for (auto _ : state) {
    const double before = childSeconds();
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(convert, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
      state.SkipWithError("convert failed");
      break;
    }
    state.SetIterationTime(childSeconds() - before);
  }
  rate(state);
}
BENCHMARK(BM_Convert)->DenseRange(-1, kEffectCount - 1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kConvertRuns);

// Collects the times of both sides and prints the ratios after the usual report.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
      if (r.error_occurred || r.iterations == 0) continue;
      const std::string name = r.benchmark_name();
      const double ms = (name.rfind("BM_Convert", 0) == 0 ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime()) *
                        benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                        benchmark::GetTimeUnitMultiplier(r.time_unit);
      times_[name] = ms;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const std::string runs = "/iterations:" + std::to_string(kConvertRuns) + "/manual_time";
    const auto read = times_.find("BM_Convert/-1" + runs);
    std::printf("\n%-3s %-16s %9s %8s %12s %8s %11s %8s %13s %8s\n", "n", "effect", "ours ms", "Mpx/s",
                "no yields ms", "Mpx/s", "convert ms", "ratio", "operation ms", "ratio");
    for (int i = 0; i < kEffectCount; ++i) {
      const auto ours = times_.find("BM_Effect/" + std::to_string(i));
      const auto alone = times_.find("BM_EffectWithoutYields/" + std::to_string(i));
      const auto theirs = times_.find("BM_Convert/" + std::to_string(i) + runs);
      if (ours == times_.end()) continue;
      std::printf("%-3d %-16s %9.2f %8.0f", kEffects[i].number, kEffects[i].name, ours->second,
                  kMegapixels / (ours->second / 1000.0));
      if (alone != times_.end())
        std::printf(" %12.2f %8.0f", alone->second, kMegapixels / (alone->second / 1000.0));
      else
        std::printf(" %12s %8s", "", "");
      if (theirs != times_.end()) {
        std::printf(" %11.1f %7.0fx", theirs->second, theirs->second / ours->second);
        // Less than the bare read: the operation is lost in the command's own variation.
        if (read != times_.end() && theirs->second > read->second)
          std::printf(" %13.1f %7.1fx", theirs->second - read->second, (theirs->second - read->second) / ours->second);
        else if (read != times_.end())
          std::printf(" %13s %8s", "~0", "-");
      }
      std::printf("\n");
    }
    std::fflush(stdout);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char **argv) {
  // Real yields to an event loop, as in the program, without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
