// Painting a filled DVD jacket: on the screen (one pixel for 15 twips) and onto a page at
// the 272x182 mm print size at 600 dpi, the poster at its full 1000 x 1500 pixels.
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "design/CoverPainter.h"
#include "design/DesignerRecord.h"

namespace tnbench {

// A filled jacket: a 1000 x 1500 poster on the front and the spine, texts on the back.
void FillJacket(tn::CoverModel &model) {
  auto poster = std::make_shared<QImage>(1000, 1500, QImage::Format_RGB32);
  QPainter p(poster.get());
  QLinearGradient g(0, 0, 1000, 1500);
  g.setColorAt(0, QColor(20, 40, 90));
  g.setColorAt(1, QColor(230, 140, 40));
  p.fillRect(poster->rect(), g);
  p.end();
  model.change(QStringLiteral("CovFrontImg"), [&](tn::CoverElement &e) {
    e.picture = poster;
    e.tag = QStringLiteral("poster.jpg");
  });
  model.setPicture(QStringLiteral("CovTrancheImg"), std::make_shared<QImage>(poster->copy()));
  model.setVisible(QStringLiteral("CovFrontTitle"), false);
  model.setCaption(QStringLiteral("CovBackText1"), QStringLiteral("Le Phare"));
  model.setCaption(QStringLiteral("CovTrancheTitle"), QStringLiteral("Le Phare"));
  model.setCaption(QStringLiteral("CovBackText5"),
                   QStringLiteral("Un résumé de plusieurs lignes, qui se coupe à la largeur de sa boîte. ").repeated(8));
  model.setCaption(QStringLiteral("CovBackText4"), QStringLiteral("Anne Martin, Bruno Petit, Chloé Durand"));
}

}  // namespace tnbench

namespace {

std::unique_ptr<tn::CoverModel> filledJacket() {
  auto model = std::make_unique<tn::CoverModel>(tn::DesignerRecordFor(tn::kCoverDvd272x182).cover.elements);
  tnbench::FillJacket(*model);
  return model;
}

void paintAt(benchmark::State &state, double pixelsPerTwip) {
  const auto model = filledJacket();
  QImage page(int(11565 * pixelsPerTwip) + 1, int(7650 * pixelsPerTwip) + 1, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&page);
    p.scale(pixelsPerTwip, pixelsPerTwip);
    tn::PaintCover(p, *model);
    p.end();
    benchmark::DoNotOptimize(page.constBits());
  }
  state.counters["pixels"] = double(page.width()) * page.height();
}

void BM_JacketOnScreen(benchmark::State &state) { paintAt(state, 1 / tn::kTwipsPerPixel); }
// 272 mm printed from the 11565-twip jacket, at 600 dots an inch.
void BM_JacketOnPage600dpi(benchmark::State &state) { paintAt(state, 15422.4 / 11565 * 600 / 1440); }

BENCHMARK(BM_JacketOnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JacketOnPage600dpi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
