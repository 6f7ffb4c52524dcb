/*
 * Turns a ListQuery into a SELECT over IMPORTS with its bound values, and reads the rows into
 * FilmRow texts, putting the placeholder texts in empty fields. The letter and genre groups come
 * from grouped queries that one shared helper reads. Every reader returns nullopt when preparing
 * fails or when the statement is not ok after stepping, so a partly read list is never returned.
 */
#include "collection/ListQuery.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "platform/Database.h"

namespace tn {
namespace {

const QString kSelect = QStringLiteral("SELECT IDMC, TITRE, GENRE, ANNEE, DUREE FROM IMPORTS");

// Null and empty both give the fallback: for example, a DUREE of '' shows kNoDuration.
QString orDefault(const QVariant &v, const QString &fallback) {
  QString s = v.isNull() ? QString() : v.toString();
  return s.isEmpty() ? fallback : s;
}

std::optional<std::vector<ListGroup>> readGroups(Database &db, const QString &sql) {
  std::optional<Statement> st = db.prepare(sql);
  if (!st) return std::nullopt;
  std::vector<ListGroup> groups;
  while (st->next()) groups.push_back({st->field(0).toString(), st->field(1).toLongLong()});
  // Checked after the loop, so a failure while stepping discards the groups read so far.
  if (!st->ok()) return std::nullopt;
  return groups;
}

}  // namespace

QString ListQuery::sql() const {
  switch (kind) {
    case Kind::None:
    case Kind::AllByTitle:
      return kSelect + QStringLiteral(" ORDER BY TITRE");
    case Kind::AllByGenre:
      return kSelect + QStringLiteral(" ORDER BY GENRE");
    case Kind::Letter:
      // The exact first character, case ignored: no pattern, so "%", "_", "*" or "[" are
      // letters like any other.
      return kSelect + QStringLiteral(" WHERE substr(TITRE,1,1) = ? COLLATE TEXTCI");
    case Kind::Genre:
      return kSelect + QStringLiteral(" WHERE GENRE = ?");
    case Kind::Keys:
      // One bound value however many keys an import brought.
      return kSelect + QStringLiteral(" WHERE IDMC IN (SELECT value FROM json_each(?))");
  }
  // Reached only for a kind outside the enum, which gets an empty statement.
  return {};
}

QVariantList ListQuery::values() const {
  switch (kind) {
    case Kind::Letter:
    case Kind::Genre:
      return {value};
    case Kind::Keys:
      // The keys travel as one compact JSON array ({"a","b"} becomes ["a","b"]), which json_each
      // in the SQL unpacks.
      return {QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact))};
    default:
      return {};
  }
}

std::optional<std::vector<FilmRow>> ReadFilmRows(Database &db, const ListQuery &query) {
  std::optional<Statement> st = db.prepare(query.sql());
  // A statement that cannot be prepared, or values that cannot be bound, give nullopt before any
  // row is read.
  if (!st || !st->bind(query.values())) return std::nullopt;
  std::vector<FilmRow> rows;
  while (st->next()) {
    rows.push_back({st->field(0).toString(), orDefault(st->field(1), kNoTitle), orDefault(st->field(2), kNoGenre),
                    orDefault(st->field(3), kNoYear), orDefault(st->field(4), kNoDuration)});
  }
  if (!st->ok()) return std::nullopt;
  return rows;
}

std::optional<std::vector<ListGroup>> ReadLetterGroups(Database &db) {
  // A group's text is its upper-case form when the titles hold one (binary order puts it first).
  return readGroups(db, QStringLiteral(
      "SELECT min(substr(TITRE,1,1) COLLATE BINARY) AS L, count(*) FROM IMPORTS "
      "WHERE TITRE IS NOT NULL AND TITRE <> '' "
      "GROUP BY substr(TITRE,1,1) COLLATE TEXTCI ORDER BY L COLLATE TEXTCI"));
}

// Genres are grouped on the whole value; min(... COLLATE BINARY) keeps the binary-smallest
// spelling of each group as its text.
std::optional<std::vector<ListGroup>> ReadGenreGroups(Database &db) {
  return readGroups(db, QStringLiteral(
      "SELECT min(GENRE COLLATE BINARY) AS G, count(*) FROM IMPORTS "
      "WHERE GENRE IS NOT NULL AND GENRE <> '' "
      "GROUP BY GENRE ORDER BY G COLLATE TEXTCI"));
}

}  // namespace tn
