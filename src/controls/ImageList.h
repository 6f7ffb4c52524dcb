#pragma once
#include <QIcon>
#include <QSize>

#include <vector>

namespace tn {

// Icons addressed by number, the first being 1, as the windows' command tables give them.
class ImageList {
 public:
  explicit ImageList(QSize size = QSize(16, 16)) : size_(size) {}

  // Returns the number of the icon added.
  int add(const QIcon &icon) {
    icons_.push_back(icon);
    return static_cast<int>(icons_.size());
  }
  // A null icon for a number outside the list (0 stands for "no icon").
  QIcon icon(int number) const {
    if (number < 1 || number > count()) return {};
    return icons_[static_cast<std::size_t>(number - 1)];
  }
  int count() const { return static_cast<int>(icons_.size()); }
  QSize size() const { return size_; }

 private:
  QSize size_;
  std::vector<QIcon> icons_;
};

}  // namespace tn
