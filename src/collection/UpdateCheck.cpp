/*
 * Asks the maker's server whether a newer version exists and shows the result through frmAlert's
 * static fields, which each notice sets before showing itself. QueryUpdate builds the query
 * address, waits on an HttpTask and hands the body to ReadUpdateAnswer, which sorts it into one of
 * three kinds. CheckForUpdate picks a notice from that kind and from the mode. The main window can
 * be destroyed while a query is waiting, so every path that shows a notice first checks a QPointer
 * on it.
 */
#include "collection/UpdateCheck.h"

#include <QPointer>
#include <QUrl>

#include "core/MakerSite.h"
#include "core/frmAlert.h"
#include "platform/HttpTask.h"
#include "platform/Win1252.h"

namespace tn {
namespace {

void showNotice(QWidget *mainWindow) {
  frmAlert::FormToShow = mainWindow;
  frmAlert::Show(mainWindow);
}

void announce(QWidget *mainWindow, const HttpOptions &options) {
  // announce runs a second query of its own, so the window is guarded again across that second
  // wait.
  const QPointer<QWidget> guard(mainWindow);
  // The page comes from a second asking; a second answer that is no address leaves a
  // notice whose click only closes it.
  const UpdateAnswer second = QueryUpdate(options);
  if (!guard) return;
  frmAlert::AlertLinkText = kNewVersionLink;
  frmAlert::AlertText = kNewVersionText;
  frmAlert::UrlToLoad = second.kind == UpdateAnswer::Kind::NewVersion ? second.url : QString();
  showNotice(mainWindow);
}

void tell(QWidget *mainWindow, const QString &text) {
  // The link, the address and the exit flag are cleared so that fields left by an earlier
  // announcement don't turn this notice into a link or an exit prompt.
  frmAlert::AlertLinkText.clear();
  frmAlert::AlertText = text;
  frmAlert::UrlToLoad.clear();
  frmAlert::ExitSoftware = false;
  frmAlert::ExitSoftwareText.clear();
  showNotice(mainWindow);
}

}  // namespace

QString UpdateQueryUrl() { return MakerServerUrl(QStringLiteral("/buy/newversion.php?") + ProductQuery(true)); }

UpdateAnswer ReadUpdateAnswer(bool ok, const QByteArray &body) {
  // A failed request gives the default answer, Unknown.
  if (!ok) return {};
  // The body is read as Windows-1252 and trimmed, so a body of only spaces and line breaks counts
  // as empty and means up to date.
  const QString text = decodeWin1252(body).trimmed();
  if (text.isEmpty()) return {UpdateAnswer::Kind::UpToDate, {}};
  // One address, nothing around it.
  for (QChar c : text)
    if (c.isSpace()) return {};
  // StrictMode refuses malformed addresses. A host and an http or https scheme are also required,
  // so an address with another scheme or no host leaves the answer Unknown.
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
    return {};
  return {UpdateAnswer::Kind::NewVersion, text};
}

UpdateAnswer QueryUpdate(const HttpOptions &options) {
  const QString url = UpdateQueryUrl();
  // An unusable server setting gives Unknown without any network request.
  if (url.isEmpty()) return {};
  HttpTask task(url, options);
  const HttpResult result = task.wait();
  return ReadUpdateAnswer(result.ok, task.body());
}

void CheckForUpdate(QWidget *mainWindow, UpdateCheckMode mode, const HttpOptions &options) {
  const QPointer<QWidget> guard(mainWindow);
  const UpdateAnswer answer = QueryUpdate(options);
  if (!guard) return;
  switch (answer.kind) {
    case UpdateAnswer::Kind::NewVersion:
      announce(mainWindow, options);
      break;
    case UpdateAnswer::Kind::UpToDate:
      // In Silent mode only a new version is shown; up to date and unknown stay quiet.
      if (mode == UpdateCheckMode::Manual) tell(mainWindow, kUpToDateText);
      break;
    case UpdateAnswer::Kind::Unknown:
      if (mode == UpdateCheckMode::Manual) tell(mainWindow, kCannotCheckText);
      break;
  }
}

}  // namespace tn
