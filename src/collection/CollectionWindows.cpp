#include "collection/CollectionWindows.h"

#include "collection/frmMovieDetail.h"
#include "collection/frmMovieEditor.h"
#include "core/InternetFunctions.h"
#include "core/Startup.h"

namespace tn {

void StandInCollectionWindows::showFilmSheet(QWidget *owner, const QString &idmc) { ShowFilmSheet(owner, idmc); }

void StandInCollectionWindows::showFilmEditor(QWidget *owner, const QString &idmc) { ShowFilmEditor(owner, idmc); }

void StandInCollectionWindows::backupAndCompact() { BackupAndCompact(); }

void StandInCollectionWindows::openPage(const QString &url) { OpenPage(url); }

}  // namespace tn
