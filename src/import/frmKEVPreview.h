#pragma once
#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

namespace tn {

// The read-only preview of one record file before it is imported: texts, poster with its
// size in pixels, actors with their roles, directors and countries.
class frmKEVPreview final : public QDialog {
  Q_OBJECT
 public:
  explicit frmKEVPreview(QWidget *owner = nullptr);

  // The record file to show; set before showModal.
  QString ZDXFile;

  // Fills the window from ZDXFile and shows it modally. False, without showing anything,
  // when ZDXFile is empty, missing or unreadable.
  bool showModal();
  // The filling alone (what showModal does before showing).
  bool load();

  // The poster, stretched to its box; a null image empties it.
  void setPoster(const QImage &poster);
  QSize posterSize() const { return poster_.size(); }

  QLabel *TITRE = nullptr;
  QLabel *TITREORIGINAL = nullptr;
  QLabel *GENRE = nullptr;
  QLabel *ANNEE = nullptr;
  QLabel *DUREE = nullptr;
  QLabel *RESUME = nullptr;
  QLabel *FilmImage = nullptr;
  QLabel *TAILLEIMAGE = nullptr;
  QListWidget *ACTEURS = nullptr;
  QListWidget *REALISATEURS = nullptr;
  QListWidget *NATIONALITES = nullptr;
  QListWidget *LINKS = nullptr;
  QPushButton *cmdClose = nullptr;

 private:
  QImage poster_;
};

}  // namespace tn
