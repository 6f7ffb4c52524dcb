// Printing a DVD jacket to PDF from the click on "Imprimer" to the finished file: the
// capture rendered at the print size, the 1000 x 1500 poster and the thumbnail over it.
// Also the capture alone at screen resolution.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "design/CoverDesigner.h"
#include "design/DesignerCommands.h"
#include "design/PrintFunctions.h"

namespace tnbench {
void FillJacket(tn::CoverModel &model);  // design_jacket.cpp
}

namespace {

void BM_PrintJacketToPdf(benchmark::State &state) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("jaquette.pdf"));
  tn::ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
  tn::ProgramPrinter().setOutputFileName(pdf);
  tn::designerCommandHooks().frmSelectPrinterAdv = [](QWidget *, const QString &) { return tn::PrintChoice{true, true}; };
  tn::CoverDesigner designer(tn::kCoverDvd272x182);
  tnbench::FillJacket(designer.cover());
  auto *print = designer.findChild<QPushButton *>(QStringLiteral("cmdPrint"));
  for (auto _ : state) {
    print->click();
    state.PauseTiming();
    if (!QFileInfo(pdf).size()) state.SkipWithError("no PDF written");
    state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
    QFile::remove(pdf);
    state.ResumeTiming();
  }
  tn::resetDesignerCommandHooks();
}

void BM_CaptureAtScreenResolution(benchmark::State &state) {
  const tn::DesignerRecord &record = tn::DesignerRecordFor(tn::kCoverDvd272x182);
  tn::CoverModel model(record.cover.elements);
  tnbench::FillJacket(model);
  for (auto _ : state) {
    const tn::CoverCapture capture = tn::PrepareCapture(record, model);
    const QImage image = tn::GrabFormClient(*capture.model, capture.clientTwips, capture.background);
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_PrintJacketToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureAtScreenResolution)->Unit(benchmark::kMillisecond);

}  // namespace
