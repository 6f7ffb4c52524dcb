#include "collection/Infos.h"

#include <QCheckBox>
#include <QPointer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "core/FilmDatabase.h"
#include "core/InternetFunctions.h"
#include "core/MakerSite.h"
#include "core/Registry.h"
#include "core/StartupArtwork.h"
#include "core/WindowPlacement.h"

namespace tn {
namespace {

const QString kInfosSetting = QStringLiteral("Infos");

bool isWebScheme(const QUrl &url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// A page that stays on the maker's news: another address reached by a link opens in the
// desktop's browser instead; other ways out (forms, history, refreshes) are refused; a
// redirect of the news address is followed in the window. Anything but http(s) is refused.
class NewsPage final : public QWebEnginePage {
 public:
  explicit NewsPage(QObject *parent) : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent) {
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  }

  // The news address: the only one shown in the window.
  QUrl home;

 protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override {
    const bool web = isWebScheme(url);
    if (isMainFrame && url.adjusted(QUrl::RemoveFragment) != home.adjusted(QUrl::RemoveFragment)) {
      if (!relay_ && web && type == NavigationTypeRedirect)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
      const bool byTheUser = relay_ || type == NavigationTypeLinkClicked;
      if (byTheUser && (web || url.scheme() == QLatin1String("mailto"))) OpenPage(url.toString(QUrl::FullyEncoded));
      if (relay_) deleteLater();
      return false;
    }
    if (!web) return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  }

  // A link that asks for a new window gets a page without a home: its address goes to the
  // desktop's browser, and that page goes away.
  QWebEnginePage *createWindow(WebWindowType) override {
    auto *relay = new NewsPage(this);
    relay->relay_ = true;
    return relay;
  }

 private:
  bool relay_ = false;
};

}  // namespace

QString InfosUrl() { return MakerServerUrl(QStringLiteral("/buy/showinfo.php?") + ProductQuery(false)); }

bool InfosSwitchedOff() {
  QString value = Nz(GetParamInRegistry(kInfosSetting), QStringLiteral("-1"));
  if (value.isEmpty()) value = QStringLiteral("-1");
  return value == QLatin1String("0");
}

Infos::Infos(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Infos"));
  setWindowTitle(QStringLiteral("Bienvenue !"));
  MakeWhite(this);


  const DontShowRow bottom =
      MakeDontShowRow(this, QStringLiteral("CheckDoNotShow"), QStringLiteral("Ne plus afficher les messages au démarrage"),
                      QStringLiteral("cmdClose"), QStringLiteral("Fermer"));
  CheckDoNotShow = bottom.check;
  cmdClose = bottom.button;
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);  // the browser's place, filled once there is news
  column->addLayout(bottom.layout);
  setFixedSize(640, 480);
}

bool NewsWaiting(const HttpOptions &options) {
  if (InfosSwitchedOff()) return false;
  const QString url = InfosUrl();
  // Ask first: no news or no server costs the user no window.
  return !url.isEmpty() && !GetUrlWininet(url, options).isEmpty();
}

bool Infos::load(const HttpOptions &options) {
  if (!NewsWaiting(options)) return false;
  showPage();
  return true;
}

void Infos::showPage() {
  // The web engine starts only now that there is something to show.
  WBInfos = new QWebEngineView(this);
  WBInfos->setObjectName(QStringLiteral("WBInfos"));
  auto *page = new NewsPage(WBInfos);
  page->home = QUrl(InfosUrl());
  WBInfos->setPage(page);
  WBInfos->setContextMenuPolicy(Qt::NoContextMenu);
  auto *column = static_cast<QVBoxLayout *>(layout());
  delete column->takeAt(0);
  column->insertWidget(0, WBInfos, 1);
  page->load(page->home);
}

void Infos::done(int result) {
  if (CheckDoNotShow->isChecked()) SetParamInRegistry(kInfosSetting, QStringLiteral("0"));
  QDialog::done(result);
}

void Infos::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

bool ShowInfosWindow(QWidget *owner, const HttpOptions &options) {
  // The window is made after the question: the owner may close while the server thinks.
  const QPointer<QWidget> guard(owner);
  if (!NewsWaiting(options) || guard != owner) return false;
  Infos news(owner);
  news.showPage();
  news.exec();
  return true;
}

}  // namespace tn
