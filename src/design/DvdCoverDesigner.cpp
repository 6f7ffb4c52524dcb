/*
 * Builds and runs the DVD jacket window from its format record. The constructor sizes the window,
 * lays the canvas over the client area, puts the tool frames, links, check boxes and cut-mark menu
 * on top, and only then makes the selection and the format commands. load() fills the jacket for
 * IDMC and sets the poster tools from the result; the effect and restore links edit the front
 * picture in the model.
 */
#include "design/DvdCoverDesigner.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "core/CatchErrors.h"
#include "core/Numbers.h"
#include "core/PosterPath.h"
#include "design/BoxFill.h"
#include "design/DvdDesignerCommands.h"
#include "design/frmTextEdit.h"
#include "imaging/Effet.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// Converts twips to pixels through TwipsToPixels; the rectangle form converts position and size
// each on its own.
int px(double twips) { return TwipsToPixels(twips); }
QRect px(const QRect &twips) { return {px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())}; }

struct EffectLink {
  const char *name;
  const char *caption;
  int effet;
  int x, y;  // twips in the frame
  ToolIcon icon;
};
const EffectLink kEffects[] = {
    {"EffetFlou", "Flou", 3, 405, 210, ToolIcon::Blur},
    {"EffetGris", "Niveaux de gris", 12, 405, 465, ToolIcon::Grey},
    {"EffetRelief", "Reliefs", 8, 1875, 210, ToolIcon::Relief},
    {"EffetGravure", "Accentuer", 1, 1875, 465, ToolIcon::Sharpen},
    {"EffetAdoucir", "Adoucir", 5, 2955, 210, ToolIcon::Soften},
    {"EffetNegatif", "Négatif", 2, 2955, 465, ToolIcon::Negative},
};

// A caption beside its check box that wraps, and ticks the box when clicked.
class CheckCaption final : public QLabel {
 public:
  // Wraps its text in the tool font and watches the box so its enabled state follows the box's.
  CheckCaption(const QString &text, QCheckBox *box, QWidget *parent) : QLabel(text, parent), box_(box) {
    setWordWrap(true);
    setFont(ToolFont());
    box->installEventFilter(this);
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == box_ && event->type() == QEvent::EnabledChange) setEnabled(box_->isEnabled());
    // Returning false lets the box handle every event as usual; the filter only observes.
    return false;
  }

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override {
    // Only a left release on an enabled box clicks it, which toggles the box and sends its signals
    // as a click on the box itself would.
    if (event->button() == Qt::LeftButton && box_->isEnabled()) box_->click();
  }

 private:
  QCheckBox *box_;
};

const QString kStaticInfo = QStringLiteral(
    "Le champ statique est un champ qui n'est pas lié au film.\r\n"
    "Tout ce que vous saisissez dans cette zone est stocké pour être utilisé sur toutes les jaquettes.\r\n"
    "Utilisez par exemple ce champ pour mettre le nom du propriétaire de la jaquette !\r\n"
    "Cochez la case ci-contre pour faire apparaître cette zone sur la jaquette.");

}  // namespace

DvdCoverDesigner::DvdCoverDesigner(DvdModel model, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      format_(DvdFormatFor(model)),
      cover_(format_.cover.elements) {
  setObjectName(format_.cover.windowName);
  setFixedSize(px(format_.cover.clientSize.width()), px(format_.cover.clientSize.height()));
  // The window's face is the system button face, as the canvas paints it.
  QPalette face = palette();
  face.setColor(QPalette::Window, toQColor(systemColor(ButtonFace)));
  setPalette(face);
  canvas_ = new CoverCanvas(&cover_, this);
  // The canvas covers the whole client area; the tool widgets made after it are later siblings and
  // so stack above it.
  canvas_->setGeometry(rect());
  connect(canvas_, &CoverCanvas::clicked, this, &DvdCoverDesigner::onCanvasClicked);
  buildToolArea();
  // The selection needs the canvas to follow its mouse, and the format commands need the cut-mark
  // menu, which only buildToolArea creates, so both come after it.
  selection_ = new CoverSelection(cover_, canvas_, format_.cover.editing, this);
  formatCommands_ = new CoverFormatCommands(this, cover_, menuDecoupes_);
  connect(canvas_, &CoverCanvas::doubleClicked, this,
          [this](const QString &element) { EditCoverText(this, cover_, format_.cover.editing, element); });
  WireTemplateAndPrintCommands(*this);
}

ToolLink *DvdCoverDesigner::addLink(QWidget *frame, const char *name, const QString &caption, int x, int y,
                                    std::optional<ToolIcon> icon, bool iconAbove) {
  auto *link = new ToolLink(caption, frame);
  link->setObjectName(QLatin1String(name));
  QRect at(QPoint(px(x), px(y)), link->sizeHint());
  // A narrower frame keeps its links whole, clear of its border.
  const int room = frame->width() - 6 - at.right();
  if (room < 0) at.translate(room, 0);
  link->setGeometry(at);
  // The shifted position goes back to twips so that the icon below follows the moved link.
  x = at.x() * int(kTwipsPerPixel);
  if (icon) {
    auto *image = new ToolLinkIcon(link, *icon, frame);
    // An icon above sits 8 pixels right of the link and 18 up; otherwise it sits 19 pixels left of
    // it and 2 up, always 16 by 16 pixels.
    const QPoint at = iconAbove ? QPoint(px(x) + 8, px(y) - 18) : QPoint(px(x) - 19, px(y) - 2);
    image->setGeometry(QRect(at, QSize(16, 16)));
  }
  return link;
}

QCheckBox *DvdCoverDesigner::addCheck(QWidget *frame, const char *name, const QString &caption, const QRect &twips) {
  const QRect r = px(twips);
  auto *box = new QCheckBox(frame);
  box->setObjectName(QLatin1String(name));
  box->setAccessibleName(caption);
  // The 18-by-16 box is centred vertically in the row, so a 30-pixel row puts it 7 pixels down;
  // the caption takes the rest of the width.
  box->setGeometry(r.x(), r.y() + (r.height() - 16) / 2, 18, 16);
  auto *text = new CheckCaption(caption, box, frame);
  text->setGeometry(r.x() + 18, r.y(), r.width() - 18, r.height());
  return box;
}

void DvdCoverDesigner::buildToolArea() {
  const DvdToolArea &t = format_.tools;
  auto frame = [&](const char *name, const QString &title, const QRect &at) {
    auto *f = new ToolFrame(title, this);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(px(at));
    return f;
  };

  ToolFrame *templates = frame("Frame2", QStringLiteral("Template"), t.frame2);
  addLink(templates, "CmdTemplateLoad", QStringLiteral("Charger..."), 360, 225, ToolIcon::Template);
  addLink(templates, "CmdTemplateSave", QStringLiteral("Sauvegarder..."), 360, 480, ToolIcon::Save);
  auto *templateInfo = new ToolLink(QString(), templates);
  templateInfo->setObjectName(QStringLiteral("CmdTemplateInfo"));
  // This caption-less information link has its left edge 330 twips short of the template frame's
  // right edge.
  templateInfo->move(px(t.frame2.width() - 330), px(210));

  ToolFrame *layout = frame("Frame1", QStringLiteral("Format"), t.frame1);
  addLink(layout, "ShowColor", QStringLiteral("Couleur de fond"), 405, 225, ToolIcon::Colour);
  addLink(layout, "ShowColorText", QStringLiteral("Couleur de texte"), 405, 480, ToolIcon::TextColour);
  addLink(layout, "ShowDecoupes", QStringLiteral("Découpes..."), 1905, 225, ToolIcon::CutMarks);
  // The thumbnail box exists only for formats that have one; elsewhere checkVignette_ stays null,
  // and every later use tests it.
  if (format_.thumbnail) {
    checkVignette_ = addCheck(layout, "CheckVignette", QStringLiteral("Vignette"), QRect(1620, 420, 1200, 270));
    connect(checkVignette_, &QCheckBox::toggled, this,
            [this](bool on) { cover_.setVisible(QStringLiteral("CovTrancheImgContainer"), on); });
  }

  frameEffects_ = frame("FrameEffects", QStringLiteral("Effets"), t.frameEffects);
  for (const EffectLink &e : kEffects) {
    ToolLink *link = addLink(frameEffects_, e.name, QString::fromUtf8(e.caption), e.x, e.y, e.icon);
    const int effet = e.effet;
    connect(link, &ToolLink::clicked, this, [this, effet] { applyEffect(effet); });
  }
  ToolLink *restore = addLink(frameEffects_, "AnnulerEffet", QStringLiteral("Rétablir"), 3765, 480, ToolIcon::Restore, true);
  connect(restore, &ToolLink::clicked, this, &DvdCoverDesigner::restorePoster);

  ToolFrame *stat = frame("Frame3", QString(), t.frame3);
  checkStat_ = addCheck(stat, "CheckStat", QStringLiteral("Champ Statique"), QRect(135, 195, 960, 435));
  connect(checkStat_, &QCheckBox::toggled, this,
          [this](bool on) { cover_.setVisible(QStringLiteral("CovBackText10"), on); });
  auto *statInfo = new ToolLink(QString(), stat);
  statInfo->setObjectName(QStringLiteral("CmdStatInfo"));
  statInfo->move(px(1110), px(300));
  connect(statInfo, &ToolLink::clicked, this, &DvdCoverDesigner::showStaticInfo);

  cmdPrint_ = new QPushButton(QStringLiteral("Imprimer"), this);
  cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
  cmdPrint_->setFont(ToolFont());
  cmdPrint_->setGeometry(px(t.cmdPrint));

  // The cut-mark menu pops up from "Découpes...".
  menuDecoupes_ = new QMenu(this);
  menuDecoupes_->setObjectName(QStringLiteral("MenuDecoupes"));
  const std::pair<const char *, const char *> items[] = {{"MenuDecoupesTypeTrt", "Tirets"},
                                                         {"MenuDecoupesTypePt", "En pointillés"},
                                                         {"MenuDecoupesTypePlein", "Pleines"},
                                                         {"MenuDecoupesTypeAucun", "Aucune"}};
  for (const auto &[name, caption] : items) {
    QAction *a = menuDecoupes_->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
  }
  menuDecoupes_->addSeparator();
  menuDecoupes_->addAction(format_.colorMenuCaption)->setObjectName(QStringLiteral("MenuDecoupesCouleurs"));
}

bool DvdCoverDesigner::load() {
  if (IDMC.isEmpty()) return false;
  // Unticking hides the static text through the toggled signal only when the box was ticked; an
  // unticked box stays as it is.
  checkStat_->setChecked(false);
  const BoxFillResult fill = FillBoxCover(cover_, IDMC, objectName());
  // A film found without a poster disables the effects and the thumbnail box and hides the spine
  // container even when that box was already unticked or absent; a loaded poster ticks the box,
  // which shows the container. With no film record neither branch runs.
  if (fill.recordFound && !fill.posterLoaded) {
    frameEffects_->setEnabled(false);
    if (checkVignette_) {
      checkVignette_->setChecked(false);
      checkVignette_->setEnabled(false);
    }
    cover_.setVisible(QStringLiteral("CovTrancheImgContainer"), false);
  } else if (fill.posterLoaded && checkVignette_) {
    checkVignette_->setChecked(true);
  }
  setWindowTitle(fill.caption);
  return true;
}

void DvdCoverDesigner::applyEffect(int effetType) {
  // The effect and restore links do nothing while the effects frame is disabled, as load leaves it
  // for a film without a poster.
  if (!frameEffects_->isEnabled()) return;
  const CoverElement *poster = cover_.find(QStringLiteral("CovFrontImg"));
  if (!poster || !poster->picture) return;
  // The local shared pointer keeps the picture alive if the window closes while the effect runs;
  // the guarded pointer tells whether it did.
  const std::shared_ptr<QImage> picture = poster->picture;
  QPointer<DvdCoverDesigner> self(this);
  int progress = 0;
  ApplyEffect(effetType, picture, 0, progress);
  // The window may have gone while the effect yielded.
  if (self) cover_.touch(QStringLiteral("CovFrontImg"));
}

void DvdCoverDesigner::restorePoster() {
  if (!frameEffects_->isEnabled()) return;
  const QString path = PosterFile(IDMC);
  // With no poster file, the front picture is cleared rather than left with its effects.
  if (!QFileInfo::exists(path)) {
    cover_.setPicture(QStringLiteral("CovFrontImg"), nullptr);
    return;
  }
  const std::optional<QImage> picture = LoadPosterPicture(path);
  if (!picture) {
    // An unreadable poster is reported through CatchErrors and the current picture stays.
    CatchErrors(objectName(), QStringLiteral("481"), QStringLiteral("Image incorrecte"), QStringLiteral("AnnulerEffet_Click"));
    return;
  }
  cover_.change(QStringLiteral("CovFrontImg"), [&](CoverElement &e) {
    e.picture = std::make_shared<QImage>(*picture);
    e.tag = path;
  });
}

void DvdCoverDesigner::onCanvasClicked(const QString &element) {
  // Only a click on the spine picture, in formats that ask for it, unticks the thumbnail box and
  // so hides its container.
  if (element == QLatin1String("CovTrancheImg") && format_.thumbnailClickHides && checkVignette_)
    checkVignette_->setChecked(false);
}

void DvdCoverDesigner::showStaticInfo() { MsgBox(kStaticInfo, mb::Information, kAppTitle, this); }

void DvdCoverDesigner::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // After the base show, the window is centred on its screen's available area; with no screen it
  // stays where it is.
  if (QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace tn
