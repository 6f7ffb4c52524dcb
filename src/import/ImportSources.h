#pragma once
// The four import sources and the window each one opens. The source chooser opens a source
// only through this table, so that a source's window is plugged in with one line in
// ImportSources.cpp; a source without a window says so to the user.

#include <QString>

#include <functional>

class QWidget;

namespace tn {

enum class ImportSource {
  PartnerList,   // the partner film list ("movievurodi"): frmAttenteDownload, then frmMovieVurodiSearch
  PartnerPages,  // the partner film pages ("cinemovies"): frmCineMoviesSearch
  PartnerXml,    // the partner XML service ("yovideo"): frmYoVideoSearch
  RecordService  // the maker's record service ("kevora"): frmKEVSearch
};

// Opens a source's window modally over `owner` (the main window). `showInterdit` is the
// windows' ShowInterdit: the adult section of the two services that have one.
using SourceOpener = std::function<void(QWidget *owner, bool showInterdit)>;

// The opener of a source; empty while its window is not built. Tests replace it.
SourceOpener &sourceOpener(ImportSource source);
// Back to the program's openers (tests).
void resetSourceOpeners();

// Opens the source's window, or tells the user that this source is not available yet.
void OpenImportSource(ImportSource source, QWidget *owner, bool showInterdit);

inline const QString kSourceNotBuilt =
    QStringLiteral("Cette source d'import n'est pas encore disponible dans cette version de Tavrin Norvane.");

// The setting "PartnerPagesServer": the partner film-page site as host or host:port; the
// chooser shows its host as the caption of that source's button.
inline const QString kPartnerPagesServerSetting = QStringLiteral("PartnerPagesServer");
inline const QString kPartnerPagesServerDefault = QStringLiteral("www.cinemovies.example");
// Its host name, without the port.
QString PartnerPagesHost();

}  // namespace tn
