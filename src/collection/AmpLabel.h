#pragma once
#include <QLabel>

namespace tn {

// A label whose text keeps the database's "&" doubled (what other windows read from it) and
// shows each doubled "&" as one, as a caption does.
class AmpLabel final : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent *event) override;
};

}  // namespace tn
