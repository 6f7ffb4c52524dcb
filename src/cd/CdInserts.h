#pragma once
// The front and back inserts of a CD jewel case: two designer windows for one film that
// open and close together (CdInsertPair.h).

#include "design/DesignerRecord.h"

namespace tn {

const DesignerRecord &CdFrontRecord();
const DesignerRecord &CdBackRecord();

// Registers both records; the format chooser and the film sheet then open the pair.
void RegisterCdInsertDesigners();

}  // namespace tn
