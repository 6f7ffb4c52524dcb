/*
 * Looks up designer records by cover type in a map built on first use with the three DVD records,
 * and finds tool controls and model elements by name.
 */
#include "design/DesignerRecord.h"

#include <map>
#include <stdexcept>

#include "design/DvdJacket.h"

namespace tn {
namespace {

std::map<int, const DesignerRecord *> &registry() {
  static std::map<int, const DesignerRecord *> records = {
      {kCoverDvd272x182, &Dvd272x182Record()},
      {kCoverDvd275x185, &Dvd275x185Record()},
      {kCoverDvdSlim, &DvdSlimRecord()},
  };
  return records;
}

}  // namespace

const ToolControl *DesignerRecord::tool(const QString &name) const {
  for (const ToolControl &c : tools)
    if (c.name == name) return &c;
  return nullptr;
}

QStringList MatchingElements(const CoverModel &model, const QStringList &namesOrPrefixes) {
  QStringList names;
  for (const CoverElement &e : model.elements())
    for (const QString &entry : namesOrPrefixes) {
      // An entry ending in "*" matches by prefix: "Cov*" takes CovShape1, and a lone "*" takes
      // every element; the break adds each element once, in model order.
      const bool prefix = entry.endsWith(QLatin1Char('*'));
      if (prefix ? e.name.startsWith(entry.chopped(1), Qt::CaseSensitive) : e.name == entry) {
        names << e.name;
        break;
      }
    }
  return names;
}

void RegisterDesignerRecord(const DesignerRecord *record) {
  // A null record is ignored; a second record for the same cover type replaces the first.
  if (record) registry()[record->cover.coverType] = record;
}

const DesignerRecord *FindDesignerRecord(int coverType) {
  const auto it = registry().find(coverType);
  return it == registry().end() ? nullptr : it->second;
}

const DesignerRecord &DesignerRecordFor(int coverType) {
  const DesignerRecord *record = FindDesignerRecord(coverType);
  if (!record) throw std::out_of_range("no designer for this cover type");
  return *record;
}

}  // namespace tn
