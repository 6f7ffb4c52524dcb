#include "design/CoverColours.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QWidget>

#include "design/ColorChoosers.h"
#include "design/ColorSwatch.h"
#include "design/CommonDialog.h"
#include "design/ToolWidgets.h"

namespace tn {
namespace {

const QString kPanels = QStringLiteral("CovShape");
const QString kSpineTitles = QStringLiteral("CovTrancheTitle");

struct StyleItem {
  const char *name;
  int style;
};
const StyleItem kStyleItems[] = {{"MenuDecoupesTypeTrt", kCutDashes},
                                 {"MenuDecoupesTypePt", kCutDots},
                                 {"MenuDecoupesTypePlein", kCutSolid},
                                 {"MenuDecoupesTypeAucun", kCutNone}};

OleColor valueOf(const CoverModel &model, const QString &name, OleColor CoverElement::*field, OleColor fallback) {
  const CoverElement *e = model.find(name);
  return e ? e->*field : fallback;
}

}  // namespace

std::optional<OleColor> AskJacketColour(QWidget *owner, const CoverModel &model, OleColor preset) {
  const CoverElement *poster = model.find(QStringLiteral("CovFrontImg"));
  if (!poster || poster->tag.isEmpty()) return commonDialog().showColor(owner, preset);
  frmSelectColorAdv picker(owner);
  picker.ImageFile = poster->tag;
  picker.PicColor->setColor(preset);
  picker.exec();
  if (!picker.Ok) return std::nullopt;
  return picker.Color;
}

void SetBackgroundColour(CoverModel &model, OleColor colour) {
  for (const QString &name : model.namesStartingWith(kPanels))
    model.change(name, [&](CoverElement &e) {
      e.backStyle = 1;
      e.backColor = colour;
    });
  // The spine title shows its background over the spine.
  for (const QString &name : model.namesStartingWith(kSpineTitles))
    model.change(name, [&](CoverElement &e) {
      e.backStyle = 1;
      e.backColor = colour;
    });
}

void SetTextColour(CoverModel &model, OleColor colour) {
  for (const CoverElement &e : model.elements()) {
    if (e.kind == ElementKind::Rectangle || e.kind == ElementKind::Image || e.kind == ElementKind::Gradient) continue;
    model.change(e.name, [&](CoverElement &x) { x.foreColor = colour; });
  }
}

void SetCutMarkStyle(CoverModel &model, int borderStyle) {
  for (const QString &name : model.namesStartingWith(kPanels))
    model.change(name, [&](CoverElement &e) { e.borderStyle = borderStyle; });
}

void SetCutMarkColour(CoverModel &model, OleColor colour) {
  for (const QString &name : model.namesStartingWith(kPanels))
    model.change(name, [&](CoverElement &e) { e.borderColor = colour; });
}

CoverFormatCommands::CoverFormatCommands(QWidget *window, CoverModel &model, QMenu *menuDecoupes)
    : QObject(window), window_(window), model_(model), menu_(menuDecoupes) {
  auto link = [&](const char *name, void (CoverFormatCommands::*command)()) {
    if (auto *l = window_->findChild<ToolLink *>(QLatin1String(name))) connect(l, &ToolLink::clicked, this, command);
  };
  link("ShowColor", &CoverFormatCommands::showColor);
  link("ShowColorText", &CoverFormatCommands::showColorText);
  link("ShowDecoupes", &CoverFormatCommands::showDecoupes);
  if (!menu_) return;
  for (const StyleItem &item : kStyleItems)
    if (QAction *a = menu_->findChild<QAction *>(QLatin1String(item.name))) {
      const int style = item.style;
      connect(a, &QAction::triggered, this, [this, style] { chooseStyle(style); });
    }
  if (QAction *a = menu_->findChild<QAction *>(QStringLiteral("MenuDecoupesCouleurs")))
    connect(a, &QAction::triggered, this, &CoverFormatCommands::chooseCutMarkColour);
}

void CoverFormatCommands::showColor() {
  const QString spine = model_.namesStartingWith(kSpineTitles).value(0);
  const OleColor preset = valueOf(model_, spine, &CoverElement::backColor, rgb(255, 255, 255));
  if (const std::optional<OleColor> c = AskJacketColour(window_, model_, preset)) SetBackgroundColour(model_, *c);
}

void CoverFormatCommands::showColorText() {
  const QString spine = model_.namesStartingWith(kSpineTitles).value(0);
  const OleColor preset = valueOf(model_, spine, &CoverElement::foreColor, 0);
  const std::optional<OleColor> c = AskJacketColour(window_, model_, preset);
  if (!c) return;
  SetTextColour(model_, *c);
  // The captions of the tool frames and their check boxes below the jacket take it too;
  // a disabled frame stays grey.
  for (ToolFrame *frame : window_->findChildren<ToolFrame *>()) {
    QPalette pal = frame->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) pal.setColor(g, QPalette::WindowText, toQColor(*c));
    frame->setPalette(pal);
  }
}

void CoverFormatCommands::showDecoupes() {
  if (menu_) menu_->popup(QCursor::pos());
}

void CoverFormatCommands::chooseStyle(int borderStyle) {
  SetCutMarkStyle(model_, borderStyle);
  if (!menu_) return;
  for (const StyleItem &item : kStyleItems)
    if (QAction *a = menu_->findChild<QAction *>(QLatin1String(item.name))) a->setChecked(item.style == borderStyle);
}

void CoverFormatCommands::chooseCutMarkColour() {
  const QString panel = model_.namesStartingWith(kPanels).value(0);
  const OleColor preset = valueOf(model_, panel, &CoverElement::borderColor, 0);
  if (const std::optional<OleColor> c = commonDialog().showColor(window_, preset)) SetCutMarkColour(model_, *c);
}

}  // namespace tn
