/*
 * Gives the CD label its behaviour beyond the record. Tool commands resize the hub, show help on
 * the print forms or export a JPEG. When a capture or print is prepared, the square variant turns
 * a copy of the label into the square sheet. Before an uncentred print, preparePrint checks the
 * DecX and DecY offsets read from the registry, and for the CD form it shifts the disc into the
 * capture's corner. ShowSquareSheet serves both the square print and the JPEG export.
 */
#include "cd/CdLabelBehaviour.h"

#include <QFileInfo>

#include "cd/CdLabel.h"
#include "core/CatchErrors.h"
#include "core/Registry.h"
#include "design/CommonDialog.h"
#include "design/CoverDesigner.h"
#include "design/LocaleNumbers.h"
#include "design/PrintFunctions.h"
#include "imaging/DIBSection.h"
#include "imaging/JpegWriter.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

const QString kPrintForms = QStringLiteral(
    "L'impression CD imprime une feuille avec le CD déjà traçé.\r\n"
    "L'autre type d'impression imprime l'image dans un carré, pour vous faciliter le positionnement de "
    "l'image sur la feuille.");

// The hub at its diameter, centred in the disc; the disc does not move.
void setHub(CoverModel &cover, double diameter) {
  // For example, kHubNormal is 2041.2 on a 6804-twip disc, so the hub goes to 3402 − 1020.6 =
  // 2381.4 on each axis.
  const CoverElement *disc = cover.find(QStringLiteral("CD"));
  // With no disc, nothing changes.
  if (!disc) return;
  // The disc's size is copied into plain numbers before change runs, so the lambda never reads
  // through the element pointer.
  const double discWidth = disc->width, discHeight = disc->height;
  cover.change(QStringLiteral("Center"), [&](CoverElement &hub) {
    hub.width = hub.height = diameter;
    hub.left = discWidth / 2 - diameter / 2;
    hub.top = discHeight / 2 - diameter / 2;
  });
}

// One calibration setting in millimetres; nullopt when missing or not a number.
std::optional<double> offset(const char *setting) {
  // Trimming keeps stray spaces in the setting from making a valid number fail to parse.
  return ParseLocaleNumber(GetParamInRegistry(QLatin1String(setting)).trimmed());
}

}  // namespace

void ShowSquareSheet(CoverModel &m) {
  const CoverElement *back = m.find(QStringLiteral("Back"));
  const CoverElement *title = m.find(QStringLiteral("CovTitle"));
  const CoverElement *picture = m.find(QStringLiteral("ImagePicture"));
  // If any of the three elements is missing, the model is left untouched.
  if (!back || !title || !picture) return;
  const QSizeF size(back->width, back->height);
  // The title is copied by value because its fields are read after the model has been changed.
  const CoverElement t = *title;
  // The sheet's image shares the disc's picture through the shared pointer.
  const std::shared_ptr<QImage> shown = picture->picture;
  m.setVisible(QStringLiteral("Back"), false);
  m.change(QStringLiteral("PicCarree"), [&](CoverElement &e) {
    e.visible = true;
    e.left = e.top = 0;
    // The sheet takes the backing's size, 6975 × 7410 in the label's record.
    e.width = size.width(), e.height = size.height();
  });
  m.change(QStringLiteral("PicCarreeImg"), [&](CoverElement &e) {
    e.left = e.top = 0;
    e.width = size.width(), e.height = size.height();
    e.picture = shown;
  });
  m.change(QStringLiteral("PicCarreeLbl"), [&](CoverElement &e) {
    e.font = t.font;
    e.foreColor = t.foreColor;
    e.visible = t.visible;
  });
  m.setCaption(QStringLiteral("PicCarreeLbl"), t.caption);
  m.change(QStringLiteral("PicCarreeLbl"), [&](CoverElement &e) {
    // With the record's title at 2265, 4485, the sheet's label lands at 2350, 4797.
    e.left = t.left + 85;
    e.top = t.top + 312;
  });
}

void CdLabelBehaviour::command(CoverDesigner &d, const QString &name) {
  // Command names not listed here are ignored.
  if (name == QLatin1String("OptNormal")) setHub(d.cover(), kHubNormal);
  else if (name == QLatin1String("OptMaxi")) setHub(d.cover(), kHubMaxi);
  else if (name == QLatin1String("WhatsThis")) MsgBox(kPrintForms, mb::Information, kAppTitle, &d);
  else if (name == QLatin1String("LinkSaveAs")) SaveLabelAsJpeg(d);
}

void CdLabelBehaviour::prepareCapture(const CoverDesigner &, CoverModel &copy, const QString &variant) {
  // Only the square variant alters the copy; the CD form is captured as it stands.
  if (variant == QLatin1String(kSquareVariant)) ShowSquareSheet(copy);
}

bool CdLabelBehaviour::preparePrint(const CoverDesigner &d, PrintRequest &request, const QString &variant) {
  // A centred print uses no offsets, so it skips the check.
  if (request.centred) return true;
  // Offsets that are no numbers would put the label anywhere: the print is refused.
  for (const char *setting : {"DecX", "DecY"}) {
    if (offset(setting)) continue;
    const QString value = GetParamInRegistry(QLatin1String(setting));
    CatchErrors(d.record().reportName(), QStringLiteral("13"),
                QStringLiteral("Le décalage d'impression « %1 » n'est pas un nombre de millimètres (« %2 »). "
                               "Réglez-le dans la fenêtre d'impression, ou imprimez centré.")
                    .arg(QLatin1String(setting), value),
                variant == QLatin1String(kSquareVariant) ? QStringLiteral("btPrintCarre_Click")
                                                        : QStringLiteral("btPrintCD_Click"));
    return false;
  }
  // The square sheet needs no corner shift.
  if (variant == QLatin1String(kSquareVariant)) return true;
  // The disc at the corner, 75 twips beyond it, and the capture drawn 75 twips larger:
  // the disc's box starts at the offsets.
  request.prepare = [](CoverModel &copy) {
    copy.change(QStringLiteral("CD"), [](CoverElement &e) { e.left = e.top = -75; });
  };
  request.enlarge = QSizeF(75, 75);
  return true;
}

void SaveLabelAsJpeg(CoverDesigner &d) {
  // The capture is built before the dialog opens, from the square-sheet form of the current cover.
  const CoverCapture capture = PrepareCapture(d.record(), d.cover(), ShowSquareSheet);
  FileDialogSettings settings;
  settings.title = QStringLiteral("Enregistrer sous...");
  settings.filter = QStringLiteral("*.jpg|*.jpg");
  settings.defaultExt = QStringLiteral("jpg");
  // The dialog gives the name with its extension, or nothing.
  const std::optional<QString> chosen = commonDialog().showSave(&d, settings);
  if (!chosen) return;
  const QString &path = *chosen;
  // An existing file is replaced only when the user answers Yes.
  if (QFileInfo::exists(path) &&
      MsgBox(QStringLiteral("Remplacer le fichier existant ?"), int(mb::YesNo) + mb::Question, QStringLiteral("Enregistrer en JPG"),
             &d) != mb::Yes)
    return;
  cDIBSection dib;
  // The grab uses the capture's client size and background.
  dib.CreateFromPicture(GrabFormClient(*capture.model, capture.clientTwips, capture.background));
  ImagingError error;
  // The file is written at JPEG quality 90; on failure the user sees the path and the imaging
  // error's description.
  if (!SaveDIBToJPEG(dib, path, 90, &error))
    MsgBox(QStringLiteral("Le fichier « %1 » n'a pas pu être enregistré.\r\n%2").arg(path, error.description),
           mb::Exclamation, QStringLiteral("Enregistrer en JPG"), &d);
}

}  // namespace tn
