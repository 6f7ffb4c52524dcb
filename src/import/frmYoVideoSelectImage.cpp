#include "import/frmYoVideoSelectImage.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "core/Numbers.h"
#include "core/WindowPlacement.h"
#include "design/ToolWidgets.h"
#include "imaging/PictureFile.h"
#include "imaging/ThumbnailGenerator.h"
#include "platform/Prompts.h"
#include "import/SearchBasket.h"

namespace tn {
namespace {

constexpr int kThumbSide = 200;
// Each thumbnail sits in a square with a margin, so that none touches the list's edge.
constexpr int kIconSide = kThumbSide + 12;
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// The list sorts its candidates in descending text order of their captions; among pictures of
// one size the caller's order holds (the lower number first).
class Candidate final : public QListWidgetItem {
 public:
  using QListWidgetItem::QListWidgetItem;
  bool operator<(const QListWidgetItem &other) const override {
    const QString mine = text();
    const QString theirs = other.text();
    if (mine != theirs) return mine < theirs;
    return frmYoVideoSelectImage::ItemTag(this) > frmYoVideoSelectImage::ItemTag(&other);
  }
};

// Thumbnails of every shape sit centred in one square, so the captions line up.
QIcon SquareIcon(const QImage &thumb) {
  QPixmap square(kIconSide, kIconSide);
  square.fill(Qt::transparent);
  QPainter p(&square);
  p.drawImage((kIconSide - thumb.width()) / 2, (kIconSide - thumb.height()) / 2, thumb);
  p.end();
  return QIcon(square);
}

}  // namespace

frmYoVideoSelectImage::frmYoVideoSelectImage(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmYoVideoSelectImage"));
  setWindowTitle(QStringLiteral("Sélectionner une affiche...."));
  setFixedSize(TwipsToPixels(8160), TwipsToPixels(8850));
  setFont(ToolFont());

  lvwThumbNails = new QListWidget(this);
  lvwThumbNails->setObjectName(QStringLiteral("lvwThumbNails"));
  lvwThumbNails->setGeometry(TwipsRect(60, 45, 7995, 8265));
  lvwThumbNails->setViewMode(QListView::IconMode);
  lvwThumbNails->setMovement(QListView::Static);
  lvwThumbNails->setResizeMode(QListView::Adjust);
  lvwThumbNails->setWrapping(true);
  lvwThumbNails->setIconSize(QSize(kIconSide, kIconSide));
  // Two thumbnails side by side share the list's width; the caption goes under each.
  lvwThumbNails->setGridSize(QSize(kIconSide + 42, kIconSide + 26));
  lvwThumbNails->setSelectionMode(QAbstractItemView::SingleSelection);
  lvwThumbNails->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwThumbNails->setSortingEnabled(true);
  lvwThumbNails->sortItems(Qt::DescendingOrder);
  lvwThumbNails->viewport()->installEventFilter(this);

  cmdOK = new QPushButton(QStringLiteral("Valider"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(TwipsRect(3075, 8385, 1950, 435));
  cmdOK->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, &frmYoVideoSelectImage::cmdOK_Click);
  // A list that opens with the focus frames its first thumbnail, which looks chosen; the user
  // must pick one.
  cmdOK->setFocus();
}

QString frmYoVideoSelectImage::ItemKey(const QListWidgetItem *item) { return item->data(kKeyRole).toString(); }
int frmYoVideoSelectImage::ItemTag(const QListWidgetItem *item) { return item->data(kTagRole).toInt(); }

void frmYoVideoSelectImage::Clear() {
  thumbCount_ = 0;
  selectedId_ = -1;
  lvwThumbNails->clear();
  ilsThumbs.clear();
}

void frmYoVideoSelectImage::AddImage(const QString &path) {
  // The number is taken first: a candidate that cannot be shown leaves a gap.
  const int n = ++thumbCount_;
  const QString key = QStringLiteral("I%1").arg(n);

  cThumbnailGenerator thumbs;
  thumbs.setDesiredHeight(kThumbSide);
  thumbs.setDesiredWidth(kThumbSide);
  thumbs.setFILENAME(path);
  const std::unique_ptr<pcMemDC> surface = thumbs.GetThumbnail();
  if (!surface) return;
  const QImage thumb = surface->Picture(0, 0, -1, -1);
  if (thumb.isNull()) return;
  ilsThumbs.insert(key, thumb);

  const QImage picture = ReadPictureFile(path);
  if (picture.isNull()) return;

  auto *item = new Candidate(SquareIcon(thumb), QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()));
  item->setData(kKeyRole, key);
  item->setData(kTagRole, n);
  item->setTextAlignment(Qt::AlignHCenter);
  lvwThumbNails->addItem(item);
  item->setSelected(false);
}

void frmYoVideoSelectImage::cmdOK_Click() {
  const QList<QListWidgetItem *> selected = lvwThumbNails->selectedItems();
  if (selected.isEmpty()) {
    MsgBox(QStringLiteral("Veuillez choisir une image !"), int(mb::OkOnly) + mb::Exclamation, kAppTitle, this);
    return;
  }
  selectedId_ = ItemTag(selected.first());
  accept();
}

void frmYoVideoSelectImage::reject() { cmdOK_Click(); }

bool frmYoVideoSelectImage::eventFilter(QObject *watched, QEvent *event) {
  // A double-click anywhere on the list chooses, as "Valider" does; the press before it has
  // already selected the thumbnail under the pointer, if any.
  if (watched == lvwThumbNails->viewport() && event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    cmdOK_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

int ChoosePosterCandidate(QWidget *owner, const QString &caption, const QStringList &files) {
  frmYoVideoSelectImage chooser(owner);
  chooser.Clear();
  for (const QString &file : files) chooser.AddImage(file);
  chooser.setWindowTitle(caption);
  // An empty chooser could never be left, since it closes only with a choice.
  if (chooser.lvwThumbNails->count() == 0) return -1;
  CentreOnScreen(&chooser);
  // The caller may be showing the hourglass; the user chooses with the normal pointer.
  NormalPointer normal;
  chooser.exec();
  return chooser.SelectedId();
}

}  // namespace tn
