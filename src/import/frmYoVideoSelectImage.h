#pragma once
#include <QDialog>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tn {

// The window in which the user picks one poster among the candidate pictures of a partner
// record: one thumbnail per candidate, captioned with the picture's size in pixels. It closes
// only once a thumbnail is chosen.
//
//   frmYoVideoSelectImage chooser(owner);
//   chooser.Clear();
//   for (const QString &file : files) chooser.AddImage(file);  // candidate 1, 2, ...
//   chooser.exec();
//   int chosen = chooser.SelectedId();
class frmYoVideoSelectImage final : public QDialog {
  Q_OBJECT
 public:
  explicit frmYoVideoSelectImage(QWidget *owner = nullptr);

  // Forgets every candidate: the next one added is number 1 again; nothing is chosen.
  void Clear();
  // Lists the picture file as the next candidate. A file that cannot be shown (no thumbnail,
  // not a picture) is left out silently, and its number stays used, so the numbers of the
  // others keep matching their place in the caller's list.
  void AddImage(const QString &path);
  // The chosen candidate's number; -1 until one is chosen.
  int SelectedId() const { return selectedId_; }

  // The choice as "Valider" makes it: refused with a message while no thumbnail is selected.
  void cmdOK_Click();
  // The close box and Escape go through the same check.
  void reject() override;

  // The key ("I1", "I2", ...) and the candidate number of a list item.
  static QString ItemKey(const QListWidgetItem *item);
  static int ItemTag(const QListWidgetItem *item);

  QListWidget *lvwThumbNails = nullptr;
  QPushButton *cmdOK = nullptr;
  // The thumbnails by key.
  QMap<QString, QImage> ilsThumbs;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  int thumbCount_ = 0;
  int selectedId_ = -1;
};

// The whole choice among one film's poster candidates: every file listed in order (candidate
// n is files[n - 1]), the window captioned and shown modally over `owner`. Returns the chosen
// candidate's number, or -1 when no candidate could be listed (no window is shown then).
// The pointer is the normal one while the window waits for the user.
int ChoosePosterCandidate(QWidget *owner, const QString &caption, const QStringList &files);

}  // namespace tn
