#pragma once
// The two colour choosers of the designers.
//
// frmSelectColorAdv takes a colour from the film's poster (a click or a drag in the
// picture) or from the colour dialog (a click on the swatch). Calling order: set ImageFile,
// preset PicColor, exec(); then read Ok and, when true, Color.
//
// frmSelectColor sets a plain colour on one element of the caller's cover or a two-colour
// gradient on another; it applies the choice itself. Set the cover and the two names, then
// load() (false when the elements are not fit for it) and exec().

#include <QDialog>
#include <QImage>
#include <QString>
#include <QTimer>

#include <optional>

#include "core/Colors.h"
#include "design/CoverElementRef.h"

class QPushButton;
class QRadioButton;

namespace tn {

class ColorSwatch;
class TilkGradient;

// The poster as the picker shows it: what its picture area displays, pixel by pixel.
class PosterPickArea final : public QWidget {
  Q_OBJECT
 public:
  explicit PosterPickArea(QWidget *parent = nullptr);
  // Paints the picture over the area, stretched to its outer size.
  void paintPicture(const QImage &picture);
  // The displayed surface inside the border.
  const QImage &surface() const { return surface_; }
  QRect clientRect() const;

 signals:
  // A press, or a move with a button held.
  void picked();

 protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override;
  void mousePressEvent(QMouseEvent *) override;
  void mouseMoveEvent(QMouseEvent *) override;

 private:
  QImage surface_;
};

class frmSelectColorAdv final : public QDialog {
  Q_OBJECT
 public:
  explicit frmSelectColorAdv(QWidget *owner = nullptr);

  QString ImageFile;   // in: the picture shown, read at exec()
  bool Ok = false;     // out: true only when "Valider" closed it
  OleColor Color = 0;  // out: the colour validated; kept from the last time otherwise
  ColorSwatch *PicColor;  // in and out: the colour on offer

  // The mouse cursor's position in pixels of the control's client area.
  static void CtrlMousePos(const QWidget *c, int &XDest, int &YDest);
  // The colour displayed at a pixel of the picture area, with its parts; nullopt outside it.
  std::optional<OleColor> CoulPoint(int x, int y, int &rd, int &vd, int &bd) const;

  // The load: Ok false, the picture read, the repaint timer started.
  void load();
  int exec() override;
  // One tick of the repaint timer.
  void timerTick();
  // Takes the colour under the mouse cursor into the swatch.
  void pick();
  void validate();
  void cancel();

  PosterPickArea *pictureSelect() const { return pictureSelect_; }
  QTimer &timerLoad() { return timerLoad_; }

 private:
  void chooseFromDialog();
  PosterPickArea *pictureSelect_;
  QImage pictureLoad_;
  QTimer timerLoad_;
};

class frmSelectColor final : public QDialog {
  Q_OBJECT
 public:
  explicit frmSelectColor(QWidget *owner = nullptr);

  CoverElementRef CtrlBackColor;  // takes a plain colour (its fill) and is shown or hidden
  CoverElementRef CtrlGradient;   // a gradient element: its two colours, shown or hidden

  // Puts the controls in step with the caller's elements; false when either is missing or
  // not fit (a gradient must be a gradient).
  bool load();
  // "Appliquer" and "Annuler".
  void apply();
  void cancel() { reject(); }

  ColorSwatch *plainSwatch() const { return shapeTestUnie_; }
  ColorSwatch *fromSwatch() const { return shapeDeg1_; }
  ColorSwatch *toSwatch() const { return shapeDeg2_; }
  TilkGradient *preview() const { return degrade_; }
  QRadioButton *plainOption() const { return optUnie_; }
  QRadioButton *gradientOption() const { return optDegrade_; }

 private:
  void choose(ColorSwatch *swatch);
  QRadioButton *optUnie_;
  QRadioButton *optDegrade_;
  ColorSwatch *shapeTestUnie_;
  ColorSwatch *shapeDeg1_;
  ColorSwatch *shapeDeg2_;
  TilkGradient *degrade_;
};

}  // namespace tn
