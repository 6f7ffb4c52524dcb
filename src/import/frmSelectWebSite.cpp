/*
 * Builds the import-source chooser: three tabs of source buttons (recommended, other sites, adult
 * section), each button with a hidden maintenance notice. load adds the tabs and then asks the
 * maker's server about each availability id in kCheckOrder, one at a time, before the window
 * shows, so load must follow the constructor. A non-empty answer that does not start with '<'
 * marks that id under maintenance: its buttons are disabled, its notices shown, and the answer
 * kept as the address the notice's link opens. Clicking an enabled button records its source and
 * showInterdit and accepts. ShowSourceChooser reads that choice after exec and opens the source
 * over the main window.
 */
#include "import/frmSelectWebSite.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

#include "collection/frmMain.h"
#include "collection/frmMovieDetail.h"
#include "controls/DrawnIcon.h"
#include "controls/chameleonButton.h"
#include "core/ClickLabel.h"
#include "core/InternetFunctions.h"
#include "core/MakerSite.h"
#include "core/Numbers.h"
#include "core/StartupArtwork.h"
#include "core/WindowPlacement.h"

namespace tn {
namespace {

// The face of the source panels and buttons: 14215660, red 236, green 233, blue 216.
const QColor kPanelColour(236, 233, 216);

// One button's fixed data: its object name, the source it opens, showInterdit (true for the two
// adult-tab buttons, which also makes them taller), the id sent to the server, and the object
// names of its maintenance notice and of that notice's link.
struct SourceButton {
  const char *name;
  ImportSource source;
  bool showInterdit;
  const char *availabilityId;
  const char *panel;
  const char *link;
};

// The seven buttons, in the order in which the check repaints them.
const SourceButton kButtons[] = {
    {"cmdCineMovies", ImportSource::PartnerPages, false, "cinemovies", "MaintenanceCineMovies", "MaintenanceCineMoviesLink"},
    {"cmdMovieVurodi", ImportSource::PartnerList, false, "movievurodi", "MaintenanceMovieVurodi",
     "MaintenanceMovieVurodiLink"},
    {"cmdKevora", ImportSource::RecordService, false, "kevora", "MaintenanceKevora", "MaintenanceKevoraLink"},
    {"cmdKevora2", ImportSource::RecordService, false, "kevora", "MaintenanceKevora2", "MaintenanceKevoraLink2"},
    {"cmdYoVideo", ImportSource::PartnerXml, false, "yovideo", "MaintenanceYoVideo", "MaintenanceYoVideoLink"},
    {"cmdKevoraX", ImportSource::RecordService, true, "kevora", "MaintenanceKevoraX", "MaintenanceKevoraLinkX"},
    {"cmdYoVideoX", ImportSource::PartnerXml, true, "yovideo", "MaintenanceYoVideoX", "MaintenanceYoVideoLinkX"},
};

// The order in which the maker's server is asked.
const char *const kCheckOrder[] = {"cinemovies", "movievurodi", "yovideo", "kevora"};

// A linear search by object name; null for a name not in kButtons.
const SourceButton *findButton(const QString &name) {
  for (const SourceButton &b : kButtons)
    if (name == QLatin1String(b.name)) return &b;
  return nullptr;
}

// A short wait: the chooser waits for these answers before it shows.
HttpOptions checkOptions() {
  // Each answer is capped at 64 * 1024 = 65,536 bytes; only its first character and, under
  // maintenance, its text are used.
  HttpOptions o = HttpOptions::shortAnswer();
  o.maxBytes = 64 * 1024;
  return o;
}

// An invalid (default) colour leaves the label's palette as it is.
QLabel *text(const QString &caption, QWidget *parent, bool bold = false, QColor colour = QColor()) {
  QLabel *l = PlainLabel(caption, parent, bold);
  if (colour.isValid()) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
  }
  return l;
}

// The banner that holds the record service's button on the first two tabs.
class Banner final : public QWidget {
 public:
  explicit Banner(QWidget *parent) : QWidget(parent) {}

 protected:
  // A horizontal gradient from cream on the left to gold on the right, with a one-pixel border.
  // adjusted(0, 0, -1, -1) keeps the right and bottom edges inside the widget.
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QLinearGradient bg(0, 0, width(), 0);
    bg.setColorAt(0, QColor(0xff, 0xf6, 0xdc));
    bg.setColorAt(1, QColor(0xf6, 0xdf, 0xa6));
    p.fillRect(rect(), bg);
    p.setPen(QColor(0xc8, 0xa0, 0x50));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// The adult tab's picture: a warning sign.
class WarningSign final : public QWidget {
 public:
  // The fixed 40 x 36 size matches the box the triangle is drawn in, so the sign is neither
  // clipped nor stretched.
  explicit WarningSign(QWidget *parent) : QWidget(parent) { setFixedSize(40, 36); }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(20, 2);
    triangle.lineTo(38, 34);
    triangle.lineTo(2, 34);
    triangle.closeSubpath();
    p.fillPath(triangle, QColor(0xd3, 0x2f, 0x2f));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 16, QFont::Bold));
    p.drawText(QRect(0, 8, 40, 26), Qt::AlignCenter, QStringLiteral("!"));
  }
};

QIcon tabIcon(int which) {
  return DrawnIcon(
      [which](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        if (which == 0) {  // a star: the recommended links
          QPainterPath star;
          for (int i = 0; i < 10; ++i) {
            // Ten points alternate between the outer radius 15 and the inner radius 6.5, 36
            // degrees apart, around the centre (16, 17). i = 0 gives (16, 2), straight up, so the
            // star has five tips with one on top.
            const double r = (i % 2) ? 6.5 : 15.0, a = -M_PI / 2 + i * M_PI / 5;
            const QPointF pt(16 + r * std::cos(a), 17 + r * std::sin(a));
            i == 0 ? star.moveTo(pt) : star.lineTo(pt);
          }
          star.closeSubpath();
          p.fillPath(star, QColor(0xf0, 0xb0, 0x20));
        } else if (which == 1) {  // a globe: the other sites
          p.setBrush(QColor(0x2e, 0x7d, 0xc2));
          p.drawEllipse(QRectF(2, 2, 28, 28));
          p.setPen(QPen(Qt::white, 2));
          p.setBrush(Qt::NoBrush);
          // The narrow ellipse and the horizontal line are a meridian and the equator.
          p.drawEllipse(QRectF(10, 2, 12, 28));
          p.drawLine(QPointF(2, 16), QPointF(30, 16));
        } else {  // a red disc: the adult section
          p.setBrush(QColor(0xd3, 0x2f, 0x2f));
          p.drawEllipse(QRectF(2, 2, 28, 28));
          p.setPen(Qt::white);
          p.setFont(QFont(QStringLiteral("Liberation Sans"), 12, QFont::Bold));
          p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("18"));
        }
      },
      {16, 32});
}

QIcon arrowIcon() {
  return DrawnIcon(
      [](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x7d, 0x32));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        QPainterPath arrow;
        arrow.moveTo(12, 8);
        arrow.lineTo(24, 16);
        arrow.lineTo(12, 24);
        arrow.closeSubpath();
        p.fillPath(arrow, Qt::white);
      },
      {16});
}

}  // namespace

// Example: "kevora" gives the server path /outils/produits/checkpartners.php?pid=kevora.
QString PartnerCheckUrl(const QString &availabilityId) {
  return MakerServerUrl(QStringLiteral("/outils/produits/checkpartners.php?pid=") + availabilityId);
}

// An empty answer, or one that starts with '<' like a markup page, means available. Any other text
// means maintenance, and CheckPartners then keeps that text as the notice's address.
bool IsUnderMaintenance(const QString &answer) { return !answer.isEmpty() && !answer.startsWith(QLatin1Char('<')); }

frmSelectWebSite::frmSelectWebSite(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSelectWebSite"));
  setFont(DialogFont());
  setWindowTitle(QStringLiteral("Sélectionnez la source"));
  MakeWhite(this);

  // Tabs are added in load, not here.
  VTabs = new QTabWidget(this);
  VTabs->setObjectName(QStringLiteral("VTabs"));
  VTabs->setUsesScrollButtons(false);
  VTabs->setTabsClosable(false);
  VTabs->setTabPosition(QTabWidget::North);
  VTabs->setGeometry(TwipsRect(60, 45, 6120, 5775));

  cmdCancel = new QPushButton(QStringLiteral("&Annuler"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(TwipsRect(2280, 5835, 1680, 510));
  cmdCancel->setAutoDefault(false);
  // Escape closes the dialog (reject) as the cancel button does.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run once after construction. It adds the three tabs and then blocks on the server checks,
// which need the buttons and notices that buildPanel creates.
void frmSelectWebSite::load() {
  // 6345 x 6885 twips is the whole window, frame and title bar included: the inside is what
  // is left once the fixed dialog frame (3 pixels a side) and the title bar (19) are taken.
  setFixedSize(TwipsToPixels(6345) - 6, TwipsToPixels(6885) - 25);
  const struct {
    const char *key, *caption;
  } tabs[] = {{"TAB1", "Liens recommandés"}, {"TAB2", "Autres sites"}, {"TAB3", "Section Adultes"}};
  // Each tab stores its key (TAB1 to TAB3) as tab data; selectTab and currentTab go by that key,
  // not by position.
  for (int i = 0; i < 3; ++i) {
    const int index = VTabs->addTab(buildPanel(i), tabIcon(i), QString::fromUtf8(tabs[i].caption));
    VTabs->tabBar()->setTabData(index, QString::fromLatin1(tabs[i].key));
  }
  CheckPartners();
}

QWidget *frmSelectWebSite::sourceRow(QWidget *panel, const QString &buttonName, const QString &description,
                                     QWidget *extra) {
  // buttonName must be one of kButtons' names, because def is used without a check.
  const SourceButton *def = findButton(buttonName);
  auto *row = new QWidget(panel);
  auto *h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);

  static const QMap<QString, QString> captions = {
      {QStringLiteral("cmdMovieVurodi"), QStringLiteral("MovieVurodi")},
      {QStringLiteral("cmdKevora"), QStringLiteral("Kevora")},
      {QStringLiteral("cmdKevora2"), QStringLiteral("Kevora")},
      {QStringLiteral("cmdYoVideo"), QStringLiteral("Yo-Video")},
      {QStringLiteral("cmdKevoraX"), QStringLiteral("Kevora (Section X)")},
      {QStringLiteral("cmdYoVideoX"), QStringLiteral("Yo-Video (Section X)")},
  };
  // The CineMovies button takes the partner host's name as its caption; a name missing from
  // captions gets an empty caption.
  const QString caption = buttonName == QLatin1String("cmdCineMovies") ? PartnerPagesHost() : captions.value(buttonName);
  auto *button = new chameleonButton(row);
  button->setObjectName(buttonName);
  button->DisableRefresh();
  button->setButtonType(chameleonButton::HighlightShaded);
  button->setPicturePosition(chameleonButton::PictureAbove);
  button->setSpecialEffect(0);
  button->setShowFocusRect(true);
  button->setHandPointer(false);
  button->setFont(DialogFont(true));
  const bool adult = def->showInterdit;
  // Adult buttons are 1110 twips high rather than 810.
  button->setFixedSize(TwipsToPixels(1545), TwipsToPixels(adult ? 1110 : 810));
  // A host name has no blank to break at: it may break after its dots.
  button->setCaption(QString(caption).replace(QLatin1Char('.'), QStringLiteral(".\u200B")));
  button->Refresh();
  // The lambda captures the name, not the pointer: sourceClick looks the button up again and
  // ignores it if disabled.
  connect(button, &QAbstractButton::clicked, this, [this, buttonName] { sourceClick(buttonName); });
  h->addWidget(button, 0, Qt::AlignTop);

  auto *column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(text(description, row));
  if (extra) column->addWidget(extra);

  // The notice takes the button's panel name as its object name, and CheckPartners shows or hides
  // it by that name.
  auto *maintenance = new QWidget(row);
  maintenance->setObjectName(QString::fromLatin1(def->panel));
  auto *m = new QHBoxLayout(maintenance);
  m->setContentsMargins(0, 0, 0, 0);
  QLabel *notice = text(QStringLiteral("Site en cours de maintenance"), maintenance, true, Qt::red);
  notice->setWordWrap(false);
  m->addWidget(notice);
  const QString linkName = QString::fromLatin1(def->link);
  auto *more = new ClickLabel(
      QStringLiteral("En savoir plus...."),
      [this, linkName] {
        // Only a web page: the address comes from the server.
        const QUrl url(addresses_.value(linkName).trimmed(), QUrl::StrictMode);
        // The address is read at click time, so the latest maintenance answer is used. When none
        // is stored the value is empty, fails the scheme test and opens nothing.
        if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
            !url.host().isEmpty())
          OpenPage(url.toString());
      },
      maintenance);
  more->setObjectName(linkName);
  more->setFont(DialogFont());
  m->addWidget(more);
  m->addStretch();
  column->addWidget(maintenance);
  column->addStretch();
  h->addLayout(column, 1);
  return row;
}

QWidget *frmSelectWebSite::otherSitesLink(QWidget *panel, const QString &name, const QString &tabKey) {
  auto *row = new QWidget(panel);
  auto *h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  auto *icon = new QLabel(row);
  icon->setPixmap(arrowIcon().pixmap(16, 16));
  h->addWidget(icon);
  // tabKey is the key of the tab to show, as stored in load.
  auto *link = new ClickLabel(QStringLiteral("Voir les autres sites...."), [this, tabKey] { selectTab(tabKey); }, row);
  link->setObjectName(name);
  link->setFont(DialogFont());
  h->addWidget(link);
  h->addStretch();
  return row;
}

QWidget *frmSelectWebSite::infoLink(QWidget *panel) {
  auto *link = new ClickLabel(QStringLiteral("Cliquez ici pour en savoir plus !"),
                              [] { OpenPage(MakerServerUrl(QStringLiteral("/outils/produits/kzm/kevora.htm"))); }, panel);
  link->setFont(DialogFont());
  return link;
}

QWidget *frmSelectWebSite::buildPanel(int tab) {
  // No parent here: addTab in load reparents the panel to the tab widget.
  auto *panel = new QWidget;
  panel->setObjectName(QStringLiteral("PicTab%1").arg(tab + 1));
  FillBackground(panel, kPanelColour);
  auto *v = new QVBoxLayout(panel);
  v->setContentsMargins(8, 8, 8, 8);
  v->setSpacing(8);
  const QString choose = QStringLiteral("Sélectionnez le site d'import parmis ceux proposés.");
  const QString recordService = QStringLiteral("La base de données de Orvelle ! Elle s'enrichit chaque jour grâce à vous ! ");

  // The banner holds the record service's row: cmdKevora2 on the first tab and cmdKevora on the
  // second, both governed by the "kevora" check.
  auto banner = [&](const QString &buttonName) {
    auto *b = new Banner(panel);
    auto *l = new QVBoxLayout(b);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(sourceRow(b, buttonName, recordService, infoLink(b)));
    return b;
  };

  if (tab < 2) {
    // The two tabs of ordinary sources: the record service's banner, then the other sources.
    const struct Row {
      const char *button;
      QString text;
    } rows[2][2] = {
        {{"cmdYoVideo", QStringLiteral("La base de données utilisée par les videos clubs. Plus de 100.000 fiches "
                                       "disponibles (films, concerts, séries...) avec le choix de l'affiche "
                                       "(qualité variable) !")},
         {"cmdMovieVurodi", QStringLiteral("Site français contenant plus de 14.000 films avec des affiches en haute "
                                           "qualité. Mis à jour toutes les 24h.")}},
        {{"cmdCineMovies", QStringLiteral("Un excellent site français sur le cinéma. De très nombreux films, les "
                                          "nouveautés cinéma et DVD et des affiches de haute qualité. A découvrir !")},
         {nullptr, {}}},
    };
    const QString intro[2] = {
        QStringLiteral("Morvek Norvane bénéficie d'un connecteur automatique sur ces sites. Vous pourrez donc importer "
                       "vos films \"en masse\" et très rapidement !"),
        QStringLiteral("Ces différents connecteurs vous permettent de télécharger les informations sur les films avec "
                       "en plus une affiche en haute qualité.")};
    v->addWidget(text(choose, panel, true));
    v->addWidget(text(intro[tab], panel));
    v->addWidget(banner(QString::fromLatin1(tab == 0 ? "cmdKevora2" : "cmdKevora")));
    // The second tab's second row has no button and is skipped. Tab 0 thus lists cmdYoVideo and
    // cmdMovieVurodi, and tab 1 only cmdCineMovies.
    for (const Row &r : rows[tab])
      if (r.button) v->addWidget(sourceRow(panel, QString::fromLatin1(r.button), r.text));
    v->addStretch();
    // Each tab's link shows the other one.
    v->addWidget(tab == 0 ? otherSitesLink(panel, QStringLiteral("LinkTab2"), QStringLiteral("TAB2"))
                          : otherSitesLink(panel, QStringLiteral("LinkTab1"), QStringLiteral("TAB1")));
  } else {
    // The adult tab: the warning first, then a link back to TAB1 for minors, then the two adult
    // sources.
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new WarningSign(panel), 0, Qt::AlignTop);
    auto *warning = new QVBoxLayout;
    warning->setSpacing(4);
    warning->addWidget(text(QStringLiteral("AVERTISSEMENT"), panel, true, Qt::red));
    warning->addWidget(text(QStringLiteral("Les fiches de films accessibles par ces connecteurs ont des contenus "
                                           "pornographiques (affiches, titres, résumés...)"),
                            panel));
    head->addLayout(warning, 1);
    v->addLayout(head);
    v->addWidget(text(QStringLiteral("En cliquant sur les liens ci dessous, vous certifiez  être majeur selon la loi en "
                                     "vigueur dans votre pays, et avoir été prévenu du caractère pornographique de cet "
                                     "espace."),
                      panel));
    v->addWidget(text(QStringLiteral("Si vous n'êtes pas majeur utilisez les autres connecteurs en cliquant ci-dessous :"),
                      panel));
    v->addWidget(otherSitesLink(panel, QStringLiteral("LinkTabX"), QStringLiteral("TAB1")));
    v->addWidget(sourceRow(panel, QStringLiteral("cmdYoVideoX"),
                           QStringLiteral("Plusieurs dizaines de milliers de films X ! L'une des plus importante base de "
                                          "données du genre !")));
    v->addWidget(sourceRow(panel, QStringLiteral("cmdKevoraX"),
                           QStringLiteral("Base de données de Orvelle. Elle contient les fiches des films X envoyées "
                                          "par les utilisateurs.")));
    v->addStretch();
  }
  return panel;
}

void frmSelectWebSite::CheckPartners() {
  const QPointer<frmSelectWebSite> self(this);
  // Ids are asked one at a time and each request is waited for. The window may be deleted during a
  // wait, so the loop stops as soon as self is null.
  for (const char *id : kCheckOrder) {
    const QString answer = GetUrlWininet(PartnerCheckUrl(QString::fromLatin1(id)), checkOptions());
    if (!self) return;
    const bool maintenance = IsUnderMaintenance(answer);
    // One answer serves every button with that id, so "kevora" sets cmdKevora, cmdKevora2 and
    // cmdKevoraX alike.
    for (const SourceButton &b : kButtons) {
      if (qstrcmp(b.availabilityId, id) != 0) continue;
      if (chameleonButton *btn = button(QString::fromLatin1(b.name))) btn->setEnabled(!maintenance);
      if (QWidget *panel = maintenancePanel(QString::fromLatin1(b.panel))) panel->setVisible(maintenance);
      // Only a site under maintenance keeps an address; an answer saying the site is available
      // removes it, so the link then opens nothing.
      if (maintenance)
        addresses_.insert(QString::fromLatin1(b.link), answer);
      else
        addresses_.remove(QString::fromLatin1(b.link));
    }
  }
  // Refresh is called on every button once, after all checks have set their states.
  for (const SourceButton &b : kButtons)
    if (chameleonButton *btn = button(QString::fromLatin1(b.name))) btn->Refresh();
}

// Found by object name among all descendants; null when absent.
chameleonButton *frmSelectWebSite::button(const QString &name) const { return findChild<chameleonButton *>(name); }

QWidget *frmSelectWebSite::maintenancePanel(const QString &name) const { return findChild<QWidget *>(name); }

ClickLabel *frmSelectWebSite::link(const QString &name) const { return findChild<ClickLabel *>(name); }

void frmSelectWebSite::selectTab(const QString &key) {
  // An unknown key leaves the current tab as it is.
  for (int i = 0; i < VTabs->count(); ++i)
    if (VTabs->tabBar()->tabData(i).toString() == key) VTabs->setCurrentIndex(i);
}

// Gives an empty string when no tab is current, since index -1 has no data.
QString frmSelectWebSite::currentTab() const { return VTabs->tabBar()->tabData(VTabs->currentIndex()).toString(); }

void frmSelectWebSite::sourceClick(const QString &buttonName) {
  const SourceButton *def = findButton(buttonName);
  chameleonButton *btn = button(buttonName);
  // An unknown name, or a button disabled by the maintenance check, leaves the dialog open with no
  // choice made.
  if (!def || !btn || !btn->isEnabled()) return;
  // Records what ShowSourceChooser reads after exec: the source and whether the adult variant was
  // picked.
  choice_ = Choice{def->source, def->showInterdit};
  accept();
}

void frmSelectWebSite::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

// Opens the chooser, waits for it to close, then opens the chosen source. A second call while one
// is open returns at once.
void ShowSourceChooser(QWidget *owner) {
  // The main window stays live while the chooser waits for the server: one chooser at a time.
  static bool open = false;
  if (open) return;
  std::optional<frmSelectWebSite::Choice> choice;
  {
    open = true;
    // Closed resets the flag on every way out of this block, including the early return below.
    struct Closed {
      ~Closed() { open = false; }
    } closed;
    // The owner may go while the chooser waits for the server, and the chooser with it.
    QPointer<frmSelectWebSite> chooser = new frmSelectWebSite(owner);
    // load blocks on the server checks, which is why the chooser is checked again before exec.
    chooser->load();
    if (chooser) chooser->exec();
    if (!chooser) return;
    choice = chooser->choice();
    // Deleted here rather than left to the owner, which would otherwise keep it until the owner
    // itself goes.
    delete chooser.data();
  }
  if (!choice) return;
  QWidget *main = FindMainWindow(owner);
  // The source opens over the main window found from owner, or over owner when none is found.
  OpenImportSource(choice->source, main ? static_cast<QWidget *>(main) : owner, choice->showInterdit);
}

}  // namespace tn
