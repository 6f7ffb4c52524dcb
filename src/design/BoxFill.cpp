/*
 * Fills a CoverModel's elements from one film's database rows and its poster file. FillBoxCover
 * first clears the back texts it fills and every spine title, and hides the static-text element.
 * It then reads the film's IMPORTS row, first country, actors, directors and poster. A failed
 * query is reported through CatchErrors and returns the result as it stands, with completed still
 * false. FillTitleCover loads only the poster and the title. Each database text shown goes through
 * DoubleAmp, and the window caption is read back through UndoubleAmp.
 */
#include "design/BoxFill.h"

#include <QFileInfo>

#include "core/CatchErrors.h"
#include "core/Captions.h"
#include "core/FilmDatabase.h"
#include "core/PosterPath.h"
#include "core/Registry.h"
#include "imaging/PictureFile.h"

namespace tn {
namespace {

// Also works as a marker: while the director text still equals this prefix, no name has been
// appended yet.
const QString kFilmBy = QStringLiteral("Un film réalisé par ");

}  // namespace

std::optional<QImage> LoadPosterPicture(const QString &path) {
  QImage image = ReadPictureFile(path);
  if (image.isNull()) return std::nullopt;
  return image;
}

// Any early return leaves recordFound and posterLoaded as far as they were set, and leaves caption
// empty.
BoxFillResult FillBoxCover(CoverModel &model, const QString &idmc, const QString &objectName,
                           const BoxFillOptions &options) {
  BoxFillResult result;
  // Reports under the caller's object name and returns a copy of the result so far, with completed
  // still false.
  auto fail = [&](const QString &number, const QString &description) {
    CatchErrors(objectName, number, description, QStringLiteral("Form_Load"));
    return result;
  };
  auto text = [&](int n) { return QStringLiteral("CovBackText%1").arg(n); };
  // Cleared first, so a key without a film row, or a fill stopped by a failure, leaves these texts
  // empty rather than showing their design text.
  for (int n : {1, 2, 4, 5, 6, 7, 8, 9}) model.setCaption(text(n), QString());
  // The static text comes from the setting, or kStaticTextDefault when the setting is null, and is
  // kept hidden.
  model.setCaption(text(10), Nz(GetParamInRegistry(QStringLiteral("StatText")), kStaticTextDefault));
  model.setVisible(text(10), false);
  // Collected once because every spine title is cleared here and later set to the same film title.
  const QStringList spines = model.namesStartingWith(QStringLiteral("CovTrancheTitle"));
  for (const QString &spine : spines) model.setCaption(spine, QString());

  Database *db = AppDatabase();
  // Reached after the texts are cleared, so a missing database still leaves them empty.
  if (!db) return fail(QStringLiteral("91"), QStringLiteral("La base de données n'est pas ouverte."));
  // Every query below binds the film key as its only parameter.
  auto rows = [&](const QString &sql) { return db->query(sql, {idmc}); };
  auto dbFailure = [&] { return fail(QString::number(db->lastErrorCode()), db->lastError()); };

  // Only row 0 is read, even if the key matched several rows.
  const auto film = rows(QStringLiteral("SELECT TITRE, ANNEE, GENRE, DUREE, RESUME FROM IMPORTS WHERE IDMC = ?"));
  if (!film) return dbFailure();
  // With no row nothing else is read, so the caption becomes just the suffix: empty plus "
  // (aperçu)" gives " (aperçu)".
  if (!film->empty()) {
    result.recordFound = true;
    auto field = [&](const char *column) { return DoubleAmp(Nz(film->value(0, QLatin1String(column)))); };
    const QString title = field("TITRE");
    model.setCaption(text(1), title);
    for (const QString &spine : spines) model.setCaption(spine, title);
    model.setCaption(text(6), field("ANNEE"));
    // The suffix is added before DoubleAmp, so an "&" in countryGenreEnd is doubled as well. For
    // example, country "France" with suffix "." gives "France.".
    model.setCaption(text(7), DoubleAmp(Nz(LookupField(QStringLiteral("NATIONALITE"), QStringLiteral("FILMSNATIONALITES"),
                                                       QStringLiteral("IDMC = ?"), {idmc})) +
                                        options.countryGenreEnd));
    model.setCaption(text(9), field("DUREE"));
    // The genre column is read raw here so that the suffix can be appended before DoubleAmp, as
    // for the country.
    model.setCaption(text(8), DoubleAmp(Nz(film->value(0, QStringLiteral("GENRE"))) + options.countryGenreEnd));
    model.setCaption(text(5), field("RESUME"));

    if (options.poster) {
      const QString path = PosterFile(idmc);
      // A missing file and an unreadable file both give nullopt here and are handled alike.
      const std::optional<QImage> picture = LoadPosterPicture(path);
      if (picture) {
        // The element gets its own shared QImage built from the loaded picture, and its tag keeps
        // the file path.
        model.change(QStringLiteral("CovFrontImg"), [&](CoverElement &e) {
          e.picture = std::make_shared<QImage>(*picture);
          e.tag = path;
        });
        model.setVisible(QStringLiteral("CovFrontTitle"), false);
        // A picture of its own, which the effects on the front never reach.
        if (options.posterOnSpine)
          model.setPicture(QStringLiteral("CovTrancheImg"), std::make_shared<QImage>(picture->copy()));
        result.posterLoaded = true;
      } else {
        // No poster, or a file that is no picture: the front shows the title instead.
        model.setCaption(QStringLiteral("CovFrontTitle"), title);
        // The caption set here is the title that has already been doubled by DoubleAmp.
        model.setVisible(QStringLiteral("CovFrontTitle"), true);
      }
    }

    // Actors and directors belong to a film that has its row.
    const auto actors = rows(QStringLiteral("SELECT ACTEUR FROM FILMSACTEURS WHERE IDMC = ?"));
    if (!actors) return dbFailure();
    QString cast;
    for (std::size_t i = 0; i < actors->size(); ++i) {
      const QString name = DoubleAmp(Nz(actors->value(i, QStringLiteral("ACTEUR"))));
      // Joined with ", ": actors "A" and "B" give "A, B". With no actors, text 4 stays empty.
      cast = cast.isEmpty() ? name : cast + QStringLiteral(", ") + name;
    }
    model.setCaption(text(4), cast);

    const auto directors = rows(QStringLiteral("SELECT REALISATEUR FROM FILMSREALISATEURS WHERE IDMC = ?"));
    if (!directors) return dbFailure();
    if (!directors->empty()) {
      // Two directors "X" and "Y" give "Un film réalisé par X, Y". With no directors, text 2 keeps
      // the empty caption set at the start.
      QString by = kFilmBy;
      for (std::size_t i = 0; i < directors->size(); ++i) {
        const QString name = DoubleAmp(Nz(directors->value(i, QStringLiteral("REALISATEUR"))));
        by = by == kFilmBy ? kFilmBy + name : by + QStringLiteral(", ") + name;
      }
      model.setCaption(text(2), by);
    }
  }

  // The caption is taken from the title text as it now stands, which is empty when no row was
  // found. A missing element reads as empty.
  const CoverElement *back = model.find(text(1));
  result.caption = UndoubleAmp(back ? back->caption : QString()) + options.captionSuffix;
  result.completed = true;
  return result;
}

BoxFillResult FillTitleCover(CoverModel &model, const QString &idmc, const QString &posterElement,
                             const QString &titleElement) {
  BoxFillResult result;
  // No database failure path exists here: completed is always true and caption is always left
  // empty.
  const QString path = PosterFile(idmc);
  if (const std::optional<QImage> picture = LoadPosterPicture(path)) {
    model.change(posterElement, [&](CoverElement &e) {
      e.picture = std::make_shared<QImage>(*picture);
      e.tag = path;
    });
    result.posterLoaded = true;
  }
  const QVariant title = LookupField(QStringLiteral("TITRE"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC = ?"), {idmc});
  // A null value covers both a missing row and a null title, and either way the title element
  // keeps its design text.
  result.recordFound = !title.isNull();
  if (result.recordFound) model.setCaption(titleElement, DoubleAmp(title.toString()));
  result.completed = true;
  return result;
}

}  // namespace tn
