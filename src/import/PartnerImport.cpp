/*
 * Fetches a partner film's poster through two pages in turn: the poster list gives an identifier,
 * the poster page gives the image's address, and the picture is then downloaded and checked by
 * decoding it. It also writes a film and all its linked names inside one database transaction,
 * copies a downloaded poster into place and reports import errors. Each download removes its
 * target file first, so an earlier file is not mistaken for a new one.
 */
#include "import/PartnerImport.h"

#include <QApplication>
#include <QFile>
#include <QUrl>

#include "core/FilmDatabase.h"
#include "core/InternetFunctions.h"
#include "core/PosterPath.h"
#include "core/SafeFiles.h"
#include "imaging/PictureFile.h"
#include "platform/Database.h"
#include "platform/Prompts.h"
#include "import/SearchBasket.h"

namespace tn {

bool FetchPartnerPoster(const QString &siteRoot, const QString &filmId, const QString &file, TransferWatch *watch) {
  QFile::remove(file);
  const QString list = GetUrlWininet(siteRoot + QStringLiteral("fiche_affiches.php?IDfilm=") + filmId, {}, watch);
  const QString posterId = PartnerPosterId(list);
  // An empty identifier ends the fetch with false before the second page is requested.
  if (posterId.isEmpty()) return false;
  const QString page = GetUrlWininet(siteRoot + QStringLiteral("popmaff.php?IDaffiche=") + posterId, {}, watch);
  const QString address = PartnerPosterAddress(siteRoot, page);
  if (address.isEmpty()) return false;
  return FetchPicture(address, file, watch) == SaveResult::Saved;
}

SaveResult FetchPicture(const QString &address, const QString &file, TransferWatch *watch) {
  QFile::remove(file);
  const QString scheme = QUrl(address).scheme();
  // Any other scheme, or an address with no scheme, is refused before any transfer.
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return SaveResult::NotDownloaded;
  const SaveResult saved = SaveInternetFile(address, file, {}, watch);
  if (saved != SaveResult::Saved) return saved;
  // An error page answered in place of the picture is no poster.
  if (ReadPictureFile(file).isNull()) {
    QFile::remove(file);
    return SaveResult::NotDownloaded;
  }
  return SaveResult::Saved;
}

bool WritePartnerFilm(const PartnerFilm &f, bool update, QString *error) {
  // The countries list is left empty here and gets the page's single country only when one was
  // cut.
  ImportedFilm film{f.key, f.title, f.year, f.genre, f.duration, f.summary, f.originalTitle, f.directors, {}, f.actors};
  if (!f.country.isEmpty()) film.countries << f.country;
  return WriteImportedFilm(film, update, error);
}

bool WriteImportedFilm(const ImportedFilm &f, bool update, QString *error) {
  Database *db = AppDatabase();
  if (!db) {
    *error = QStringLiteral("La base de données n'est pas ouverte.");
    return false;
  }
  // Every refusal below returns before commit(), so the film row and its links are committed
  // together or not at all.
  Transaction transaction(*db);
  const auto refused = [&](const QString &what) {
    *error = QStringLiteral("L'enregistrement a été refusé (%1).").arg(what);
    return false;
  };
  if (!transaction.active()) return refused(QStringLiteral("transaction"));
  // An update has to change exactly one row. The key is written back to itself and MOTSCLES is set
  // to an empty string, so the existing keywords are cleared.
  const bool written =
      update ? ExecuteSQL(QStringLiteral("UPDATE IMPORTS SET IDMC = ?, TITRE = ?, ANNEE = ?, GENRE = ?, DUREE = ?, "
                                         "RESUME = ?, TITREORIGINAL = ?, MOTSCLES = ? WHERE IDMC = ?"),
                          {f.key, f.title, f.year, f.genre, f.duration, f.summary, f.originalTitle, QString(), f.key}) == 1
             : InsertFilm({f.key, f.title, f.year, f.genre, f.duration, f.summary, f.originalTitle, QString()});
  if (!written) return refused(QStringLiteral("fiche du film"));
  // The first refused link stops the write, and its kind and name go into the error text.
  for (const QString &name : f.directors)
    if (!AddRealisator(f.key, name)) return refused(QStringLiteral("réalisateur ") + name);
  for (const QString &name : f.countries)
    if (!AddCountry(f.key, name)) return refused(QStringLiteral("pays ") + name);
  for (const QString &name : f.actors)
    if (!AddActor(f.key, name, QString())) return refused(QStringLiteral("acteur ") + name);
  if (!transaction.commit()) return refused(QStringLiteral("validation"));
  return true;
}

bool InstallPartnerPoster(const QString &idmc, const QString &posterFile) {
  return CopyFileAtomically(posterFile, PosterFile(idmc));
}

void ShowImportError(QWidget *owner, const QString &why) {
  // The pointer is set back to normal while the message box is up, even during a busy import.
  NormalPointer normal;
  MsgBox(kPartnerImportFailed + QStringLiteral("\r\n") + why + QStringLiteral("\r\n") + kPartnerImportRetry,
         int(mb::OkOnly) + mb::Exclamation, kAppTitle, owner);
}

}  // namespace tn
