#include "design/DvdJacket.h"

namespace tn {
namespace {

CoverElement shape(const QString &name, double l, double t, double w, double h, bool opaque) {
  CoverElement e;
  e.name = name;
  e.kind = ElementKind::Rectangle;
  e.parent = QStringLiteral("PicturePrint");
  e.left = l, e.top = t, e.width = w, e.height = h;
  e.backStyle = opaque ? 1 : 0;
  e.backColor = rgb(255, 255, 255);
  e.borderColor = systemColor(ScrollBar);
  e.borderStyle = 1;
  return e;
}

CoverElement element(const char *name, ElementKind kind, const char *parent, const QRectF &at) {
  CoverElement e;
  e.name = QLatin1String(name);
  e.kind = kind;
  e.parent = QLatin1String(parent);
  e.left = at.left(), e.top = at.top(), e.width = at.width(), e.height = at.height();
  return e;
}

CoverElement label(const QString &name, double l, double t, double w, double h, const QString &text, double size,
                   bool bold, TextAlign align, bool autoSize) {
  CoverElement e;
  e.name = name;
  e.kind = ElementKind::Label;
  e.parent = QStringLiteral("PicturePrint");
  e.left = l, e.top = t, e.width = w, e.height = h;
  e.caption = text;
  e.font = {QStringLiteral("Arial"), size, bold, false};
  e.alignment = align;
  e.autoSize = autoSize;
  return e;
}

ToolControl frame(const char *name, const char *caption, const QRect &at) {
  ToolControl c;
  c.kind = ToolKind::Frame;
  c.name = QLatin1String(name);
  c.caption = QString::fromUtf8(caption);
  c.place = at;
  return c;
}

ToolControl link(const char *name, const char *parent, const char *caption, int x, int y, ToolIcon icon,
                 ToolAction action, int number = 0) {
  ToolControl c;
  c.kind = ToolKind::Link;
  c.name = QLatin1String(name);
  c.parent = QLatin1String(parent);
  c.caption = QString::fromUtf8(caption);
  c.place = QRect(x, y, 0, 0);
  c.icon = icon;
  c.command = {action, {}, number};
  return c;
}

ToolControl info(const char *name, const char *parent, int x, int y, ToolAction action) {
  ToolControl c;
  c.kind = ToolKind::InfoLink;
  c.name = QLatin1String(name);
  c.parent = QLatin1String(parent);
  c.place = QRect(x, y, 0, 0);
  c.command = {action, {}, 0};
  return c;
}

ToolControl check(const char *name, const char *parent, const char *caption, const QRect &at, const char *shows) {
  ToolControl c;
  c.kind = ToolKind::CheckBox;
  c.name = QLatin1String(name);
  c.parent = QLatin1String(parent);
  c.caption = QString::fromUtf8(caption);
  c.place = at;
  c.command = {ToolAction::ShowElement, QLatin1String(shows), 0};
  c.followsTemplate = true;
  return c;
}

std::vector<ToolControl> toolPanel(const DvdToolPlaces &t, bool vignette) {
  std::vector<ToolControl> list;
  list.push_back(frame("Frame2", "Template", t.frame2));
  list.push_back(link("CmdTemplateLoad", "Frame2", "Charger...", 360, 225, ToolIcon::Template, ToolAction::TemplateLoad));
  list.push_back(link("CmdTemplateSave", "Frame2", "Sauvegarder...", 360, 480, ToolIcon::Save, ToolAction::TemplateSave));
  list.push_back(info("CmdTemplateInfo", "Frame2", t.frame2.width() - 330, 210, ToolAction::TemplateInfo));

  list.push_back(frame("Frame1", "Format", t.frame1));
  list.push_back(link("ShowColor", "Frame1", "Couleur de fond", 405, 225, ToolIcon::Colour, ToolAction::BackgroundColour));
  list.push_back(link("ShowColorText", "Frame1", "Couleur de texte", 405, 480, ToolIcon::TextColour, ToolAction::TextColour));
  list.push_back(link("ShowDecoupes", "Frame1", "Découpes...", 1905, 225, ToolIcon::CutMarks, ToolAction::CutMarks));
  if (vignette) {
    ToolControl v = check("CheckVignette", "Frame1", "Vignette", QRect(1620, 420, 1200, 270), "CovTrancheImgContainer");
    v.needsPoster = true;
    list.push_back(v);
  }

  list.push_back(frame("FrameEffects", "Effets", t.frameEffects));
  const struct {
    const char *name, *caption;
    int effet, x, y;
    ToolIcon icon;
  } effects[] = {
      {"EffetFlou", "Flou", 3, 405, 210, ToolIcon::Blur},          {"EffetGris", "Niveaux de gris", 12, 405, 465, ToolIcon::Grey},
      {"EffetRelief", "Reliefs", 8, 1875, 210, ToolIcon::Relief},  {"EffetGravure", "Accentuer", 1, 1875, 465, ToolIcon::Sharpen},
      {"EffetAdoucir", "Adoucir", 5, 2955, 210, ToolIcon::Soften}, {"EffetNegatif", "Négatif", 2, 2955, 465, ToolIcon::Negative},
  };
  for (const auto &e : effects)
    list.push_back(link(e.name, "FrameEffects", e.caption, e.x, e.y, e.icon, ToolAction::Effect, e.effet));
  ToolControl restore = link("AnnulerEffet", "FrameEffects", "Rétablir", 3765, 480, ToolIcon::Restore, ToolAction::RestorePoster);
  restore.iconAbove = true;
  list.push_back(restore);

  list.push_back(frame("Frame3", "", t.frame3));
  list.push_back(check("CheckStat", "Frame3", "Champ Statique", QRect(135, 195, 960, 435), "CovBackText10"));
  list.push_back(info("CmdStatInfo", "Frame3", 1110, 300, ToolAction::StaticInfo));

  ToolControl print;
  print.kind = ToolKind::Button;
  print.name = QStringLiteral("cmdPrint");
  print.caption = QStringLiteral("Imprimer");
  print.place = t.cmdPrint;
  print.command = {ToolAction::Print, {}, 0};
  list.push_back(print);
  return list;
}

}  // namespace

std::map<QString, CoverElement> DvdReferenceElements() {
  std::map<QString, CoverElement> m;
  auto put = [&](CoverElement e) { m[e.name] = std::move(e); };
  CoverElement print = element("PicturePrint", ElementKind::PictureBox, "", {0, 0, 11565, 7650});
  print.backColor = systemColor(Window);
  print.foreColor = systemColor(WindowText);
  put(print);

  put(shape(QStringLiteral("CovShapeBackColor"), 0, 0, 5505, 7650, true));
  put(shape(QStringLiteral("CovShapeTrancheColor"), 5490, 0, 600, 7650, true));
  put(shape(QStringLiteral("CovShapeFront"), 6075, 0, 5490, 7650, false));
  put(element("CovFrontImg", ElementKind::Image, "PicturePrint", {6090, 15, 5460, 7620}));

  const QString title = QStringLiteral("TITRE DU FILM");
  put(label(QStringLiteral("CovFrontTitle"), 6315, 2700, 5040, 1485, title, 18, true, TextAlign::Center, false));

  CoverElement spine = element("CovTrancheTitle", ElementKind::RotatedLabel, "", {5565, 780, 450, 6390});
  spine.caption = title;
  spine.font = {QStringLiteral("Arial"), 12, true, false};
  spine.escapement = 90;
  spine.foreColor = systemColor(ButtonText);
  put(spine);

  CoverElement box = element("CovTrancheImgContainer", ElementKind::PictureBox, "PicturePrint", {5550, 45, 480, 720});
  box.borderStyle = 1;
  box.backColor = systemColor(Window);
  put(box);

  CoverElement thumb = element("CovTrancheImg", ElementKind::Image, "CovTrancheImgContainer", {-15, -15, 480, 720});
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

  for (CoverElement &e : SelectionElements(QStringLiteral("PicturePrint"), 1860, 4635)) put(std::move(e));
  return m;
}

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

void DvdPlace(std::map<QString, CoverElement> &elements, const char *name, double left, double top) {
  CoverElement &e = elements.at(QLatin1String(name));
  e.left = left;
  e.top = top;
}

DesignerRecord DvdRecord(DvdRecordData d) {
  DesignerRecord r;
  // Only the reference designer keeps the frame on a back text while it is dragged.
  r.cover = {QLatin1String(d.window), d.type, QLatin1String(d.typeModel), d.client, std::move(d.elements),
             std::move(d.print), BoxJacketEditRules(d.type == kCoverDvd272x182)};
  const bool vignette = r.cover.element(QStringLiteral("CovTrancheImgContainer")) != nullptr;
  if (vignette) r.cover.print.thumbnailCheck = QStringLiteral("CheckVignette");
  r.tools = toolPanel(d.tools, vignette);
  r.cutMarks = {{QStringLiteral("Tirets"), QStringLiteral("En pointillés"), QStringLiteral("Pleines"),
                 QStringLiteral("Aucune")},
                -1,
                QLatin1String(d.colourCaption)};
  if (d.thumbnailClickHides) r.clickUnticks.emplace_back(QStringLiteral("CovTrancheImg"), QStringLiteral("CheckVignette"));
  return r;
}

}  // namespace tn
