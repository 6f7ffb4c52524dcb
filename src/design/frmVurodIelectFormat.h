#pragma once
// The cover format chooser: seven cover formats in three groups; a click shows the tip
// window, then the format's designer for the film, and closes the chooser once the
// designer has closed.

#include <QDialog>
#include <QString>

#include "controls/ImageList.h"

namespace tn {

class ExplorerBar;

class frmVurodIelectFormat final : public QDialog {
  Q_OBJECT
 public:
  // `idmc` is the film of the sheet that opens the chooser, `captionSource` its title as
  // the sheet's label shows it.
  explicit frmVurodIelectFormat(const QString &idmc, QWidget *owner = nullptr, const QString &captionSource = {});

  ExplorerBar *explorerBar() const { return expBar_; }
  // What a click on the item of that key does.
  void itemClick(const QString &key);

 protected:
  void showEvent(QShowEvent *) override;

 private:
  void fillBar();
  QString idmc_;
  QString captionSource_;
  ExplorerBar *expBar_;
  ImageList ilsTitleIcons_{QSize(32, 32)};
  ImageList ilsIcons_{QSize(16, 16)};
};

}  // namespace tn
