#pragma once
// The three DVD box formats: one designer, three records that carry every difference.

#include <QRect>
#include <QString>

#include "design/CoverFormat.h"

namespace tn {

enum class DvdModel { Dvd272x182, Dvd275x185, Slim };

// Places of the tool frames below the jacket, twips in the window.
struct DvdToolArea {
  QRect frame2;        // "Template"
  QRect frame1;        // "Format"
  QRect frameEffects;  // "Effets"
  QRect frame3;        // static text
  QRect cmdPrint;      // "Imprimer"
};

struct DvdFormat {
  CoverFormat cover;
  bool thumbnail = true;             // spine thumbnail and its "Vignette" check box
  bool thumbnailClickHides = false;  // a click on the thumbnail unticks "Vignette"
  QString colorMenuCaption;          // last item of the cut-mark menu
  DvdToolArea tools;
};

const DvdFormat &DvdFormatFor(DvdModel model);

}  // namespace tn
