/*
 * Keeps a designer window's elements in a vector ordered bottom of the stacking first, so painting
 * walks it forward and hit testing walks a parent's children backward. Every edit goes through
 * change(), which lets a caller alter one element in place, refits a self-sizing label when its
 * caption or font moved, and emits changed so painters redraw; the setters are thin callers of it.
 * Positions are parent-relative, and windowRect and innerOrigin add up the offsets and borders of
 * the holders to reach window coordinates.
 */
#include "design/CoverModel.h"

#include <algorithm>

#include "design/CoverPainter.h"

namespace tn {

// Only a picture box with a border moves its children in: one pixel for the flat line, two for the
// sunken border; any other kind, or no border, gives zero.
double CoverElement::borderInset() const {
  if (kind != ElementKind::PictureBox || borderStyle == 0) return 0;
  return (flat ? 1 : 2) * kTwipsPerPixel;
}

CoverModel::CoverModel(std::vector<CoverElement> topFirst, QObject *parent) : QObject(parent) {
  // Callers list top first; reversing once here gives the bottom-first order that painting and
  // raiseAbove rely on.
  std::reverse(topFirst.begin(), topFirst.end());
  elements_ = std::move(topFirst);
}

const CoverElement *CoverModel::find(const QString &name) const {
  for (const CoverElement &e : elements_)
    if (e.name == name) return &e;
  return nullptr;
}

// Goes through the const lookup so the search lives in one place; the cast is sound because this
// object is non-const.
CoverElement *CoverModel::findMutable(const QString &name) {
  return const_cast<CoverElement *>(std::as_const(*this).find(name));
}

QStringList CoverModel::stackingTopFirst(const QString &parent) const {
  QStringList names;
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (it->parent == parent) names << it->name;
  return names;
}

QStringList CoverModel::namesStartingWith(const QString &prefix) const {
  QStringList names;
  for (const CoverElement &e : elements_)
    if (e.name.startsWith(prefix, Qt::CaseSensitive)) names << e.name;
  return names;
}

// Recurses with windowRect up the chain of holders: a child of a sunken picture box starts two
// pixels right of and below that box's corner in the window. An unknown name gives 0,0.
QPointF CoverModel::innerOrigin(const QString &name) const {
  const CoverElement *e = find(name);
  if (!e) return {};
  const double inset = e->borderInset();
  return windowRect(name).topLeft() + QPointF(inset, inset);
}

QRectF CoverModel::windowRect(const QString &name) const {
  const CoverElement *e = find(name);
  if (!e) return {};
  return e->rect().translated(e->parent.isEmpty() ? QPointF() : innerOrigin(e->parent));
}

bool CoverModel::shown(const QString &name) const {
  // Walks from the element up through each holder; one hidden link hides it.
  for (const CoverElement *e = find(name); e; e = e->parent.isEmpty() ? nullptr : find(e->parent))
    if (!e->visible) return false;
  // Also reached when the name is unknown, which then gives false.
  return contains(name);
}

namespace {

// A label that sizes itself takes its text's size; false when it has it already.
bool fitLabel(CoverElement &e) {
  if (e.kind != ElementKind::Label || !e.autoSize) return false;
  const QSizeF size = LabelTextSize(e.caption, e.font);
  // Example: a right-aligned label 600 twips wide whose text now needs 450 moves its left by 150
  // so its right edge stays; centred, it moves by 75. An unchanged size returns false so fitToText
  // can skip the signal.
  if (size == QSizeF(e.width, e.height)) return false;
  // The text grows from the edge or the centre it is aligned on.
  if (e.alignment == TextAlign::Right) e.left += e.width - size.width();
  else if (e.alignment == TextAlign::Center) e.left += (e.width - size.width()) / 2;
  e.width = size.width();
  e.height = size.height();
  return true;
}

}  // namespace

bool CoverModel::change(const QString &name, const std::function<void(CoverElement &)> &edit) {
  CoverElement *e = findMutable(name);
  if (!e) return false;
  // The caption and font are copied before the edit so a refit happens only when one of them
  // really changed; a pure move or resize keeps the size the caller set.
  const QString caption = e->caption;
  const CoverFont font = e->font;
  edit(*e);
  if (e->caption != caption || !(e->font == font)) fitLabel(*e);
  // Emitted after every edit of a found element, even one that altered nothing.
  emit changed(name);
  return true;
}

bool CoverModel::fitToText(const QString &name) {
  CoverElement *e = findMutable(name);
  if (!e) return false;
  // Returns true for any found element; only an actual refit emits changed.
  if (fitLabel(*e)) emit changed(name);
  return true;
}

void CoverModel::raiseAbove(const QStringList &names, const QString &anchor) {
  if (!contains(anchor)) return;
  std::vector<CoverElement> moved;
  for (const QString &name : names) {
    if (name == anchor) continue;
    const auto it = std::find_if(elements_.begin(), elements_.end(), [&](const CoverElement &e) { return e.name == name; });
    if (it == elements_.end()) continue;
    // Each found element is taken out before the next name is searched, so a name listed twice is
    // found only the first time.
    moved.push_back(std::move(*it));
    elements_.erase(it);
  }
  const auto at = std::find_if(elements_.begin(), elements_.end(), [&](const CoverElement &e) { return e.name == anchor; });
  // In the bottom-first vector one past the anchor is just above it; the first moved name ends
  // lowest of the group.
  elements_.insert(at + 1, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
  // Emitted for every listed name, found or not.
  for (const QString &name : names) emit changed(name);
}

bool CoverModel::setCaption(const QString &name, const QString &caption) {
  return change(name, [&](CoverElement &e) { e.caption = caption; });
}

bool CoverModel::setVisible(const QString &name, bool visible) {
  return change(name, [&](CoverElement &e) { e.visible = visible; });
}

bool CoverModel::setPicture(const QString &name, std::shared_ptr<QImage> picture) {
  return change(name, [&](CoverElement &e) { e.picture = std::move(picture); });
}

}  // namespace tn
