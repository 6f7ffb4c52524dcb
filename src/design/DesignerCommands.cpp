/*
 * Runs the template links and the printing of a designer window. The two print dialogs sit behind
 * replaceable hooks, kept in a function-local static and reset from the defaults. PrintCover asks
 * one of them, builds a PrintRequest from the answer and the record's print row, lets the
 * behaviour prepare the capture copy and refuse or adjust the request, then prints.
 */
#include "design/DesignerCommands.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>

#include "design/CommonDialog.h"
#include "design/CoverDesigner.h"
#include "design/PrintFunctions.h"
#include "design/TemplatesManagement.h"
#include "design/frmSelectPrinter.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

DesignerCommandHooks defaults() {
  DesignerCommandHooks h;
  // Ok counts only when the dialog was also accepted; the centring comes from the dialog.
  h.frmSelectPrinterAdv = [](QWidget *owner, const QString &typeModel) {
    frmSelectPrinterAdv dialog(typeModel, owner);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return PrintChoice{accepted && dialog.Ok, dialog.Center};
  };
  // The plain dialog has no offsets to offer, so its answer is always centred.
  h.frmSelectPrinter = [](QWidget *owner) {
    frmSelectPrinter dialog(owner);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return PrintChoice{accepted && dialog.Ok, true};
  };
  return h;
}

FileDialogSettings templateDialog() {
  return {TemplatesFolder() + QLatin1Char('/'), kTemplatesFilter, kTemplatesExt, {}};
}

}  // namespace

DesignerCommandHooks &designerCommandHooks() {
  static DesignerCommandHooks hooks = defaults();
  return hooks;
}

void resetDesignerCommandHooks() { designerCommandHooks() = defaults(); }

void TemplateSaveLink(CoverDesigner &d) {
  d.selection().HideSelection();
  const std::optional<QString> path = commonDialog().showSave(&d, templateDialog());
  if (!path) return;
  bool writeFailed = false;
  // Only a failed save that also reports a failed write gets this message; any other failure
  // passes without a message here.
  if (!SaveTemplate(&d, d.cover(), *path, d.record().cover.coverType, &writeFailed) && writeFailed)
    MsgBox(QStringLiteral("Impossible d'enregistrer le template « %1 ». Le disque est peut-être plein ou protégé en "
                          "écriture.")
               .arg(QDir::toNativeSeparators(*path)),
           mb::Exclamation, kAppTitle, &d);
}

void TemplateLoadLink(CoverDesigner &d) {
  const std::optional<QString> path = commonDialog().showOpen(&d, templateDialog());
  if (!path) return;
  // A chosen path that no longer exists loads nothing, but the selection is still hidden below.
  if (QFileInfo::exists(*path)) {
    // An unreadable template returns at once, before the check boxes are synced and without hiding
    // the selection.
    if (LoadTemplate(&d, d.cover(), *path, d.record().cover.coverType) == TemplateLoad::Unreadable) return;
    // Each check box that follows the template takes what the template showed; its own
    // command then shows or hides the same element again.
    for (const ToolControl &c : d.record().tools) {
      if (!c.followsTemplate || c.command.action != ToolAction::ShowElement) continue;
      const CoverElement *e = d.cover().find(c.command.target);
      // A target missing from the model leaves the box unticked; tools that are not buttons are
      // passed over.
      if (auto *box = qobject_cast<QAbstractButton *>(d.tool(c.name))) box->setChecked(e && e->visible);
    }
  }
  d.selection().HideSelection();
}

void TemplateInfoLink(CoverDesigner &d) {
  MsgBox(QStringLiteral("Les templates sont des modèles de présentation pour vos pochettes.\r\n"
                        "Si vous modifiez la présentation de votre pochette (couleur de fond, position, police "
                        "etc...) vous pouvez sauvegarder ces informations dans un fichier template afin de les "
                        "réutiliser sur une autre pochette !"),
         mb::Information, kAppTitle, &d);
}

void PrintCover(CoverDesigner &d, const QString &variant) {
  d.selection().HideSelection();
  const CoverFormat &format = d.record().cover;
  const CoverPrintRow &row = format.print;
  const PrintChoice choice = row.dialog == PrintDialogKind::Plain
                                 ? designerCommandHooks().frmSelectPrinter(&d)
                                 : designerCommandHooks().frmSelectPrinterAdv(&d, format.typeModel);
  if (!choice.ok) return;
  PrintRequest request;
  // The plain dialog always prints centred, whatever it answered; a centred print starts at the
  // zero point, any other at the calibrated origin for the format's model and rounding.
  request.centred = choice.center || row.dialog == PrintDialogKind::Plain;
  request.origin = request.centred ? QPointF() : CalibratedOrigin(format.typeModel, row.rounding);
  request.thumbnail = !row.thumbnailCheck.isEmpty() && d.ticked(row.thumbnailCheck);
  DesignerBehaviour *behaviour = d.behaviour();
  const CoverDesigner &designer = d;
  if (behaviour)
    request.prepare = [behaviour, &designer, variant](CoverModel &copy) {
      behaviour->prepareCapture(designer, copy, variant);
    };
  if (behaviour && !behaviour->preparePrint(designer, request, variant)) return;
  PrintOnPage(ProgramPrinter(), d.record(), d.cover(), request, &d);
}

}  // namespace tn
