#include "import/PartnerImport.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include "core/FilmDatabase.h"
#include "core/InternetFunctions.h"
#include "core/PosterPath.h"
#include "imaging/PictureFile.h"
#include "platform/Database.h"

namespace tn {

bool FetchPartnerPoster(const QString &siteRoot, const QString &filmId, const QString &file, TransferWatch *watch) {
  QFile::remove(file);
  const QString list = GetUrlWininet(siteRoot + QStringLiteral("fiche_affiches.php?IDfilm=") + filmId, {}, watch);
  const QString posterId = PartnerPosterId(list);
  if (posterId.isEmpty()) return false;
  const QString page = GetUrlWininet(siteRoot + QStringLiteral("popmaff.php?IDaffiche=") + posterId, {}, watch);
  const QString address = PartnerPosterAddress(siteRoot, page);
  const QString scheme = QUrl(address).scheme();
  if (address.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return false;
  if (SaveInternetFile(address, file, {}, watch) != SaveResult::Saved) return false;
  // An error page answered in place of the picture is no poster.
  if (ReadPictureFile(file).isNull()) {
    QFile::remove(file);
    return false;
  }
  return true;
}

bool WritePartnerFilm(const PartnerFilm &f, bool update, QString *error) {
  Database *db = AppDatabase();
  if (!db) {
    *error = QStringLiteral("La base de données n'est pas ouverte.");
    return false;
  }
  Transaction transaction(*db);
  const auto refused = [&](const QString &what) {
    *error = QStringLiteral("L'enregistrement a été refusé (%1).").arg(what);
    return false;
  };
  if (!transaction.active()) return refused(QStringLiteral("transaction"));
  const SqlValues row{f.key, f.title, f.year, f.genre, f.duration, f.summary, f.originalTitle, QString()};
  const std::int64_t written =
      update ? ExecuteSQL(QStringLiteral("UPDATE IMPORTS SET IDMC = ?, TITRE = ?, ANNEE = ?, GENRE = ?, DUREE = ?, "
                                         "RESUME = ?, TITREORIGINAL = ?, MOTSCLES = ? WHERE IDMC = ?"),
                          SqlValues(row) << f.key)
             : ExecuteSQL(QStringLiteral("INSERT INTO IMPORTS VALUES(?,?,?,?,?,?,?,?)"), row);
  if (written != 1) return refused(QStringLiteral("fiche du film"));
  for (const QString &name : f.directors)
    if (!AddRealisator(f.key, name)) return refused(QStringLiteral("réalisateur ") + name);
  if (!f.country.isEmpty() && !AddCountry(f.key, f.country)) return refused(QStringLiteral("pays ") + f.country);
  for (const QString &name : f.actors)
    if (!AddActor(f.key, name, QString())) return refused(QStringLiteral("acteur ") + name);
  if (!transaction.commit()) return refused(QStringLiteral("validation"));
  return true;
}

bool InstallPartnerPoster(const QString &idmc, const QString &posterFile) {
  QFile in(posterFile);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(PosterFile(idmc));
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(in.readAll());
  return out.commit();
}

}  // namespace tn
