// The partner's film list (Windows-1252, first line a header) into MOVIES of a real database:
// every line after the header is one name, lines ending with CR LF, CR or LF; MOVIES then
// holds exactly the non-empty names, in order. Each name makes a film key that names no
// folder and a record address that stays one path on the partner's site.
#include <QDir>
#include <QFile>
#include <QUrl>

#include <memory>

#include "FuzzSupport.h"
#include "core/FilmDatabase.h"
#include "import/PartnerList.h"
#include "platform/Database.h"
#include "platform/Win1252.h"

namespace {

constexpr const char *kTarget = "partner_list";

// The list's lines, split here on their own: the parser must agree.
QStringList lines(const QString &text) {
  QStringList out;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    out << text.mid(start, i - start);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) out << text.mid(start);
  return out;
}

tn::Database &database() {
  static const std::unique_ptr<tn::Database> db = [] {
    const QString path = QDir(tn::fuzz::scratchFolder()).filePath(QStringLiteral("partner_list.db"));
    QFile::remove(path);
    QString error;
    std::unique_ptr<tn::Database> d = tn::Database::create(path, &error);
    if (!d || !tn::CreateFilmSchema(*d)) tn::fuzz::fail(kTarget, QStringLiteral("no database: ") + error);
    // Speed only: a lost run loses nothing.
    d->runScript(QStringLiteral("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;"));
    return d;
  }();
  return *db;
}

void checkName(const QString &line, const QString &name, bool withAddress) {
  TN_FUZZ_CHECK(kTarget, name.size() <= line.size(), QStringLiteral("a name longer than its line: ") + name);
  const QString key = tn::PartnerFilmKey(name);
  TN_FUZZ_CHECK(kTarget, key.size() == name.size() && tn::PartnerFilmKey(key) == key, QStringLiteral("a key that changes again"));
  for (const QChar c : key)
    TN_FUZZ_CHECK(kTarget, !QStringView(u":\\/*?<>|").contains(c), QStringLiteral("a key holds a path character: ") + key);
  const QString encoded = tn::EncodeRecordName(name);
  for (const QChar c : encoded)
    TN_FUZZ_CHECK(kTarget, c > u' ' && c < u'\x7f' && c != u'?' && c != u'#',
                  QStringLiteral("a record name that is not one plain path: ") + encoded);
  if (!withAddress) return;
  const QString address = tn::PartnerListRecordUrl(name);
  const QUrl url(address);
  static const QString site = QUrl(tn::PartnerListUrl()).host();
  TN_FUZZ_CHECK(kTarget,
                url.isValid() && url.host() == site && !url.hasQuery() && !url.hasFragment() &&
                    url.path(QUrl::FullyEncoded).startsWith(u"/getzip.html/") && address.endsWith(u".zip"),
                QStringLiteral("a record address elsewhere: ") + address);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes = tn::fuzz::bytes(data, size);
  const QStringList list = lines(tn::decodeWin1252(bytes));
  QStringList names;
  for (qsizetype i = 1; i < list.size(); ++i) {
    const QString name = tn::MovieNameFromLine(list[i]);
    checkName(list[i], name, i == 1);  // an address reads the settings: one is enough
    if (!name.isEmpty()) names << name;
  }

  tn::Database &db = database();
  const tn::RefillResult result = tn::RefillMovies(db, bytes);
  TN_FUZZ_CHECK(kTarget, result.ok == !list.isEmpty(), QStringLiteral("refill: ") + result.error);
  if (!result.ok) return 0;
  TN_FUZZ_CHECK(kTarget, result.lines == list.size() - 1, QStringLiteral("the names read are not the lines"));
  const auto rows = db.query(QStringLiteral("SELECT IDMC FROM MOVIES ORDER BY rowid"));
  TN_FUZZ_CHECK(kTarget, rows.has_value(), QStringLiteral("MOVIES unreadable: ") + db.lastError());
  QStringList stored;
  for (const auto &row : rows->rows) stored << row[0].toString();
  TN_FUZZ_CHECK(kTarget, stored == names, QStringLiteral("MOVIES does not hold the list's names"));
  return 0;
}
