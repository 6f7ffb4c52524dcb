// Loading a cover template: every element of the 272x182 jacket, as a designer saves it
// (about 400 lines).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "design/CoverModel.h"
#include "design/DesignerRecord.h"
#include "design/TemplatesManagement.h"

namespace {

void BM_LoadJacketTemplate(benchmark::State &state) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("jacket.ktp"));
  const auto &elements = tn::DesignerRecordFor(tn::kCoverDvd272x182).cover.elements;
  tn::CoverModel saved(elements);
  if (!tn::SaveTemplate(nullptr, saved, path, tn::kCoverDvd272x182)) {
    state.SkipWithError("template not saved");
    return;
  }
  tn::CoverModel model(elements);
  for (auto _ : state) {
    const tn::TemplateLoad result = tn::LoadTemplate(nullptr, model, path, tn::kCoverDvd272x182);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_LoadJacketTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
