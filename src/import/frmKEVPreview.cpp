/*
 * Builds the fixed-size, read-only preview window of one record file, with every position given in
 * twips and converted by TwipsRect and TwipsToPixels. The public labels and lists are left empty,
 * or hold a placeholder, by the constructor. load checks ZDXFile and hands the whole window to
 * LoadZDXPreview to fill them, then writes the poster's pixel size under the picture. showModal
 * runs load before centring and exec, so a record that fails to load never shows the window.
 * "Fermer" accepts.
 */
#include "import/frmKEVPreview.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "collection/AmpLabel.h"
#include "core/Numbers.h"
#include "core/WindowPlacement.h"
#include "design/ToolWidgets.h"
#include "import/ImportLook.h"
#include "import/ZDXFiles.h"

namespace tn {
namespace {

// Placeholder in TITRE and RESUME until a record fills them.
const QString kNoFilm = QStringLiteral("(Aucun film)");

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &place, bool bold = false) {
  auto *l = new AmpLabel(text, parent);
  l->setObjectName(name);
  // Plain text, so record text that looks like markup shows as typed.
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(place);
  l->setFont(ToolFont(bold));
  return l;
}

QListWidget *list(QWidget *parent, const QString &name, const QRect &place) {
  auto *l = new QListWidget(parent);
  l->setObjectName(name);
  l->setGeometry(place);
  l->setFont(ToolFont());
  return l;
}

ToolFrame *frame(QWidget *parent, const QString &title, const QRect &place) {
  auto *f = new ToolFrame(title, parent);
  f->setGeometry(place);
  f->setCaptionCentred(true);
  f->setFont(ToolFont());
  return f;
}

}  // namespace

frmKEVPreview::frmKEVPreview(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmKEVPreview"));
  setWindowTitle(QStringLiteral("Prévisualisation..."));
  setFixedSize(TwipsToPixels(8685), TwipsToPixels(8145));

  auto *band = new QWidget(this);
  // Starts past the top-left corner and is wider than the window (8760 against 8685 twips), so the
  // band has no gap at either edge.
  band->setGeometry(TwipsRect(-60, -15, 8760, 525));
  MakeBand(band);
  auto *icon = new QLabel(this);
  icon->setGeometry(TwipsRect(180, 105, 240, 240));
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(icon->size()));
  auto *notice = label(this, QStringLiteral("lblNotice"),
                       QStringLiteral("Cet écran vous présente les données contenues dans la fiche du film que vous "
                                      "allez importer.  Vous ne pouvez pas les modifier mais vous pourrez le faire une "
                                      "fois le film importé dans votre base !"),
                       TwipsRect(585, 45, 7980, 435));
  // As wide as the band allows: the substitute face needs the room for two lines.
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  FilmImage = new QLabel(this);
  FilmImage->setObjectName(QStringLiteral("FilmImage"));
  FilmImage->setGeometry(TwipsRect(150, 660, 1890, 2715));
  FilmImage->setScaledContents(true);
  TAILLEIMAGE = label(this, QStringLiteral("TAILLEIMAGE"), QStringLiteral("Taille de l'image"),
                      TwipsRect(0, 3435, 2175, 270), true);
  TAILLEIMAGE->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  const char *captions[] = {"Titre", "Titre original", "Genre", "Année", "Durée"};
  // Captions on a 240-twip pitch: tops at 600, 840, 1080, 1320 and 1560, next to the value labels
  // at 585 to 1560.
  for (int i = 0; i < 5; ++i)
    label(this, {}, QString::fromUtf8(captions[i]), TwipsRect(2400, 600 + 240 * i, 1125, 240), true);
  label(this, {}, QStringLiteral("Résumé"), TwipsRect(2400, 1815, 1140, 300), true);
  TITRE = label(this, QStringLiteral("TITRE"), kNoFilm, TwipsRect(3840, 585, 4770, 225));
  TITREORIGINAL = label(this, QStringLiteral("TITREORIGINAL"), {}, TwipsRect(3840, 840, 4770, 225));
  GENRE = label(this, QStringLiteral("GENRE"), {}, TwipsRect(3840, 1080, 4770, 225));
  ANNEE = label(this, QStringLiteral("ANNEE"), {}, TwipsRect(3840, 1320, 4770, 225));
  DUREE = label(this, QStringLiteral("DUREE"), {}, TwipsRect(3840, 1560, 4770, 225));
  RESUME = label(this, QStringLiteral("RESUME"), kNoFilm, TwipsRect(2400, 2040, 6015, 2370));
  RESUME->setWordWrap(true);
  RESUME->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  ToolFrame *actors = frame(this, QStringLiteral("Acteurs"), TwipsRect(60, 4515, 4905, 1665));
  ACTEURS = list(actors, QStringLiteral("ACTEURS"), TwipsRect(150, 420, 4605, 1035));
  ToolFrame *directors = frame(this, QStringLiteral("Realisateurs"), TwipsRect(5070, 4515, 3375, 1665));
  REALISATEURS = list(directors, QStringLiteral("REALISATEURS"), TwipsRect(150, 420, 3030, 1035));
  ToolFrame *more = frame(this, {}, TwipsRect(45, 6210, 8400, 1335));
  LINKS = list(more, QStringLiteral("LINKS"), TwipsRect(165, 525, 4605, 645));
  NATIONALITES = list(more, QStringLiteral("NATIONALITES"), TwipsRect(4965, 525, 3225, 645));
  // Each list's title sits 255 twips above it and is 240 high, so its bottom-aligned text ends 15
  // twips above the list.
  for (QListWidget *l : {LINKS, NATIONALITES}) {
    QLabel *title = label(more, {}, l == LINKS ? QStringLiteral("Liens WEB") : QStringLiteral("Pays"),
                          QRect(l->x(), l->y() - TwipsToPixels(255), l->width(), TwipsToPixels(240)));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  }

  cmdClose = new QPushButton(QStringLiteral("Fermer"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setGeometry(TwipsRect(3300, 7605, 1815, 480));
  cmdClose->setDefault(true);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

void frmKEVPreview::setPoster(const QImage &poster) {
  // Kept apart from the stretched pixmap so its true size stays readable.
  poster_ = poster;
  FilmImage->setPixmap(poster.isNull() ? QPixmap() : QPixmap::fromImage(poster));
}

bool frmKEVPreview::load() {
  // A missing file or a failed read returns false; in the first case the window is not touched at
  // all.
  if (ZDXFile.isEmpty() || !QFileInfo::exists(ZDXFile)) return false;
  if (!LoadZDXPreview(ZDXFile, *this)) return false;
  // The picture's own size in pixels, whatever the size of its stretched box.
  TAILLEIMAGE->setText(QString::number(poster_.width()) + QLatin1Char('x') + QString::number(poster_.height()));
  return true;
}

bool frmKEVPreview::showModal() {
  if (!load()) return false;
  CentreOnScreen(this);
  // Returns true whatever button or key closed the window.
  exec();
  return true;
}

}  // namespace tn
