/*
 * Implements the two colour dialogs and the pick area of the poster picker. frmSelectColorAdv
 * reads ImageFile in exec() and starts a one-second timer whose ticks repaint the picture onto
 * PosterPickArea's surface. A press, or a drag with a button held, makes pick() read the surface
 * pixel under the cursor into the PicColor swatch; Ok and Color are set only by validate().
 * frmSelectColor mirrors two caller elements into its swatches in load(), lets the swatches open
 * the colour dialog, and writes the choice back in apply(). All geometry is written in twips and
 * converted to pixels.
 */
#include "design/ColorChoosers.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "controls/TilkGradient.h"
#include "core/CatchErrors.h"
#include "core/Numbers.h"
#include "design/ColorSwatch.h"
#include "imaging/PictureFile.h"
#include "design/CommonDialog.h"
#include "design/ToolWidgets.h"

namespace tn {
namespace {

// Converts twips to pixels; the rectangle overload converts each of the four values on its own.
int px(double twips) { return TwipsToPixels(twips); }
QRect px(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }

// Matches the two one-pixel lines drawn on each side in paintEvent; clientRect insets the area by
// this amount.
constexpr int kSunken = 2;  // the picture area's border, in pixels

QPushButton *button(const QString &caption, const char *name, const QRect &at, QWidget *parent) {
  auto *b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  // Keeps the button from becoming the default while it has focus, so Enter is not taken over by
  // whichever button has focus.
  b->setAutoDefault(false);
  b->setGeometry(at);
  return b;
}

// A fixed-size dialog with a title bar and a close button only.
Qt::WindowFlags dialogFlags() {
  return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
         Qt::WindowCloseButtonHint;
}

}  // namespace

PosterPickArea::PosterPickArea(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PictureSelect"));
  // paintEvent covers every pixel: the two border lines fill the kSunken inset, and the surface
  // fills the rest. Qt therefore skips clearing the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
}

QRect PosterPickArea::clientRect() const { return rect().adjusted(kSunken, kSunken, -kSunken, -kSunken); }

void PosterPickArea::resizeEvent(QResizeEvent *) {
  // Each resize replaces the surface with a blank one in the window colour, so the picture is gone
  // until the next timer tick repaints it.
  surface_ = QImage(clientRect().size(), QImage::Format_RGB32);
  surface_.fill(palette().color(QPalette::Window));
}

void PosterPickArea::paintPicture(const QImage &picture) {
  // The surface is null until the first resize, and a null picture paints nothing.
  if (picture.isNull() || surface_.isNull()) return;
  QPainter p(&surface_);
  // Stretched pixel for pixel, without smoothing, so that a pick gives a colour of the
  // picture; to the outer size: its right and bottom edges fall beyond the visible area.
  p.drawImage(QRect(QPoint(0, 0), size()), picture);
  // The painter is ended before update() so the image is complete when the widget repaints.
  p.end();
  update();
}

void PosterPickArea::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRect r = rect();
  auto edge = [&](const QRect &box, OleColor topLeft, OleColor bottomRight) {
    p.setPen(toQColor(topLeft));
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.topLeft(), box.bottomLeft());
    p.setPen(toQColor(bottomRight));
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomRight());
  };
  // The outer rectangle is drawn shadow then highlight, and the inner one dark shadow then face,
  // which gives a sunken two-pixel border.
  edge(r, systemColor(ButtonShadow), systemColor(ButtonHighlight));
  edge(r.adjusted(1, 1, -1, -1), systemColor(DarkShadow3D), systemColor(ButtonFace));
  p.drawImage(clientRect().topLeft(), surface_);
}

// Any button press picks, not just the left one.
void PosterPickArea::mousePressEvent(QMouseEvent *) { emit picked(); }

void PosterPickArea::mouseMoveEvent(QMouseEvent *event) {
  setCursor(Qt::CrossCursor);
  // Dragging keeps picking, so the swatch follows the cursor while a button is held.
  if (event->buttons() != Qt::NoButton) emit picked();
}

frmSelectColorAdv::frmSelectColorAdv(QWidget *owner) : QDialog(owner, dialogFlags()) {
  setObjectName(QStringLiteral("frmSelectColorAdv"));
  setWindowTitle(QStringLiteral("Sélectionnez la couleur"));
  setFont(ToolFont());
  setFixedSize(px(4335), px(7110));

  auto *palette = new ToolFrame(QStringLiteral("Palette"), this);
  palette->setGeometry(px(90, 60, 4140, 1575));
  auto *hint = new QLabel(
      QStringLiteral("Cliquez sur la zone ci-dessous ou cliquez dans l'image pour sélectionner la couleur"), palette);
  hint->setFont(ToolFont());
  hint->setWordWrap(true);
  hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hint->setGeometry(px(120, 225, 3870, 690));
  PicColor = new ColorSwatch(palette, 0);
  PicColor->setObjectName(QStringLiteral("PicColor"));
  PicColor->setGeometry(px(1470, 720, 1395, 690));
  // A click on the swatch opens the colour dialog on the swatch's current colour.
  connect(PicColor, &ColorSwatch::clicked, this, &frmSelectColorAdv::chooseFromDialog);

  auto *pictureFrame = new ToolFrame(QString(), this);
  pictureFrame->setGeometry(px(90, 1710, 4110, 4950));
  pictureSelect_ = new PosterPickArea(pictureFrame);
  pictureSelect_->setGeometry(px(90, 165, 3900, 4725));
  connect(pictureSelect_, &PosterPickArea::picked, this, &frmSelectColorAdv::pick);

  QPushButton *cancel = button(QStringLiteral("&Annuler"), "cmdCancel", px(90, 6705, 1185, 345), this);
  QPushButton *valid = button(QStringLiteral("&Valider"), "cmdValid", px(3030, 6705, 1185, 345), this);
  valid->setFont(ToolFont(true));
  connect(cancel, &QPushButton::clicked, this, &frmSelectColorAdv::cancel);
  connect(valid, &QPushButton::clicked, this, &frmSelectColorAdv::validate);

  // Each tick repaints the loaded picture, which restores it after a resize blanks the surface.
  // The timer runs only between load() and the end of exec().
  timerLoad_.setInterval(1000);
  connect(&timerLoad_, &QTimer::timeout, this, &frmSelectColorAdv::timerTick);
}

void frmSelectColorAdv::load() {
  Ok = false;
  pictureLoad_ = QImage();
  // ReadPictureFile's result replaces the picture; the reset on the line before leaves it null if
  // this assignment does not complete.
  pictureLoad_ = ReadPictureFile(ImageFile, true);  // unreadable: the area stays blank
  timerLoad_.start();
}

int frmSelectColorAdv::exec() {
  load();
  // The timer is stopped once the modal loop returns, so no tick repaints a closed dialog.
  const int result = QDialog::exec();
  timerLoad_.stop();
  return result;
}

void frmSelectColorAdv::timerTick() { pictureSelect_->paintPicture(pictureLoad_); }

void frmSelectColorAdv::CtrlMousePos(const QWidget *c, int &XDest, int &YDest) {
  if (!c) return;
  // This uses the global cursor position rather than an event's position, so a pick reads wherever
  // the cursor is now.
  QPoint at = c->mapFromGlobal(QCursor::pos());
  // For the pick area, the border is subtracted so that (0,0) is the first surface pixel. For
  // example, a cursor at widget pixel (2,2) gives (0,0).
  if (const auto *area = qobject_cast<const PosterPickArea *>(c)) at -= area->clientRect().topLeft();
  XDest = at.x();
  YDest = at.y();
}

// The position is scaled by 14.99 / kTwipsPerPixel and rounded half to even. The result is then
// checked against the surface's bounds, so negative coordinates, or the border area after the
// subtraction, give nullopt.
std::optional<OleColor> frmSelectColorAdv::CoulPoint(int x, int y, int &rd, int &vd, int &bd) const {
  // The position goes through twips at a fixed 14.99 a pixel, back to the displayed pixel.
  const int px = int(RoundHalfEven(x * 14.99 / kTwipsPerPixel));
  const int py = int(RoundHalfEven(y * 14.99 / kTwipsPerPixel));
  const QImage &surface = pictureSelect_->surface();
  if (px < 0 || py < 0 || px >= surface.width() || py >= surface.height()) return std::nullopt;
  const QColor c = surface.pixelColor(px, py);
  // The three components are handed back as out parameters, and rgb packs the same values into the
  // returned OleColor.
  rd = c.red(), vd = c.green(), bd = c.blue();
  return rgb(rd, vd, bd);
}

void frmSelectColorAdv::pick() {
  // The -1 defaults lie outside the surface, so a position that is never set takes no colour.
  int x = -1, y = -1, r = 0, g = 0, b = 0;
  CtrlMousePos(pictureSelect_, x, y);
  // Outside the picture there is no colour to take.
  if (const std::optional<OleColor> c = CoulPoint(x, y, r, g, b)) PicColor->setColor(*c);
}

void frmSelectColorAdv::chooseFromDialog() {
  // A cancelled colour dialog leaves the swatch as it was.
  if (const std::optional<OleColor> c = commonDialog().showColor(this, PicColor->color())) PicColor->setColor(*c);
}

void frmSelectColorAdv::validate() {
  // The only place Color and Ok are set to a new result; a cancel or the close box leaves Color
  // unchanged and Ok false.
  Color = PicColor->color();
  Ok = true;
  accept();
}

void frmSelectColorAdv::cancel() {
  Ok = false;
  reject();
}

frmSelectColor::frmSelectColor(QWidget *owner) : QDialog(owner, dialogFlags()) {
  setObjectName(QStringLiteral("frmSelectColor"));
  setWindowTitle(QStringLiteral("Sélecteur de couleur"));
  setFont(ToolFont());
  setFixedSize(px(4620), px(3060));

  auto *frame = new ToolFrame(QStringLiteral("Sélectionnez la couleur"), this);
  frame->setGeometry(px(105, 60, 4380, 2490));
  auto *panel = new QWidget(frame);
  panel->setGeometry(px(150, 255, 4035, 2130));
  panel->setFont(ToolFont());

  // The plain option starts checked; load() then sets whichever option the elements call for.
  optUnie_ = new QRadioButton(QStringLiteral("Couleur unique"), panel);
  optUnie_->setObjectName(QStringLiteral("OptUnie"));
  optUnie_->setGeometry(px(105, 75, 2200, 300));
  optUnie_->setChecked(true);
  shapeTestUnie_ = new ColorSwatch(panel);
  shapeTestUnie_->setObjectName(QStringLiteral("ShapeTestUnie"));
  shapeTestUnie_->setGeometry(px(2970, 60, 600, 435));

  optDegrade_ = new QRadioButton(QStringLiteral("Dégradé"), panel);
  optDegrade_->setObjectName(QStringLiteral("OptDegrade"));
  optDegrade_->setGeometry(px(90, 540, 2200, 300));
  shapeDeg1_ = new ColorSwatch(panel);
  shapeDeg1_->setObjectName(QStringLiteral("ShapeDeg1"));
  shapeDeg1_->setGeometry(px(555, 960, 735, 450));
  shapeDeg2_ = new ColorSwatch(panel);
  shapeDeg2_->setObjectName(QStringLiteral("ShapeDeg2"));
  shapeDeg2_->setGeometry(px(1380, 960, 735, 450));
  // Each caption is 150 twips wider on both sides than its swatch and is centred under it.
  for (const auto &[caption, x] : {std::pair{"Couleur 1", 555}, std::pair{"Couleur 2", 1380}}) {
    auto *l = new QLabel(QLatin1String(caption), panel);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setGeometry(px(x - 150, 1425, 735 + 300, 240));
  }

  degrade_ = new TilkGradient(panel);
  degrade_->setGeometry(px(525, 1725, 3480, 330));
  degrade_->setBorderStyle(true);
  // The preview shows white to white until load() copies the swatch colours into it.
  degrade_->setColor_From(rgb(255, 255, 255));
  degrade_->setColor_To(rgb(255, 255, 255));

  QPushButton *cancel = button(QStringLiteral("Annuler"), "cmdCancel", px(105, 2655, 1230, 360), this);
  QPushButton *apply = button(QStringLiteral("Appliquer"), "cmdApply", px(3255, 2655, 1230, 360), this);
  apply->setDefault(true);  // Enter; Esc is the dialog's own reject
  connect(cancel, &QPushButton::clicked, this, &frmSelectColor::cancel);
  connect(apply, &QPushButton::clicked, this, &frmSelectColor::apply);

  connect(shapeTestUnie_, &ColorSwatch::clicked, this, [this] {
    choose(shapeTestUnie_);
  });
  connect(shapeDeg1_, &ColorSwatch::clicked, this, [this] { choose(shapeDeg1_); });
  connect(shapeDeg2_, &ColorSwatch::clicked, this, [this] { choose(shapeDeg2_); });
}

bool frmSelectColor::load() {
  const CoverElement *plain = CtrlBackColor.get();
  const CoverElement *gradient = CtrlGradient.get();
  // Both references must resolve, and the second must be a Gradient element, or nothing is loaded.
  if (!plain || !gradient || gradient->kind != ElementKind::Gradient) return false;
  const OleColor white = rgb(255, 255, 255);
  // The gradient's visibility picks the option, and the swatches of the other option are set to
  // white. For example, a visible red-to-blue gradient gives red and blue swatches and a white
  // plain swatch.
  if (gradient->visible) {
    optDegrade_->setChecked(true);
    shapeDeg1_->setColor(gradient->colorFrom);
    shapeDeg2_->setColor(gradient->colorTo);
    shapeTestUnie_->setColor(white);
  } else {
    optUnie_->setChecked(true);
    shapeDeg1_->setColor(white);
    shapeDeg2_->setColor(white);
    shapeTestUnie_->setColor(plain->backColor);
  }
  // The preview is always synced from the two gradient swatches, including the white ones in the
  // plain case.
  degrade_->setColor_From(shapeDeg1_->color());
  degrade_->setColor_To(shapeDeg2_->color());
  return true;
}

// Choosing a colour also checks the option that swatch belongs to; a cancelled dialog changes
// neither the swatch nor the option.
void frmSelectColor::choose(ColorSwatch *swatch) {
  const std::optional<OleColor> c = commonDialog().showColor(this, swatch->color());
  if (!c) return;
  swatch->setColor(*c);
  if (swatch == shapeTestUnie_) {
    optUnie_->setChecked(true);
    return;
  }
  // Any swatch other than the plain one and the first gradient swatch is treated as the second
  // gradient swatch.
  if (swatch == shapeDeg1_) degrade_->setColor_From(*c);
  else degrade_->setColor_To(*c);
  optDegrade_->setChecked(true);
}

void frmSelectColor::apply() {
  // With either element missing, the error is reported and the dialog stays open without applying
  // anything.
  if (!CtrlBackColor.get() || !CtrlGradient.get()) {
    CatchErrors(objectName(), QStringLiteral("91"), QStringLiteral("Variable objet ou variable de bloc With non définie"),
                QStringLiteral("cmdApply_Click"));
    return;
  }
  const OleColor plain = shapeTestUnie_->color();
  const bool gradient = optDegrade_->isChecked();
  // The plain colour is written even when the gradient is chosen. The plain element is made
  // visible for a plain choice, and this step never hides it.
  CtrlBackColor.change([&](CoverElement &e) {
    e.backColor = plain;
    if (!gradient) e.visible = true;
  });
  // The gradient keeps its old colours when plain is chosen, and its visibility follows the
  // option: shown for a gradient, hidden for a plain colour.
  CtrlGradient.change([&](CoverElement &e) {
    if (gradient) {
      e.colorFrom = degrade_->Color_From();
      e.colorTo = degrade_->Color_To();
    }
    e.visible = gradient;
  });
  accept();
}

}  // namespace tn
