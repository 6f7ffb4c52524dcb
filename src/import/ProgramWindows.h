#pragma once
#include "collection/CollectionWindows.h"

namespace tn {

// The windows the main window opens, the import source chooser included (the collection
// cannot reach the importers, which sit above it).
class ProgramWindows : public StandInCollectionWindows {
 public:
  void showSourceChooser(QWidget *owner) override;
};

}  // namespace tn
