// The push button's colours, geometry and faces: one draw list per look and state.
#include <QFontMetrics>
#include <QPainter>

#include "controls/ButtonPaint.h"
#include "controls/chameleonButton.h"
#include "core/Numbers.h"

namespace tn {
namespace {

// Drawing centres each wrapped line inside the text rectangle, while measuring aligns left, so the
// measured box keeps the given left and top edges that LayoutCaption builds on.
constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
constexpr int kMeasureFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

// The fixed colours of the shaded look's frame and its hover and focus lines.
constexpr OleColor kShadedFrame = 0x733C00, kShadedCorner = 0x7B4D10;
// The frame colour CaptionBox draws around the caption of a focused OffsetFrames button, in both
// its normal and pressed faces.
constexpr OleColor kCaptionBox = 0xCC9999;

}  // namespace

// Sh moves all three channels by the same amount; Shp scales the blue shift by blue's own value.
// With softBevel_ set, either amount is halved, so Sh(c, 40) moves each channel by 20.
OleColor chameleonButton::Sh(OleColor colour, int amount) const { return ShiftColor(colour, amount, false, softBevel_); }
OleColor chameleonButton::Shp(OleColor colour, int amount) const { return ShiftColor(colour, amount, true, softBevel_); }

// Rebuilds every colour slot into c_ in two passes: the first picks face and text by scheme, and
// the second derives the frame shades from them. For example, an OwnColors face of 0x808080 gives
// a shadow of Sh(face, -64) = 0x404040 and a dark of 0x000000, because the channel clamps at 0.
void chameleonButton::ComputeColors() {
  Slots s;
  const auto sys = [](SystemColor c) { return resolveColor(systemColor(c)); };
  switch (scheme_) {
    case OwnColors:
      s.face = resolveColor(backColor_);
      s.text = resolveColor(foreColor_);
      s.textHover = resolveColor(foreOver_);
      break;
    case FixedGreys:
      s.face = 0xC0C0C0;
      s.text = s.textHover = 0;
      break;
    case ContainerColors: {
      // With no parent widget, the button's own palette stands in for the container's.
      const QPalette pal = parentWidget() ? parentWidget()->palette() : palette();
      s.face = fromQColor(pal.color(QPalette::Window));
      s.text = s.textHover = fromQColor(pal.color(QPalette::WindowText));
      break;
    }
    default:
      s.face = sys(ButtonFace);
      s.text = s.textHover = sys(ButtonText);
      break;
  }
  switch (scheme_) {
    case FixedGreys:
      s.shadow = 0x808080, s.light = 0xDFDFDF, s.highlight = 0xFFFFFF, s.dark = 0;
      s.selFrame = 0x800000, s.selFill = 0xD1ADAD;
      break;
    case OwnColors:
    case ContainerColors:
      s.shadow = Sh(s.face, -64), s.light = Sh(s.face, 31), s.highlight = Sh(s.face, 47);
      s.dark = Sh(s.face, -192);
      // OwnColors derives its hover frame from the face, so a custom face keeps matching hover
      // colours; ContainerColors follows the system highlight, like the default schemes.
      if (scheme_ == OwnColors) {
        s.selFrame = Sh(s.face, -128), s.selFill = s.face;
      } else {
        s.selFrame = sys(Highlight), s.selFill = LightenColor(s.selFrame, 176);
      }
      break;
    default:
      s.shadow = sys(ButtonShadow), s.light = sys(Light3D), s.highlight = sys(ButtonHighlight);
      s.dark = sys(DarkShadow3D), s.selFrame = sys(Highlight), s.selFill = LightenColor(s.selFrame, 176);
      break;
  }
  s.mask = resolveColor(maskColor_);
  // The base of the shaded, rounded and highlight looks and of their caption effects. Only
  // ShadedFace shifts blue proportionally, so it is 48 lighter and slightly tinted.
  s.gradient = ShiftColor(s.face, 48, type_ == ShadedFace, softBevel_);
  c_ = s;
}

// Skipped while CaptureBackground renders the container. Otherwise it stores the new size, sets
// the focus inset (3 for FlatRing through Oval, 5 for HighlightShaded, 4 for the others), and
// rebuilds the surface, layout and window mask. For example, a 75×23 ClassicBevel gets a focus
// rectangle of (4, 4, 67, 15).
void chameleonButton::Resized() {
  if (capturing_) return;
  W_ = width();
  H_ = height();
  const int inset = type_ >= FlatRing && type_ <= Oval ? 3 : type_ == HighlightShaded ? 5 : 4;
  focusRect_ = QRect(inset, inset, W_ - 2 * inset, H_ - 2 * inset);
  if (type_ == HighlightShaded) focusRect_.translate(1, 1);
  // W_ and H_ must be set before LayoutCaption runs, because LayoutCaption calls back into Resized
  // while the widget size differs from them. Negative sizes are clamped to an empty image.
  surface_ = QImage(std::max(W_, 0), std::max(H_, 0), QImage::Format_RGB32);
  surface_.fill(toQColor(c_.face));
  LayoutCaption();
  const QRegion region = ButtonRegion(type_, W_, H_);
  // ButtonRegion returns an empty region for a zero-size button, and clearMask then restores the
  // full rectangle.
  if (region.isEmpty()) clearMask();
  else setMask(region);
  update();
  // Forced so the normal face is drawn even when the caption and state match the last drawing.
  if (H_ != 0) Redraw(0, true);
}

// Only the normal picture is measured; the hover picture is drawn with these same dimensions.
void chameleonButton::MeasurePicture() {
  picW_ = pictureNormal_.isNull() ? 0 : pictureNormal_.width();
  picH_ = pictureNormal_.isNull() ? 0 : pictureNormal_.height();
}

QFont chameleonButton::captionFont() const {
  QFont f = font();
  if (boldCaption_) f.setBold(true);
  return f;
}

// The early return avoids laying out twice, since Resized ends by calling LayoutCaption itself.
// Any other picture position keeps the area of the last pressed text rectangle.
void chameleonButton::LayoutCaption() {
  // A hidden widget hears of its new size only when shown: take it now.
  if (!capturing_ && size() != QSize(W_, H_)) {
    Resized();
    return;
  }
  const int pw = picW_, ph = picH_;
  int l, t, r, b;
  switch (picturePosition_) {
    case PictureLeft: l = pw + 1, t = 1, r = W_ - 2, b = H_ - 2; break;
    case PictureRight: l = 1, t = 1, r = W_ - 2 - pw, b = H_ - 2; break;
    case PictureAbove: l = 1, t = ph + 1, r = W_ - 2, b = H_ - 2; break;
    case PictureBelow: l = 1, t = 1, r = W_ - 2, b = H_ - 2 - ph; break;
    case PictureBehind: l = 1, t = 1, r = W_ - 2, b = H_ - 2; break;
    default:
      l = pressedTextRect_.left(), t = pressedTextRect_.top();
      r = l + pressedTextRect_.width(), b = t + pressedTextRect_.height();
      break;
  }
  // The wrapped caption keeps the left and top and takes its own right and bottom.
  const QRect measured = QFontMetrics(captionFont()).boundingRect(QRect(l, t, std::max(r - l, 0), std::max(b - t, 0)),
                                                                 kMeasureFlags, text());
  // An empty caption gets a zero-size rectangle, so the centring below just places an empty box.
  textW_ = text().isEmpty() ? 0 : measured.width();
  textH_ = text().isEmpty() ? 0 : measured.height();
  const int right = l + textW_, bottom = t + textH_;
  int dx = 0, dy = 0;
  switch (picturePosition_) {
    // For example, PictureLeft with W 100, H 30, pw 16 and text 40×14 gives l 17 and t 1, then dx
    // 21 and dy 7, so the text rectangle is (38, 8, 40, 14).
    case PictureRight: dx = (W_ - right - pw - 4) / 2, dy = (H_ - bottom) / 2; break;
    case PictureBelow: dx = (W_ - right) / 2, dy = (H_ - bottom - ph - 4) / 2; break;
    case PictureLeft:
    case PictureAbove:
    case PictureBehind: dx = (W_ - right) / 2, dy = (H_ - bottom) / 2; break;
    default: break;
  }
  textRect_ = QRect(l + dx, t + dy, textW_, textH_);
  // The pressed caption sits one pixel down and to the right. The engraved and light-on-dark
  // styles also use it as their offset copy.
  pressedTextRect_ = textRect_.translated(1, 1);
  PlacePicture();
}

// Places the picture beside the text with a 4-pixel gap horizontally or a 2-pixel gap vertically.
// The picture is centred when the caption is blank or the picture sits behind it. Continuing the
// PictureLeft example, a 16×16 picture lands at (18, 7).
void chameleonButton::PlacePicture() {
  if (pictureNormal_.isNull() && pictureOver_.isNull()) return;
  const int pw = picW_, ph = picH_;
  if (!text().trimmed().isEmpty() && picturePosition_ != PictureBehind) {
    const int textRight = textRect_.left() + textW_, textBottom = textRect_.top() + textH_;
    switch (picturePosition_) {
      case PictureLeft: picX_ = textRect_.left() - pw - 4, picY_ = (H_ - ph) / 2; break;
      case PictureRight: picX_ = textRight + 4, picY_ = (H_ - ph) / 2; break;
      case PictureAbove: picX_ = (W_ - pw) / 2, picY_ = textRect_.top() - ph - 2; break;
      case PictureBelow: picX_ = (W_ - pw) / 2, picY_ = textBottom + 2; break;
      // The default position leaves picX_ and picY_ as they were.
      default: break;
    }
  } else {
    picX_ = (W_ - pw) / 2, picY_ = (H_ - ph) / 2;
  }
}

// Needs background_ to be non-null already, since its size sets the size of the copy. geometry()
// is in the container's coordinates, so only the area under the button is rendered.
void chameleonButton::CaptureBackground() {
  QWidget *container = parentWidget();
  if (!container || background_.isNull()) return;
  // The container paints itself and its other children; this button paints nothing meanwhile.
  capturing_ = true;
  // Pre-filled with the face colour, so any part the container leaves unpainted shows the face.
  QImage copy(background_.size(), QImage::Format_RGB32);
  copy.fill(toQColor(c_.face));
  container->render(&copy, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  // The Transparent look copies this image onto the surface before drawing its caption.
  background_ = copy;
  capturing_ = false;
}

// State 0 is normal and state 2 is pressed; a checked check-box button always draws pressed.
// lastState_ and lastCaption_ are recorded only once drawing really happens, so a draw skipped for
// a missing surface or readiness is retried on the next call.
void chameleonButton::Redraw(int state, bool force) {
  if (!capturing_ && size() != QSize(W_, H_)) Resized();
  if (checkBox_ && value_) state = 2;
  if (!force && text() == lastCaption_ && state == lastState_) return;
  if (H_ == 0 || !ready_ || surface_.isNull()) return;
  lastState_ = state;
  lastCaption_ = text();
  drawingState_ = state;
  // While hovered, the own-colours scheme derives every colour from BackOver.
  const bool overColours = hover_ && scheme_ == OwnColors;
  // backColor_ is swapped and c_ rebuilt only for this drawing. Both are restored after the faces,
  // so hover colours never persist in c_.
  const OleColor keptBack = backColor_;
  if (overColours) {
    backColor_ = backOver_;
    ComputeColors();
  }
  // Each face starts from a surface filled with the face colour; enabled states other than 0 and 2
  // show only this fill.
  PixelCanvas(surface_).rect(0, 0, W_, H_, c_.face);
  // A disabled button ignores state. DrawPicture numbers its states differently: 0 normal, 1
  // pressed, 2 disabled.
  if (!isEnabled()) {
    DisabledFace();
    DrawPicture(2);
  } else if (state == 0) {
    NormalFace();
    DrawPicture(0);
  } else if (state == 2) {
    PressedFace();
    DrawPicture(1);
  }
  if (overColours) {
    backColor_ = keptBack;
    ComputeColors();
  }
  update();
}

// The four pixels diagonally one in from each corner, which lie inside the corners the window
// region may cut away.
void chameleonButton::Corners4(OleColor c) {
  PixelCanvas k(surface_);
  k.pixel(1, 1, c), k.pixel(1, H_ - 2, c), k.pixel(W_ - 2, 1, c), k.pixel(W_ - 2, H_ - 2, c);
}

// Draws a dark outer frame with highlight inner top and left edges and shadow bottom and right
// edges, giving a raised rim. The face-coloured lines clear any earlier ring before the edges are
// drawn.
void chameleonButton::RoundFrame() {
  PixelCanvas k(surface_);
  const int W = W_, H = H_;
  k.rect(0, 0, W, H, c_.dark, true);
  Corners4(c_.dark);
  k.line(1, 2, 2, 0, c_.face);
  k.line(3, 2, W - 3, 2, c_.highlight);
  k.line(2, 2, 2, H - 3, c_.highlight);
  k.pixel(3, 3, c_.highlight);
  k.line(W - 3, 1, W - 3, H - 3, c_.face);
  k.line(1, H - 3, W - 3, H - 3, c_.face);
  k.pixel(W - 4, H - 4, c_.face);
  k.line(W - 2, 2, W - 2, H - 2, c_.shadow);
  k.line(2, H - 2, W - 2, H - 2, c_.shadow);
  k.pixel(W - 3, H - 3, c_.shadow);
}

// The caption is drawn first so the inset bevel and the dark outer frame are painted over any
// overflow. The pressed face passes the two bevel colours swapped.
void chameleonButton::DarkFrameFace(int style, OleColor topLeft, OleColor bottomRight, bool focusMark) {
  DrawCaption(style);
  PixelCanvas k(surface_);
  k.bevel(topLeft, bottomRight, topLeft, bottomRight, true, false);
  k.rect(0, 0, W_, H_, c_.dark, true);
  if (focusMark) DrawFocusRectangle();
}

// Draws an outer frame 50 darker than the shadow and an inner ring 9 darker than the face, then
// two-pixel highlight bands along the top and the left.
void chameleonButton::HighlightFrame() {
  PixelCanvas k(surface_);
  k.rect(0, 0, W_, H_, Sh(c_.shadow, -50), true);
  k.rect(1, 1, W_ - 2, H_ - 2, Sh(c_.face, -9), true);
  k.rect(2, 2, W_ - 4, 2, c_.highlight);
  k.rect(2, 4, 2, H_ - 6, c_.highlight);
}

// c1 frames the inner ring, c2 is the bottom edge, c3 and c4 are the two top rows, and c5 is the
// pair of inner side columns. ShadedFace uses it for its hover and focus rims.
void chameleonButton::SixLines(OleColor c1, OleColor c2, OleColor c3, OleColor c4, OleColor c5) {
  PixelCanvas k(surface_);
  const int W = W_, H = H_;
  k.rect(1, 2, W - 2, H - 4, c1, true);
  k.line(2, H - 2, W - 2, H - 2, c2);
  k.line(2, 1, W - 2, 1, c3);
  k.line(1, 2, W - 1, 2, c4);
  k.line(2, 3, 2, H - 3, c5);
  k.line(W - 3, 3, W - 3, H - 3, c5);
}

// Row i is darkened by round(step × i), so the last row is about 58 (from highlight) or 25 (from
// gradient) darker. For example, with H = 23 the step is about 1.087, so row 12 shifts by -13. Row
// 0 keeps the face fill, and row H falls outside the image, where pixel ignores it.
void chameleonButton::Gradient(bool fromHighlight) {
  // One line a row; the step is kept in single precision as the looks were tuned with it.
  PixelCanvas k(surface_);
  const float step = (fromHighlight ? 58.0f : 25.0f) / float(H_);
  for (int i = 1; i <= H_; ++i) {
    const int n = int(RoundHalfEven(-double(step) * i));
    k.line(0, i, W_, i, fromHighlight ? Sh(c_.highlight, n) : Shp(c_.gradient, n));
  }
}

void chameleonButton::CaptionBox() {
  // The box extends two pixels beyond the caption on each side and one pixel above and below it.
  if (focus_ && showFocus_)
    PixelCanvas(surface_).rect(textRect_.left() - 2, textRect_.top() - 1, textW_ + 4, textH_ + 2, kCaptionBox, true);
}

void chameleonButton::DrawFocusRectangle() {
  // focusRect inverts alternate pixels, so it follows whatever colours lie beneath it.
  if (focus_ && showFocus_) PixelCanvas(surface_).focusRect(focusRect_);
}

void chameleonButton::BoldDefaultCaption(int style) {
  if (!displayAsDefault_) {
    DrawCaption(style);
    return;
  }
  // The default button's caption is bold for this drawing only; the layout goes back after.
  boldCaption_ = true;
  // Bold text measures wider, so the caption is laid out again for the drawing. The second layout
  // restores textRect_ and the picture position before DrawPicture runs.
  LayoutCaption();
  DrawCaption(style);
  boldCaption_ = false;
  LayoutCaption();
}

// Caption style 1 when hovered, 0 otherwise. Most looks draw their fill, then the caption, then
// their frame, so the frame overwrites any caption overflow at the edges. PictureOnly adds nothing
// here; Redraw draws its picture afterwards.
void chameleonButton::NormalFace() {
  PixelCanvas k(surface_);
  const int W = W_, H = H_;
  const int h = hover_ ? 1 : 0;
  const Slots &s = c_;
  switch (type_) {
    case DarkFrameBevel:
      DarkFrameFace(h, s.highlight, s.shadow, true);
      break;
    case ClassicBevel:
      DrawCaption(h);
      // The default button, when focus marks are shown, gets an inset bevel, a focus rectangle and
      // a dark outer frame.
      if (showFocus_ && displayAsDefault_) {
        k.bevel(s.highlight, s.dark, s.light, s.shadow, true, false);
        DrawFocusRectangle();
        k.rect(0, 0, W, H, s.dark, true);
      } else {
        k.bevel(s.highlight, s.dark, s.light, s.shadow, false, false);
      }
      break;
    case ShadedFace:
      Gradient(false);
      DrawCaption(h);
      k.rect(0, 0, W, H, kShadedFrame, true);
      Corners4(kShadedCorner);
      // Hover shows the bright rim; focus or default status shows the warm rim only when
      // showFocus_ is set. Otherwise the edges are shaded from the gradient base.
      if (hover_) {
        SixLines(0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF);
      } else if ((focus_ || displayAsDefault_) && showFocus_) {
        SixLines(0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5);
      } else {
        const OleColor g = s.gradient;
        k.line(2, H - 2, W - 2, H - 2, Shp(g, -48));
        k.line(1, H - 3, W - 2, H - 3, Shp(g, -32));
        k.line(W - 2, 2, W - 2, H - 2, Shp(g, -36));
        k.line(W - 3, 3, W - 3, H - 3, Shp(g, -24));
        k.line(2, 1, W - 2, 1, Shp(g, 16));
        k.line(1, 2, W - 2, 2, Shp(g, 10));
        k.line(1, 2, 1, H - 2, Shp(g, -5));
        k.line(2, 3, 2, H - 3, Shp(g, -10));
      }
      break;
    case RoundedFrame:
      k.rect(1, 1, W - 2, H - 2, s.light);
      DrawCaption(h);
      RoundFrame();
      break;
    case OffsetFrames:
      k.rect(1, 1, W - 1, H - 1, Sh(s.face, 12));
      DrawCaption(h);
      k.rect(1, 1, W - 1, H - 1, s.highlight, true);
      k.rect(0, 0, W - 1, H - 1, Sh(s.shadow, -26), true);
      k.pixel(1, H - 2, Sh(s.shadow, 26));
      k.pixel(W - 2, 1, Sh(s.shadow, 26));
      CaptionBox();
      break;
    case ShiftedBevel:
      DrawCaption(h);
      k.bevel(Sh(s.light, 8), s.shadow, Sh(s.light, 8), s.shadow, false, false);
      DrawFocusRectangle();
      break;
    case FlatRing:
      DrawCaption(h);
      k.bevel(s.highlight, s.shadow, 0, 0, false, true);
      DrawFocusRectangle();
      break;
    case HoverRing:
      DrawCaption(h);
      if (hover_) k.bevel(s.highlight, s.shadow, 0, 0, false, true);
      DrawFocusRectangle();
      break;
    case FlatHover:
      // Only while hovered does FlatHover show a fill and frame; otherwise the caption sits on the
      // plain face.
      if (hover_) k.rect(1, 1, W, H, s.selFill);
      DrawCaption(h);
      if (hover_) k.rect(0, 0, W, H, s.selFrame, true);
      DrawFocusRectangle();
      break;
    case PictureOnly:
      break;
    case Transparent:
      // If background_ was never captured, copy does nothing and the face fill stays.
      k.copy(background_);
      DrawCaption(h);
      DrawFocusRectangle();
      break;
    case HoverDoubleBevel:
      DrawCaption(h);
      if (hover_) k.bevel(s.highlight, s.dark, s.light, s.shadow, false, false);
      DrawFocusRectangle();
      break;
    case Oval:
      // The edge takes the face colour when not hovered, so the ring appears only on hover.
      k.ellipse(0, 0, W, H, hover_ ? s.shadow : s.face, s.face);
      DrawCaption(h);
      break;
    case HighlightShaded:
      // A hovered HighlightShaded is a flat light fill instead of the highlight gradient.
      if (hover_) k.rect(0, 0, W, H, s.light);
      else Gradient(true);
      BoldDefaultCaption(h);
      HighlightFrame();
      DrawFocusRectangle();
      break;
    default:
      break;
  }
}

// Most looks draw caption style 2 at the pressed rectangle and reverse their bevel colours, so the
// button appears sunken.
void chameleonButton::PressedFace() {
  PixelCanvas k(surface_);
  const int W = W_, H = H_;
  const Slots &s = c_;
  switch (type_) {
    case DarkFrameBevel:
      DarkFrameFace(2, s.shadow, s.highlight, true);
      break;
    case ClassicBevel:
      DrawCaption(2);
      if (showFocus_ && displayAsDefault_) {
        k.rect(0, 0, W, H, s.dark, true);
        k.rect(1, 1, W - 2, H - 2, s.shadow, true);
        DrawFocusRectangle();
      } else {
        k.bevel(s.dark, s.highlight, s.shadow, s.light, false, false);
      }
      break;
    case ShadedFace: {
      // The shading runs from the bottom up.
      const OleColor p = Shp(s.gradient, -32);
      // Row H - i is darkened by round(step × i), so the bottom row shifts by about -1 and row 0
      // by -25, the reverse of the normal face.
      const float step = 25.0f / float(H);
      for (int i = 1; i <= H; ++i) k.line(0, H - i, W, H - i, Shp(p, int(RoundHalfEven(-double(step) * i))));
      DrawCaption(2);
      k.rect(0, 0, W, H, kShadedFrame, true);
      Corners4(kShadedCorner);
      k.line(2, H - 2, W - 2, H - 2, Shp(p, 16));
      k.line(1, H - 3, W - 2, H - 3, Shp(p, 10));
      k.line(W - 2, 2, W - 2, H - 2, Shp(p, 5));
      k.line(W - 3, 3, W - 3, H - 3, s.gradient);
      k.line(2, 1, W - 2, 1, Shp(p, -32));
      k.line(1, 2, W - 2, 2, Shp(p, -24));
      k.line(1, 2, 1, H - 2, Shp(p, -32));
      k.line(2, 2, 2, H - 2, Shp(p, -22));
      break;
    }
    case RoundedFrame: {
      const OleColor sunk = Sh(s.shadow, -16);
      k.rect(1, 1, W - 2, H - 2, sunk);
      // The caption's effect copies take the pressed face as their base.
      c_.gradient = sunk;
      DrawCaption(2);
      // s refers to c_, so the caption saw the sunk colour. This restores the value ComputeColors
      // gives RoundedFrame, which is shifted without the proportional blue.
      c_.gradient = Sh(s.face, 48);
      k.rect(0, 0, W, H, s.dark, true);
      k.rect(1, 1, W - 2, H - 2, Sh(s.shadow, -64), true);
      k.rect(2, 2, W - 4, H - 4, Sh(s.shadow, -32), true);
      k.pixel(2, 2, Sh(s.shadow, -64));
      k.pixel(3, 3, Sh(s.shadow, -32));
      Corners4(s.dark);
      k.line(W - 3, 1, W - 3, H - 3, s.shadow);
      k.line(1, H - 3, W - 2, H - 3, s.shadow);
      k.pixel(W - 4, H - 4, s.shadow);
      k.line(W - 2, 3, W - 2, H - 2, sunk);
      k.line(3, H - 2, W - 2, H - 2, sunk);
      k.line(W - 2, H - 3, W - 4, H - 1, Sh(s.shadow, -32));
      k.pixel(2, H - 2, Sh(s.shadow, -32));
      k.pixel(W - 2, 2, Sh(s.shadow, -32));
      break;
    }
    case OffsetFrames:
      k.rect(1, 1, W - 2, H - 2, Sh(s.shadow, 16));
      k.rect(0, 0, W - 1, H - 1, Sh(s.shadow, -26), true);
      k.line(W - 1, 1, W - 1, H, s.highlight);
      k.line(1, H - 1, W - 1, H - 1, s.highlight);
      // The pressed OffsetFrames caption stays unshifted, in the hover text colour, and has no
      // effect copies.
      CaptionAt(textRect_, s.textHover);
      CaptionBox();
      break;
    case ShiftedBevel:
      DrawCaption(2);
      k.bevel(s.shadow, Sh(s.light, 8), s.shadow, Sh(s.light, 8), false, false);
      DrawFocusRectangle();
      break;
    case FlatRing:
    case HoverRing:
      DrawCaption(2);
      k.bevel(s.shadow, s.highlight, 0, 0, false, true);
      DrawFocusRectangle();
      break;
    case FlatHover:
      // The pressed fill appears only under the pointer: 32 darker than selFill for OwnColors,
      // otherwise selFrame lightened onto a base of 128.
      if (hover_) k.rect(0, 0, W, H, scheme_ == OwnColors ? Sh(s.selFill, -32) : LightenColor(s.selFrame, 128));
      DrawCaption(2);
      k.rect(0, 0, W, H, s.selFrame, true);
      DrawFocusRectangle();
      break;
    case PictureOnly:
      break;
    case Transparent:
      k.copy(background_);
      DrawCaption(2);
      DrawFocusRectangle();
      break;
    case HoverDoubleBevel:
      DrawCaption(2);
      k.bevel(s.dark, s.highlight, s.shadow, s.light, false, false);
      DrawFocusRectangle();
      break;
    case Oval:
      k.ellipse(0, 0, W, H, s.dark, Sh(s.face, -32));
      DrawCaption(2);
      break;
    case HighlightShaded:
      k.rect(1, 1, W, H, Sh(s.face, -9));
      k.rect(0, 0, W, H, Sh(s.shadow, -48), true);
      k.line(2, H - 2, W - 2, H - 2, s.highlight);
      k.line(W - 2, 2, W - 2, H - 1, s.highlight);
      DrawCaption(7);
      DrawFocusRectangle();
      break;
    default:
      break;
  }
}

// Disabled faces use the engraved (3) or flat (4) caption, or styles 5 and 6 for the shaded looks,
// and draw no focus marks.
void chameleonButton::DisabledFace() {
  PixelCanvas k(surface_);
  const int W = W_, H = H_;
  const Slots &s = c_;
  switch (type_) {
    case DarkFrameBevel:
      DarkFrameFace(3, s.highlight, s.shadow, false);
      break;
    case ClassicBevel:
      DrawCaption(3);
      k.bevel(s.highlight, s.dark, s.light, s.shadow, false, false);
      break;
    case ShadedFace:
      k.rect(0, 0, W, H, Shp(s.gradient, -24));
      DrawCaption(5);
      k.rect(0, 0, W, H, Shp(s.gradient, -84), true);
      Corners4(Shp(s.gradient, -72));
      break;
    case RoundedFrame:
      k.rect(1, 1, W - 2, H - 2, s.light);
      DrawCaption(3);
      RoundFrame();
      break;
    case OffsetFrames:
      DrawCaption(4);
      k.rect(0, 0, W, H, s.shadow, true);
      break;
    case ShiftedBevel:
      DrawCaption(4);
      k.bevel(Sh(s.light, 8), s.shadow, Sh(s.light, 8), s.shadow, false, false);
      break;
    case FlatRing:
      DrawCaption(3);
      k.bevel(s.highlight, s.shadow, 0, 0, false, true);
      break;
    case HoverRing:
    case HoverDoubleBevel:
    case Oval:
      DrawCaption(3);
      break;
    case FlatHover:
      DrawCaption(4);
      break;
    case PictureOnly:
      break;
    case Transparent:
      k.copy(background_);
      DrawCaption(3);
      break;
    case HighlightShaded:
      Gradient(true);
      HighlightFrame();
      DrawCaption(6);
      break;
    default:
      break;
  }
}

// Each call opens its own painter on the surface. Word wrap and mnemonic handling match the
// measurement in LayoutCaption, so the text fits the rectangle laid out for it.
void chameleonButton::CaptionAt(const QRect &r, OleColor colour) {
  if (text().isEmpty()) return;
  QPainter p(&surface_);
  p.setFont(captionFont());
  p.setPen(toQColor(colour));
  p.drawText(r, kTextFlags, text());
}

// Draws the caption effect: a copy at +1,+1 that is 40 lighter for Sunken and 40 darker otherwise,
// plus an opposite copy at -1,-1 for Raised and Sunken only. For example, on a 0xC0C0C0 base a
// Sunken caption gets 0xE8E8E8 below-right and 0x989898 above-left. The base matches whatever fill
// lies under the text.
void chameleonButton::CaptionEffect(const QRect &r) {
  if (effect_ <= 0) return;
  OleColor base = c_.face;
  if (type_ == ShadedFace || type_ == RoundedFrame || type_ == HighlightShaded) base = c_.gradient;
  else if (type_ == FlatHover && drawingState_ == 0 && hover_ && scheme_ != OwnColors) base = c_.selFill;
  CaptionAt(r.translated(1, 1), effect_ == Sunken ? Sh(base, 40) : Sh(base, -40));
  if (effect_ == Raised || effect_ == Sunken)
    CaptionAt(r.translated(-1, -1), effect_ == Sunken ? Sh(base, -40) : Sh(base, 40));
}

void chameleonButton::DrawCaption(int style) {
  // lastStyle_ lets DrawPicture repaint the caption over a picture placed behind it.
  lastStyle_ = style;
  const QRect &t = textRect_, &p = pressedTextRect_;
  switch (style) {
    case 0:
      CaptionEffect(t);
      CaptionAt(t, c_.text);
      break;
    case 1:
      CaptionEffect(t);
      CaptionAt(t, c_.textHover);
      break;
    case 2:
      CaptionEffect(p);
      // RoundedFrame's pressed caption is drawn light on its dark sunken fill.
      CaptionAt(p, type_ == RoundedFrame ? c_.light : c_.textHover);
      break;
    case 3:  // engraved
      CaptionAt(p, c_.highlight);
      CaptionAt(t, c_.shadow);
      break;
    case 4:  // flat
      CaptionAt(t, c_.shadow);
      break;
    case 5:
      CaptionAt(t, Shp(c_.gradient, -104));
      break;
    case 6:
      CaptionAt(p, c_.highlight);
      CaptionAt(t, c_.face);
      break;
    case 7:  // light on dark
      CaptionAt(p, Sh(c_.shadow, -50));
      CaptionAt(t, c_.highlight);
      break;
    default:
      break;
  }
}

// The picture is clipped to picW_×picH_. With useMask_, pixels of the mask colour are left
// unpainted.
void chameleonButton::Picture(int x, int y, const QImage &picture, bool grey, bool blend) {
  PictureMode mode;
  mode.mask = c_.mask;
  mode.useMask = useMask_;
  mode.grey = grey;
  mode.blend = blend;
  DrawMaskedPicture(surface_, x, y, picW_, picH_, picture, mode);
}

// Paints every unmasked pixel of the picture in a single colour. darkOnly limits this to pixels
// whose channel sum is at most 384.
void chameleonButton::Silhouette(int x, int y, const QImage &picture, OleColor colour, bool darkOnly) {
  PictureMode mode;
  mode.mask = c_.mask;
  mode.useMask = useMask_;
  mode.solid = colour;
  mode.darkOnly = darkOnly;
  DrawMaskedPicture(surface_, x, y, picW_, picH_, picture, mode);
}

// Follows the caption effect rule. Offset -1 belongs to the raised FlatHover picture, whose ground
// is the hover fill except under OwnColors.
void chameleonButton::PictureEffect(int offset, const QImage &picture) {
  if (effect_ <= 0) return;
  OleColor base = c_.face;
  if (type_ == ShadedFace) base = c_.gradient;
  else if (offset == -1 && scheme_ != OwnColors) base = c_.selFill;
  const int x = picX_ + offset, y = picY_ + offset;
  Silhouette(x + 1, y + 1, picture, effect_ == Sunken ? Sh(base, 40) : Sh(base, -40));
  if (effect_ == Raised || effect_ == Sunken)
    Silhouette(x - 1, y - 1, picture, effect_ == Sunken ? Sh(base, -40) : Sh(base, 40));
}

// Nothing is drawn without a normal picture, even when a hover picture is set.
void chameleonButton::DrawPicture(int pictureState) {
  if (pictureNormal_.isNull()) return;
  const int x = picX_, y = picY_;
  const QImage &normal = pictureNormal_;
  const bool hasOver = !pictureOver_.isNull();
  if (pictureState == 0 && !hover_) {
    PictureEffect(0, normal);
    // Un-hovered FlatHover pictures blend two thirds picture with one third background.
    Picture(x, y, normal, useGrey_, type_ == FlatHover);
  } else if (pictureState == 0 && type_ == FlatHover) {
    // The picture rises over its shadow.
    PictureEffect(-1, normal);
    Silhouette(x + 1, y + 1, normal, c_.shadow);
    Picture(x - 1, y - 1, normal);
  } else if (pictureState == 0) {
    const QImage &shown = hasOver ? pictureOver_ : normal;
    PictureEffect(0, shown);
    Picture(x, y, shown);
  } else if (pictureState == 1) {
    if (hasOver && type_ != FlatHover) {
      // A pressed hover picture moves one pixel down-right, except in OffsetFrames.
      const int d = type_ == OffsetFrames ? 0 : 1;
      Picture(x + d, y + d, pictureOver_);
    } else if (type_ == OffsetFrames || type_ == FlatHover) {
      PictureEffect(0, normal);
      Picture(x, y, normal);
    } else {
      PictureEffect(1, normal);
      Picture(x + 1, y + 1, normal);
    }
  } else if (pictureState == 2) {
    // Disabled ShadedFace shows the picture in grey; the other looks show dark-pixel silhouettes,
    // with an embossed highlight copy for most.
    if (type_ == ShadedFace) {
      Picture(x + 1, y + 1, normal, true);
    } else if (type_ == OffsetFrames || type_ == ShiftedBevel || type_ == FlatHover) {
      Silhouette(x, y, normal, type_ == FlatHover ? Sh(c_.shadow, 13) : c_.shadow, true);
    } else {
      Silhouette(x + 1, y + 1, normal, c_.highlight, true);
      Silhouette(x, y, normal, c_.shadow, true);
    }
  }
  // The picture was drawn after the caption, so a picture behind the text needs the caption
  // repainted on top.
  if (picturePosition_ == PictureBehind) DrawCaption(lastStyle_);
}

}  // namespace tn
