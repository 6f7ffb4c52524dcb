#pragma once
// The template links ("Charger...", "Sauvegarder...", the information link) and
// "Imprimer" of the DVD designers.

#include <QString>

#include <functional>

class QWidget;

namespace tn {

class CoverModel;
class DvdCoverDesigner;

// What the calibrated print dialog answered.
struct PrintChoice {
  bool ok = false;      // "Imprimer" pressed
  bool center = false;  // centred on the sheet; else the stored offsets
};

struct DvdCommandHooks {
  // The calibrated print dialog, modal over `owner`, for the format's calibration name.
  std::function<PrintChoice(QWidget *owner, const QString &typeModel)> frmSelectPrinterAdv;
};
DvdCommandHooks &dvdCommandHooks();
void resetDvdCommandHooks();


// Connects the links and "Imprimer" of a designer to the commands below.
void WireTemplateAndPrintCommands(DvdCoverDesigner &designer);

void TemplateSaveLink(DvdCoverDesigner &designer);
void TemplateLoadLink(DvdCoverDesigner &designer);
void TemplateInfoLink(DvdCoverDesigner &designer);
// Prints the jacket on an A4 landscape sheet, centred or calibrated.
void PrintJacket(DvdCoverDesigner &designer);

}  // namespace tn
