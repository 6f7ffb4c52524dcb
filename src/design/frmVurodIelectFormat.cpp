/*
 * Shows the cover format chooser: an explorer bar with three groups whose items are the formats of
 * a fixed table, with icons drawn in code. A click on an item runs the tip hook, looks the item's
 * key up in the same table and asks the designer hook to open that cover type. The dialog accepts
 * only when the hook reports success. The image lists are filled before fillBar hands them to the
 * bar, because the group title icons are indices into them.
 */
#include "design/frmVurodIelectFormat.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "controls/ExplorerBar.h"
#include "controls/DrawnIcon.h"
#include "design/CoverFormat.h"
#include "design/CoverWindows.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// Wraps a drawing function as an icon of one square size.
QIcon drawn(int size, const IconDrawing &draw) { return DrawnIcon(draw, {size}); }

// A page with a film strip across it.
void pageWithFilm(QPainter &p) {
  p.setPen(QPen(QColor(0x50, 0x58, 0x70), 1.2));
  p.setBrush(QColor(0xFA, 0xFA, 0xFF));
  p.drawRect(QRectF(6.5, 2.5, 19, 27));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x30, 0x33, 0x40));
  p.drawRect(QRectF(3, 11, 26, 10));
  p.setBrush(Qt::white);
  // Six perforations run along the top and bottom of the strip, 4.2 units apart.
  for (int i = 0; i < 6; ++i) {
    p.drawRect(QRectF(4.5 + i * 4.2, 12, 2, 1.8));
    p.drawRect(QRectF(4.5 + i * 4.2, 18.2, 2, 1.8));
  }
}

// A disc with a word written on it.
void disc(QPainter &p, const QColor &tint, const QString &word) {
  QRadialGradient g(QPointF(12, 12), 18);
  g.setColorAt(0, Qt::white);
  g.setColorAt(1, tint);
  p.setPen(QPen(tint.darker(160), 1));
  p.setBrush(g);
  p.drawEllipse(QRectF(2, 2, 28, 28));
  p.setBrush(QColor(0xF0, 0xF0, 0xF0));
  p.drawEllipse(QRectF(12.5, 12.5, 7, 7));
  QFont f;
  f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  // Words longer than three characters get 5 pixels, so "CD-ROM" fits in the space where "DVD"
  // takes 7.
  f.setPixelSize(word.size() > 3 ? 5 : 7);
  f.setBold(true);
  p.setFont(f);
  p.setPen(tint.darker(220));
  p.drawText(QRectF(2, 20, 28, 8), Qt::AlignCenter, word);
}

// A small pale blue sheet.
void sheet(QPainter &p) {
  p.setPen(QPen(QColor(0x4A, 0x78, 0xB0), 2));
  p.setBrush(QColor(0xD6, 0xE8, 0xFA));
  QPainterPath path;
  // The outline cuts off the top right corner, from 20,3 to 26,9.
  path.moveTo(7, 3);
  path.lineTo(20, 3);
  path.lineTo(26, 9);
  path.lineTo(26, 29);
  path.lineTo(7, 29);
  path.closeSubpath();
  p.drawPath(path);
}

// key is what the bar reports on a click and what itemClick searches for.
struct Format {
  const char *key;
  const char *caption;
  CoverType type;
};
struct Group {
  const char *key;
  const char *title;
  int titleIcon;  // 0 page, 1 CD-ROM, 2 DVD
  std::vector<Format> formats;
};
const std::vector<Group> &groups() {
  // The group order here is the order of the bar. titleIcon indexes the title list in the order in
  // which the constructor adds its icons.
  static const std::vector<Group> list = {
      {"DVD", "Format &DVD", 2, {{"FORMATDVD_1", "272x182 mm", kCoverDvd272x182},
        {"FORMATDVD_2", "275x185 mm", kCoverDvd275x185},
        {"FORMATDVD_3", "Format slim (fin)", kCoverDvdSlim}}},
      {"CD", "Format &CD", 1, {{"FORMATCD_1", "274x120 mm", kCoverCdFront}}},
      {"AUTRES",
       "&Autres formats...",
       0,
       {{"CDLABEL", "Etiquette de CD", kCoverCdLabel},
        {"K7_1", "K7 274x195 mm", kCoverK7274x195},
        {"K7_2", "K7 287x207 mm", kCoverK7287x207}}},
  };
  return list;
}

}  // namespace

frmVurodIelectFormat::frmVurodIelectFormat(const QString &idmc, QWidget *owner, const QString &captionSource)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      idmc_(idmc),
      captionSource_(captionSource) {
  setObjectName(QStringLiteral("frmVurodIelectFormat"));
  setWindowTitle(QStringLiteral("Sélectionnez le format désiré..."));
  setFixedSize(284, 358);  // 4260 x 5370 twips
  expBar_ = new ExplorerBar(this);
  expBar_->setObjectName(QStringLiteral("ExpBar"));
  expBar_->setGeometry(-2, 0, 290, 367);  // -30, 0; 4350 x 5505 twips
  // The title icons are added as page, CD-ROM, DVD, which matches titleIcon 0, 1 and 2.
  ilsTitleIcons_.add(drawn(32, pageWithFilm));
  ilsTitleIcons_.add(drawn(32, [](QPainter &p) { disc(p, QColor(0xB8, 0xC4, 0xD0), QStringLiteral("CD-ROM")); }));
  ilsTitleIcons_.add(drawn(32, [](QPainter &p) { disc(p, QColor(0xC8, 0xA8, 0xE0), QStringLiteral("DVD")); }));
  ilsIcons_.add(drawn(16, sheet));
  connect(expBar_, &ExplorerBar::itemClicked, this, &frmVurodIelectFormat::itemClick);
  fillBar();
}

void frmVurodIelectFormat::fillBar() {
  // Redraw is held off while the groups are added and turned back on once at the end.
  expBar_->setRedraw(false);
  expBar_->setItemImages(&ilsIcons_);
  expBar_->setTitleImages(&ilsTitleIcons_);
  // Icon numbers of our image lists start at 1.
  for (const Group &g : groups()) {
    ExplorerBarGroup *bar = expBar_->addBar(QLatin1String(g.key), QString::fromUtf8(g.title));
    bar->setSpecialStyle(true);
    bar->setTitleIcon(g.titleIcon + 1);
    // Every item uses image 1, the only item image.
    for (const Format &f : g.formats) bar->addItem(QLatin1String(f.key), QString::fromUtf8(f.caption), 1);
  }
  expBar_->setRedraw(true);
}

void frmVurodIelectFormat::itemClick(const QString &key) {
  CoverWindowHooks &hooks = coverWindowHooks();
  // The tip hook runs on every click, before the key is checked.
  hooks.frmTip();
  const Format *chosen = nullptr;
  for (const Group &g : groups())
    for (const Format &f : g.formats)
      if (key == QLatin1String(f.key)) chosen = &f;
  if (!chosen) {
    MsgBox(QStringLiteral("Format incorrect !"), mb::OkOnly, kAppTitle, this);
    return;
  }
  // A designer that closed itself while loading leaves the chooser open for another choice.
  if (hooks.designer(this, chosen->type, idmc_, captionSource_)) accept();
}

void frmVurodIelectFormat::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The dialog is centred after the base show handling, once its screen is known.
  if (QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace tn
