#pragma once
#include <QByteArray>
#include <QString>

#include "platform/Http.h"

class QWidget;

namespace tn {

// The update query on the maker's server: "/buy/newversion.php?productid=norvane&version=
// <major>.<minor>&build=<revision>"; "" when the server setting is unusable.
QString UpdateQueryUrl();

// What the server said. Only a 2xx answer that is one http(s) address announces a version;
// an empty 2xx answer means up to date; anything else (no answer, another status, a page of
// text) leaves the question open.
struct UpdateAnswer {
  enum class Kind { UpToDate, NewVersion, Unknown } kind = Kind::Unknown;
  QString url;  // the page of the new version
};
UpdateAnswer ReadUpdateAnswer(bool ok, const QByteArray &body);
// Asked off the GUI thread, the window live meanwhile, within a short deadline.
UpdateAnswer QueryUpdate(const HttpOptions &options = HttpOptions::shortAnswer());

// Notice texts.
inline const QString kNewVersionText = QStringLiteral("Nouvelle version disponible !");
inline const QString kNewVersionLink = QStringLiteral("Consulter la page");
inline const QString kUpToDateText = QStringLiteral("Votre logiciel est à jour.");
inline const QString kCannotCheckText = QStringLiteral("Impossible de vérifier les mises à jour.");

// The update check. Silent (at start): a notice only for a new version. Manual (the
// "Mettre à jour !" command): a notice whatever the answer.
enum class UpdateCheckMode { Silent, Manual };
// Nothing is shown when the main window went away during the check.
void CheckForUpdate(QWidget *mainWindow, UpdateCheckMode mode,
                    const HttpOptions &options = HttpOptions::shortAnswer());

}  // namespace tn
