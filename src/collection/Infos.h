#pragma once
#include <QDialog>
#include <QString>

#include "platform/Http.h"

class QCheckBox;
class QPushButton;
class QWebEngineView;

namespace tn {

// The news page's address on the maker's server: "/buy/showinfo.php?productid=norvane&
// version=<major>.<minor>"; "" when the server setting is unusable.
QString InfosUrl();
// The setting "Infos": only "0" switches the news page off.
bool InfosSwitchedOff();
// Whether the server has news now (asked off the GUI thread, within a short deadline); false
// when switched off, when the answer is empty or when the server cannot be reached.
bool NewsWaiting(const HttpOptions &options = HttpOptions::shortAnswer());

// "Bienvenue !": the maker's news, shown at start when the server has some. The page may
// not reach local files; its links open in the desktop's browser.
class Infos final : public QDialog {
  Q_OBJECT
 public:
  explicit Infos(QWidget *owner = nullptr);

  // Asks the server first; false (nothing to show) when switched off, when the answer is
  // empty or when the server cannot be reached. Otherwise the browser loads the page.
  bool load(const HttpOptions &options = HttpOptions::shortAnswer());
  // Loads the news page in the browser, made now.
  void showPage();

  QWebEngineView *WBInfos = nullptr;  // made by load when there is news
  QCheckBox *CheckDoNotShow = nullptr;
  QPushButton *cmdClose = nullptr;

  // Closing, by "Fermer" or the close box, stores the check box's choice.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent *event) override;
};

// Shows the news page modally, owned by `owner`, when there is news; true when shown.
bool ShowInfosWindow(QWidget *owner, const HttpOptions &options = HttpOptions::shortAnswer());

}  // namespace tn
