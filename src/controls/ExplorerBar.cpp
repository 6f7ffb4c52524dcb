/*
 * Builds a scrolling task pane of collapsible bars. The control lays the groups out in a column on
 * a gradient canvas, ahead of a trailing stretch. Each group paints its own title strip and shows
 * or hides a body widget that holds its items. Each item paints itself as a link or as plain text,
 * or hosts a widget. Activating a link goes from the item's click() to the group's emitClicked and
 * then to the control's itemClicked signal, which carries the item key. Icons are looked up by
 * number in the control's two image lists at paint time, and a number of 0 or less draws none.
 */
#include "controls/ExplorerBar.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "controls/ImageList.h"

namespace tn {
namespace {

// The blue look of a task pane.
const QColor kPaneTop(0x7B, 0xA2, 0xE7);
const QColor kPaneBottom(0x63, 0x77, 0xD6);
const QColor kTitleLight(0xFF, 0xFF, 0xFF);
const QColor kTitleLightEnd(0xC6, 0xD3, 0xF7);
const QColor kTitleSpecial(0x00, 0x49, 0xCF);
const QColor kTitleSpecialEnd(0x29, 0x5C, 0xD9);
const QColor kTitleText(0x21, 0x5D, 0xC6);
const QColor kTitleTextHover(0x42, 0x8E, 0xFF);
const QColor kBody(0xD6, 0xDF, 0xF7);
const QColor kBodySpecial(0xEF, 0xF3, 0xFF);
const QColor kLink(0x21, 0x5D, 0xC6);
const QColor kLinkHover(0x42, 0x8E, 0xFF);
const QColor kPlainText(0x33, 0x33, 0x33);

// Also the top margin of each group's layout, so the body is laid out just below the strip that
// paintEvent draws.
constexpr int kTitleHeight = 25;
constexpr int kIconSize = 16;
constexpr int kTitleIconSize = 24;
constexpr int kItemHeight = 20;
// Hosted widgets get nearly the whole width; links and texts are indented further.
constexpr int kBodyMargin = 4;
constexpr int kItemIndent = 8;

// The pane behind the bars.
class Canvas final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, kPaneTop);
    g.setColorAt(1, kPaneBottom);
    p.fillRect(rect(), g);
  }
};

}  // namespace

// ---------------------------------------------------------------- item

ExplorerBarItem::ExplorerBarItem(ExplorerBarGroup *group, const QString &key, const QString &text,
                                 int icon, ExplorerItemKind kind)
    : QWidget(nullptr), group_(group), key_(key), text_(text), icon_(icon), kind_(kind) {
  setObjectName(key);
  setAttribute(Qt::WA_Hover, kind == ExplorerItemKind::Link);
  if (kind == ExplorerItemKind::Link) {
    setCursor(Qt::PointingHandCursor);
    // Only links take focus, and only by Tab, so that keyPressEvent can run them with Enter or
    // Space.
    setFocusPolicy(Qt::TabFocus);
  }
  if (kind == ExplorerItemKind::Control) {
    // Only Control items get a layout; setControl, the one user of layout(), returns early for the
    // other kinds, so layout() is never null there.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignHCenter);
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(QString(text).remove(QLatin1Char('&')));
}

void ExplorerBarItem::setBold(bool bold) {
  if (bold_ == bold) return;
  bold_ = bold;
  updateGeometry();
  update();
}

// The previous widget is taken out, hidden and unparented, so the caller owns it again, and
// nullptr just detaches it. control_ is a QPointer, so a hosted widget deleted elsewhere reads
// back as null.
void ExplorerBarItem::setControl(QWidget *control) {
  if (kind_ != ExplorerItemKind::Control || control_ == control) return;
  if (control_) {
    layout()->removeWidget(control_);
    control_->hide();
    control_->setParent(nullptr);
  }
  control_ = control;
  if (control) {
    // addWidget reparents the widget to this item.
    layout()->addWidget(control);
    control->show();
  }
  updateGeometry();
}

QFont ExplorerBarItem::textFont() const {
  QFont f = font();
  f.setBold(bold_);
  f.setUnderline(hover_ && kind_ == ExplorerItemKind::Link);
  return f;
}

// The width is the indent, the icon column, a 6-pixel gap, the text and 2 spare pixels: a 60-pixel
// text gives 8 + 16 + 6 + 60 + 2 = 92. The height is at least 20, or the font height plus 4 if
// that is larger.
QSize ExplorerBarItem::sizeHint() const {
  if (kind_ == ExplorerItemKind::Control) return QWidget::sizeHint();
  QFont f = font();
  f.setBold(true);  // room for the bold face, so that marking an item does not move the others
  const QFontMetrics fm(f);
  const int textWidth = fm.horizontalAdvance(QString(text_).remove(QLatin1Char('&')));
  return {kItemIndent + kIconSize + 6 + textWidth + 2, std::max(kItemHeight, fm.height() + 4)};
}

// Control items draw nothing; the hosted widget paints itself.
void ExplorerBarItem::paintEvent(QPaintEvent *) {
  if (kind_ == ExplorerItemKind::Control) return;
  QPainter p(this);
  int x = kItemIndent;
  const ImageList *images = group_->explorerBar() ? group_->explorerBar()->itemImages() : nullptr;
  // Links always keep the icon column, even without an icon, so their texts line up; Text items
  // keep it only when they have an icon.
  if (kind_ == ExplorerItemKind::Link || icon_ > 0) {
    if (images && icon_ > 0) {
      const QIcon icon = images->icon(icon_);
      if (!icon.isNull())
        icon.paint(&p, QRect(x, (height() - kIconSize) / 2, kIconSize, kIconSize));
    }
    x += kIconSize + 6;
  }
  p.setFont(textFont());
  const QColor colour = kind_ == ExplorerItemKind::Link ? (hover_ ? kLinkHover : kLink) : kPlainText;
  p.setPen(colour);
  const QRect textRect(x, 0, width() - x, height());
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
  // Eliding with TextShowMnemonic measures the text as it is shown, without counting its
  // ampersands.
  const QString shown = p.fontMetrics().elidedText(text_, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic);
  p.drawText(textRect, flags, shown);
  if (hasFocus()) {
    p.setPen(QPen(colour, 1, Qt::DotLine));
    // The dotted frame starts 2 pixels left of the indent, and the -1 on the right and bottom
    // keeps the 1-pixel pen inside the widget.
    p.drawRect(rect().adjusted(kItemIndent - 2, 0, -1, -1));
  }
}

// Only links track hover; the underline and the hover colour follow it.
void ExplorerBarItem::enterEvent(QEnterEvent *) {
  if (kind_ != ExplorerItemKind::Link) return;
  hover_ = true;
  update();
}

// Leaving also drops a pending press, so a press dragged out and back in does not click on
// release.
void ExplorerBarItem::leaveEvent(QEvent *) {
  hover_ = false;
  pressed_ = false;
  update();
}

void ExplorerBarItem::mousePressEvent(QMouseEvent *e) {
  if (kind_ == ExplorerItemKind::Link && e->button() == Qt::LeftButton) pressed_ = true;
  else QWidget::mousePressEvent(e);
}

// A click needs a left press and a left release on this link, with the pointer still inside; other
// presses and releases go on to QWidget.
void ExplorerBarItem::mouseReleaseEvent(QMouseEvent *e) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (kind_ == ExplorerItemKind::Link && e->button() == Qt::LeftButton && wasPressed &&
      rect().contains(e->position().toPoint()))
    click();
  else
    QWidget::mouseReleaseEvent(e);
}

void ExplorerBarItem::keyPressEvent(QKeyEvent *e) {
  if (kind_ == ExplorerItemKind::Link &&
      (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space))
    click();
  else
    QWidget::keyPressEvent(e);
}

// Items that are not links ignore click(); links report through their group so that the control
// can emit the key.
void ExplorerBarItem::click() {
  if (kind_ == ExplorerItemKind::Link) group_->emitClicked(this);
}

// ---------------------------------------------------------------- bar

int ExplorerBarGroup::titleHeight() { return kTitleHeight; }

ExplorerBarGroup::ExplorerBarGroup(ExplorerBar *bar, const QString &key, const QString &title)
    : QWidget(nullptr), bar_(bar), key_(key), title_(title) {
  setObjectName(key);
  setFocusPolicy(Qt::TabFocus);
  // Tracking delivers mouseMoveEvent without a button held, which the title hover needs.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(QString(title).remove(QLatin1Char('&')).trimmed());
  // "&" in the title marks its access key ("&&" is one ampersand).
  const QKeySequence accessKey = QKeySequence::mnemonic(title);
  // A title with no '&' gives an empty sequence and no shortcut; a grabbed one arrives as
  // QEvent::Shortcut in event().
  if (!accessKey.isEmpty()) grabShortcut(accessKey);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, kTitleHeight, 0, 0);
  outer->setSpacing(0);
  // body_ holds the items; it is translucent so that the body colour painted by the group shows
  // through.
  body_ = new QWidget(this);
  body_->setAttribute(Qt::WA_TranslucentBackground);
  bodyLayout_ = new QVBoxLayout(body_);
  bodyLayout_->setContentsMargins(kBodyMargin, 9, kBodyMargin, 9);
  bodyLayout_->setSpacing(3);
  outer->addWidget(body_);
  body_->hide();  // nothing to show until an item comes
}

QRect ExplorerBarGroup::titleRect() const { return {0, 0, width(), kTitleHeight}; }

void ExplorerBarGroup::setTitleIcon(int number) {
  titleIcon_ = number;
  update();
}

void ExplorerBarGroup::setSpecialStyle(bool on) {
  special_ = on;
  update();
}

// The body shows only when the group is expanded and holds items; updateGeometry lets the column
// lay out again at the new height.
void ExplorerBarGroup::setState(ExplorerBarState state) {
  expanded_ = state == ExplorerBarState::Expanded;
  body_->setVisible(expanded_ && !items_.empty());
  updateGeometry();
  update();
}

ExplorerBarItem *ExplorerBarGroup::addItem(const QString &key, const QString &text, int icon,
                                           ExplorerItemKind kind) {
  auto *item = new ExplorerBarItem(this, key, text, icon, kind);
  // Made without a parent, then placed in the body and in its layout.
  item->setParent(body_);
  bodyLayout_->addWidget(item);
  items_.push_back(item);
  // The first item added to an expanded group shows its body.
  if (expanded_ && !body_->isVisible()) body_->setVisible(true);
  return item;
}

// Positions out of range give nullptr.
ExplorerBarItem *ExplorerBarGroup::item(int position) const {
  if (position < 0 || position >= itemCount()) return nullptr;
  return items_[static_cast<std::size_t>(position)];
}

// A linear search; with duplicate keys, the first one added wins.
ExplorerBarItem *ExplorerBarGroup::item(const QString &key) const {
  for (ExplorerBarItem *i : items_)
    if (i->key() == key) return i;
  return nullptr;
}

// The remaining items keep their order, and the positions after the removed one shift down by one.
void ExplorerBarGroup::removeItem(int position) {
  ExplorerBarItem *gone = item(position);
  if (!gone) return;
  items_.erase(items_.begin() + position);
  bodyLayout_->removeWidget(gone);
  // A hosted widget outlives its placeholder: hand it back unparented.
  if (gone->control_) gone->setControl(nullptr);
  gone->hide();
  // Uses deleteLater rather than delete, so an item can be removed from a slot of its own click
  // while its event handler is still on the stack.
  gone->deleteLater();
  // Once the last item is gone, the body hides and the group shows its title alone.
  if (items_.empty()) body_->hide();
}

void ExplorerBarGroup::clearItems() {
  while (itemCount() > 0) removeItem(0);
}

void ExplorerBarGroup::emitClicked(ExplorerBarItem *item) {
  // Only the control emits; a group without one drops the click.
  if (bar_) emit bar_->itemClicked(item->key());
}

void ExplorerBarGroup::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect title = titleRect();

  // Title strip with rounded top corners.
  QPainterPath path;
  // The rounded rectangle is 6 pixels taller than the strip and is clipped to the strip, so only
  // the top corners come out rounded.
  path.addRoundedRect(QRectF(title).adjusted(0, 0, 0, 6), 5, 5);
  p.save();
  p.setClipRect(title);
  QLinearGradient g(title.topLeft(), title.topRight());
  g.setColorAt(0, special_ ? kTitleSpecial : kTitleLight);
  g.setColorAt(1, special_ ? kTitleSpecialEnd : kTitleLightEnd);
  p.fillPath(path, g);
  p.restore();

  // Body.
  if (body_->isVisible()) {
    const QRect body(0, kTitleHeight, width(), height() - kTitleHeight);
    p.fillRect(body, special_ ? kBodySpecial : kBody);
    p.setPen(Qt::white);
    // The half-pixel shifts put the 1-pixel white pen on whole pixels under antialiasing; the top
    // line falls on the title's last row.
    p.drawRect(QRectF(body).adjusted(0.5, -0.5, -0.5, -0.5));
  }

  // Icon and text.
  int x = 8;
  const ImageList *images = bar_ ? bar_->titleImages() : nullptr;
  if (images && titleIcon_ > 0) {
    const QIcon icon = images->icon(titleIcon_);
    if (!icon.isNull()) {
      icon.paint(&p, QRect(4, (kTitleHeight - kTitleIconSize) / 2, kTitleIconSize, kTitleIconSize));
      x = 4 + kTitleIconSize + 4;
    }
  }
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  const QColor text = special_ ? (titleHover_ ? QColor(0xC6, 0xD3, 0xF7) : Qt::white)
                               : (titleHover_ ? kTitleTextHover : kTitleText);
  p.setPen(text);
  const int chevron = 19;
  // Leaves room for the chevron circle plus 10 pixels: on a 200-pixel group without an icon, the
  // text gets 200 - 8 - 19 - 10 = 163 pixels, and the circle spans x 175 to 194.
  const QRect textRect(x, 0, width() - x - chevron - 10, kTitleHeight);
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
             p.fontMetrics().elidedText(title_, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic));

  // The round button with a double chevron.
  const QRectF circle(width() - chevron - 6, (kTitleHeight - chevron) / 2.0, chevron, chevron);
  p.setPen(QPen(special_ ? QColor(0x8F, 0xA8, 0xE8) : QColor(0xB5, 0xC4, 0xEB), 1));
  p.setBrush(special_ ? QColor(0x29, 0x5C, 0xD9) : Qt::white);
  p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
  p.setPen(QPen(text, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const QPointF c = circle.center();
  for (int k = 0; k < 2; ++k) {
    // Two chevrons 7 pixels wide and 4 pixels apart: they point up (middle point higher) when
    // expanded and down when collapsed.
    const double dy = expanded_ ? (k == 0 ? -1.0 : 3.0) : (k == 0 ? -3.0 : 1.0);
    const double dir = expanded_ ? -1.0 : 1.0;
    QPolygonF v;
    v << QPointF(c.x() - 3.5, c.y() + dy - dir * 1.75) << QPointF(c.x(), c.y() + dy + dir * 1.75)
      << QPointF(c.x() + 3.5, c.y() + dy - dir * 1.75);
    p.drawPolyline(v);
  }
  if (hasFocus()) {
    p.setPen(QPen(text, 1, Qt::DotLine));
    // Focus shows as a dotted frame round the title text, 4 pixels in from its top and bottom.
    p.drawRect(textRect.adjusted(-2, 4, 0, -4));
  }
}

// Left presses on the title are taken here and not passed on; the toggle happens on release.
void ExplorerBarGroup::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton || !titleRect().contains(e->position().toPoint()))
    QWidget::mousePressEvent(e);
}

void ExplorerBarGroup::mouseReleaseEvent(QMouseEvent *e) {
  // A left release inside the title toggles the state.
  if (e->button() == Qt::LeftButton && titleRect().contains(e->position().toPoint()))
    setState(expanded_ ? ExplorerBarState::Collapsed : ExplorerBarState::Expanded);
  else
    QWidget::mouseReleaseEvent(e);
}

void ExplorerBarGroup::mouseMoveEvent(QMouseEvent *e) {
  const bool over = titleRect().contains(e->position().toPoint());
  // Repaints the title and switches the cursor only when the hover changes, not on every move.
  if (over != titleHover_) {
    titleHover_ = over;
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update(titleRect());
  }
  QWidget::mouseMoveEvent(e);
}

void ExplorerBarGroup::leaveEvent(QEvent *) {
  // Clears the hover once the pointer leaves the group.
  if (titleHover_) {
    titleHover_ = false;
    update(titleRect());
  }
}

void ExplorerBarGroup::keyPressEvent(QKeyEvent *e) {
  // With focus, Return, Enter or Space toggles the bar.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
    setState(expanded_ ? ExplorerBarState::Collapsed : ExplorerBarState::Expanded);
  else
    QWidget::keyPressEvent(e);
}

void ExplorerBarGroup::accessKeyPressed() {
  // The bar opens and its first command takes the focus, so that Enter runs it.
  if (!expanded_) setState(ExplorerBarState::Expanded);
  // The first enabled link, in order, gets the focus; if there is none, the group takes it itself.
  for (ExplorerBarItem *i : items_) {
    if (i->kind() == ExplorerItemKind::Link && i->isEnabled()) {
      i->setFocus(Qt::ShortcutFocusReason);
      return;
    }
  }
  setFocus(Qt::ShortcutFocusReason);
}

bool ExplorerBarGroup::event(QEvent *e) {
  // Sent for the access key grabbed in the constructor.
  if (e->type() == QEvent::Shortcut) {
    accessKeyPressed();
    return true;
  }
  // The bar's tooltip belongs to its title only, not to the items below it.
  if (e->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(e);
    if (!toolTip().isEmpty() && titleRect().contains(help->pos()))
      QToolTip::showText(help->globalPos(), toolTip(), this, titleRect());
    else
      QToolTip::hideText();
    // Accepted in both cases, so QWidget's own tooltip handling never shows the tip over the
    // items.
    return true;
  }
  return QWidget::event(e);
}

// ---------------------------------------------------------------- the control

ExplorerBar::ExplorerBar(QWidget *parent) : QScrollArea(parent) {
  // No frame, no horizontal scrolling, and a resizable canvas that follows the viewport width.
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  canvas_ = new Canvas;
  column_ = new QVBoxLayout(canvas_);
  column_->setContentsMargins(10, 12, 10, 12);
  column_->setSpacing(15);
  // The trailing stretch packs the bars at the top; addBar inserts before it.
  column_->addStretch(1);
  setWidget(canvas_);
}

ExplorerBar::~ExplorerBar() = default;

void ExplorerBar::setRedraw(bool on) {
  redraw_ = on;
  // While updates are off, nothing paints; turning them on again resizes the canvas to the rebuilt
  // layout and repaints the viewport.
  setUpdatesEnabled(on);
  if (on) {
    canvas_->adjustSize();
    viewport()->update();
  }
}

void ExplorerBar::setItemImages(const ImageList *images) {
  // Not owned: only the pointer is kept and it is read at each paint, so the list must outlive its
  // use here.
  itemImages_ = images;
  canvas_->update();
}

void ExplorerBar::setTitleImages(const ImageList *images) {
  titleImages_ = images;
  canvas_->update();
}

ExplorerBarGroup *ExplorerBar::addBar(const QString &key, const QString &title) {
  auto *group = new ExplorerBarGroup(this, key, title);
  group->setParent(canvas_);
  column_->insertWidget(column_->count() - 1, group);  // before the stretch
  // bars_ keeps the order of addition, which bar(int) counts by.
  bars_.push_back(group);
  return group;
}

ExplorerBarGroup *ExplorerBar::bar(const QString &key) const {
  // The first match in the order of addition.
  for (ExplorerBarGroup *g : bars_)
    if (g->key() == key) return g;
  return nullptr;
}

ExplorerBarGroup *ExplorerBar::bar(int position) const {
  // Positions out of range give nullptr.
  if (position < 0 || position >= barCount()) return nullptr;
  return bars_[static_cast<std::size_t>(position)];
}

}  // namespace tn
