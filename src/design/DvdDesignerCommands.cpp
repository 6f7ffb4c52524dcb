/*
 * Connects a DVD designer's template links and "Imprimer" button to the commands that save, load
 * and explain templates and print the jacket. Each link is found by its object name and calls its
 * command with the designer. The print command gets the user's choice through a replaceable hook,
 * `dvdCommandHooks`, whose default shows the calibrated printer dialog. `resetDvdCommandHooks`
 * puts that default back. After a template loads, the "Vignette" and "Champ Statique" check boxes
 * are set to match the visibility the template gave their elements.
 */
#include "design/DvdDesignerCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "design/CommonDialog.h"
#include "design/DvdCoverDesigner.h"
#include "design/PrintFunctions.h"
#include "design/TemplatesManagement.h"
#include "design/ToolWidgets.h"
#include "design/frmSelectPrinter.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// The default hook runs the dialog modally. It reports ok only when `exec` returned Accepted and
// the dialog's own `Ok` flag is set, so closing the window counts as a cancel.
DvdCommandHooks defaults() {
  DvdCommandHooks h;
  h.frmSelectPrinterAdv = [](QWidget *owner, const QString &typeModel) {
    frmSelectPrinterAdv dialog(typeModel, owner);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return PrintChoice{accepted && dialog.Ok, dialog.Center};
  };
  return h;
}

// Save and open both start in the templates folder, with a trailing slash, and use the same filter
// and default extension.
FileDialogSettings templateDialog() {
  return {TemplatesFolder() + QLatin1Char('/'), kTemplatesFilter, kTemplatesExt};
}

// Returns null when the designer has no check box of that object name, so every caller tests the
// pointer first.
QCheckBox *checkBox(DvdCoverDesigner &d, const char *name) { return d.findChild<QCheckBox *>(QLatin1String(name)); }

}  // namespace

// The hooks are built from the defaults on the first call and live to program end. Callers may
// replace the member through the returned reference.
DvdCommandHooks &dvdCommandHooks() {
  static DvdCommandHooks hooks = defaults();
  return hooks;
}

void resetDvdCommandHooks() { dvdCommandHooks() = defaults(); }

// A link or button that is not found is skipped without notice. Using `&d` as the connection
// context ties each connection's lifetime to the designer, which the lambdas capture by reference.
void WireTemplateAndPrintCommands(DvdCoverDesigner &d) {
  const std::pair<const char *, void (*)(DvdCoverDesigner &)> links[] = {
      {"CmdTemplateLoad", TemplateLoadLink}, {"CmdTemplateSave", TemplateSaveLink}, {"CmdTemplateInfo", TemplateInfoLink}};
  for (const auto &[name, command] : links)
    if (ToolLink *link = d.findChild<ToolLink *>(QLatin1String(name)))
      QObject::connect(link, &ToolLink::clicked, &d, [&d, command = command] { command(d); });
  if (auto *print = d.findChild<QPushButton *>(QStringLiteral("cmdPrint")))
    QObject::connect(print, &QPushButton::clicked, &d, [&d] { PrintJacket(d); });
}

// A message appears only when `SaveTemplate` fails and also sets `writeFailed`. A failure that
// leaves the flag false shows nothing here.
void TemplateSaveLink(DvdCoverDesigner &d) {
  d.selection().HideSelection();
  const std::optional<QString> path = commonDialog().showSave(&d, templateDialog());
  if (!path) return;
  bool writeFailed = false;
  if (!SaveTemplate(&d, d.cover(), *path, d.format().cover.coverType, &writeFailed) && writeFailed)
    MsgBox(QStringLiteral("Impossible d'enregistrer le template « %1 ». Le disque est peut-être plein ou protégé en "
                          "écriture.")
               .arg(QDir::toNativeSeparators(*path)),
           mb::Exclamation, kAppTitle, &d);
}

// A cancelled dialog or an unreadable template returns before `HideSelection`. A path that no
// longer exists skips the load but still hides the selection.
void TemplateLoadLink(DvdCoverDesigner &d) {
  const std::optional<QString> path = commonDialog().showOpen(&d, templateDialog());
  if (!path) return;
  if (QFileInfo::exists(*path)) {
    if (LoadTemplate(&d, d.cover(), *path, d.format().cover.coverType) == TemplateLoad::Unreadable) return;
    // Each check box follows what the template showed; its own command then shows or
    // hides the same element again.
    auto shown = [&d](const char *name) {
      // An element that is missing from the cover counts as hidden, so its box is unticked.
      const CoverElement *e = d.cover().find(QLatin1String(name));
      return e && e->visible;
    };
    if (QCheckBox *vignette = checkBox(d, "CheckVignette")) vignette->setChecked(shown("CovTrancheImgContainer"));
    if (QCheckBox *stat = checkBox(d, "CheckStat")) stat->setChecked(shown("CovBackText10"));
  }
  d.selection().HideSelection();
}

void TemplateInfoLink(DvdCoverDesigner &d) {
  MsgBox(QStringLiteral("Les templates sont des modèles de présentation pour vos pochettes.\r\n"
                        "Si vous modifiez la présentation de votre pochette (couleur de fond, position, police "
                        "etc...) vous pouvez sauvegarder ces informations dans un fichier template afin de les "
                        "réutiliser sur une autre pochette !"),
         mb::Information, kAppTitle, &d);
}

// With "centred" the origin comes from the format's print row; otherwise it comes from the
// millimetre offsets stored for `typeModel`. A designer without "CheckVignette" prints no spine
// thumbnail.
void PrintJacket(DvdCoverDesigner &d) {
  d.selection().HideSelection();
  const CoverFormat &format = d.format().cover;
  const PrintChoice choice = dvdCommandHooks().frmSelectPrinterAdv(&d, format.typeModel);
  if (!choice.ok) return;
  const QPoint origin = choice.center ? format.print.centredOrigin() : CalibratedOrigin(format.typeModel);
  const QCheckBox *vignette = checkBox(d, "CheckVignette");
  PrintBoxCover(ProgramPrinter(), format, d.cover(), vignette && vignette->isChecked(), origin, &d);
}

}  // namespace tn
