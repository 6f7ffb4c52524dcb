/*
 * Shows a frame and four corner handles around a chosen text and lets the mouse drag texts and
 * resize them through those handles. The canvas's press, move and release signals arrive here; a
 * handle name starts, steps or ends a resize, any other name is looked up in the edit rules to
 * start, step or end a drag. Every change is written into the model with change(), so the painter
 * redraws from the signals it emits. selected_ remembers the text the handles belong to, and the
 * resize and drag flags keep the two gestures apart between press and release.
 */
#include "design/CoverSelection.h"

#include <array>

namespace tn {
namespace {

const QString kFrame = QStringLiteral("ShapeRedim");
const QString kTopLeft = QStringLiteral("ShapeRedimHautGauche");
const QString kTopRight = QStringLiteral("ShapeRedimHautDroit");
const QString kBottomLeft = QStringLiteral("ShapeRedimBasGauche");
const QString kBottomRight = QStringLiteral("ShapeRedimBasDroit");
// The order in which they are shown and hidden.
const std::array<QString, 5> kShowOrder = {kFrame, kBottomRight, kBottomLeft, kTopRight, kTopLeft};

bool isHandle(const QString &name) {
  return name == kTopLeft || name == kTopRight || name == kBottomLeft || name == kBottomRight;
}

// Positions are single precision, as the elements keep them.
double single(double v) { return double(float(v)); }

}  // namespace

CoverSelection::CoverSelection(CoverModel &model, CoverCanvas *canvas, const CoverEditRules &rules, QObject *parent)
    : QObject(parent), model_(model), canvas_(canvas), rules_(rules) {
  // Without a canvas nothing is connected; the public SelectControl and HideSelection still work
  // on the model.
  if (!canvas_) return;
  connect(canvas_, &CoverCanvas::mousePressed, this,
          [this](const QString &e, const CoverMouse &m) { press(e, m.local); });
  connect(canvas_, &CoverCanvas::mouseMoved, this, [this](const QString &e, const CoverMouse &m) { move(e, m.local); });
  connect(canvas_, &CoverCanvas::mouseReleased, this, [this](const QString &e, const CoverMouse &) { release(e); });
  connect(canvas_, &CoverCanvas::clicked, this, &CoverSelection::click);
}

void CoverSelection::SelectControl(const QString &element) {
  const CoverElement *e = model_.find(element);
  // Needs both the element and the frame; a window without the selection elements ignores the
  // call.
  if (!e || !model_.contains(kFrame)) return;
  // Self-sizing texts get no handles: the selection is hidden instead and selected_ keeps its old
  // value.
  if (e->autoSize) {
    HideSelection();
    return;
  }
  const QRectF box = e->rect();
  model_.change(kFrame, [&](CoverElement &f) {
    f.top = box.top(), f.left = box.left(), f.height = box.height(), f.width = box.width();
  });
  // A handle's place may depend on its own size, so it is computed inside the edit from the handle
  // itself.
  auto place = [&](const QString &handle, auto left, auto top) {
    model_.change(handle, [&](CoverElement &h) {
      h.left = left(h);
      h.top = top(h);
    });
  };
  place(kBottomRight, [&](const CoverElement &) { return box.right(); }, [&](const CoverElement &) { return box.bottom(); });
  // Left and top handles sit outside the box by their own width or height, right and bottom ones
  // start on its edge: for a box from 1000 to 3000 across and handles 100 wide, the top-left
  // starts at 900, the top-right at 3000.
  place(kBottomLeft, [&](const CoverElement &h) { return box.left() - h.width; },
        [&](const CoverElement &) { return box.bottom(); });
  place(kTopLeft, [&](const CoverElement &h) { return box.left() - h.width; },
        [&](const CoverElement &h) { return box.top() - h.height; });
  place(kTopRight, [&](const CoverElement &) { return box.right(); },
        [&](const CoverElement &h) { return box.top() - h.height; });
  selected_ = element;
  // Frame first, then the handles, each emitting changed.
  for (const QString &name : kShowOrder) model_.setVisible(name, true);
}

void CoverSelection::HideSelection() {
  for (const QString &name : kShowOrder)
    if (model_.contains(name)) model_.setVisible(name, false);
}

void CoverSelection::press(const QString &element, const QPointF &local) {
  // A handle press only arms the resize; the handle itself is moved in resizeStep.
  if (isHandle(element)) {
    redimActive_ = true;
    redimStart_ = local;
    return;
  }
  const DragRule *rule = rules_.dragRule(element);
  // An element with no drag rule is not movable; some rules also ignore a second press while a
  // drag runs.
  if (!rule || (rule->ignorePressWhileDragging && dragActive_)) return;
  dragStart_ = local;
  dragActive_ = true;
  setPointer(true);
  // Border 1 outlines the text while it is dragged; release sets it back to 0.
  model_.change(element, [](CoverElement &e) { e.borderStyle = 1; });
}

void CoverSelection::move(const QString &element, const QPointF &local) {
  if (isHandle(element)) {
    resizeStep(element, local);
    return;
  }
  const DragRule *rule = rules_.dragRule(element);
  // A move without a press before it does nothing.
  if (!rule || !dragActive_) return;
  if (rule->reselect == ReselectOnMove::BeforeMove) SelectControl(element);
  model_.change(element, [&](CoverElement &e) {
    // dragStart_ stays fixed during the drag, so each step adds the pointer's offset from the
    // pressed point, rounded to single precision.
    e.top = single(e.top + local.y() - dragStart_.y());
    e.left = single(e.left + local.x() - dragStart_.x());
  });
  if (rule->reselect == ReselectOnMove::AfterMove) SelectControl(element);
}

void CoverSelection::release(const QString &element) {
  if (isHandle(element)) {
    redimActive_ = false;
    return;
  }
  // Only a release on an element with a drag rule ends the drag and drops its outline.
  if (!rules_.dragRule(element)) return;
  dragActive_ = false;
  setPointer(false);
  model_.change(element, [](CoverElement &e) { e.borderStyle = 0; });
}

void CoverSelection::click(const QString &element) {
  // Clicks on texts outside rules_.selectable leave the selection as it is.
  if (rules_.selectable.contains(element)) SelectControl(element);
}

void CoverSelection::resizeStep(const QString &handle, const QPointF &local) {
  if (!redimActive_) return;
  const CoverElement *k = model_.find(handle);
  const CoverElement *topLeft = model_.find(kTopLeft);
  const CoverElement *bottomRight = model_.find(kBottomRight);
  // Nothing moves unless all four handles and the selected text exist.
  if (!k || !topLeft || !bottomRight || !model_.find(kTopRight) || !model_.find(kBottomLeft) ||
      !model_.find(selected_))
    return;
  // The proposed handle corner: its position plus the pointer's offset from where the resize
  // began.
  const double newTop = single(k->top + local.y() - redimStart_.y());
  const double newLeft = single(k->left + local.x() - redimStart_.x());
  const bool top = handle == kTopLeft || handle == kTopRight;
  const bool left = handle == kTopLeft || handle == kBottomLeft;
  // A handle may come up to the other side's handles, not past them; equality passes.
  const bool topOk = top ? newTop <= bottomRight->top : newTop >= topLeft->top;
  const bool leftOk = left ? newLeft <= bottomRight->left : newLeft >= topLeft->left;
  // Example: with the bottom-right handle's top at 1200, dragging the top-left handle to a top of
  // 1250 is refused, and so is the whole step, left included.
  if (!topOk || !leftOk) return;
  model_.change(handle, [&](CoverElement &h) {
    h.top = newTop;
    h.left = newLeft;
  });
  // The handles that share its row and its column follow it.
  const QString &sameRow = top ? (left ? kTopRight : kTopLeft) : (left ? kBottomRight : kBottomLeft);
  const QString &sameColumn = left ? (top ? kBottomLeft : kTopLeft) : (top ? kBottomRight : kTopRight);
  // Dragging the top-left handle, the top-right takes its top and the bottom-left its left; the
  // opposite corner stays.
  model_.change(sameRow, [&](CoverElement &h) { h.top = newTop; });
  model_.change(sameColumn, [&](CoverElement &h) { h.left = newLeft; });

  // The text takes its box from the handles, field by field; a negative size ends the step
  // there, and the next complete step lays the frame right again.
  const double s = k->width;
  auto pos = [&](const QString &name) { return model_.find(name)->rect().topLeft(); };
  const QString element = selected_;
  if (top || left) model_.change(element, [&](CoverElement &e) { e.top = pos(kTopLeft).y() + s; });
  if (left) model_.change(element, [&](CoverElement &e) { e.left = pos(kTopLeft).x() + s; });
  // The top-right handle's left is the text's right edge: a text at left 1000 with that handle at
  // 3000 becomes 2000 wide.
  const double width = pos(kTopRight).x() - model_.find(element)->left;
  if (width < 0) return;
  model_.change(element, [&](CoverElement &e) { e.width = width; });
  // Likewise the bottom-left handle's top is the text's bottom edge.
  const double height = pos(kBottomLeft).y() - model_.find(element)->top;
  if (height < 0) return;
  model_.change(element, [&](CoverElement &e) { e.height = height; });
  // Lays the frame and all handles again from the new box, squaring up the handles that did not
  // move.
  SelectControl(element);
}

void CoverSelection::setPointer(bool moving) {
  // Without a canvas there is no cursor to change.
  if (!canvas_) return;
  if (moving) canvas_->setCursor(Qt::SizeAllCursor);
  else canvas_->unsetCursor();
}

}  // namespace tn
