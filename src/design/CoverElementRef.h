#pragma once
// One element of a cover, as a dialog that works on the element itself holds it.

#include <QString>

#include "design/CoverModel.h"

namespace tn {

struct CoverElementRef {
  CoverModel *model = nullptr;
  QString name;

  const CoverElement *get() const { return model ? model->find(name) : nullptr; }
  bool change(const std::function<void(CoverElement &)> &edit) const { return model && model->change(name, edit); }
};

}  // namespace tn
