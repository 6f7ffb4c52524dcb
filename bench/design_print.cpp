// Printing a DVD jacket to PDF from the click on "Imprimer" to the finished file: the
// capture rendered at the print size, the 1000 x 1500 poster and the thumbnail over it.
// Also the capture alone at screen resolution.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "design/DvdCoverDesigner.h"
#include "design/DvdDesignerCommands.h"
#include "design/PrintFunctions.h"

namespace {

std::shared_ptr<QImage> poster() {
  auto image = std::make_shared<QImage>(1000, 1500, QImage::Format_RGB32);
  QPainter p(image.get());
  QLinearGradient g(0, 0, 1000, 1500);
  g.setColorAt(0, QColor(20, 40, 90));
  g.setColorAt(1, QColor(230, 140, 40));
  p.fillRect(image->rect(), g);
  return image;
}

void fill(tn::CoverModel &model) {
  model.change(QStringLiteral("CovFrontImg"), [](tn::CoverElement &e) {
    e.picture = poster();
    e.tag = QStringLiteral("poster.jpg");
  });
  model.setPicture(QStringLiteral("CovTrancheImg"), poster());
  model.setVisible(QStringLiteral("CovFrontTitle"), false);
  model.setCaption(QStringLiteral("CovBackText1"), QStringLiteral("Le Phare"));
  model.setCaption(QStringLiteral("CovTrancheTitle"), QStringLiteral("Le Phare"));
  model.setCaption(QStringLiteral("CovBackText5"),
                   QStringLiteral("Un résumé de plusieurs lignes, qui se coupe à la largeur de sa boîte. ").repeated(8));
  model.setCaption(QStringLiteral("CovBackText4"), QStringLiteral("Anne Martin, Bruno Petit, Chloé Durand"));
}

void BM_PrintJacketToPdf(benchmark::State &state) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("jaquette.pdf"));
  tn::ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
  tn::ProgramPrinter().setOutputFileName(pdf);
  tn::dvdCommandHooks().frmSelectPrinterAdv = [](QWidget *, const QString &) { return tn::PrintChoice{true, true}; };
  tn::DvdCoverDesigner designer(tn::DvdModel::Dvd272x182);
  fill(designer.cover());
  auto *print = designer.findChild<QPushButton *>(QStringLiteral("cmdPrint"));
  for (auto _ : state) {
    print->click();
    state.PauseTiming();
    if (!QFileInfo(pdf).size()) state.SkipWithError("no PDF written");
    state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
    QFile::remove(pdf);
    state.ResumeTiming();
  }
  tn::resetDvdCommandHooks();
}

void BM_CaptureAtScreenResolution(benchmark::State &state) {
  const tn::CoverFormat &format = tn::DvdFormatFor(tn::DvdModel::Dvd272x182).cover;
  tn::CoverModel model(format.elements);
  fill(model);
  for (auto _ : state) {
    const tn::BoxCapture capture = tn::PrepareBoxCapture(format, model);
    const QImage image = tn::GrabFormClient(*capture.model, capture.clientTwips, capture.background);
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_PrintJacketToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureAtScreenResolution)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
