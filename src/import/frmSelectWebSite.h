#pragma once
// "Sélectionnez la source": the import sources on three tabs. At load it asks the maker's
// server whether each source is available and disables those under maintenance; a click on
// a source closes it, and ShowSourceChooser then opens that source's window over the main
// window.

#include <QDialog>
#include <QMap>
#include <QString>

#include <optional>

#include "import/ImportSources.h"

class QPushButton;
class QTabWidget;

namespace tn {

class ClickLabel;
class chameleonButton;

// The availability check's question for one source: "/outils/produits/checkpartners.php?pid=<id>".
QString PartnerCheckUrl(const QString &availabilityId);
// An answer means maintenance when it is not empty and does not begin with "<"; the answer
// is then the address of the page that explains it.
bool IsUnderMaintenance(const QString &answer);

class frmSelectWebSite final : public QDialog {
  Q_OBJECT
 public:
  explicit frmSelectWebSite(QWidget *owner = nullptr);

  // The tabs, then the availability check (the maker's server is asked four times).
  void load();

  struct Choice {
    ImportSource source;
    bool showInterdit;
  };
  // The source clicked; nullopt after Annuler or the close box.
  const std::optional<Choice> &choice() const { return choice_; }

  QTabWidget *VTabs = nullptr;
  QPushButton *cmdCancel = nullptr;
  // The seven source buttons, their maintenance panels and links, and the other links, by
  // their names (cmdKevora, MaintenanceKevora, MaintenanceKevoraLink, LinkTabX...).
  chameleonButton *button(const QString &name) const;
  QWidget *maintenancePanel(const QString &name) const;
  ClickLabel *link(const QString &name) const;
  // The address a maintenance link opens ("" while the source is available).
  QString linkAddress(const QString &linkName) const { return addresses_.value(linkName); }

  // Shows the tab of that key ("TAB1", "TAB2", "TAB3").
  void selectTab(const QString &key);
  // The key of the tab shown.
  QString currentTab() const;

  // What a click on a source button does.
  void sourceClick(const QString &buttonName);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void CheckPartners();
  QWidget *buildPanel(int tab);
  QWidget *sourceRow(QWidget *panel, const QString &buttonName, const QString &text, QWidget *extra = nullptr);
  QWidget *otherSitesLink(QWidget *panel, const QString &name, const QString &tabKey);
  QWidget *infoLink(QWidget *panel);

  QMap<QString, QString> addresses_;
  std::optional<Choice> choice_;
};

// The chooser, modal over `owner`; when a source was clicked, that source's window follows,
// modal over the main window.
void ShowSourceChooser(QWidget *owner);

}  // namespace tn
