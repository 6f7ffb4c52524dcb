/*
 * Draws a cover model and answers which element lies under a point, both by walking the same
 * parent-to-child tree. PaintCover loops over the model's bottom-first list and paints each
 * visible child of one parent through paintElement, which recurses into PaintCover for what that
 * element holds, with the painter clipped and translated to its inner area. hitIn walks the same
 * tree top first and tries a holder's children before the holder itself. Self-sizing labels
 * measure with LabelTextSize and CoverQFont so their size matches what the painting shows.
 */
#include "design/CoverPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "controls/Degrades.h"
#include "controls/RotatedText.h"
#include "core/Numbers.h"

namespace tn {
namespace {

constexpr double kPixel = kTwipsPerPixel;

// Rounds a length up to whole pixels; the tiny epsilon keeps a count such as 3.0000000001 pixels
// from floating error at 3, while 3.07 pixels still becomes 4.
double wholePixels(double twips) { return std::ceil(twips / kPixel - 1e-9) * kPixel; }

// Half-open: a point on the right or bottom edge lies outside, so two boxes sharing an edge never
// both take it.
bool within(const QRectF &r, const QPointF &p) {
  return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

// Style 1, the inside solid 6 and any unknown value all draw a solid line.
Qt::PenStyle shapeLine(int borderStyle) {
  switch (borderStyle) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    case 0: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// A one-pixel line just inside the box.
void drawFrameLine(QPainter &p, const QRectF &r, const QColor &colour, Qt::PenStyle style = Qt::SolidLine) {
  if (style == Qt::NoPen || r.width() < kPixel || r.height() < kPixel) return;
  QPen pen(colour, kPixel, style, Qt::FlatCap, Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so moving the rectangle in by half its width keeps the whole
  // line inside the box; boxes under one pixel were skipped above.
  p.drawRect(r.adjusted(kPixel / 2, kPixel / 2, -kPixel / 2, -kPixel / 2));
}

// The sunken border of a picture box: two pixels, shadowed on the top and left.
void drawSunken(QPainter &p, const QRectF &r) {
  auto edge = [&](const QRectF &box, OleColor topLeft, OleColor bottomRight) {
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(topLeft));
    p.drawRect(QRectF(box.left(), box.top(), box.width(), kPixel));
    p.drawRect(QRectF(box.left(), box.top(), kPixel, box.height()));
    p.setBrush(toQColor(bottomRight));
    p.drawRect(QRectF(box.left(), box.bottom() - kPixel, box.width(), kPixel));
    p.drawRect(QRectF(box.right() - kPixel, box.top(), kPixel, box.height()));
  };
  // The outer ring is shadow over highlight, the inner ring darker shadow over button face; the
  // bottom and right strips are drawn last, so they win at the corners.
  edge(r, systemColor(ButtonShadow), systemColor(ButtonHighlight));
  edge(r.adjusted(kPixel, kPixel, -kPixel, -kPixel), systemColor(DarkShadow3D), systemColor(ButtonFace));
}

Qt::Alignment textAlignment(TextAlign a) {
  switch (a) {
    case TextAlign::Right: return Qt::AlignRight;
    case TextAlign::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// Paints one element, then its children; visibility is filtered earlier, in PaintCover.
void paintElement(QPainter &p, const CoverModel &model, const CoverElement &e) {
  const QRectF box = e.rect();
  if (box.isEmpty()) return;
  // An elliptic element shows, with what it holds, only inside its ellipse.
  const bool round = e.elliptic;
  // The clip saved here stays through the children's painting and is undone only by the last
  // restore, so a round disc also cuts what it holds.
  if (round) {
    p.save();
    p.setClipPath(EllipticRegion(e).translated(box.topLeft()), Qt::IntersectClip);
  }
  // This inner save undoes the element's own clip, pen, font and brush before the children are
  // painted, so a label's clip never narrows them.
  p.save();
  switch (e.kind) {
    case ElementKind::Rectangle: {
      if (e.backStyle == 1) p.fillRect(box, toQColor(e.backColor));
      drawFrameLine(p, box, toQColor(e.borderColor), shapeLine(e.borderStyle));
      break;
    }
    case ElementKind::Label: {
      if (e.backStyle == 1) p.fillRect(box, toQColor(e.backColor));
      // A box that wraps cuts what does not fit; a self-sizing one never cuts its text,
      // whose glyphs may come out a little wider on a coarse device than measured.
      if (!e.autoSize) p.setClipRect(box, Qt::IntersectClip);
      p.setFont(CoverQFont(e.font));
      p.setPen(toQColor(e.foreColor));
      // A self-sizing text breaks only at its own line breaks.
      const int wrap = e.autoSize ? Qt::TextDontClip : Qt::TextWordWrap;
      // TextShowMnemonic turns "&&" into "&" and hides a lone "&", matching LabelDisplayText,
      // which the measuring uses.
      p.drawText(box, int(textAlignment(e.alignment) | Qt::AlignTop) | wrap | Qt::TextShowMnemonic, e.caption);
      if (e.borderStyle != 0) drawFrameLine(p, box, toQColor(systemColor(WindowFrame)));
      break;
    }
    case ElementKind::Image: {
      if (e.picture && !e.picture->isNull()) {
        p.setClipRect(box, Qt::IntersectClip);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Unstretched, each picture pixel covers one screen pixel's worth of twips from the box's
        // corner, clipped to the box.
        if (e.stretch) p.drawImage(box, *e.picture);
        else p.drawImage(QRectF(box.topLeft(), QSizeF(e.picture->size()) * kPixel), *e.picture);
      }
      if (e.borderStyle != 0) drawFrameLine(p, box, toQColor(systemColor(WindowFrame)));
      break;
    }
    case ElementKind::PictureBox: {
      // Picture boxes are filled whatever their backStyle.
      p.fillRect(box, toQColor(e.backColor));
      const double inset = e.borderInset();
      const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
      if (e.picture && !e.picture->isNull()) {
        p.save();
        p.setClipRect(inner, Qt::IntersectClip);
        // The picture is drawn at its own size from the inner corner, never stretched, and cut at
        // the border.
        p.drawImage(QRectF(inner.topLeft(), QSizeF(e.picture->size()) * kPixel), *e.picture);
        p.restore();
      }
      if (e.borderStyle != 0) {
        if (e.flat) drawFrameLine(p, box, toQColor(systemColor(WindowFrame)));
        else drawSunken(p, box);
      }
      break;
    }
    case ElementKind::RotatedLabel: {
      if (e.backStyle == 1) p.fillRect(box, toQColor(e.backColor));
      DrawRotatedText(p, box, LabelDisplayText(e.caption), CoverQFont(e.font), toQColor(e.foreColor), e.escapement);
      break;
    }
    case ElementKind::Gradient: {
      PaintGradientColumns(p, box, e.colorFrom, e.colorTo, kPixel);
      if (e.borderStyle != 0) drawFrameLine(p, box, toQColor(systemColor(WindowFrame)));
      break;
    }
  }
  p.restore();

  // What the element holds, inside its border.
  if (!model.stackingTopFirst(e.name).isEmpty()) {
    const double inset = e.borderInset();
    p.save();
    p.setClipRect(box.adjusted(inset, inset, -inset, -inset), Qt::IntersectClip);
    // Moves the painter so the children's parent-relative coordinates land inside the border.
    p.translate(box.left() + inset, box.top() + inset);
    PaintCover(p, model, e.name);
    p.restore();
  }
  if (round) p.restore();
}

QString hitIn(const CoverModel &model, const QString &parent, const QPointF &point) {
  // Children are tried top first; a hidden or missed one is passed over without ending the search.
  for (const QString &name : model.stackingTopFirst(parent)) {
    const CoverElement *e = model.find(name);
    if (!e->visible || !within(e->rect(), point)) continue;
    // The point is made relative to the element's corner because the region is built from 0,0.
    if (e->elliptic && !EllipticRegion(*e).contains(point - e->rect().topLeft())) continue;
    const double inset = e->borderInset();
    const QPointF inner = point - e->rect().topLeft() - QPointF(inset, inset);
    // Only a point inside the border is handed down, converted into the children's coordinates; a
    // hit on a child wins over its holder.
    if (within(QRectF(0, 0, e->width - 2 * inset, e->height - 2 * inset), inner)) {
      const QString child = hitIn(model, name, inner);
      if (!child.isEmpty()) return child;
    }
    // A rectangle takes no mouse itself, though its children were searched above; the search goes
    // on to lower siblings.
    if (e->kind == ElementKind::Rectangle) continue;
    return name;
  }
  return {};
}

}  // namespace

QPainterPath EllipticRegion(const CoverElement &e) {
  // Example: an element 200 by 99 whole pixels gives dx 2 and dy 0, so the ellipse spans pixels 2
  // to 198 across and the full height down.
  const double w = double(RoundHalfEven(e.width / kPixel)), h = double(RoundHalfEven(e.height / kPixel));
  const double dx = std::floor(w / 100), dy = std::floor(h / 100);
  QPainterPath path;
  path.addEllipse(QRectF(QPointF(dx, dy) * kPixel, QPointF(w - dx, h - dy) * kPixel));
  return path;
}

QFont CoverQFont(const CoverFont &font) {
  QFont f;
  f.setFamilies({font.name, QStringLiteral("Liberation Sans")});
  // Pixel size equals twips because the painter's unit is a twip: 8.25 points gives 165; the floor
  // of 1 keeps a zero size valid. Liberation Sans is the fallback family.
  f.setPixelSize(int(std::max<std::int64_t>(1, RoundHalfEven(font.size * 20))));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  // Unhinted shapes scale evenly from the screen to the printer.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QString LabelDisplayText(const QString &caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // "R&&B" gives "R&B", "&File" gives "File", and a trailing single "&" is dropped.
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        shown += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    shown += caption[i];
  }
  return shown;
}

QSizeF LabelTextSize(const QString &caption, const CoverFont &font) {
  const QFontMetricsF m(CoverQFont(font));
  // Ascent and descent each take whole pixels, and the line one pixel more, as the
  // designs' self-sizing texts were laid out (Arial 8.25: 14 pixels high); each further
  // line of a text with line breaks adds the font's line spacing.
  const QStringList lines = LabelDisplayText(caption).split(QLatin1Char('\n'));
  double width = 0;
  // The widest line sets the width.
  for (const QString &line : lines) width = std::max(width, m.horizontalAdvance(line));
  // Example: a two-line caption adds one whole-pixel line spacing to the one-line height.
  return {wholePixels(width),
          wholePixels(m.ascent()) + wholePixels(m.descent()) + kPixel + (lines.size() - 1) * wholePixels(m.lineSpacing())};
}

void PaintCover(QPainter &painter, const CoverModel &model, const QString &parent) {
  // Children of a hidden element are never reached, since children are painted only through their
  // holder's paintElement.
  for (const CoverElement &e : model.elements())
    if (e.parent == parent && e.visible) paintElement(painter, model, e);
}

// An empty parent starts the search among the window's own elements; each level converts the point
// for the next.
QString HitTest(const CoverModel &model, const QPointF &windowTwips) { return hitIn(model, {}, windowTwips); }

}  // namespace tn
