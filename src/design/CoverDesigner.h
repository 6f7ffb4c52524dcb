#pragma once
// The cover designer window: one class for every cover type, built from the type's record
// (DesignerRecord.h). The cover is a model painted by a canvas over the whole window; the
// tool panel, the cut-mark menu, the fill, the colour commands and printing all follow the
// record, and what a type does beyond it is its behaviour object's.

#include <QDialog>
#include <QString>

#include <memory>

#include "design/CoverCanvas.h"
#include "design/CoverColours.h"
#include "design/CoverModel.h"
#include "design/CoverSelection.h"
#include "design/DesignerRecord.h"

class QCheckBox;
class QMenu;

namespace tn {

class CoverDesigner final : public QDialog {
  Q_OBJECT
 public:
  CoverDesigner(const DesignerRecord &record, QWidget *owner = nullptr);
  // The registered record of the type (DesignerRecordFor).
  explicit CoverDesigner(int coverType, QWidget *owner = nullptr);
  ~CoverDesigner() override;

  // The film whose cover is designed; set before load().
  QString IDMC;
  // The film sheet's title as its label shows it; the caption of the types that take theirs
  // from the sheet.
  QString captionSource;

  // Fills the cover for IDMC. False, with nothing filled, when the key is empty: the window
  // is then not to be shown.
  bool load();

  const DesignerRecord &record() const { return record_; }
  CoverModel &cover() { return cover_; }
  const CoverModel &cover() const { return cover_; }
  CoverCanvas *canvas() const { return canvas_; }
  // Selection, handles and dragging of the cover's texts.
  CoverSelection &selection() { return *selection_; }
  DesignerBehaviour *behaviour() const { return behaviour_.get(); }
  QMenu *cutMarkMenu() const { return menuDecoupes_; }
  CoverFormatCommands &formatCommands() { return *formatCommands_; }
  // A tool control by its record name, and whether a check box of the panel is ticked.
  QWidget *tool(const QString &name) const;
  bool ticked(const QString &checkBox) const;

  // What the tool commands run.
  void run(const ToolCommand &command);
  void applyEffect(int effetType);
  void restorePoster();

 protected:
  void showEvent(QShowEvent *) override;

 private:
  void buildTools();
  void buildCutMarkMenu();
  QWidget *makeTool(const ToolControl &control, QWidget *parent);
  void onCanvasClicked(const QString &element);
  void showStaticInfo();
  void afterBoxFill(bool recordFound, bool posterLoaded);

  const DesignerRecord &record_;
  CoverModel cover_;
  CoverCanvas *canvas_;
  QMenu *menuDecoupes_ = nullptr;
  CoverSelection *selection_ = nullptr;
  CoverFormatCommands *formatCommands_ = nullptr;
  std::unique_ptr<DesignerBehaviour> behaviour_;
};

}  // namespace tn
