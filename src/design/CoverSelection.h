#pragma once
// Selection, resize handles and dragging of a designer window's texts: one instance per
// window, on its cover model and canvas, with the rules of its format record.
//
// A click on a selectable text frames it (`ShapeRedim`) with a handle outside each corner;
// a text that sizes itself to its caption only hides the frame. Dragging a handle resizes
// the selected text from that corner, the opposite corner staying put; a move that would
// take the handle past the handles of the other side is dropped whole. Pressing a movable
// text drags it: it follows the pointer and shows a frame line until the release. Any
// mouse button does.

#include <QObject>
#include <QPointF>
#include <QString>

#include "design/CoverCanvas.h"
#include "design/CoverEditRules.h"
#include "design/CoverModel.h"

namespace tn {

class CoverSelection final : public QObject {
  Q_OBJECT
 public:
  // Follows the canvas's mouse when one is given; `model` and `rules` must outlive it.
  CoverSelection(CoverModel &model, CoverCanvas *canvas, const CoverEditRules &rules, QObject *parent = nullptr);

  // Frames the element, or hides the frame when the element sizes itself to its text.
  void SelectControl(const QString &element);
  // Hides the frame and the handles; the selected element stays remembered.
  void HideSelection();

  QString SelectedControl() const { return selected_; }
  bool RedimActive() const { return redimActive_; }
  bool DragActive() const { return dragActive_; }

  // The mouse events of the elements, as the canvas reports them (local: twips from the
  // element's top-left corner).
  void press(const QString &element, const QPointF &local);
  void move(const QString &element, const QPointF &local);
  void release(const QString &element);
  void click(const QString &element);

 private:
  void resizeStep(const QString &handle, const QPointF &local);
  void setPointer(bool moving);

  CoverModel &model_;
  CoverCanvas *canvas_;
  const CoverEditRules &rules_;
  QString selected_;
  bool redimActive_ = false;
  QPointF redimStart_;
  bool dragActive_ = false;
  QPointF dragStart_;
};

}  // namespace tn
