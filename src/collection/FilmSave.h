#pragma once
#include <QString>
#include <QStringList>

namespace tn {

// What the film editor writes: the film's row and its three name lists.
struct FilmEdit {
  QString idmc;  // empty for a new film
  QString titre, titreOriginal, annee, duree, resume, genre;
  QStringList actors, realisators, nations;
};

// The message of the first field the save refuses, in the editor's order; empty when none.
QString FilmEditProblem(const FilmEdit &edit);

enum class FilmSaveResult {
  Saved,          // written; edit.idmc holds the film's key
  KeysExhausted,  // a new film, and every "__PERSO__" number is taken: nothing written
  Failed,         // a statement was refused: nothing written (the database says why)
};

// Writes the film in one transaction: the new key and its row for a new film, the row's
// fields, then each list's links replaced (names new to the database added); then the
// names no film uses any more go. *isNew tells whether a key was made.
FilmSaveResult SaveFilmEdit(FilmEdit &edit, bool *isNew = nullptr);

// Hands the database's last failure to CatchErrors under the window's and procedure's names.
void ReportDatabaseError(const QString &object, const QString &procedure);

}  // namespace tn
