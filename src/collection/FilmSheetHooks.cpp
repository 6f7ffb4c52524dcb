/*
 * Keeps one process-wide set of film-sheet hooks, built on first use from defaults. In the
 * defaults every window hook does nothing, while the desktop hooks open a file with its default
 * program, let the user pick a program in frmOpenWith and start it detached. filmSheetHooks hands
 * out that set so it can be replaced, and resetFilmSheetHooks rebuilds it from the defaults.
 */
#include "collection/FilmSheetHooks.h"

#include <QFileDialog>
#include <QProcess>

#include "collection/OpenWith.h"
#include "core/InternetFunctions.h"

namespace tn {

namespace {

FilmSheetHooks defaults() {
  FilmSheetHooks h;
  h.frmVurodIelectFormat = [](frmMovieDetail &) {};
  h.frmCoverDesignDVD_272_182 = [](frmMovieDetail &, const QString &) {};
  h.frmCoverDesignCD = [](frmMovieDetail &, const QString &) {};
  h.frmTip = [](QWidget *) {};
  h.frmFindPoster = [](frmMovieDetail &, const QString &) {};
  h.openFile = [](const QString &file) { return OpenPage(file); };
  h.chooseProgram = [](QWidget *owner, const QString &file) -> QStringList {
    frmOpenWith chooser(file, owner);
    if (chooser.exec() != QDialog::Accepted) return {};
    const auto app = chooser.chosen();
    // A cancelled choice, or an Exec line that cannot be split, yields an empty command.
    return app ? DesktopCommand(*app, file) : QStringList();
  };
  h.startProgram = [](const QStringList &command) {
    // An empty command starts nothing and reports false.
    if (command.isEmpty()) return false;
    return QProcess::startDetached(command.first(), command.mid(1));
  };
  h.chooseOpenFile = [](QWidget *owner, const QString &title, const QString &filter) {
    return QFileDialog::getOpenFileName(owner, title, QString(), filter);
  };
  return h;
}

FilmSheetHooks &current() {
  // Made once, on the first call, and shared by every caller after that.
  static FilmSheetHooks hooks = defaults();
  return hooks;
}

}  // namespace

FilmSheetHooks &filmSheetHooks() { return current(); }

void resetFilmSheetHooks() { current() = defaults(); }

}  // namespace tn
