/*
 * Handles the button's state and input; all drawing goes through Redraw into the surface image,
 * which paintEvent only copies to the screen. Setters store a value, recompute the colours or
 * caption layout when the look depends on them, then redraw in the last drawn state (0 normal, 2
 * pressed) or in 0. DisableRefresh and hiding clear ready_; showEvent and Refresh set it again.
 * Clicks come from RunClick (left release, access key) or from a Space release, and both flip
 * Value in check-box mode before emitting clicked with it.
 */
#include "controls/chameleonButton.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace tn {
namespace {

// The button numbers the button reasons with: 1 left, 2 right, 4 middle.
int buttonNumber(Qt::MouseButton button) {
  // Other buttons map to 8, which shows the pressed look like left and middle but never clicks,
  // since only 1 reaches RunClick.
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 8;
  }
}

}  // namespace

chameleonButton::chameleonButton(QWidget *parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // the hover look follows moves with no button held
  // Colours are computed first, so the own-colour fields start equal to the face and text slots of
  // the default scheme.
  ComputeColors();
  backColor_ = backOver_ = c_.face;
  foreColor_ = foreOver_ = c_.text;
  MeasurePicture();
  Resized();
}

chameleonButton::~chameleonButton() { ready_ = false; }

void chameleonButton::setButtonType(int type) {
  type_ = type;
  // The background is only captured on a ready button; otherwise Refresh or the first show
  // captures it later.
  if (type_ == Transparent && ready_) CaptureBackground();
  ComputeColors();  // the gradient base of the shaded look is proportional
  Resized();
}

void chameleonButton::setColorScheme(int scheme) {
  scheme_ = scheme;
  ComputeColors();
  Redraw(0, true);
}

QString chameleonButton::AccessKey(const QString &caption) {
  // Fewer than two characters cannot hold "&" plus a key. Only two ampersands are ever examined:
  // "&File" gives "f" and "Save && &Quit" gives "q", but "A&&B&&C&D" gives "" because the second
  // ampersand is doubled too.
  if (caption.size() < 2) return {};
  qsizetype p = caption.indexOf(QLatin1Char('&'));
  if (p < 0 || p == caption.size() - 1) return {};
  if (caption.at(p + 1) != QLatin1Char('&')) return caption.at(p + 1).toLower();
  // "&&" shows one ampersand: the key is after the next "&", unless that one is doubled too.
  p = caption.indexOf(QLatin1Char('&'), p + 2);
  if (p < 0 || p == caption.size() - 1 || caption.at(p + 1) == QLatin1Char('&')) return {};
  return caption.at(p + 1).toLower();
}

void chameleonButton::setCaption(const QString &caption) {
  setText(caption);  // also takes Qt's own mnemonic, replaced just below
  const QString key = AccessKey(caption);
  // The mnemonic is rebuilt from AccessKey, so that rule picks the key rather than Qt's own; with
  // no key the shortcut is cleared.
  setShortcut(key.isEmpty() ? QKeySequence() : QKeySequence::mnemonic(QLatin1Char('&') + key));
  LayoutCaption();
  updateGeometry();
  Redraw(0, true);
}

// Every colour setter ends here. The slots are recomputed, then the button is redrawn in its last
// state, so a pressed button stays pressed.
void chameleonButton::setColour(OleColor &field, OleColor colour) {
  field = colour;
  ComputeColors();
  Redraw(lastState_, true);
}

void chameleonButton::setBackColor(OleColor colour) { setColour(backColor_, colour); }

void chameleonButton::setBackOver(OleColor colour) { setColour(backOver_, colour); }

void chameleonButton::setForeColor(OleColor colour) { setColour(foreColor_, colour); }

void chameleonButton::setForeOver(OleColor colour) { setColour(foreOver_, colour); }

void chameleonButton::setMaskColor(OleColor colour) { setColour(maskColor_, colour); }

void chameleonButton::setUseMaskColor(bool on) {
  useMask_ = on;
  // Only a picture is masked, so without one there is nothing to redraw.
  if (!pictureNormal_.isNull()) Redraw(lastState_, true);
}

void chameleonButton::setPictureNormal(const QImage &picture) {
  pictureNormal_ = picture;
  MeasurePicture();
  LayoutCaption();
  updateGeometry();
  Redraw(lastState_, true);
}

void chameleonButton::setPictureOver(const QImage &picture) {
  pictureOver_ = picture;
  // The hover picture is only redrawn now if the pointer is over the button; otherwise it shows at
  // the next redraw that uses it.
  if (hover_) Redraw(lastState_, true);
}

void chameleonButton::setPicturePosition(int position) {
  picturePosition_ = position;
  LayoutCaption();
  updateGeometry();
  Redraw(lastState_, true);
}

void chameleonButton::setUseGreyscale(bool on) {
  useGrey_ = on;
  if (!pictureNormal_.isNull()) Redraw(lastState_, true);
}

void chameleonButton::setSpecialEffect(int effect) {
  effect_ = effect;
  Redraw(lastState_, true);
}

void chameleonButton::setShowFocusRect(bool on) {
  showFocus_ = on;
  Redraw(lastState_, true);
}

void chameleonButton::setSoftBevel(bool on) {
  softBevel_ = on;
  ComputeColors();
  Redraw(lastState_, true);
}

void chameleonButton::setHandPointer(bool on) {
  handPointer_ = on;
  if (on) setCursor(Qt::PointingHandCursor);
  else setCursor(Qt::ArrowCursor);
}

void chameleonButton::setCheckBoxBehaviour(bool on) {
  checkBox_ = on;
  Redraw(lastState_, true);
}

void chameleonButton::setValue(bool on) {
  value_ = on;
  // Value only changes the look in check-box mode.
  if (checkBox_) Redraw(0, true);
}

void chameleonButton::setDisplayAsDefault(bool on) {
  displayAsDefault_ = on;
  ComputeColors();
  Redraw(lastState_, true);
}

void chameleonButton::DisableRefresh() { ready_ = false; }

void chameleonButton::Refresh() {
  // The background is captured before drawing, and the colours and layout are computed before
  // ready_ is set, so the redraw uses fresh values.
  if (type_ == Transparent) CaptureBackground();
  ComputeColors();
  LayoutCaption();
  ready_ = true;
  Redraw(lastState_, true);
}

QSize chameleonButton::sizeHint() const {
  const QSize text = QFontMetrics(font()).size(Qt::TextShowMnemonic, Caption());
  const bool beside = picturePosition_ == PictureLeft || picturePosition_ == PictureRight;
  const bool stacked = picturePosition_ == PictureAbove || picturePosition_ == PictureBelow;
  // For example, with a 60x16 caption and a 16x16 picture on the left, w is 60+16+4=80 and h is
  // 16, giving 96x26. PictureBehind is neither beside nor stacked, so it takes the larger of each
  // side.
  const int w = beside ? text.width() + picW_ + 4 : std::max(text.width(), picW_);
  const int h = stacked ? text.height() + picH_ + 2 : std::max(text.height(), picH_);
  return QSize(w + 16, h + 10);
}

// Events.

bool chameleonButton::event(QEvent *event) {
  if (event->type() == QEvent::Shortcut) {
    // The access key clicks, unless another control shares it: then it only takes the focus.
    if (static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
      setFocus(Qt::ShortcutFocusReason);
    } else {
      // This acts as a left button so that RunClick, which refuses any other, accepts it.
      lastButton_ = 1;
      RunClick();
    }
    return true;
  }
  return QAbstractButton::event(event);
}

void chameleonButton::paintEvent(QPaintEvent *) {
  if (capturing_) return;  // the container's own pixels are being taken
  QPainter p(this);
  p.drawImage(0, 0, surface_);
}

void chameleonButton::resizeEvent(QResizeEvent *) { Resized(); }

void chameleonButton::showEvent(QShowEvent *event) {
  QAbstractButton::showEvent(event);
  if (type_ == Transparent && background_.isNull()) {
    // At least 1x1, since a QImage with a zero side is null. It is filled with the face colour
    // before the capture.
    background_ = QImage(std::max(W_, 1), std::max(H_, 1), QImage::Format_RGB32);
    background_.fill(toQColor(c_.face));
    CaptureBackground();
  }
  ready_ = true;
  ComputeColors();
  Redraw(0, true);
}

void chameleonButton::hideEvent(QHideEvent *event) {
  QAbstractButton::hideEvent(event);
  ready_ = false;
  // No leave comes to a hidden button: it must not come back hovered.
  hover_ = false;
  watchingLeave_ = false;
}

void chameleonButton::changeEvent(QEvent *event) {
  QAbstractButton::changeEvent(event);
  switch (event->type()) {
    case QEvent::EnabledChange:
      // The disabled look is drawn from the normal state.
      Redraw(0, true);
      break;
    case QEvent::FontChange:
      LayoutCaption();
      Redraw(0, true);
      break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ParentChange:
      // Container and system colours may have changed, so the slots are recomputed.
      ComputeColors();
      Redraw(lastState_, true);
      break;
    default:
      break;
  }
}

bool chameleonButton::pointerOver(const QPoint &pos) const {
  const QRegion shape = mask();
  // With a widget mask set, only points inside it count; with none, the whole rectangle does.
  // hitButton uses the same test, so QAbstractButton agrees with these clicks.
  return shape.isEmpty() ? rect().contains(pos) : shape.contains(pos);
}

bool chameleonButton::hitButton(const QPoint &pos) const { return pointerOver(pos); }

void chameleonButton::ShowNow() {
  // repaint paints at once, so the released look is on screen before the handlers of clicked run.
  if (isVisible()) repaint();
  else update();
}

void chameleonButton::RunClick() {
  if (lastButton_ != 1 || !isEnabled()) return;
  if (checkBox_) value_ = !value_;
  Redraw(0, true);
  ShowNow();
  emit clicked(value_);
}

void chameleonButton::mousePressEvent(QMouseEvent *event) {
  lastButton_ = buttonNumber(event->button());
  afterDoubleClick_ = false;
  // The right button shows no pressed look.
  if (lastButton_ != 2) Redraw(2, false);
  event->accept();
}

void chameleonButton::mouseDoubleClickEvent(QMouseEvent *event) {
  // The second press of a double-click has already come as a press: its release must not
  // click a second time.
  if (lastButton_ == 1) afterDoubleClick_ = true;
  event->accept();
}

void chameleonButton::mouseReleaseEvent(QMouseEvent *event) {
  const int button = buttonNumber(event->button());
  if (button != 2) Redraw(0, false);
  // The flag is read and cleared on every release, so it only holds back the release that follows
  // the double-click.
  const bool second = afterDoubleClick_;
  afterDoubleClick_ = false;
  if (button == 1 && !second && pointerOver(event->position().toPoint())) RunClick();
  event->accept();
}

void chameleonButton::mouseMoveEvent(QMouseEvent *event) {
  const Qt::MouseButtons held = event->buttons();
  event->accept();
  // Moves with any button other than left held are ignored.
  if (held & ~Qt::MouseButtons(Qt::LeftButton)) return;
  if (!pointerOver(event->position().toPoint())) {
    // Off the button the normal look returns, but hover_ stays set until leaveEvent.
    Redraw(0, false);
    return;
  }
  if (held == Qt::NoButton && !hover_) {
    hover_ = true;
    watchingLeave_ = true;
    Redraw(0, true);
    emit MouseOver();
  } else if (held == Qt::LeftButton) {
    // Back over the button with the left button held: the pressed look, in its hovered form.
    hover_ = true;
    Redraw(2, false);
    // hover_ is raised only for this redraw, so the next move with no button held takes the first
    // branch and emits MouseOver again.
    hover_ = false;
  }
}

void chameleonButton::enterEvent(QEnterEvent *event) {
  QAbstractButton::enterEvent(event);
  // Entering with a button held, as in a drag from elsewhere, shows no hover; mouseMoveEvent takes
  // over once the buttons are up.
  if (hover_ || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  hover_ = true;
  watchingLeave_ = true;
  Redraw(0, true);
  emit MouseOver();
}

void chameleonButton::leaveEvent(QEvent *event) {
  QAbstractButton::leaveEvent(event);
  // Only a leave that follows a MouseOver emits MouseOut, so the two signals come in pairs.
  if (!watchingLeave_) return;
  watchingLeave_ = false;
  hover_ = false;
  Redraw(0, true);
  emit MouseOut();
}

void chameleonButton::keyPressEvent(QKeyEvent *event) {
  // This is recorded before the switch, even for keys passed on, so a Space release can tell
  // whether another key came after its press.
  lastKey_ = event->key();
  switch (event->key()) {
    case Qt::Key_Space:
      Redraw(2, false);
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      // The arrow keys move the focus back or forth along the focus chain.
      focusNextPrevChild(false);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      focusNextPrevChild(true);
      break;
    default:
      // Enter, Escape and the rest mean nothing here; the window may use them.
      event->ignore();
      return;
  }
  event->accept();
}

void chameleonButton::keyReleaseEvent(QKeyEvent *event) {
  if (event->key() != Qt::Key_Space) {
    event->ignore();
    return;
  }
  event->accept();
  if (event->isAutoRepeat()) return;  // Space held down clicks once, on its real release
  if (lastKey_ != Qt::Key_Space) {
    // Another key came between: no click, and the pressed look goes.
    Redraw(0, false);
    return;
  }
  // This clicks directly rather than through RunClick, which would refuse it unless the last mouse
  // button was the left one.
  if (checkBox_) value_ = !value_;
  Redraw(0, false);
  ShowNow();
  emit clicked(value_);
}

void chameleonButton::focusInEvent(QFocusEvent *event) {
  QWidget::focusInEvent(event);
  focus_ = true;
  // The last state is kept, so a pressed button stays pressed while the focus mark changes.
  Redraw(lastState_, true);
}

void chameleonButton::focusOutEvent(QFocusEvent *event) {
  QWidget::focusOutEvent(event);
  focus_ = false;
  Redraw(lastState_, true);
}

}  // namespace tn
