/*
 * Holds what the DVD designer records share. `DvdReferenceElements` gives the 272x182 jacket by
 * name. A caller adjusts it with `DvdPlace`, orders it top first with `DvdStack`, and hands the
 * result to `DvdRecord` with the print row and tool places. `DvdRecord` turns that data into a
 * `DesignerRecord`: it builds the tool panel, offering the "Vignette" box only when the spine
 * thumbnail container was stacked, and adds the cut-mark menu and the click-to-untick rule.
 */
#include "design/DvdJacket.h"

#include "design/RecordBuilders.h"

namespace tn {
namespace {

// The same white rectangle as a shape builder, with position and size set through `PlacedElement`.
CoverElement shape(const QString &name, double l, double t, double w, double h, bool opaque) {
  CoverElement e = PlacedElement(name, ElementKind::Rectangle, QStringLiteral("PicturePrint"), {l, t, w, h});
  e.backStyle = opaque ? 1 : 0;
  e.backColor = rgb(255, 255, 255);
  e.borderColor = systemColor(ScrollBar);
  e.borderStyle = 1;
  return e;
}

CoverElement label(const QString &name, double l, double t, double w, double h, const QString &text, double size,
                   bool bold, TextAlign align, bool autoSize) {
  CoverElement e = PlacedElement(name, ElementKind::Label, QStringLiteral("PicturePrint"), {l, t, w, h});
  e.caption = text;
  e.font = {QStringLiteral("Arial"), size, bold, false};
  e.alignment = align;
  e.autoSize = autoSize;
  return e;
}

// A check box whose action shows or hides the named element. It is marked to follow what a loaded
// template shows.
ToolControl check(const char *name, const char *parent, const char *caption, const QRect &at, const char *shows) {
  ToolControl c = Tool(ToolKind::CheckBox, name, parent, caption, at, {ToolAction::ShowElement, QLatin1String(shows), 0});
  c.followsTemplate = true;
  return c;
}

// Each frame is pushed before its children, and child positions are relative to their frame. The
// template info link sits 330 twips in from the template frame's right edge; a 1470-wide frame
// puts it at 1140.
std::vector<ToolControl> toolPanel(const DvdToolPlaces &t, bool vignette) {
  std::vector<ToolControl> list;
  list.push_back(FrameTool("Frame2", "Template", t.frame2));
  list.push_back(LinkTool("CmdTemplateLoad", "Frame2", "Charger...", {360, 225}, ToolIcon::Template, {ToolAction::TemplateLoad}));
  list.push_back(LinkTool("CmdTemplateSave", "Frame2", "Sauvegarder...", {360, 480}, ToolIcon::Save, {ToolAction::TemplateSave}));
  list.push_back(InfoLinkTool("CmdTemplateInfo", "Frame2", {t.frame2.width() - 330, 210}, {ToolAction::TemplateInfo}));

  list.push_back(FrameTool("Frame1", "Format", t.frame1));
  list.push_back(LinkTool("ShowColor", "Frame1", "Couleur de fond", {405, 225}, ToolIcon::Colour, {ToolAction::BackgroundColour}));
  list.push_back(
      LinkTool("ShowColorText", "Frame1", "Couleur de texte", {405, 480}, ToolIcon::TextColour, {ToolAction::TextColour}));
  list.push_back(LinkTool("ShowDecoupes", "Frame1", "Découpes...", {1905, 225}, ToolIcon::CutMarks, {ToolAction::CutMarks}));
  if (vignette) {
    // The vignette box is marked as needing a poster.
    ToolControl v = check("CheckVignette", "Frame1", "Vignette", QRect(1620, 420, 1200, 270), "CovTrancheImgContainer");
    v.needsPoster = true;
    list.push_back(v);
  }

  list.push_back(FrameTool("FrameEffects", "Effets", t.frameEffects));
  // The six effect links form three columns at 405, 1875 and 2955 twips, in two rows at 210 and
  // 465.
  AddEffectLinks(list, "FrameEffects", {{{405, 210}, {405, 465}, {1875, 210}, {1875, 465}, {2955, 210}, {2955, 465}}});
  ToolControl restore =
      LinkTool("AnnulerEffet", "FrameEffects", "Rétablir", {3765, 480}, ToolIcon::Restore, {ToolAction::RestorePoster});
  restore.iconAbove = true;
  list.push_back(restore);

  list.push_back(FrameTool("Frame3", "", t.frame3));
  list.push_back(check("CheckStat", "Frame3", "Champ Statique", QRect(135, 195, 960, 435), "CovBackText10"));
  list.push_back(InfoLinkTool("CmdStatInfo", "Frame3", {1110, 300}, {ToolAction::StaticInfo}));

  // An empty parent puts the print button straight on the window at `t.cmdPrint`.
  list.push_back(Tool(ToolKind::Button, "cmdPrint", "", "Imprimer", t.cmdPrint, {ToolAction::Print}));
  return list;
}

}  // namespace

std::map<QString, CoverElement> DvdReferenceElements() {
  std::map<QString, CoverElement> m;
  auto put = [&](CoverElement e) { m[e.name] = std::move(e); };
  // The jacket picture box has no parent. Every other jacket element except the spine title is
  // placed in it.
  CoverElement print = PlacedElement("PicturePrint", ElementKind::PictureBox, "", {0, 0, 11565, 7650});
  print.backColor = systemColor(Window);
  print.foreColor = systemColor(WindowText);
  put(print);

  put(shape(QStringLiteral("CovShapeBackColor"), 0, 0, 5505, 7650, true));
  put(shape(QStringLiteral("CovShapeTrancheColor"), 5490, 0, 600, 7650, true));
  put(shape(QStringLiteral("CovShapeFront"), 6075, 0, 5490, 7650, false));
  put(PlacedElement("CovFrontImg", ElementKind::Image, "PicturePrint", {6090, 15, 5460, 7620}));

  const QString title = QStringLiteral("TITRE DU FILM");
  put(label(QStringLiteral("CovFrontTitle"), 6315, 2700, 5040, 1485, title, 18, true, TextAlign::Center, false));

  // The spine title starts on the window. A record that wants it inside the jacket sets its
  // parent.
  CoverElement spine = PlacedElement("CovTrancheTitle", ElementKind::RotatedLabel, "", {5565, 780, 450, 6390});
  spine.caption = title;
  spine.font = {QStringLiteral("Arial"), 12, true, false};
  spine.escapement = 90;
  spine.foreColor = systemColor(ButtonText);
  put(spine);

  CoverElement box = PlacedElement("CovTrancheImgContainer", ElementKind::PictureBox, "PicturePrint", {5550, 45, 480, 720});
  box.borderStyle = 1;
  box.backColor = systemColor(Window);
  put(box);

  // The thumbnail is the size of its container and is shifted 15 twips up and left inside it.
  CoverElement thumb = PlacedElement("CovTrancheImg", ElementKind::Image, "CovTrancheImgContainer", {-15, -15, 480, 720});
  thumb.mousePointer = MousePointer::Hand;
  put(thumb);

  put(label(QStringLiteral("CovBackText1"), 225, 210, 5040, 1035, title, 18, true, TextAlign::Center, false));
  put(label(QStringLiteral("CovBackText2"), 630, 1335, 4275, 660,
            QStringLiteral("Un film de Realisator1, Réalisator 2, Réalisator 3"), 12, true, TextAlign::Center, false));
  put(label(QStringLiteral("CovBackText3"), 2565, 2445, 420, 210, QStringLiteral("Avec"), 8.25, true, TextAlign::Center,
            true));
  put(label(QStringLiteral("CovBackText4"), 225, 2640, 5040, 765, QStringLiteral("Label1"), 8.25, false,
            TextAlign::Center, false));
  put(label(QStringLiteral("CovBackText5"), 210, 3450, 5160, 3540, QStringLiteral("Label1"), 8.25, false,
            TextAlign::Left, false));
  put(label(QStringLiteral("CovBackText6"), 315, 7080, 360, 210, QStringLiteral("2005"), 8.25, true, TextAlign::Left,
            true));
  put(label(QStringLiteral("CovBackText7"), 4545, 7095, 840, 210, QStringLiteral("Américain"), 8.25, true,
            TextAlign::Right, true));
  put(label(QStringLiteral("CovBackText8"), 3465, 7290, 1935, 210, QStringLiteral("Science-Fiction - Drame"), 8.25,
            true, TextAlign::Right, true));
  put(label(QStringLiteral("CovBackText9"), 315, 7275, 375, 210, QStringLiteral("1H56"), 8.25, true, TextAlign::Left,
            true));
  put(label(QStringLiteral("CovBackText10"), 1560, 6840, 2550, 210,
            QStringLiteral("Champ statique : double cliquez ici !"), 8.25, false, TextAlign::Center, true));

  // Supplies the selection elements that `DvdStack` looks up, including the four corner handles
  // behind the "handles" token.
  for (CoverElement &e : SelectionElements(QStringLiteral("PicturePrint"), 1860, 4635)) put(std::move(e));
  return m;
}

// Extra blanks are skipped. An unknown name throws `std::out_of_range` from `at`, and elements
// that are not listed are dropped from the record.
std::vector<CoverElement> DvdStack(const std::map<QString, CoverElement> &elements, const char *topFirst) {
  std::vector<CoverElement> list;
  for (const QString &name : QString::fromLatin1(topFirst).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (name != QLatin1String("handles")) {
      list.push_back(elements.at(name));
      continue;
    }
    for (const char *handle : {"ShapeRedimBasDroit", "ShapeRedimBasGauche", "ShapeRedimHautDroit", "ShapeRedimHautGauche"})
      list.push_back(elements.at(QLatin1String(handle)));
  }
  return list;
}

// Changes only the position. An unknown name throws.
void DvdPlace(std::map<QString, CoverElement> &elements, const char *name, double left, double top) {
  CoverElement &e = elements.at(QLatin1String(name));
  e.left = left;
  e.top = top;
}

// `elements` and `print` are moved out of `d`, which is taken by value.
DesignerRecord DvdRecord(DvdRecordData d) {
  DesignerRecord r;
  // Only the reference designer keeps the frame on a back text while it is dragged.
  r.cover = {QLatin1String(d.window), d.type, QLatin1String(d.typeModel), d.client, std::move(d.elements),
             std::move(d.print), BoxJacketEditRules(d.type == kCoverDvd272x182)};
  // The vignette exists only if the stacking kept "CovTrancheImgContainer". The same flag names
  // the print row's thumbnail check box and adds the box to the panel.
  const bool vignette = r.cover.element(QStringLiteral("CovTrancheImgContainer")) != nullptr;
  if (vignette) r.cover.print.thumbnailCheck = QStringLiteral("CheckVignette");
  r.tools = toolPanel(d.tools, vignette);
  r.cutMarks = {{QStringLiteral("Tirets"), QStringLiteral("En pointillés"), QStringLiteral("Pleines"),
                 QStringLiteral("Aucune")},
                -1,
                QLatin1String(d.colourCaption)};
  // Only when asked, a click on the spine image unticks "Vignette".
  if (d.thumbnailClickHides) r.clickUnticks.emplace_back(QStringLiteral("CovTrancheImg"), QStringLiteral("CheckVignette"));
  return r;
}

}  // namespace tn
