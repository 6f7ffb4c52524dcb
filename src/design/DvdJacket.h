#pragma once
// What the three DVD records share: the reference jacket's elements (272x182), which the two
// variants move and restack, and the tool panel below the jacket, placed per record.

#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include "design/DesignerRecord.h"

namespace tn {

// The reference jacket, by name.
std::map<QString, CoverElement> DvdReferenceElements();
// The named elements in a stacking order, top first, names parted by blanks; "handles"
// stands for the four corner handles.
std::vector<CoverElement> DvdStack(const std::map<QString, CoverElement> &elements, const char *topFirst);
void DvdPlace(std::map<QString, CoverElement> &elements, const char *name, double left, double top);

// Places of the tool frames below the jacket, twips in the window.
struct DvdToolPlaces {
  QRect frame2;        // "Template"
  QRect frame1;        // "Format"
  QRect frameEffects;  // "Effets"
  QRect frame3;        // static text
  QRect cmdPrint;      // "Imprimer"
};

struct DvdRecordData {
  const char *window;
  CoverType type;
  const char *typeModel;
  QSizeF client;
  std::vector<CoverElement> elements;
  CoverPrintRow print;
  bool thumbnailClickHides;  // a click on the spine thumbnail unticks "Vignette"
  const char *colourCaption; // last item of the cut-mark menu
  DvdToolPlaces tools;
};
DesignerRecord DvdRecord(DvdRecordData data);

// The three records, each in a file of its own.
const DesignerRecord &Dvd272x182Record();
const DesignerRecord &Dvd275x185Record();
const DesignerRecord &DvdSlimRecord();

}  // namespace tn
