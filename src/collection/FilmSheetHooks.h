#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tn {

class frmMovieDetail;

// What the film sheet calls outside the collection: windows of the cover designers, the
// start-up windows and the importers (wired by the program), and the desktop shell (real
// by default; tests script it). Every window hook does nothing until it is set.
struct FilmSheetHooks {
  // frmVurodIelectFormat: modal over the sheet; reads sheet.IDMC when a format is picked.
  std::function<void(frmMovieDetail &sheet)> frmVurodIelectFormat;
  // frmCoverDesignDVD_272_182: IDMC set, shown modally over the sheet.
  std::function<void(frmMovieDetail &sheet, const QString &idmc)> frmCoverDesignDVD_272_182;
  // frmCoverDesignCD with frmCoverDesignCDBack loaded beside it, both given IDMC; the front
  // shown modally over the sheet (it reads sheet.FilmTitre for its caption).
  std::function<void(frmMovieDetail &sheet, const QString &idmc)> frmCoverDesignCD;
  // frmTip, modal (it closes at once when tips are switched off).
  std::function<void(QWidget *owner)> frmTip;
  // frmFindPoster: Title in; on validation it calls sheet.ReplacePic(<its picture>).
  std::function<void(frmMovieDetail &sheet, const QString &title)> frmFindPoster;

  // The desktop: opens a file with its default program (true when handed over).
  std::function<bool(const QString &file)> openFile;
  // Lets the user pick a program for the file; its program and arguments, empty on cancel.
  std::function<QStringList(QWidget *owner, const QString &file)> chooseProgram;
  // Starts a program with its arguments, not waiting for it.
  std::function<bool(const QStringList &command)> startProgram;
  // The open-file dialog: a path, or empty on cancel.
  std::function<QString(QWidget *owner, const QString &title, const QString &filter)> chooseOpenFile;
};

// The hooks in use; set once by the program (and by tests).
FilmSheetHooks &filmSheetHooks();
// Back to the defaults (tests).
void resetFilmSheetHooks();

}  // namespace tn
