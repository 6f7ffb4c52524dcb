#pragma once
#include <QLabel>

#include <functional>

namespace tn {

// A plain-text label that runs an action when clicked; drawn as a link when asked.
class ClickLabel final : public QLabel {
 public:
  ClickLabel(const QString &text, std::function<void()> onClick, QWidget *parent, bool asLink = true);

  void click() { if (onClick_) onClick_(); }

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  std::function<void()> onClick_;
};

}  // namespace tn
