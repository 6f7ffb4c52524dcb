#pragma once
// "Veuillez patienter...": keeps the local copy of the partner film list fresh. At most once a
// day (and, once a list is there, only when the user agrees) it downloads the list, refills
// MOVIES while it counts the names, then hands over to the search window.

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace tn {

inline const QString kPartnerUnreachable = QStringLiteral(
    "Impossible de se connecter au site web partenaire.\n"
    "Vous n'êtes peut-être pas connecté à internet ou le site est peut-être temporairement indisponible.");

class frmAttenteDownload final : public QDialog {
  Q_OBJECT
 public:
  explicit frmAttenteDownload(QWidget *owner = nullptr);

  enum class Start {
    Fresh,     // the list was downloaded today: straight to the search
    Declined,  // the user keeps the list already there: straight to the search
    Download,  // TimerGO is on: show the window, the download starts with its tick
  };
  // The once-a-day rule (it may ask the user).
  Start load();

  // The download and the refill; the window then closes itself. True (and the window
  // accepted) when MOVIES was refilled.
  void TimerGO_Timer();
  bool refilled() const { return result() == QDialog::Accepted; }

  QLabel *Image1 = nullptr;
  QLabel *EtWait = nullptr;
  QGroupBox *Frame1 = nullptr;
  QLabel *nbFilms = nullptr;
  QTimer *TimerGO = nullptr;
  QPushButton *cmdCancel = nullptr;

 public slots:
  // Escape and Annuler stop the work; the list stays as it was.
  void reject() override;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  bool cancelled_ = false;
  bool working_ = false;
};

// The partner film-list source: this window when a download is due, then the search window,
// both modal over `owner` (the main window).
void ShowPartnerListSource(QWidget *owner);

}  // namespace tn
