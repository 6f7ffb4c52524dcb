#pragma once
// Finds a poster for a film through a web image search: the result pages are fetched one
// after the other and their links read until a portrait JPEG over 400 high loads.

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tn {

class frmFindPoster : public QDialog {
  Q_OBJECT
 public:
  explicit frmFindPoster(QWidget *owner = nullptr);

  // The film's title, set before the window is shown.
  QString Title;
  // Receives the shown picture's file on "Valider".
  std::function<void(const QString &pictureFile)> onValidate;

  QLineEdit *txtToFind = nullptr;
  QPushButton *cmdFind = nullptr, *cmdUpdate = nullptr, *cmdCancel = nullptr;
  QFrame *PicInfo = nullptr;
  QLabel *ImageResult = nullptr, *Taille = nullptr, *LinkContinue = nullptr;

  // The picture file that "Valider" hands over.
  static QString FoundPictureFile();

 protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

 private:
  void run(bool continued);
  // True when a picture of the current page was shown; *stop when the run must end now.
  bool walk(const QString &root, bool *stop);
  bool LoadFoundPicture(const QString &path);
  void validate();
  bool loaded_ = false;
};

// The web image search's host: the setting, or its default when it is not a plain host[:port].
QString PosterSearchHost();

// Opens the window modally over owner for the title; replacePic receives the picture file.
void ShowFindPoster(QWidget *owner, const QString &title, std::function<void(const QString &)> replacePic);

inline const QString kNoPictureSelected = QStringLiteral("Pas d'image sélectionnée.");
inline const QString kSearchOverSome = QStringLiteral("Recherche terminée. Pas d'autres résultats, désolé.");
inline const QString kSearchOverNone = QStringLiteral("Recherche terminée. Aucun résultat, désolé.");
inline const QString kSearchPageFailed =
    QStringLiteral("La page de résultats n'a pas pu être chargée. La recherche est abandonnée.");

}  // namespace tn
