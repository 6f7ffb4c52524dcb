#pragma once
// Small builders of the inserts' tool panels and elements, in twips.

#include <QRect>
#include <QString>

#include "design/DesignerRecord.h"
#include "design/RecordBuilders.h"

namespace tn::cdinsert {

// The three template links of a frame, the information link at `infoX`. The inserts' template
// links stand at the frame's left edge: they have no icon (there is no room for one).
inline void TemplateLinks(std::vector<ToolControl> &tools, const char *frame, int infoX) {
  tools.push_back(LinkTool("CmdTemplateLoad", frame, "Charger...", {120, 210}, std::nullopt, {ToolAction::TemplateLoad}));
  tools.push_back(LinkTool("CmdTemplateSave", frame, "Sauvegarder...", {120, 450}, std::nullopt, {ToolAction::TemplateSave}));
  tools.push_back(InfoLinkTool("CmdTemplateInfo", frame, {infoX, 285}, {ToolAction::TemplateInfo}));
}

// The printable area, a plain box on the window.
inline CoverElement PrintableArea(QRectF at) {
  CoverElement e = PlacedElement(QStringLiteral("PicturePrint"), ElementKind::PictureBox, {}, at);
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
