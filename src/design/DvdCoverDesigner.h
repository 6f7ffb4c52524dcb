#pragma once
// The DVD jacket designer: one window class for the three box formats, each given by its
// record (DvdFormats.h). The jacket is a cover model painted by a canvas; the tool area
// below it holds the template, format, effect and static-text commands and "Imprimer".

#include <QDialog>
#include <QString>

#include "design/CoverCanvas.h"
#include "design/CoverColours.h"
#include "design/CoverModel.h"
#include "design/CoverSelection.h"
#include "design/DvdFormats.h"
#include "design/ToolWidgets.h"

#include <optional>

class QCheckBox;
class QMenu;
class QPushButton;

namespace tn {

class DvdCoverDesigner final : public QDialog {
  Q_OBJECT
 public:
  DvdCoverDesigner(DvdModel model, QWidget *owner = nullptr);

  // The film whose jacket is designed; set before load().
  QString IDMC;

  // Fills the jacket for IDMC. False, with nothing filled, when the key is empty: the
  // window is then not to be shown.
  bool load();

  const DvdFormat &format() const { return format_; }
  CoverModel &cover() { return cover_; }
  CoverCanvas *canvas() const { return canvas_; }
  // Selection, handles and dragging of the jacket's texts.
  CoverSelection &selection() { return *selection_; }

  // The effect links and "Rétablir", as their clicks run them.
  void applyEffect(int effetType);
  void restorePoster();

 protected:
  void showEvent(QShowEvent *) override;

 private:
  void buildToolArea();
  ToolLink *addLink(QWidget *frame, const char *name, const QString &caption, int x, int y,
                    std::optional<ToolIcon> icon, bool iconAbove = false);
  QCheckBox *addCheck(QWidget *frame, const char *name, const QString &caption, const QRect &twips);
  void onCanvasClicked(const QString &element);
  void showStaticInfo();

  const DvdFormat &format_;
  CoverModel cover_;
  CoverCanvas *canvas_;
  ToolFrame *frameEffects_ = nullptr;
  QCheckBox *checkVignette_ = nullptr;
  QCheckBox *checkStat_ = nullptr;
  QPushButton *cmdPrint_ = nullptr;
  QMenu *menuDecoupes_ = nullptr;
  CoverSelection *selection_ = nullptr;
  CoverFormatCommands *formatCommands_ = nullptr;
};

}  // namespace tn
