#pragma once
// What the CD label does beyond its record: the hub sizes, the two print forms, the JPEG
// export and the help on the print forms.

#include "design/DesignerRecord.h"

namespace tn {

// The print variant of "Forme carrée"; "Forme CD" is the record's plain print.
inline constexpr const char *kSquareVariant = "carre";

class CdLabelBehaviour final : public DesignerBehaviour {
 public:
  void command(CoverDesigner &designer, const QString &name) override;
  void prepareCapture(const CoverDesigner &designer, CoverModel &copy, const QString &variant) override;
  bool preparePrint(const CoverDesigner &designer, PrintRequest &request, const QString &variant) override;
};

}  // namespace tn
