/*
 * Runs the download helpers against a local fixture HTTP server, so each case controls the body,
 * status, redirects, stalls and dropped connections. GetUrlWininet returns the body as text
 * decoded from Windows-1252, or an empty text on any failure. SaveInternetFile writes a file only
 * from a complete body and reports how it ended. Both can show a progress dialog through a
 * TransferWatch and stop when it is cancelled. The file also covers URLEncode, DecodeHtmlEntities
 * and which targets OpenPage hands to QDesktopServices, recorded here rather than opened.
 */
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include "core/InternetFunctions.h"
#include "platform/Win1252.h"
#include "support/FixtureHttpServer.h"
#include "support/TestEnvironment.h"

namespace tn {
namespace {

// Deterministic bytes from 0x20 to 0xFE, stepping by 7 modulo 0xDF, so no byte is zero and a body
// of any size compares exactly; e.g. i = 33 gives 0x20 + 231 % 223 = 0x28.
QByteArray pattern(qsizetype size) {
  QByteArray b(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) b[i] = static_cast<char>(0x20 + (i * 7) % 0xDF);
  return b;
}

// A file that cannot be opened gives the marker "<missing>", which the cases use to mean no file
// exists.
QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Small limits, so that the failing cases end at once.
HttpOptions quick() {
  HttpOptions o;
  // A stall is given up after 200 ms without data, so the stalled cases end well within the three
  // seconds the failure test allows.
  o.connectTimeoutMs = 1000;
  o.stallTimeoutMs = 200;
  return o;
}

// The bodies cover empty, exactly 4096 bytes, longer than that, and bytes whose meaning differs
// between Windows-1252 and Latin-1; each must come back with one character per byte.
TEST(GetUrlWininet, GivesTheWholeBodyAsWindows1252Text) {
  test::FixtureHttpServer server;
  struct Case {
    const char *path;
    QByteArray body;
  };
  const Case cases[] = {
      {"/empty", QByteArray()},
      {"/block", pattern(4096)},
      {"/long", pattern(10000)},
      {"/cp1252", QByteArray("a\x85 c\x9Cur \xE9t\xE9")},
  };
  for (const Case &c : cases) server.serve(QString::fromLatin1(c.path), c.body);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    const QString text = GetUrlWininet(server.url(QString::fromLatin1(c.path)), quick());
    EXPECT_EQ(text.size(), c.body.size());
    EXPECT_EQ(text, decodeWin1252(c.body));
  }
  // Called once with the default options.
  EXPECT_EQ(GetUrlWininet(server.url(QStringLiteral("/cp1252"))), QStringLiteral("a… cœur été"));

  const auto requests = server.requests();
  // One request per case plus the call with defaults; each must be a GET carrying the fixed
  // User-Agent and a no-cache header.
  ASSERT_EQ(requests.size(), std::size(cases) + 1);
  for (const auto &r : requests) {
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.header("User-Agent"), "RIZazOzez");
    EXPECT_EQ(r.header("Cache-Control"), "no-cache");
  }
  EXPECT_TRUE(test::caughtErrors().empty());
}

TEST(GetUrlWininet, FollowsRedirectsWithinLimits) {
  test::FixtureHttpServer server;
  server.serve(QStringLiteral("/target?x=1"), "arrived");
  server.redirect(QStringLiteral("/one"), server.url(QStringLiteral("/target?x=1")));
  // Six hops are one too many.
  for (int i = 0; i < 6; ++i)
    server.redirect(QStringLiteral("/loop%1").arg(i), server.url(QStringLiteral("/loop%1").arg(i + 1)));
  server.serve(QStringLiteral("/loop6"), "too far");
  server.redirect(QStringLiteral("/ftp"), QStringLiteral("ftp://127.0.0.1/file"));
  server.redirect(QStringLiteral("/file"), QStringLiteral("file:///etc/hostname"));

  EXPECT_EQ(GetUrlWininet(server.url(QStringLiteral("/one")), quick()), QStringLiteral("arrived"));
  EXPECT_EQ(server.requests().back().target, "/target?x=1");
  // From /one the target with its query string is requested whole. From /loop1 five redirects
  // reach /loop6 and its body is returned; from /loop0 it takes six, one past the limit, and gives
  // empty.
  EXPECT_EQ(GetUrlWininet(server.url(QStringLiteral("/loop1")), quick()), QStringLiteral("too far"));
  EXPECT_EQ(GetUrlWininet(server.url(QStringLiteral("/loop0")), quick()), QString());
  // A redirect to ftp or to a local file is not followed and gives empty, not the file's contents.
  EXPECT_EQ(GetUrlWininet(server.url(QStringLiteral("/ftp")), quick()), QString());
  EXPECT_EQ(GetUrlWininet(server.url(QStringLiteral("/file")), quick()), QString());
}

TEST(GetUrlWininet, FailuresGiveAnEmptyTextAndNoReport) {
  test::FixtureHttpServer server;
  server.serve(QStringLiteral("/missing"), "<html>Page absente</html>", 404);
  server.serve(QStringLiteral("/error"), "oops", 500);
  server.serve(QStringLiteral("/big"), pattern(5000));
  server.serve(QStringLiteral("/fine"), "fine");
  server.stall(QStringLiteral("/stall"));
  server.dropMidBody(QStringLiteral("/cut"), pattern(10000), 3000);
  // The cap of 4096 is below the 5000-byte body, so that case fails on size even with a 200
  // status.
  HttpOptions capped = quick();
  capped.maxBytes = 4096;

  struct Case {
    const char *what;
    QString url;
    HttpOptions options;
  };
  const Case cases[] = {
      {"404 with a body", server.url(QStringLiteral("/missing")), quick()},
      {"500", server.url(QStringLiteral("/error")), quick()},
      {"over the size cap", server.url(QStringLiteral("/big")), capped},
      {"stalled server", server.url(QStringLiteral("/stall")), quick()},
      {"dropped mid-body", server.url(QStringLiteral("/cut")), quick()},
      {"closed port", QStringLiteral("http://127.0.0.1:%1/").arg(test::FixtureHttpServer::closedPort()), quick()},
      {"other scheme", QStringLiteral("ftp://127.0.0.1:%1/").arg(server.port()), quick()},
      {"no scheme", QStringLiteral("127.0.0.1:%1/fine").arg(server.port()), quick()},
  };
  // Each failure must give an empty text, a 404 page's body included, and must end within three
  // seconds.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(GetUrlWininet(c.url, c.options), QString());
    EXPECT_LT(clock.elapsed(), 3000);  // a stall is given up after its timeout, not the default
  }
  // The address without a scheme is refused before any request; sent as an http URL, it would have
  // reached /fine.
  for (const auto &r : server.requests()) EXPECT_NE(r.target, "/fine");
  EXPECT_TRUE(test::caughtErrors().empty());
}

TEST(SaveInternetFile, ReplacesTheFileOnlyWithACompleteBody) {
  test::FixtureHttpServer server;
  server.serve(QStringLiteral("/short"), pattern(3000));
  server.serve(QStringLiteral("/empty"), QByteArray());
  server.serve(QStringLiteral("/missing"), "<html>absent</html>", 404);
  server.stall(QStringLiteral("/stall"));
  server.dropMidBody(QStringLiteral("/cut"), pattern(10000), 3000);
  const QString dir = test::home() + QStringLiteral("/dl");
  QDir().mkpath(dir);
  const QByteArray old = QByteArray(10000, 'o');

  struct Case {
    const char *path;
    bool existing;
    SaveResult result;
    QByteArray after;  // "<missing>": no file
  };
  // Each case starts from the 10000-byte old file or from no file. A failed download must leave
  // that state exactly, while a complete body, even an empty one, replaces the file whole.
  const Case cases[] = {
      // A shorter body leaves no old bytes behind it.
      {"/short", true, SaveResult::Saved, pattern(3000)},
      {"/short", false, SaveResult::Saved, pattern(3000)},
      {"/empty", true, SaveResult::Saved, QByteArray()},
      {"/missing", true, SaveResult::NotDownloaded, old},
      {"/missing", false, SaveResult::NotDownloaded, "<missing>"},
      {"/cut", true, SaveResult::NotDownloaded, old},
      {"/cut", false, SaveResult::NotDownloaded, "<missing>"},
      {"/stall", true, SaveResult::NotDownloaded, old},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.existing ? " over a file" : " no file"));
    const QString target = dir + QStringLiteral("/poster.jpg");
    // Removed first so a file left by the previous case cannot stand in for "no file".
    QFile::remove(target);
    if (c.existing) writeFile(target, old);
    EXPECT_EQ(SaveInternetFile(server.url(QString::fromLatin1(c.path)), target, quick()), c.result);
    EXPECT_EQ(readAll(target), c.after);
    // No temporary file left beside it.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), c.after == "<missing>" ? 0 : 1);
  }

  const QString unreachable = QStringLiteral("http://127.0.0.1:%1/").arg(test::FixtureHttpServer::closedPort());
  // A server that cannot be reached gives NotDownloaded and creates nothing.
  EXPECT_EQ(SaveInternetFile(unreachable, dir + QStringLiteral("/x"), quick()), SaveResult::NotDownloaded);
  EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/x")));
  // A target in a folder that does not exist fails as FileError, kept apart from download
  // failures.
  EXPECT_EQ(SaveInternetFile(server.url(QStringLiteral("/short")), dir + QStringLiteral("/no/such/folder/x"), quick()),
            SaveResult::FileError);
}

// A download the user waits for shows its progress over the window and stops on "Annuler",
// leaving the former file as it was.
TEST(SaveInternetFile, ShowsProgressAndCanBeCancelled) {
  // drip sends the 2000-byte body slowly; as the check below notes, all of it would take about ten
  // seconds.
  test::FixtureHttpServer server;
  server.drip(QStringLiteral("/big"), pattern(2000), 5);
  const QString target = test::home() + QStringLiteral("/liste.zip");
  writeFile(target, "ancienne");
  QWidget window;
  window.show();
  QString shownLabel;
  bool sawProgress = false;
  QTimer poll;
  // The timer fires only while SaveInternetFile keeps the event loop running; every 20 ms it looks
  // for the dialog named TransferProgress under the window, records its label and, once any
  // progress shows, clicks its button.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *dialog = window.findChild<QProgressDialog *>(QStringLiteral("TransferProgress"));
    if (!dialog || !dialog->isVisible()) return;
    shownLabel = dialog->labelText();
    sawProgress = sawProgress || dialog->value() > 0;
    if (sawProgress) {
      auto *cancel = dialog->findChild<QPushButton *>();
      // A failing ASSERT here only leaves the lambda, not the test.
      ASSERT_NE(cancel, nullptr);
      EXPECT_EQ(cancel->text(), QStringLiteral("Annuler"));
      cancel->click();
    }
  });
  poll.start(20);
  // The watch carries the window and the label to show; its cancelled flag must be set by the
  // call.
  TransferWatch watch{&window, QStringLiteral("Téléchargement de la liste des films..."), false};
  QElapsedTimer clock;
  clock.start();
  // Empty options mean the defaults.
  EXPECT_EQ(SaveInternetFile(server.url(QStringLiteral("/big")), target, {}, &watch), SaveResult::Cancelled);
  EXPECT_LT(clock.elapsed(), 9000);  // the whole body would take ten seconds
  EXPECT_TRUE(watch.cancelled);
  EXPECT_TRUE(sawProgress);
  EXPECT_EQ(shownLabel, watch.label);
  EXPECT_EQ(readAll(target), "ancienne");
  // Only liste.zip matches, so no temporary file is left after the cancel; the dialog is destroyed
  // once the call returns.
  EXPECT_EQ(QDir(test::home()).entryList({QStringLiteral("liste*")}, QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_EQ(window.findChild<QProgressDialog *>(), nullptr);

  // Not cancelled: the same dialog, then the whole file.
  poll.stop();
  // Serving the same path again replaces the slow body with an ordinary one; with the poll stopped
  // nothing cancels.
  server.serve(QStringLiteral("/big"), pattern(2000));
  TransferWatch quiet{&window, QStringLiteral("Téléchargement..."), false};
  EXPECT_EQ(GetUrlWininet(server.url(QStringLiteral("/big")), {}, &quiet), decodeWin1252(pattern(2000)));
  EXPECT_FALSE(quiet.cancelled);
  EXPECT_EQ(window.findChild<QProgressDialog *>(), nullptr);
}

// The text is trimmed. Then each byte of its Windows-1252 form other than letters and digits
// becomes % plus upper-case hex with no leading zero, so a tab gives %9 and € gives %80.
// Whitespace alone gives empty.
TEST(URLEncode, EscapesAllButLettersAndDigits) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("  Le Parrain II  "), QStringLiteral("Le%20Parrain%20II")},
      {QStringLiteral("a-b_c.d"), QStringLiteral("a%2Db%5Fc%2Ed")},
      {QString(), QString()},
      {QStringLiteral("    "), QString()},
      {QStringLiteral("\tx"), QStringLiteral("%9x")},
      {QStringLiteral("été"), QStringLiteral("%E9t%E9")},
      {QStringLiteral("cœur €"), QStringLiteral("c%9Cur%20%80")},
      {QStringLiteral("AZaz09/?&="), QStringLiteral("AZaz09%2F%3F%26%3D")},
  };
  for (const auto &[in, out] : cases) EXPECT_EQ(URLEncode(in), out) << in.toStdString();
}

// Entity names are replaced one after another in the function's list order, each over the whole
// text once, and only in the listed case. &amp; comes after &lt; but before &quot; and &eacute;,
// so "&amp;lt;" stays "&lt;" while "&amp;quot;" becomes a quote. Numeric references and unlisted
// names stay; œ and … become plain letters and dots.
TEST(DecodeHtmlEntities, AppliesTheListInOrder) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("&amp;lt;"), QStringLiteral("&lt;")},
      {QStringLiteral("&amp;quot;"), QStringLiteral("\"")},
      {QStringLiteral("&amp;eacute;"), QStringLiteral("é")},
      {QStringLiteral("&amp;amp;"), QStringLiteral("&amp;")},
      {QStringLiteral("&EACUTE;"), QStringLiteral("&EACUTE;")},
      {QStringLiteral("&#233;&#xE9;"), QStringLiteral("&#233;&#xE9;")},
      {QStringLiteral("&Acirc;x"), QStringLiteral("Âx")},
      {QStringLiteral("cœur…"), QStringLiteral("coeur...")},
      {QStringLiteral("a&nbsp;b&lt;c&gt;&quot;&yuml;&THORN;&szlig;"), QStringLiteral("a b<c>\"ÿÞß")},
      {QStringLiteral("&copy; &euro;"), QStringLiteral("&copy; &euro;")},
  };
  for (auto [in, out] : cases) {
    const QString original = in;
    EXPECT_EQ(DecodeHtmlEntities(in), out) << original.toStdString();
    EXPECT_EQ(in, out);  // changed in place
  }
}

// The 62 names must give each character from U+00C0 to U+00FF except × and ÷, once each; sorting
// first makes the check ignore the list's order.
TEST(DecodeHtmlEntities, CoversEveryLatin1Letter) {
  const char *names[] = {
      "AElig", "Agrave", "Auml", "Eacute", "Euml", "Igrave", "Oacute", "Oslash", "THORN", "Ugrave", "aacute",
      "agrave", "auml", "ecirc", "euml", "igrave", "oacute", "oslash", "szlig", "ucirc", "yacute", "Aacute",
      "Aring", "Atilde", "Acirc", "Ccedil", "ETH", "Ecirc", "Egrave", "Iacute", "Icirc", "Iuml", "Ntilde",
      "Ocirc", "Ograve", "Otilde", "Ouml", "Uacute", "Ucirc", "Uuml", "Yacute", "acirc", "aelig", "aring",
      "atilde", "ccedil", "eacute", "egrave", "eth", "iacute", "icirc", "iuml", "ntilde", "ocirc", "ograve",
      "otilde", "ouml", "thorn", "uacute", "ugrave", "uuml", "yuml"};
  QString all;
  for (const char *n : names) all += QLatin1Char('&') + QLatin1String(n) + QLatin1Char(';');
  QString expected;
  for (char16_t c = 0xC0; c <= 0xFF; ++c)
    if (c != 0xD7 && c != 0xF7) expected += QChar(c);
  QString decoded = DecodeHtmlEntities(all);
  std::sort(decoded.begin(), decoded.end());
  EXPECT_EQ(decoded, expected);
}

// Takes what would go to the desktop.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  // Each URL passed to open, in order of arrival.
  std::vector<QUrl> opened;
 public slots:
  void open(const QUrl &url) { opened.push_back(url); }
};

// The handlers catch every listed scheme, so a refused target shows as nothing reaching the
// recorder; the Unset guard removes them even when an ASSERT ends the test early.
TEST(OpenPage, OpensWebMailAndFilesOnly) {
  UrlRecorder recorder;
  static const char *const schemes[] = {"http", "https", "mailto", "file", "ftp", "javascript", "smb", "data"};
  for (const char *s : schemes) QDesktopServices::setUrlHandler(QString::fromLatin1(s), &recorder, "open");
  struct Unset {
    ~Unset() {
      for (const char *s : schemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
  } unset;
  const QString poster = test::home() + QStringLiteral("/Documents/__X.jpg");
  struct Case {
    QString target;
    bool opened;
    QString url;
  };
  // OpenPage allows http and https with a host, mailto, and a local file given as a path or as a
  // file URL with no host; that file arrives as QUrl::fromLocalFile makes it. A scheme in capitals
  // is accepted and comes out in lower case. Other schemes, a file URL naming a server, http with
  // no host and empty input give false.
  const Case cases[] = {
      {QStringLiteral("http://www.tavrin.example/produits"), true, QStringLiteral("http://www.tavrin.example/produits")},
      {QStringLiteral("HTTPS://www.tavrin.example/"), true, QStringLiteral("https://www.tavrin.example/")},
      {QStringLiteral("mailto:contact@tavrin.example?subject=Bonjour"), true,
       QStringLiteral("mailto:contact@tavrin.example?subject=Bonjour")},
      {poster, true, QUrl::fromLocalFile(poster).toString()},
      {QStringLiteral("file://") + poster, true, QUrl::fromLocalFile(poster).toString()},
      {QStringLiteral("ftp://127.0.0.1/x"), false, {}},
      {QStringLiteral("javascript:alert(1)"), false, {}},
      {QStringLiteral("smb://serveur/partage"), false, {}},
      {QStringLiteral("data:text/html,<b>x</b>"), false, {}},
      {QStringLiteral("file://serveur/partage/x"), false, {}},
      {QStringLiteral("http:///sans-hote"), false, {}},
      {QString(), false, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    recorder.opened.clear();
    EXPECT_EQ(OpenPage(c.target), c.opened);
    // ASSERT so that opened[0] below is read only when exactly one URL arrived.
    ASSERT_EQ(recorder.opened.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(recorder.opened[0].toString(), c.url);
    }
  }
  EXPECT_TRUE(test::caughtErrors().empty());
}

}  // namespace
}  // namespace tn

#include "InternetFunctionsTest.moc"
