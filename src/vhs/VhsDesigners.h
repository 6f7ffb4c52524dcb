#pragma once
// The two cassette jacket designers, 274x195 mm and 287x207 mm: records of the one cover
// designer window (design/CoverDesigner.h).

#include "design/DesignerRecord.h"

namespace tn {

const DesignerRecord &K7274Record();
const DesignerRecord &K7287Record();

// Makes both openable from the format chooser and the film sheet.
void RegisterVhsDesigners();

}  // namespace tn
