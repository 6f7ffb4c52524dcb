#pragma once
#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tn {

// What the welcome's two shortcuts open; the main window's windows, not the core's.
struct FirstRunLinks {
  std::function<void()> importFilm;  // the import source chooser (frmSelectWebSite), modal
  std::function<void()> newFilm;     // the film editor (frmMovieEditor) on a new film, modal
};

// "Bienvenue !": the first-run welcome, until the user ticks "Ne plus afficher" (the
// setting "FirstRun").
class frmFirstRun final : public QDialog {
  Q_OBJECT
 public:
  explicit frmFirstRun(QWidget *owner = nullptr, FirstRunLinks links = {});

  // False when the welcome is switched off: the window is not to be shown.
  bool load();

  QLabel *LinkImport = nullptr;
  QLabel *LinkNew = nullptr;
  QLabel *LinkUrl = nullptr;
  QLabel *lblWeb = nullptr;
  QCheckBox *ChkDontShow = nullptr;
  QPushButton *cmdOK = nullptr;

  // The links close the window first; the window they open is modal, so the welcome's own
  // show returns once that window has closed.
  void LinkImport_Click();
  void LinkNew_Click();
  void LinkUrl_Click();
  void cmdOK_Click();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  FirstRunLinks links_;
};

// Shows the welcome modally unless switched off; true when it was shown.
bool ShowFirstRunWindow(QWidget *owner, FirstRunLinks links);

}  // namespace tn
