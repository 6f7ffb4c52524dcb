#pragma once
// Small builders of the inserts' tool panels and elements, in twips.

#include <QRect>
#include <QString>

#include "design/DesignerRecord.h"
#include "design/RecordBuilders.h"

namespace tn::cdinsert {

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
