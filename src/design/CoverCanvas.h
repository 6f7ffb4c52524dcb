#pragma once
// The widget that shows a cover model on a designer window and passes the mouse to its
// elements: a press, the moves and the release go to the element pressed; moves without a
// button go to the element under the pointer, whose mouse pointer the canvas takes.

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "design/CoverModel.h"

namespace tn {

struct CoverMouse {
  Qt::MouseButton button = Qt::NoButton;  // the button pressed or released
  Qt::MouseButtons buttons;               // the buttons held
  Qt::KeyboardModifiers modifiers;
  QPointF local;   // twips, from the element's own top-left corner
  QPointF window;  // twips, in the window
};

class CoverCanvas final : public QWidget {
  Q_OBJECT
 public:
  // The canvas covers the window's inner area; `model` must outlive it.
  CoverCanvas(CoverModel *model, QWidget *parent = nullptr);

  CoverModel *model() const { return model_; }
  // The window's face around the cover (the system button face unless set).
  void setBackground(OleColor colour);
  // The element that a point of the canvas (pixels) reaches; empty for the bare window.
  QString elementAt(const QPoint &pixel) const;

 signals:
  void mousePressed(const QString &element, const tn::CoverMouse &mouse);
  void mouseMoved(const QString &element, const tn::CoverMouse &mouse);
  void mouseReleased(const QString &element, const tn::CoverMouse &mouse);
  // A press and release on the same element.
  void clicked(const QString &element);
  void doubleClicked(const QString &element);

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *) override;
  void mouseMoveEvent(QMouseEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;
  void mouseDoubleClickEvent(QMouseEvent *) override;

 private:
  CoverMouse mouseFor(const QString &element, const QMouseEvent *event) const;
  void takePointerOf(const QString &element);
  CoverModel *model_;
  OleColor background_ = systemColor(ButtonFace);
  QString pressed_;  // the element holding the mouse while a button is down
  bool doubleClicking_ = false;
};

}  // namespace tn
