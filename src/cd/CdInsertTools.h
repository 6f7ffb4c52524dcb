#pragma once
// Small builders of the inserts' tool panels and elements, in twips.

#include <QRect>
#include <QString>

#include "design/DesignerRecord.h"

namespace tn::cdinsert {

inline ToolControl Frame(const char *name, const char *caption, QRect at) {
  ToolControl c;
  c.kind = ToolKind::Frame;
  c.name = QLatin1String(name);
  c.caption = QString::fromUtf8(caption);
  c.place = at;
  return c;
}

inline ToolControl Link(const char *name, const char *parent, const char *caption, int x, int y,
                        std::optional<ToolIcon> icon, ToolCommand command) {
  ToolControl c;
  c.kind = caption ? ToolKind::Link : ToolKind::InfoLink;
  c.name = QLatin1String(name);
  c.parent = QLatin1String(parent);
  c.caption = caption ? QString::fromUtf8(caption) : QString();
  c.place = QRect(x, y, 0, 0);
  c.icon = icon;
  c.command = std::move(command);
  return c;
}

inline ToolControl Button(const char *name, const char *caption, QRect at, ToolCommand command) {
  ToolControl c;
  c.kind = ToolKind::Button;
  c.name = QLatin1String(name);
  c.caption = QString::fromUtf8(caption);
  c.place = at;
  c.command = std::move(command);
  return c;
}

// The three template links of a frame, the information link at `infoX`. The inserts' template
// links stand at the frame's left edge: they have no icon (there is no room for one).
inline void TemplateLinks(std::vector<ToolControl> &tools, const char *frame, int infoX) {
  tools.push_back(Link("CmdTemplateLoad", frame, "Charger...", 120, 210, std::nullopt, {ToolAction::TemplateLoad}));
  tools.push_back(Link("CmdTemplateSave", frame, "Sauvegarder...", 120, 450, std::nullopt, {ToolAction::TemplateSave}));
  tools.push_back(Link("CmdTemplateInfo", frame, nullptr, infoX, 285, std::nullopt, {ToolAction::TemplateInfo}));
}

inline CoverElement Element(const char *name, ElementKind kind, const char *parent, QRectF at) {
  CoverElement e;
  e.name = QLatin1String(name);
  e.kind = kind;
  e.parent = QLatin1String(parent);
  e.left = at.left(), e.top = at.top(), e.width = at.width(), e.height = at.height();
  return e;
}

// The printable area, a plain box on the window.
inline CoverElement PrintableArea(QRectF at) {
  CoverElement e = Element("PicturePrint", ElementKind::PictureBox, "", at);
  e.flat = true;
  e.backColor = systemColor(Window);
  return e;
}

// Both inserts print through the plain dialog, centred at their own size, the capture
// taken with the band the shrunken window keeps below the area.
inline CoverPrintRow InsertPrintRow(int waitMs) {
  CoverPrintRow row;
  row.waitMs = waitMs;
  row.marginHeight = 50;
  row.size = PrintSize::PrintableArea;
  row.dialog = PrintDialogKind::Plain;
  row.rounding = PrintRounding::None;
  row.hidden.clear();
  return row;
}

inline CutMarkMenu InsertCutMarks() {
  return {{QStringLiteral("Tirets"), QStringLiteral("Pointillés"), QStringLiteral("Plein"), QStringLiteral("Aucun")},
          2,
          QStringLiteral("Couleur...")};
}

}  // namespace tn::cdinsert
