#pragma once
#include <QPointer>
#include <QString>

#include "platform/Http.h"

class QWidget;
class QProgressDialog;

namespace tn {

class HttpTask;

// Every transfer runs on its own thread (platform/HttpTask.h) while the calling window stays
// live. A transfer the user waits for names a watch: a progress dialog over `owner`, with
// "Annuler", appears when it lasts more than half a second.
struct TransferWatch {
  QWidget *owner = nullptr;
  QString label;           // e.g. "Téléchargement de la liste des films..."
  bool cancelled = false;  // set when the user pressed "Annuler"
};

// Waits for a task (starting it when needed), with the progress dialog when a watch is given.
HttpResult WaitForTransfer(HttpTask &task, TransferWatch *watch = nullptr);

// The body of an http or https URL as text (Windows-1252), "" when nothing could be fetched:
// no answer, a status other than 2xx, a broken or stalled transfer, a body over the size cap,
// a cancel.
QString GetUrlWininet(const QString &url, const HttpOptions &options = {}, TransferWatch *watch = nullptr);

enum class SaveResult {
  Saved,          // the file holds exactly the body
  NotDownloaded,  // nothing complete came: the file is as it was (or still missing)
  FileError,      // the file could not be written: it is as it was
  Cancelled,      // the user stopped it: the file is as it was
};

// Stores a URL's body in a file. The body goes to a temporary file beside it, renamed over the
// target only once complete.
SaveResult SaveInternetFile(const QString &url, const QString &path, const HttpOptions &options = {},
                            TransferWatch *watch = nullptr);

// Opens a web page (http, https), a mail address (mailto:) or a local file with the desktop's
// program for it. Any other kind of target is refused: false.
bool OpenPage(const QString &target);

// Spaces trimmed; every character but an ASCII letter or digit becomes "%" and its
// Windows-1252 code in upper-case hexadecimal, without leading zero ("%9", "%20", "%E9").
QString URLEncode(const QString &text);

// Decodes the entities of a fixed list (&lt; &gt; &amp; &quot;, the Latin-1 letters, &nbsp;)
// one after the other, then "…" to "..." and "œ" to "oe". Changes text and returns it.
QString DecodeHtmlEntities(QString &text);

}  // namespace tn
