#pragma once
// A small box that shows a colour and is clicked to choose another: the colour swatches of
// the text editor and of the two colour choosers.

#include <QWidget>

#include "core/Colors.h"

namespace tn {

class ColorSwatch final : public QWidget {
  Q_OBJECT
 public:
  explicit ColorSwatch(QWidget *parent = nullptr, OleColor colour = rgb(255, 255, 255));
  OleColor color() const { return colour_; }
  void setColor(OleColor colour);
  // Runs it as a left click would.
  void click() { emit clicked(); }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;

 private:
  OleColor colour_;
};

}  // namespace tn
