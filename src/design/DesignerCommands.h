#pragma once
// The template links ("Charger...", "Sauvegarder...", the information link) and the print
// command of every designer window.

#include <QString>

#include <functional>

class QWidget;

namespace tn {

class CoverDesigner;

// What a print dialog answered.
struct PrintChoice {
  bool ok = false;      // "Imprimer" pressed
  bool center = false;  // centred on the sheet; else the stored offsets
};

struct DesignerCommandHooks {
  // The calibrated print dialog, modal over `owner`, for the format's calibration name.
  std::function<PrintChoice(QWidget *owner, const QString &typeModel)> frmSelectPrinterAdv;
  // The plain print dialog, modal over `owner`: it only chooses the printer (centred prints).
  std::function<PrintChoice(QWidget *owner)> frmSelectPrinter;
};
DesignerCommandHooks &designerCommandHooks();
void resetDesignerCommandHooks();

void TemplateSaveLink(CoverDesigner &designer);
void TemplateLoadLink(CoverDesigner &designer);
void TemplateInfoLink(CoverDesigner &designer);
// Prints the cover as its record says: the selection hidden, the record's dialog asked,
// then the cover printed centred or calibrated from a copy of the window's model. `variant`
// names a print variant of the behaviour (empty: the only one).
void PrintCover(CoverDesigner &designer, const QString &variant = {});

}  // namespace tn
