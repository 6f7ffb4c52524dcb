#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace tn {

class Database;

// What the main film list shows: built by the program, never from text that a user typed,
// and run with bound values.
struct ListQuery {
  enum class Kind {
    None,          // nothing chosen yet (refreshing then shows every film by title)
    AllByTitle,    // every film, ordered by title
    AllByGenre,    // every film, ordered by genre
    Letter,        // titles whose first character is `value`, case ignored
    Genre,         // films of the genre `value`, case ignored
    Keys,          // the films whose keys are in `keys` (what an import just brought)
  };
  Kind kind = Kind::None;
  QString value;
  QStringList keys;

  static ListQuery allByTitle() { return {Kind::AllByTitle, {}, {}}; }
  static ListQuery allByGenre() { return {Kind::AllByGenre, {}, {}}; }
  static ListQuery letter(const QString &l) { return {Kind::Letter, l, {}}; }
  static ListQuery genre(const QString &g) { return {Kind::Genre, g, {}}; }
  static ListQuery films(const QStringList &keys) { return {Kind::Keys, {}, keys}; }

  bool isNone() const { return kind == Kind::None; }
  bool operator==(const ListQuery &) const = default;

  // The SELECT (key, title, genre, year, duration) and its values.
  QString sql() const;
  QVariantList values() const;
};

// One row of the film list, with the texts it shows.
struct FilmRow {
  QString idmc;
  QString title;
  QString genre;
  QString year;
  QString duration;
};

// The texts shown for empty values.
inline const QString kNoTitle = QStringLiteral(" (Pas de titre) ");
inline const QString kNoGenre = QStringLiteral(" (Pas de genre) ");
inline const QString kNoYear = QStringLiteral(" (Pas d'année) ");
inline const QString kNoDuration = QStringLiteral(" (Pas de durée) ");

// Runs the query; nullopt when the database refuses it (or is closed).
std::optional<std::vector<FilmRow>> ReadFilmRows(Database &db, const ListQuery &query);

// A first letter or a genre, with its number of films.
struct ListGroup {
  QString value;
  std::int64_t count = 0;
};
// One grouped query each: the first characters of the titles, case ignored (films without
// a title have none), and the genres (films without a genre have none), in their order.
std::optional<std::vector<ListGroup>> ReadLetterGroups(Database &db);
std::optional<std::vector<ListGroup>> ReadGenreGroups(Database &db);

}  // namespace tn
