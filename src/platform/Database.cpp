/*
 * Wraps an SQLite connection. Database opens or creates a file, registers the TEXTCI collation and
 * keeps up to 48 prepared statements for reuse. Statement is a move-only handle that resets its
 * sqlite3_stmt and gives it back to that cache when released. execute, query and scalar prepare,
 * bind and step one statement each, with query copying every row into a Snapshot. Transaction
 * nests savepoints counted in savepointDepth_, and transactionLost detects SQLite having ended
 * them on its own.
 */
#include "platform/Database.h"

#include <QFileInfo>
#include <QStringView>

#include <iterator>

#include <sqlite3.h>
#include <unistd.h>

namespace tn {
namespace {

// TEXTCI: the program's text order on the UTF-8 bytes SQLite hands over.
int textCICollation(void *, int n1, const void *p1, int n2, const void *p2) {
  // The byte lengths are passed on, since SQLite does not promise zero-terminated strings to a
  // collation.
  return compareTextCIUtf8(static_cast<const char *>(p1), n1, static_cast<const char *>(p2), n2);
}

// The order TEXTCI sorts in, kept in the file's user_version: indexes built under another
// order are rebuilt once when the file is opened for writing.
constexpr int kTextOrderVersion = 1;

void registerTextCI(sqlite3 *db) {
  // A collation belongs to one connection, so open and create both register it. Without it, any
  // index or query using TEXTCI fails.
  sqlite3_create_collation_v2(db, "TEXTCI", SQLITE_UTF8, nullptr, textCICollation, nullptr);
}

// Checks what follows the first statement: a null or empty tail counts as nothing. "SELECT 1; "
// passes, while "SELECT 1; SELECT 2" does not.
bool isOnlySeparators(const char *tail) {
  for (; tail && *tail; ++tail) {
    const char c = *tail;
    if (c != ';' && c != ' ' && c != '\n' && c != '\r' && c != '\t') return false;
  }
  return true;
}

// Integers come back as qint64 and floats as double. Text and blobs both go through textFromUtf8
// with their byte count.
QVariant readField(sqlite3_stmt *stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, i);
    default: {
      const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
      return textFromUtf8(text, sqlite3_column_bytes(stmt, i));
    }
  }
}

}  // namespace

// ---- Snapshot ----

int Snapshot::column(const QString &name) const {
  // The first column whose name matches, ignoring case, or -1 when none matches.
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant Snapshot::value(std::size_t row, const QString &columnName) const {
  const int c = column(columnName);
  // An unknown column or a row past the end gives a null QVariant rather than an error.
  if (c < 0 || row >= rows.size()) return {};
  return rows[row][static_cast<std::size_t>(c)];
}

// ---- Statement ----

Statement::Statement(Statement &&o) noexcept : db_(o.db_), stmt_(o.stmt_), sql_(std::move(o.sql_)), ok_(o.ok_) {
  // A moved-from Statement holds no handle, so its destructor gives nothing back to the cache.
  o.stmt_ = nullptr;
}

Statement &Statement::operator=(Statement &&o) noexcept {
  if (this != &o) {
    // The current handle goes back to the cache before this object takes over the other's.
    release();
    db_ = o.db_;
    stmt_ = o.stmt_;
    sql_ = std::move(o.sql_);
    ok_ = o.ok_;
    o.stmt_ = nullptr;
  }
  return *this;
}

Statement::~Statement() { release(); }

void Statement::release() {
  if (!stmt_) return;
  // The reset and cleared bindings mean the next prepare of the same SQL gets a statement with no
  // leftover values.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  db_->keepForReuse(sql_, stmt_);
  stmt_ = nullptr;
}

bool Statement::bind(const SqlValues &values) {
  // The number of values must equal the number of placeholders exactly: "IDMC=?" takes one value.
  if (values.size() != sqlite3_bind_parameter_count(stmt_)) {
    db_->lastError_ = QStringLiteral("wrong number of values for the statement");
    db_->lastErrorCode_ = 0;
    ok_ = false;
    return false;
  }
  for (int i = 0; i < values.size(); ++i) {
    const QVariant &v = values[i];
    int rc;
    switch (v.typeId()) {
      case QMetaType::UnknownType:
        rc = sqlite3_bind_null(stmt_, i + 1);
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::Long:
      case QMetaType::Short:
      case QMetaType::Bool:
        // Booleans and every integer type are bound as 64-bit integers.
        rc = sqlite3_bind_int64(stmt_, i + 1, v.toLongLong());
        break;
      case QMetaType::Double:
        rc = sqlite3_bind_double(stmt_, i + 1, v.toDouble());
        break;
      default: {
        // A null value of any type but QString binds NULL. A null QString is bound as text
        // instead.
        if (v.isNull() && v.typeId() != QMetaType::QString) {
          rc = sqlite3_bind_null(stmt_, i + 1);
          break;
        }
        const QByteArray utf8 = v.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed at the end of this
        // block.
        rc = sqlite3_bind_text64(stmt_, i + 1, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
      }
    }
    if (rc != SQLITE_OK) {
      db_->setError(rc);
      ok_ = false;
      return false;
    }
  }
  return true;
}

bool Statement::next() {
  // After a failure, next keeps returning false until reset. The error is recorded once, on the
  // step that failed.
  if (!ok_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    db_->setError(rc);
    ok_ = false;
  }
  return false;
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

QVariant Statement::field(int i) const { return readField(stmt_, i); }

std::optional<Snapshot> Statement::snapshot() {
  Snapshot s;
  const int n = columnCount();
  for (int i = 0; i < n; ++i) s.columns << columnName(i);
  while (next()) {
    std::vector<QVariant> row;
    row.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(field(i));
    s.rows.push_back(std::move(row));
  }
  // An error partway through discards every row read so far.
  if (!ok_) return std::nullopt;
  return s;
}

void Statement::reset() {
  // This is the only way to clear ok_ after a failure.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  ok_ = true;
}

// ---- Database ----

Database::Database(sqlite3 *db, QString path) : db_(db), path_(std::move(path)) {}

Database::~Database() {
  // Statements still cached are finalized before the connection is closed.
  for (auto &[sql, stmt] : reusable_) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);
}

void Database::keepForReuse(const QByteArray &sql, sqlite3_stmt *stmt) {
  constexpr std::size_t kKept = 48;
  // Holds at most 48 statements; keeping the 49th finalizes the oldest, at the front.
  if (reusable_.size() >= kKept) {
    sqlite3_finalize(reusable_.front().second);
    reusable_.erase(reusable_.begin());
  }
  reusable_.emplace_back(sql, stmt);
}

void Database::setError(int rc) {
  // Without a connection, only the generic message and the code rc are available.
  const char *msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  lastErrorCode_ = db_ ? sqlite3_extended_errcode(db_) : rc;
  lastError_ = QString::fromUtf8(msg ? msg : sqlite3_errstr(rc));
}

namespace {

std::unique_ptr<Database> failed(QString *error, const QString &why) {
  if (error) *error = why;
  return nullptr;
}

}  // namespace

// The file must already exist, since the open flags never include SQLITE_OPEN_CREATE.
std::unique_ptr<Database> Database::open(const QString &path, Mode mode, QString *error) {
  const QFileInfo info(path);
  if (!info.isFile()) return failed(error, QStringLiteral("no such file"));
  // A file its owner marked read-only stays so, even for a user allowed to write anyway.
  if (mode == Mode::ReadWrite && info.ownerId() == ::geteuid() && !(info.permissions() & QFile::WriteOwner))
    return failed(error, QStringLiteral("the file is read-only"));

  sqlite3 *raw = nullptr;
  const int flags = mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
  // The object is made even on failure, so the error message is read from the connection and its
  // destructor closes the handle SQLite returns.
  std::unique_ptr<Database> db(new Database(raw, path));
  if (rc != SQLITE_OK) {
    db->setError(rc);
    return failed(error, db->lastError());
  }
  sqlite3_extended_result_codes(raw, 1);
  // Waits up to 2000 ms on a locked file before a call fails as busy.
  sqlite3_busy_timeout(raw, 2000);
  registerTextCI(raw);
  // Reading the schema is what tells a database from any other file.
  if (!db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")))
    return failed(error, db->lastError());
  // Catches a connection that asked for read-write but was given only read access.
  if (mode == Mode::ReadWrite && sqlite3_db_readonly(raw, "main") != 0)
    return failed(error, QStringLiteral("the file cannot be written"));
  if (mode == Mode::ReadWrite) db->reindexForTextOrder();
  return db;
}

std::unique_ptr<Database> Database::create(const QString &path, QString *error) {
  // Refuses an existing path, so create never reuses or overwrites a file.
  if (QFileInfo::exists(path)) return failed(error, QStringLiteral("the file already exists"));
  sqlite3 *raw = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<Database> db(new Database(raw, path));
  if (rc != SQLITE_OK) {
    db->setError(rc);
    return failed(error, db->lastError());
  }
  sqlite3_extended_result_codes(raw, 1);
  registerTextCI(raw);
  // A new file gets the current order version, so no reindex is ever needed for it.
  db->execute(QStringLiteral("PRAGMA user_version = %1").arg(kTextOrderVersion));
  return db;
}

bool Database::reindexForTextOrder() {
  const auto version = scalar(QStringLiteral("PRAGMA user_version"));
  if (!version) return false;
  // user_version 0 triggers a REINDEX followed by setting the version to 1; a file already at 1 is
  // left as it is.
  if (version->toInt() >= kTextOrderVersion) return true;
  // All or nothing: a file left half reindexed would be tried again next time anyway.
  Transaction tx(*this);
  return tx.active() && execute(QStringLiteral("REINDEX TEXTCI")) >= 0 &&
         execute(QStringLiteral("PRAGMA user_version = %1").arg(kTextOrderVersion)) >= 0 && tx.commit();
}

// True when savepoints are counted but SQLite is back in autocommit, because an error has already
// rolled them back.
bool Database::transactionLost() const { return savepointDepth_ > 0 && sqlite3_get_autocommit(db_) != 0; }

std::optional<Statement> Database::prepare(const QString &sql) {
  // While the transaction is lost, statements are refused so nothing runs in autocommit as if it
  // were still inside it.
  if (transactionLost()) {
    lastError_ = QStringLiteral("the transaction was ended by the database");
    return std::nullopt;
  }
  QByteArray utf8 = sql.toUtf8();
  // Searches the most recently kept statements first. A match is taken out of the cache, so one
  // handle never serves two Statements.
  for (auto it = reusable_.rbegin(); it != reusable_.rend(); ++it) {
    if (it->first == utf8) {
      sqlite3_stmt *kept = it->second;
      // std::next(it).base() is the forward iterator to the same element it points at.
      reusable_.erase(std::next(it).base());
      return Statement(this, kept, std::move(utf8));
    }
  }
  sqlite3_stmt *stmt = nullptr;
  const char *tail = nullptr;
  const int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail);
  // Text with no statement in it returns OK with a null handle, which is treated as a failure as
  // well.
  if (rc != SQLITE_OK || !stmt) {
    setError(rc);
    if (!stmt) lastError_ = lastError_.isEmpty() ? QStringLiteral("empty statement") : lastError_;
    sqlite3_finalize(stmt);
    return std::nullopt;
  }
  // A second statement would otherwise be ignored without notice, so it is refused.
  if (!isOnlySeparators(tail)) {
    sqlite3_finalize(stmt);
    lastError_ = QStringLiteral("more than one statement");
    lastErrorCode_ = 0;
    return std::nullopt;
  }
  return Statement(this, stmt, std::move(utf8));
}

std::int64_t Database::execute(const QString &sql, const SqlValues &values) {
  auto stmt = prepare(sql);
  if (!stmt || !stmt->bind(values)) return -1;
  while (stmt->next()) {
  }
  if (!stmt->ok()) return -1;
  // Returns -1 on failure and 0 for a read-only statement; otherwise the rows changed, e.g. 3 for
  // an UPDATE that touches three rows.
  return sqlite3_stmt_readonly(stmt->stmt_) ? 0 : sqlite3_changes64(db_);
}

std::optional<Snapshot> Database::query(const QString &sql, const SqlValues &values) {
  auto stmt = prepare(sql);
  if (!stmt || !stmt->bind(values)) return std::nullopt;
  return stmt->snapshot();
}

std::optional<QVariant> Database::scalar(const QString &sql, const SqlValues &values) {
  auto stmt = prepare(sql);
  if (!stmt || !stmt->bind(values)) return std::nullopt;
  // Gives nullopt both for an error and for no row. A NULL in the first column comes back as an
  // invalid QVariant inside the optional.
  if (!stmt->next()) return std::nullopt;
  return stmt->field(0);
}

bool Database::runScript(const QString &sql) {
  char *msg = nullptr;
  // sqlite3_exec may run several statements, and it bypasses both the cache and prepare's
  // lost-transaction check.
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    lastError_ = QString::fromUtf8(msg ? msg : sqlite3_errstr(rc));
    sqlite3_free(msg);
    return false;
  }
  return true;
}

bool Database::hasTable(const QString &table, const QStringList &columns) {
  const auto rows = query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
  // The columns must match exactly and in order, comparing names without regard to case.
  if (!rows || rows->size() != static_cast<std::size_t>(columns.size())) return false;
  for (std::size_t i = 0; i < rows->size(); ++i)
    if (rows->rows[i][0].toString().compare(columns[static_cast<int>(i)], Qt::CaseInsensitive) != 0)
      return false;
  return true;
}

bool Database::vacuumInto(const QString &path) {
  // The target path is bound as a parameter rather than pasted into the SQL.
  return execute(QStringLiteral("VACUUM INTO ?"), {path}) >= 0;
}

// ---- Transaction ----
// Savepoints are run through sqlite3_exec: they must work while the statements are refused.

Transaction::Transaction(Database &db) : db_(db) {
  // An outer transaction left open could commit this one's work with another's.
  if (db_.savepointDepth_ == 0 && sqlite3_get_autocommit(db_.db_) == 0) return;
  // A transaction that has already been lost does not start a savepoint, so active() stays false.
  if (db_.transactionLost()) return;
  // Names follow the depth: the outermost savepoint is "tn1" and the one inside it "tn2".
  const QString name = QStringLiteral("tn%1").arg(db_.savepointDepth_ + 1);
  active_ = db_.runScript(QStringLiteral("SAVEPOINT ") + name);
  if (!active_) return;
  name_ = name;
  ++db_.savepointDepth_;
}

// A Transaction that was never committed is undone when it goes out of scope.
Transaction::~Transaction() { rollback(); }

bool Transaction::commit() {
  if (!active_) return false;
  // A failed RELEASE rolls back, so the savepoint never remains open after commit returns false.
  if (db_.transactionLost() || !db_.runScript(QStringLiteral("RELEASE ") + name_)) {
    rollback();
    return false;
  }
  active_ = false;
  // Only a successful commit lowers the depth here; rollback lowers it itself.
  --db_.savepointDepth_;
  return true;
}

void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  // The depth is lowered before anything else, so it stays right even when SQLite has already
  // ended the transaction.
  --db_.savepointDepth_;
  if (sqlite3_get_autocommit(db_.db_) != 0) return;  // already rolled back by the database
  // The outermost one ends the whole transaction: it must never stay open, or later saves
  // would be lost with it. An inner one is released only once undone.
  if (db_.savepointDepth_ == 0)
    db_.runScript(QStringLiteral("ROLLBACK"));
  else if (db_.runScript(QStringLiteral("ROLLBACK TO ") + name_))
    db_.runScript(QStringLiteral("RELEASE ") + name_);
}

}  // namespace tn
