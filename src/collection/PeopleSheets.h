#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QTreeWidget;

namespace tn {

enum class PeopleKind { Actor, Realisator };

// The films of one actor or one director, opened from the film sheet; a double-click on a
// film switches the sheet to it.
class PeopleSheet : public QDialog {
  Q_OBJECT
 public:
  // Fills the list; false (the window closes itself) when the name is empty.
  bool load();
  // Switches the film sheet to the film of that row and closes.
  void openRow(int row);

  QLabel *nameLabel() const { return nameLabel_; }
  QTreeWidget *listMovies() const { return listMovies_; }

 protected:
  PeopleSheet(PeopleKind kind, QWidget *owner);
  QString personName;

 private:
  PeopleKind kind_;
  QLabel *nameLabel_ = nullptr;
  QTreeWidget *listMovies_ = nullptr;
};

class frmActorDetail final : public PeopleSheet {
  Q_OBJECT
 public:
  explicit frmActorDetail(QWidget *owner = nullptr) : PeopleSheet(PeopleKind::Actor, owner) {}
  QString &ActorName = personName;
};

class frmRealisatorDetail final : public PeopleSheet {
  Q_OBJECT
 public:
  explicit frmRealisatorDetail(QWidget *owner = nullptr) : PeopleSheet(PeopleKind::Realisator, owner) {}
  QString &RealisatorName = personName;
};

// Shows the actor's or director's sheet modally over the film sheet.
void ShowPeopleSheet(PeopleKind kind, const QString &name, QWidget *owner);

}  // namespace tn
