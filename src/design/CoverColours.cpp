/*
 * Implements the jacket's colour and cut-mark commands. The free functions resolve target names
 * with MatchingElements and change each element through CoverModel::change. CoverFormatCommands
 * ties them to a designer window: each command reads a preset from the first matching element,
 * asks for a colour, and applies it only when the user did not cancel. The constructor finds the
 * cut-mark menu's actions by object name, so that menu must already hold those actions when the
 * commands object is built; chooseStyle then keeps the menu's ticks in step with the style chosen.
 */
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

// Pairs a cut-mark menu action's object name with the border style it sets; the table is read both
// to wire the actions and to tick the chosen one.
struct StyleItem {
  const char *name;
  int style;
};
const StyleItem kStyleItems[] = {{"MenuDecoupesTypeTrt", kCutDashes},
                                 {"MenuDecoupesTypePt", kCutDots},
                                 {"MenuDecoupesTypePlein", kCutSolid},
                                 {"MenuDecoupesTypeAucun", kCutNone}};

// Reads one colour field, through a pointer to member, from the first element that `entry`
// matches, and returns `fallback` when find yields no element.
OleColor valueOf(const CoverModel &model, const QString &entry, OleColor CoverElement::*field, OleColor fallback) {
  const CoverElement *e = model.find(MatchingElements(model, {entry}).value(0));
  return e ? e->*field : fallback;
}

// Only labels and rotated labels count as texts for the raise below.
bool isText(const CoverElement &e) { return e.kind == ElementKind::Label || e.kind == ElementKind::RotatedLabel; }

// The texts lying below the panel in its parent's stacking go just above it, in their order.
void raiseTextsAbove(CoverModel &model, const QString &panel) {
  // Only a rectangle panel raises texts; an unknown name or any other kind leaves the stacking as
  // it is.
  const CoverElement *p = model.find(panel);
  if (!p || p->kind != ElementKind::Rectangle) return;
  QStringList below;
  // Elements before the panel in elements() lie beneath it, so the scan stops at the panel and
  // gathers only text siblings that share the panel's parent.
  for (const CoverElement &e : model.elements()) {
    if (e.name == panel) break;
    if (e.parent == p->parent && isText(e)) below << e.name;
  }
  model.raiseAbove(below, panel);
}

}  // namespace

// The poster path is the tag of CovFrontImg; without that element the path is empty and the plain
// colour dialog opens.
std::optional<OleColor> AskJacketColour(QWidget *owner, const CoverModel &model, OleColor preset) {
  const CoverElement *poster = model.find(QStringLiteral("CovFrontImg"));
  return AskJacketColour(owner, poster ? poster->tag : QString(), preset);
}

std::optional<OleColor> AskJacketColour(QWidget *owner, const QString &posterPath, OleColor preset) {
  if (posterPath.isEmpty()) return commonDialog().showColor(owner, preset);
  // The poster picker reports through its Ok flag: false gives nullopt, otherwise its Color is
  // returned.
  frmSelectColorAdv picker(owner);
  picker.ImageFile = posterPath;
  picker.PicColor->setColor(preset);
  picker.exec();
  if (!picker.Ok) return std::nullopt;
  return picker.Color;
}

void SetBackgroundColour(CoverModel &model, OleColor colour, const ColourTargets &targets) {
  const QStringList names = MatchingElements(model, targets.background);
  for (const QString &name : names)
    model.change(name, [&](CoverElement &e) {
      // A backStyle of 1 makes the element opaque, which is what can hide a text lying under it.
      e.backStyle = 1;
      e.backColor = colour;
    });
  // Texts are raised only after every target is coloured, one panel at a time, in the order
  // MatchingElements gave.
  for (const QString &name : names) raiseTextsAbove(model, name);
}

void SetTextColour(CoverModel &model, OleColor colour, const ColourTargets &targets) {
  // Explicit text targets replace the default, and the early return skips the all-elements pass.
  if (!targets.text.isEmpty()) {
    for (const QString &name : MatchingElements(model, targets.text))
      model.change(name, [&](CoverElement &x) { x.foreColor = colour; });
    return;
  }
  for (const CoverElement &e : model.elements()) {
    // Without targets, every element except rectangles, images and gradients takes the colour.
    if (e.kind == ElementKind::Rectangle || e.kind == ElementKind::Image || e.kind == ElementKind::Gradient) continue;
    model.change(e.name, [&](CoverElement &x) { x.foreColor = colour; });
  }
}

void SetCutMarkStyle(CoverModel &model, int borderStyle, const ColourTargets &targets) {
  for (const QString &name : MatchingElements(model, targets.cutMarks))
    model.change(name, [&](CoverElement &e) { e.borderStyle = borderStyle; });
}

void SetCutMarkColour(CoverModel &model, OleColor colour, const ColourTargets &targets) {
  for (const QString &name : MatchingElements(model, targets.cutMarks))
    model.change(name, [&](CoverElement &e) { e.borderColor = colour; });
}

CoverFormatCommands::CoverFormatCommands(QWidget *window, CoverModel &model, QMenu *menuDecoupes,
                                         const ColourTargets &targets)
    : QObject(window), window_(window), model_(model), menu_(menuDecoupes), targets_(targets) {
  // Without a menu nothing is wired; showDecoupes and chooseStyle check for the same null.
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
  // The preset is the backColor of the first background-preset element, or white when none
  // matches.
  const OleColor preset = valueOf(model_, targets_.backgroundPreset, &CoverElement::backColor, rgb(255, 255, 255));
  if (const std::optional<OleColor> c = askColour(preset)) SetBackgroundColour(model_, *c, targets_);
}

void CoverFormatCommands::showColorText() {
  // The text preset falls back to 0 when no element matches.
  const OleColor preset = valueOf(model_, targets_.textPreset, &CoverElement::foreColor, 0);
  const std::optional<OleColor> c = askColour(preset);
  if (!c) return;
  SetTextColour(model_, *c, targets_);
  // Tool frames are recoloured only when the record asks for it.
  if (!targets_.textColoursTools) return;
  // The captions of the tool frames and their check boxes take it too; a disabled frame
  // stays grey.
  for (ToolFrame *frame : window_->findChildren<ToolFrame *>()) {
    QPalette pal = frame->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) pal.setColor(g, QPalette::WindowText, toQColor(*c));
    frame->setPalette(pal);
  }
}

std::optional<OleColor> CoverFormatCommands::askColour(OleColor preset) {
  // A poster source set by setPosterSource wins; otherwise the model's own CovFrontImg tag is
  // used.
  if (posterSource_) return AskJacketColour(window_, posterSource_(), preset);
  return AskJacketColour(window_, model_, preset);
}

void CoverFormatCommands::showDecoupes() {
  if (menu_) menu_->popup(QCursor::pos());
}

void CoverFormatCommands::chooseStyle(int borderStyle) {
  SetCutMarkStyle(model_, borderStyle, targets_);
  if (!menu_) return;
  // Ticks exactly the item whose style equals `borderStyle`; a style no item carries leaves every
  // item unticked.
  for (const StyleItem &item : kStyleItems)
    if (QAction *a = menu_->findChild<QAction *>(QLatin1String(item.name))) a->setChecked(item.style == borderStyle);
}

void CoverFormatCommands::chooseCutMarkColour() {
  // The preset comes from the first cut-mark target (empty when there is none), and this command
  // always uses the common colour dialog, even when a poster is shown.
  const QString panel = targets_.cutMarks.value(0);
  const OleColor preset = valueOf(model_, panel, &CoverElement::borderColor, 0);
  if (const std::optional<OleColor> c = commonDialog().showColor(window_, preset)) SetCutMarkColour(model_, *c, targets_);
}

}  // namespace tn
