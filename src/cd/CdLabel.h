#pragma once
// The round CD label designer: a grey 12 cm disc with a white hub, the poster stretched
// over the disc and the film's title on it; printed as the disc or as a square sheet, and
// saved as a JPEG of the square sheet.

#include <QString>

#include "design/DesignerRecord.h"

namespace tn {

class CoverModel;

// Hub diameters in twips (3.6 cm and 1.7 cm at 567 twips a centimetre).
constexpr double kHubNormal = 3.6 * 567, kHubMaxi = 1.7 * 567;

const DesignerRecord &CdLabelRecord();
// Adds the label's record to the designers the program opens.
void RegisterCdLabelDesigner();

// Turns a copy of the label into the square sheet: the backing hidden, the sheet in its
// place and size with the disc's picture stretched over it and the title where it stands
// on the disc (85 and 312 twips further, about the disc's place on the backing).
void ShowSquareSheet(CoverModel &copy);

// Saves the square sheet of a label designer as a JPEG file chosen by the user.
void SaveLabelAsJpeg(CoverDesigner &designer);

}  // namespace tn
