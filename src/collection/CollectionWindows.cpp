#include "collection/CollectionWindows.h"

#include "collection/Infos.h"
#include "collection/UpdateCheck.h"
#include "collection/frmMovieDetail.h"
#include "collection/frmMovieEditor.h"
#include "core/About.h"
#include "core/InternetFunctions.h"
#include "core/Startup.h"
#include "core/frmFirstRun.h"
#include "platform/Prompts.h"

namespace tn {

void StandInCollectionWindows::showFilmSheet(QWidget *owner, const QString &idmc) { ShowFilmSheet(owner, idmc); }

void StandInCollectionWindows::showFilmEditor(QWidget *owner, const QString &idmc) { ShowFilmEditor(owner, idmc); }

void StandInCollectionWindows::backupAndCompact() {
  // A failure leaves the database and the former backup as they were; the user should know
  // there is no fresh backup.
  if (!BackupAndCompact())
    MsgBox(QStringLiteral("La sauvegarde de la base de données n'a pas pu être faite (disque plein ?). "
                          "Vos films sont intacts."),
           mb::Exclamation, kAppTitle);
}

void StandInCollectionWindows::openPage(const QString &url) { OpenPage(url); }

void StandInCollectionWindows::showAbout(QWidget *owner) { ShowAboutWindow(owner); }

void StandInCollectionWindows::checkForUpdate(QWidget *owner) { CheckForUpdate(owner, UpdateCheckMode::Manual); }

// Each step on its own: a window with nothing to show is skipped and the next step runs.
void StandInCollectionWindows::startupSequence(QWidget *owner) {
  ShowInfosWindow(owner);
  FirstRunLinks links;
  links.importFilm = [this, owner] { showSourceChooser(owner); };
  links.newFilm = [this, owner] { showFilmEditor(owner, QString()); };
  ShowFirstRunWindow(owner, std::move(links));
  CheckForUpdate(owner, UpdateCheckMode::Silent);
}

}  // namespace tn
