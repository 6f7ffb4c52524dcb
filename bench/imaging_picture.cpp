// Reading a small poster file (a 120 x 180 JPEG of a few kilobytes) through the reader every
// window uses for outside pictures.
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "imaging/PictureFile.h"

namespace {

void BM_ReadSmallPoster(benchmark::State &state) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("poster.jpg"));
  QImage poster(120, 180, QImage::Format_RGB32);
  poster.fill(QColor(40, 80, 160));
  if (!poster.save(path, "JPEG", 90)) {
    state.SkipWithError("poster not written");
    return;
  }
  for (auto _ : state) {
    const QImage image = tn::ReadPictureFile(path);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ReadSmallPoster)->Unit(benchmark::kMicrosecond);

}  // namespace
