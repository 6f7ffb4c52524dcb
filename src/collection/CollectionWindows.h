#pragma once
#include <QString>

class QWidget;

namespace tn {

// What the main window asks of the rest of the program: the windows it opens, the start-up
// sequence, the shell and the shut-down upkeep. The program hands the
// main window one implementation; until the windows of the later parts exist, the stand-in
// below opens nothing.
class CollectionWindows {
 public:
  virtual ~CollectionWindows() = default;

  // The film sheet (frmMovieDetail) for a film, modal, owned by `owner`.
  virtual void showFilmSheet(QWidget *owner, const QString &idmc) = 0;
  // The film editor (frmMovieEditor), modal; an empty key creates a film.
  virtual void showFilmEditor(QWidget *owner, const QString &idmc) = 0;
  // The import source chooser (frmSelectWebSite), modal.
  virtual void showSourceChooser(QWidget *owner) = 0;
  // The About window, modal.
  virtual void showAbout(QWidget *owner) = 0;
  // The update check of the "Mettre à jour" command: a notice whatever the answer.
  virtual void checkForUpdate(QWidget *owner) = 0;
  // The one-shot start-up sequence, one second after the main window's load: the news
  // page, the first-run welcome, then the silent update check.
  virtual void startupSequence(QWidget *owner) = 0;
  // Opens a web address or a mail address with the desktop's program for it.
  virtual void openPage(const QString &url) = 0;
  // The shut-down upkeep of the database, when the main window closes.
  virtual void backupAndCompact() = 0;
};

// The stand-in: the shell, the shut-down upkeep, the about box, the update check and the
// start-up sequence are real; the windows not there yet do nothing.
class StandInCollectionWindows : public CollectionWindows {
 public:
  void showFilmSheet(QWidget *owner, const QString &idmc) override;
  void showFilmEditor(QWidget *owner, const QString &idmc) override;
  void showSourceChooser(QWidget *) override {}
  void showAbout(QWidget *owner) override;
  void checkForUpdate(QWidget *owner) override;
  void startupSequence(QWidget *owner) override;
  void openPage(const QString &url) override;
  void backupAndCompact() override;
};

}  // namespace tn
