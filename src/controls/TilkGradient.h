#pragma once
// A surface filled with a horizontal two-colour gradient: `Color_From` at the left edge,
// `Color_To` at the right, each pixel column one solid colour. Setting a colour repaints it
// at once. Colours are 0x00BBGGRR; system colours are kept as they are and resolved at
// each paint.

#include <QFrame>

#include "core/Colors.h"

namespace tn {

class TilkGradient final : public QFrame {
  Q_OBJECT
  Q_PROPERTY(quint32 Color_From READ Color_From WRITE setColor_From)
  Q_PROPERTY(quint32 Color_To READ Color_To WRITE setColor_To)
  Q_PROPERTY(bool BorderStyle READ BorderStyle WRITE setBorderStyle)

 public:
  static constexpr OleColor kDefaultFrom = kSystemColorBit | ActiveCaption;
  static constexpr OleColor kDefaultTo = kSystemColorBit | GradientActiveCaption;

  explicit TilkGradient(QWidget *parent = nullptr);

  OleColor Color_From() const { return from_; }
  OleColor Color_To() const { return to_; }
  void setColor_From(OleColor colour);
  void setColor_To(OleColor colour);
  // A sunken border around the drawing area, or none.
  bool BorderStyle() const;
  void setBorderStyle(bool border);
  // Kept for callers that set it; the surface is drawn whole at every paint anyway.
  bool AutoRedraw() const { return autoRedraw_; }
  void setAutoRedraw(bool on) { autoRedraw_ = on; }

 signals:
  // A stored value changed ("Color_From", "Color_To", "BorderStyle").
  void propertyChanged(const QString &name);

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  void repaintNow();
  OleColor from_ = kDefaultFrom;
  OleColor to_ = kDefaultTo;
  bool autoRedraw_ = true;
};

}  // namespace tn
