/*
 * Builds a cover designer dialog from a DesignerRecord. The constructor sizes the window from the
 * record's twips and lays the canvas over it. It then creates, in this order, the tool controls,
 * the cut-mark menu, the selection and the format commands, and last attaches the behaviour
 * object. Tools are found later by their record names through findChild, and their lambdas hold
 * references into the record's tool list, so the record must outlive the window. load() resets
 * check boxes from the record, fills the cover for IDMC by the record's fill kind and adjusts the
 * poster-dependent tools; run() dispatches every tool command.
 */
#include "design/CoverDesigner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "core/Captions.h"
#include "core/CatchErrors.h"
#include "core/Numbers.h"
#include "core/PosterPath.h"
#include "design/BoxFill.h"
#include "design/DesignerCommands.h"
#include "design/frmTextEdit.h"
#include "imaging/Effet.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// Twips go to pixels one value at a time; the rectangle overload converts x, y, width and height
// each on its own.
int px(double twips) { return TwipsToPixels(twips); }
QRect px(const QRect &twips) { return {px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())}; }

// A caption beside its check box or option that wraps, and clicks the box when clicked.
class BoxCaption final : public QLabel {
 public:
  // The event filter on the box lets the caption follow the box's enabled state and visibility.
  BoxCaption(const QString &text, QAbstractButton *box, QWidget *parent) : QLabel(text, parent), box_(box) {
    setWordWrap(true);
    setFont(ToolFont());
    box->installEventFilter(this);
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == box_ && event->type() == QEvent::EnabledChange) setEnabled(box_->isEnabled());
    // isVisibleTo the shared parent means that hiding an ancestor of both does not hide the
    // caption.
    if (watched == box_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
      setVisible(box_->isVisibleTo(parentWidget()));
    // Returning false lets the box still receive every event it watches.
    return false;
  }

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override {
    // Only a left-button release on an enabled box counts; click() toggles the box and emits its
    // signals as a real click would.
    if (event->button() == Qt::LeftButton && box_->isEnabled()) box_->click();
  }

 private:
  QAbstractButton *box_;
};

const QString kStaticInfo = QStringLiteral(
    "Le champ statique est un champ qui n'est pas lié au film.\r\n"
    "Tout ce que vous saisissez dans cette zone est stocké pour être utilisé sur toutes les jaquettes.\r\n"
    "Utilisez par exemple ce champ pour mettre le nom du propriétaire de la jaquette !\r\n"
    "Cochez la case ci-contre pour faire apparaître cette zone sur la jaquette.");

// The names of the cut-mark menu's style items, in the menu's order.
const char *const kCutMarkItems[] = {"MenuDecoupesTypeTrt", "MenuDecoupesTypePt", "MenuDecoupesTypePlein",
                                     "MenuDecoupesTypeAucun"};

}  // namespace

CoverDesigner::CoverDesigner(int coverType, QWidget *owner) : CoverDesigner(DesignerRecordFor(coverType), owner) {}

CoverDesigner::CoverDesigner(const DesignerRecord &record, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      record_(record),
      cover_(record.cover.elements) {
  setObjectName(record_.cover.windowName);
  // The client size is stored in twips and fixed in pixels, so the window cannot be resized.
  setFixedSize(px(record_.cover.clientSize.width()), px(record_.cover.clientSize.height()));
  // The window's face is the record's background, as the canvas paints it.
  QPalette face = palette();
  face.setColor(QPalette::Window, toQColor(record_.background));
  setPalette(face);
  canvas_ = new CoverCanvas(&cover_, this);
  canvas_->setBackground(record_.background);
  // The canvas is sized once to the whole client area, which holds because the window size is
  // fixed.
  canvas_->setGeometry(rect());
  connect(canvas_, &CoverCanvas::clicked, this, &CoverDesigner::onCanvasClicked);
  buildTools();
  buildCutMarkMenu();
  selection_ = new CoverSelection(cover_, canvas_, record_.cover.editing, this);
  // Created after buildCutMarkMenu because its constructor finds the menu's actions by name.
  formatCommands_ = new CoverFormatCommands(this, cover_, menuDecoupes_, record_.colours);
  connect(canvas_, &CoverCanvas::doubleClicked, this,
          [this](const QString &element) { EditCoverText(this, cover_, record_.cover.editing, element); });
  // The behaviour factory is optional; attached() runs only after every other part exists.
  if (record_.behaviour) behaviour_ = record_.behaviour();
  if (behaviour_) behaviour_->attached(*this);
}

CoverDesigner::~CoverDesigner() = default;

QWidget *CoverDesigner::makeTool(const ToolControl &c, QWidget *parent) {
  const QRect at = px(c.place);
  switch (c.kind) {
    case ToolKind::Frame: {
      auto *frame = new ToolFrame(c.caption, parent);
      frame->setGeometry(at);
      return frame;
    }
    case ToolKind::Link:
    case ToolKind::InfoLink: {
      auto *link = new ToolLink(c.caption, parent);
      QRect box(at.topLeft(), link->sizeHint());
      // A narrower frame keeps its links whole, clear of its border.
      const int room = parent->width() - 6 - box.right();
      if (c.kind == ToolKind::Link && room < 0) box.translate(room, 0);
      link->setGeometry(box);
      if (c.icon) {
        auto *image = new ToolLinkIcon(link, *c.icon, parent);
        image->setObjectName(c.name + QStringLiteral("Icon"));
        // The 16×16 icon goes 8 pixels in and 18 up when above the link, or 19 pixels left and 2
        // up when beside it.
        const QPoint iconAt = c.iconAbove ? QPoint(box.x() + 8, box.y() - 18) : QPoint(box.x() - 19, box.y() - 2);
        image->setGeometry(QRect(iconAt, QSize(16, 16)));
        image->setVisible(c.visible);
      }
      // `c` is a reference into the record's tools, valid only while the record lives.
      connect(link, &ToolLink::clicked, this, [this, &c] { run(c.command); });
      return link;
    }
    case ToolKind::CheckBox:
    case ToolKind::Option: {
      QAbstractButton *box = c.kind == ToolKind::CheckBox ? static_cast<QAbstractButton *>(new QCheckBox(parent))
                                                          : new QRadioButton(parent);
      box->setAccessibleName(c.caption);
      // An 18×16 box is centred vertically in its place: a height of 30 gives a top of y + 7.
      box->setGeometry(at.x(), at.y() + (at.height() - 16) / 2, 18, 16);
      box->setChecked(c.checked);
      auto *text = new BoxCaption(c.caption, box, parent);
      text->setGeometry(at.x() + 18, at.y(), at.width() - 18, at.height());
      if (c.kind == ToolKind::Option) {
        // The options of one frame exclude one another.
        auto *group = parent->findChild<QButtonGroup *>(QString(), Qt::FindDirectChildrenOnly);
        if (!group) group = new QButtonGroup(parent);
        group->addButton(box);
      }
      // ShowElement shows or hides its element on either toggle. Other check boxes run on both
      // tick and untick, while options run only when turned on, so the option the group turns off
      // runs nothing.
      connect(box, &QAbstractButton::toggled, this, [this, &c](bool on) {
        if (c.command.action == ToolAction::ShowElement) cover_.setVisible(c.command.target, on);
        else if (c.kind == ToolKind::CheckBox || on) run(c.command);
      });
      return box;
    }
    case ToolKind::Button: {
      auto *button = new QPushButton(c.caption, parent);
      button->setFont(ToolFont());
      button->setGeometry(at);
      connect(button, &QPushButton::clicked, this, [this, &c] { run(c.command); });
      return button;
    }
  }
  // An unhandled kind gives null, and buildTools then skips the control.
  return nullptr;
}

void CoverDesigner::buildTools() {
  for (const ToolControl &c : record_.tools) {
    // A parent frame is found only among the frames built so far, so a frame must come before its
    // controls in the record; an unknown frame falls back to the dialog.
    QWidget *parent = c.parent.isEmpty() ? static_cast<QWidget *>(this) : findChild<ToolFrame *>(c.parent);
    if (!parent) parent = this;
    QWidget *w = makeTool(c, parent);
    if (!w) continue;
    w->setObjectName(c.name);
    if (!c.visible) w->hide();
  }
}

void CoverDesigner::buildCutMarkMenu() {
  // The cut-mark menu pops up from "Découpes...".
  menuDecoupes_ = new QMenu(this);
  menuDecoupes_->setObjectName(QStringLiteral("MenuDecoupes"));
  const CutMarkMenu &m = record_.cutMarks;
  // At most four style items are built, one per caption, and each is named from kCutMarkItems by
  // position. Only the index equal to m.ticked is checked, so an out-of-range value ticks none.
  for (int i = 0; i < 4 && i < m.captions.size(); ++i) {
    QAction *a = menuDecoupes_->addAction(m.captions[i]);
    a->setObjectName(QLatin1String(kCutMarkItems[i]));
    a->setCheckable(true);
    a->setChecked(i == m.ticked);
  }
  // Without a colour caption there is no separator and no colour item, so the colour command is
  // never wired.
  if (m.colourCaption.isEmpty()) return;
  menuDecoupes_->addSeparator();
  menuDecoupes_->addAction(m.colourCaption)->setObjectName(QStringLiteral("MenuDecoupesCouleurs"));
}

QWidget *CoverDesigner::tool(const QString &name) const {
  // A name absent from the record gives null, even if some child widget carries that object name.
  return record_.tool(name) ? findChild<QWidget *>(name) : nullptr;
}

bool CoverDesigner::ticked(const QString &checkBox) const {
  const auto *box = qobject_cast<QAbstractButton *>(tool(checkBox));
  // A missing control or one that is not a button reads as unticked.
  return box && box->isChecked();
}

void CoverDesigner::run(const ToolCommand &command) {
  switch (command.action) {
    case ToolAction::None:
    // ShowElement does its work in the toggled handler, so running it here does nothing.
    case ToolAction::ShowElement: break;
    case ToolAction::TemplateLoad: TemplateLoadLink(*this); break;
    case ToolAction::TemplateSave: TemplateSaveLink(*this); break;
    case ToolAction::TemplateInfo: TemplateInfoLink(*this); break;
    case ToolAction::StaticInfo: showStaticInfo(); break;
    case ToolAction::Print: PrintCover(*this, command.target); break;
    case ToolAction::Effect: applyEffect(command.number); break;
    case ToolAction::RestorePoster: restorePoster(); break;
    case ToolAction::BackgroundColour: formatCommands_->showColor(); break;
    case ToolAction::TextColour: formatCommands_->showColorText(); break;
    case ToolAction::CutMarks: formatCommands_->showDecoupes(); break;
    case ToolAction::Behaviour:
      // A Behaviour command without a behaviour object is ignored.
      if (behaviour_) behaviour_->command(*this, command.target);
      break;
  }
}

bool CoverDesigner::load() {
  // With no key, nothing is reset or filled.
  if (IDMC.isEmpty()) return false;
  for (const ToolControl &c : record_.tools)
    if (auto *box = qobject_cast<QAbstractButton *>(tool(c.name)); box && box->isCheckable()) box->setChecked(c.checked);
  switch (record_.fill) {
    case FillKind::BoxJacket:
    case FillKind::CdBack: {
      BoxFillOptions options;
      // Only box jackets load a poster, so afterBoxFill runs for them alone.
      options.poster = record_.fill == FillKind::BoxJacket;
      options.captionSuffix = record_.captionSuffix;
      options.posterOnSpine = record_.posterOnSpine;
      if (record_.fill == FillKind::CdBack) options.countryGenreEnd = QStringLiteral("  ");
      const BoxFillResult fill = FillBoxCover(cover_, IDMC, record_.reportName(), options);
      if (options.poster) afterBoxFill(fill.recordFound, fill.posterLoaded);
      setWindowTitle(fill.caption);
      break;
    }
    case FillKind::TitleOnly: {
      const BoxFillResult fill = FillTitleCover(cover_, IDMC, record_.posterElement, QStringLiteral("CovTitle"));
      // A title-only cover without a loaded poster disables the effects frame.
      if (!fill.posterLoaded)
        if (QWidget *effects = tool(record_.effectsFrame)) effects->setEnabled(false);
      setWindowTitle(UndoubleAmp(captionSource) + record_.captionSuffix);
      break;
    }
  }
  // The behaviour sees the cover only after the fill and the title are set.
  if (behaviour_) behaviour_->loaded(*this);
  return true;
}

void CoverDesigner::afterBoxFill(bool recordFound, bool posterLoaded) {
  // A record found without a poster disables the effects and unticks and disables every poster
  // tool. Unticking alone hides nothing if the box was already off, so ShowElement targets are
  // hidden directly as well.
  if (recordFound && !posterLoaded) {
    if (QWidget *effects = tool(record_.effectsFrame)) effects->setEnabled(false);
    for (const ToolControl &c : record_.tools) {
      if (!c.needsPoster) continue;
      if (auto *box = qobject_cast<QAbstractButton *>(tool(c.name))) {
        box->setChecked(false);
        box->setEnabled(false);
      }
      if (c.command.action == ToolAction::ShowElement) cover_.setVisible(c.command.target, false);
    }
  } else if (posterLoaded) {
    for (const ToolControl &c : record_.tools)
      if (auto *box = qobject_cast<QAbstractButton *>(tool(c.name)); box && c.needsPoster) box->setChecked(true);
  }
}

void CoverDesigner::applyEffect(int effetType) {
  const QWidget *effects = tool(record_.effectsFrame);
  // A disabled effects frame blocks the effect; a record without that frame lets it run.
  if (effects && !effects->isEnabled()) return;
  const QString name = record_.posterElement;
  const CoverElement *poster = cover_.find(name);
  if (!poster || !poster->picture) return;
  // The shared pointer keeps the image alive even if the element's picture is replaced while the
  // effect runs.
  const std::shared_ptr<QImage> picture = poster->picture;
  QPointer<CoverDesigner> self(this);
  int progress = 0;
  ApplyEffect(effetType, picture, 0, progress);
  // The window may have gone while the effect yielded.
  if (self) cover_.touch(name);
}

void CoverDesigner::restorePoster() {
  const QWidget *effects = tool(record_.effectsFrame);
  if (effects && !effects->isEnabled()) return;
  const QString path = PosterFile(IDMC);
  // Without a poster file, the poster element's picture is cleared.
  if (!QFileInfo::exists(path)) {
    cover_.setPicture(record_.posterElement, nullptr);
    return;
  }
  const std::optional<QImage> picture = LoadPosterPicture(path);
  // An unreadable poster is reported through CatchErrors under the record's report name, and the
  // current picture stays.
  if (!picture) {
    CatchErrors(record_.reportName(), QStringLiteral("481"), QStringLiteral("Image incorrecte"),
                QStringLiteral("AnnulerEffet_Click"));
    return;
  }
  // The tag is set to the file path because AskJacketColour reads CovFrontImg's tag as the poster
  // path.
  cover_.change(record_.posterElement, [&](CoverElement &e) {
    e.picture = std::make_shared<QImage>(*picture);
    e.tag = path;
  });
}

void CoverDesigner::onCanvasClicked(const QString &element) {
  // Every pair whose element was clicked unticks its check box, so one element may untick several
  // boxes.
  for (const auto &[clicked, check] : record_.clickUnticks)
    if (element == clicked)
      if (auto *box = qobject_cast<QAbstractButton *>(tool(check))) box->setChecked(false);
}

void CoverDesigner::showStaticInfo() { MsgBox(kStaticInfo, mb::Information, kAppTitle, this); }

void CoverDesigner::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The dialog is re-centred on the screen's available area each time it is shown.
  if (QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace tn
