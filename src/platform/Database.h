#pragma once
// SQLite access: connections, prepared statements with bound values, transactions and
// static row snapshots. Every connection knows the TEXTCI collation, which the film
// database uses on every text column.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/TextOrder.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tn {

// Values handed to a statement, bound to its "?" placeholders in order. A null QVariant
// binds SQL NULL; anything else binds its text.
using SqlValues = QVariantList;

// TEXTCI's order and equality are compareTextCI's (platform/TextOrder.h).

// A static copy of the rows of a query: what look-ups read, unaffected by later changes.
// Fields are null (a null QVariant) or text.
struct Snapshot {
  QStringList columns;
  std::vector<std::vector<QVariant>> rows;

  bool empty() const { return rows.empty(); }
  std::size_t size() const { return rows.size(); }
  // The index of a column, its name matched without regard to case; -1 when absent.
  int column(const QString &name) const;
  // The field of a row by column name; null when the column does not exist.
  QVariant value(std::size_t row, const QString &columnName) const;
};

class Database;

// A prepared statement. Made by Database::prepare; bind, then step or run.
class Statement {
 public:
  Statement(Statement &&other) noexcept;
  Statement &operator=(Statement &&other) noexcept;
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;
  ~Statement();

  // Binds the values to the placeholders 1..n. False when their number does not match.
  bool bind(const SqlValues &values);
  // Advances to the next row: true when a row is there, false when done or on error
  // (then ok() is false).
  bool next();
  bool ok() const { return ok_; }
  // The fields of the current row.
  int columnCount() const;
  QString columnName(int i) const;
  QVariant field(int i) const;
  // Runs it to the end and reads every row.
  std::optional<Snapshot> snapshot();
  // Rewinds it so that it can run again with other values.
  void reset();

 private:
  friend class Database;
  Statement(Database *db, sqlite3_stmt *stmt, QByteArray sql) : db_(db), stmt_(stmt), sql_(std::move(sql)) {}
  void release();
  Database *db_ = nullptr;
  sqlite3_stmt *stmt_ = nullptr;
  QByteArray sql_;  // the key under which the connection keeps it for reuse
  bool ok_ = true;
};

// One connection to one database file. It must outlive the statements it prepares.
class Database {
 public:
  enum class Mode { ReadWrite, ReadOnly };

  // Opens an existing file; never creates one. Fails (null, with the reason in *error) when
  // the file is missing, is not an SQLite database, or, in ReadWrite mode, cannot be written.
  static std::unique_ptr<Database> open(const QString &path, Mode mode = Mode::ReadWrite,
                                        QString *error = nullptr);
  // Creates a new, empty database file; fails when the file already exists.
  static std::unique_ptr<Database> create(const QString &path, QString *error = nullptr);

  ~Database();
  Database(const Database &) = delete;
  Database &operator=(const Database &) = delete;

  const QString &path() const { return path_; }
  // The last failure's message (SQLite's, in English: for reports, not for users).
  QString lastError() const { return lastError_; }
  // Its SQLite result code (0 when the failure was ours, such as a wrong value count).
  int lastErrorCode() const { return lastErrorCode_; }

  // Prepares exactly one statement; nullopt when it does not compile or holds more than one.
  std::optional<Statement> prepare(const QString &sql);
  // Runs one statement with bound values and returns the rows it changed; -1 on failure.
  std::int64_t execute(const QString &sql, const SqlValues &values = {});
  // Runs one query with bound values and copies its rows; nullopt on failure.
  std::optional<Snapshot> query(const QString &sql, const SqlValues &values = {});
  // The first field of the first row; nullopt on failure or when there is no row.
  std::optional<QVariant> scalar(const QString &sql, const SqlValues &values = {});
  // Runs a script of several statements without values (schema creation only).
  bool runScript(const QString &sql);

  // Whether a table exists and has these columns, in this order, and no others.
  bool hasTable(const QString &table, const QStringList &columns);

  // Writes a compacted copy of the whole database into a new file.
  bool vacuumInto(const QString &path);

  // Rebuilds the indexes that hold TEXTCI texts when the file was last written under an
  // older TEXTCI order (open() does it for files opened for writing). False on failure: the
  // file is then tried again at its next opening.
  bool reindexForTextOrder();

 private:
  friend class Statement;
  friend class Transaction;
  explicit Database(sqlite3 *db, QString path);
  void setError(int rc);
  void keepForReuse(const QByteArray &sql, sqlite3_stmt *stmt);
  // SQLite ended the transaction on its own (a full disk, an I/O error): whatever runs now
  // would be kept outside it, so nothing runs until the transactions are unwound.
  bool transactionLost() const;
  sqlite3 *db_ = nullptr;
  QString path_;
  QString lastError_;
  int lastErrorCode_ = 0;
  int savepointDepth_ = 0;
  // Compiled statements kept for their next use: the helpers run the same few many times.
  std::vector<std::pair<QByteArray, sqlite3_stmt *>> reusable_;
};

// All or nothing: changes made while it lives are kept only when commit() is called; the
// destructor rolls back otherwise. Transactions nest (an inner one is a savepoint).
class Transaction {
 public:
  explicit Transaction(Database &db);
  ~Transaction();
  Transaction(const Transaction &) = delete;
  Transaction &operator=(const Transaction &) = delete;

  // False when the transaction could not begin: nothing done under it will be kept.
  bool active() const { return active_; }
  // Keeps the changes. False when they could not be written (they are then rolled back).
  bool commit();
  void rollback();

 private:
  Database &db_;
  QString name_;
  bool active_ = false;
};

}  // namespace tn
