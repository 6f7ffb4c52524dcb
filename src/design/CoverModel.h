#pragma once
// The cover of a designer window as data: every element of the jacket (panels, texts,
// pictures, spine titles, selection frame and handles) with its place, size, stacking,
// caption, font, colours, border and visibility. One painter draws it (CoverPainter.h) for
// the screen, the capture, the printer and the JPEG export; templates read and write it.
// It knows nothing of widgets.

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "core/Colors.h"
#include "core/Numbers.h"

namespace tn {

enum class ElementKind {
  Rectangle,     // a shape: fill and border, takes no mouse
  Label,         // text in a box; wraps to the box unless it sizes itself to its text
  Image,         // a picture, stretched to its box or at its own size
  PictureBox,    // an opaque box that holds other elements (and may show a picture)
  RotatedLabel,  // one line of text turned by its escapement (the spine titles)
  Gradient,      // a horizontal two-colour gradient
};

// Values of the labels' Alignment.
enum class TextAlign { Left = 0, Right = 1, Center = 2 };

// Values of MousePointer; Hand stands for the custom pointing-hand cursor.
enum class MousePointer { Default = 0, SizeNESW = 6, SizeNWSE = 8, Hand = 99 };

struct CoverFont {
  QString name = QStringLiteral("Arial");
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool operator==(const CoverFont &) const = default;
};

struct CoverElement {
  QString name;
  ElementKind kind = ElementKind::Label;
  QString parent;  // the element that holds it; empty for the window itself
  // Twips, in the parent's inner coordinates (inside its border).
  double left = 0, top = 0, width = 0, height = 0;
  QString caption;  // "&" doubled, as labels keep it
  CoverFont font;
  int backStyle = 0;  // 0 transparent, 1 opaque (picture boxes are always opaque)
  OleColor backColor = systemColor(Window);
  OleColor foreColor = systemColor(ButtonText);
  OleColor borderColor = systemColor(WindowText);
  // Rectangles: 0 none, 1 solid, 2 dashes, 3 dots, 4 dash-dot, 5 dash-dot-dot, 6 inside solid.
  // Other kinds: 0 none, 1 single.
  int borderStyle = 0;
  bool flat = false;  // picture boxes: a one-pixel line instead of the sunken border
  TextAlign alignment = TextAlign::Left;
  bool autoSize = false;
  bool visible = true;
  int escapement = 0;    // rotated labels, degrees counter-clockwise
  bool stretch = true;   // images: the picture fills the box
  std::shared_ptr<QImage> picture;
  QString tag;
  OleColor colorFrom = systemColor(Window);  // gradients: left edge
  OleColor colorTo = systemColor(Window);    // gradients: right edge
  MousePointer mousePointer = MousePointer::Default;
  // Shown and hit only inside the ellipse its size gives (EllipticRegion), as the round CD
  // disc and hub.
  bool elliptic = false;

  QRectF rect() const { return {left, top, width, height}; }
  // Width of the border, in twips, between the box and where its children start.
  double borderInset() const;
};

class CoverModel : public QObject {
  Q_OBJECT
 public:
  // The elements listed from the top of the stacking to the bottom; an element lies above
  // the elements of the same parent that follow it in the list.
  explicit CoverModel(std::vector<CoverElement> topFirst = {}, QObject *parent = nullptr);

  // Bottom first: the order in which they are painted.
  const std::vector<CoverElement> &elements() const { return elements_; }
  const CoverElement *find(const QString &name) const;
  bool contains(const QString &name) const { return find(name) != nullptr; }
  // The children of an element (empty: of the window), top of the stacking first.
  QStringList stackingTopFirst(const QString &parent = {}) const;
  // The names that begin with a prefix, letter case included, bottom first.
  QStringList namesStartingWith(const QString &prefix) const;

  // An element's box in the window's coordinates.
  QRectF windowRect(const QString &name) const;
  // Where an element's children have their 0, 0, in the window's coordinates.
  QPointF innerOrigin(const QString &name) const;
  // Whether it and every element holding it are visible.
  bool shown(const QString &name) const;

  // Changes an element; a label that sizes itself to its text takes its
  // new size, keeping its left edge, right edge or centre as its alignment says. False when
  // there is no such element.
  bool change(const QString &name, const std::function<void(CoverElement &)> &edit);
  // Gives a label that sizes itself to its text that size again, as a change of its caption
  // or font does (after a size set from outside). False when there is no such element.
  bool fitToText(const QString &name);
  bool setCaption(const QString &name, const QString &caption);
  bool setVisible(const QString &name, bool visible);
  bool setPicture(const QString &name, std::shared_ptr<QImage> picture);
  // Moves the named elements, keeping their order, to lie just above `anchor` in the
  // stacking. Names not found, and the anchor itself, are passed over.
  void raiseAbove(const QStringList &names, const QString &anchor);
  // Tells the painters that the element's picture changed in place.
  void touch(const QString &name) { emit changed(name); }

 signals:
  void changed(const QString &name);

 private:
  CoverElement *findMutable(const QString &name);
  std::vector<CoverElement> elements_;
};

}  // namespace tn
