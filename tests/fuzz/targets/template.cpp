// A cover template file (".ktp") loaded into a real DVD designer, which is then painted and
// saved: the saved file loads into a fresh designer and gives it the same look, so that
// saving that one writes the same file again.
#include <QFile>
#include <QImage>

#include <memory>

#include "FuzzSupport.h"
#include "core/FilmDatabase.h"
#include "design/CoverDesigner.h"
#include "design/TemplatesManagement.h"

namespace {

const char kTarget[] = "template";
const QString kKey = QStringLiteral("FUZZ");

std::unique_ptr<tn::CoverDesigner> designer(int coverType) {
  auto d = std::make_unique<tn::CoverDesigner>(coverType);
  d->IDMC = kKey;
  TN_FUZZ_CHECK(kTarget, d->load(), QStringLiteral("the designer does not load"));
  return d;
}

// The DVD type the file's second line names; the first DVD type for any other file.
int coverTypeOf(const QByteArray &file) {
  const QList<QByteArray> lines = file.left(64).split('\n');
  const int type = lines.size() > 1 ? lines[1].trimmed().toInt() : 0;
  return type == tn::kCoverDvd275x185 || type == tn::kCoverDvdSlim ? type : int(tn::kCoverDvd272x182);
}

QByteArray save(tn::CoverDesigner &d, int coverType, const char *name) {
  const QString path = tn::fuzz::scratchFolder() + QLatin1Char('/') + QLatin1String(name);
  QFile::remove(path);
  TN_FUZZ_CHECK(kTarget, tn::SaveTemplate(&d, d.cover(), path, coverType), QStringLiteral("the template is not saved"));
  return tn::fuzz::fileBytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  tn::fuzz::Seams seams(tn::mb::Ok);
  tn::fuzz::openFilmDatabase();
  if (!tn::ReadFilm(kKey)) tn::InsertFilm({kKey, QStringLiteral("Le Phare"), QStringLiteral("2004")});
  const QString path = tn::fuzz::scratchFile(QStringLiteral("input.ktp"), data, size);
  const int coverType = coverTypeOf(tn::fuzz::bytes(data, size));

  auto a = designer(coverType);
  tn::LoadTemplate(a.get(), a->cover(), path, coverType);
  // Painted as the window shows it: its canvas paints the cover, its tools what the file set.
  QImage window(a->size(), QImage::Format_ARGB32_Premultiplied);
  window.fill(Qt::white);
  a->render(&window);
  const QByteArray saved = save(*a, coverType, "saved.ktp");

  auto b = designer(coverType);
  const tn::TemplateLoad again = tn::LoadTemplate(b.get(), b->cover(), tn::fuzz::scratchFolder() + QStringLiteral("/saved.ktp"), coverType);
  TN_FUZZ_CHECK(kTarget, again == tn::TemplateLoad::Loaded, QStringLiteral("the saved template does not load"));
  TN_FUZZ_CHECK(kTarget, save(*b, coverType, "again.ktp") == saved,
                QStringLiteral("the saved template gives a fresh designer another look"));
  return 0;
}
