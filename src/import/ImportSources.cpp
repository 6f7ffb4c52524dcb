/*
 * Keeps one opener per import source in a table built on first use from programOpener.
 * sourceOpener hands out a reference to an entry so that tests can replace it, and
 * resetSourceOpeners puts the program's openers back. OpenImportSource calls the entry, or shows
 * the not-built message when the entry is empty.
 */
#include "import/ImportSources.h"

#include <QUrl>

#include <array>

#include "core/MakerSite.h"
#include "import/frmAttenteDownload.h"
#include "import/frmCineMoviesSearch.h"
#include "import/frmKEVSearch.h"
#include "import/frmYoVideoSearch.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// One line per source: its window, or nothing while it is not built.
SourceOpener programOpener(ImportSource source) {
  switch (source) {
    case ImportSource::PartnerList: return [](QWidget *owner, bool) { ShowPartnerListSource(owner); };
    case ImportSource::PartnerPages: return [](QWidget *owner, bool) { ShowCineMoviesSearch(owner); };
    case ImportSource::PartnerXml: return [](QWidget *owner, bool adult) { ShowYoVideoSearch(owner, adult); };
    case ImportSource::RecordService: return [](QWidget *owner, bool adult) { ShowKEVSearch(owner, adult); };
  }
  // A source that the switch does not handle falls through to the empty function, which
  // OpenImportSource reports as not built.
  return {};
}

// The table is indexed by the enum's value, so this count and the enum's order must match: index i
// holds the opener of ImportSource(i).
constexpr int kSources = 4;

std::array<SourceOpener, kSources> &openers() {
  // The function-local static is built once, on the first call, so every later call and every test
  // edit works on the same table.
  static std::array<SourceOpener, kSources> table = [] {
    std::array<SourceOpener, kSources> t;
    for (int i = 0; i < kSources; ++i) t[static_cast<std::size_t>(i)] = programOpener(static_cast<ImportSource>(i));
    return t;
  }();
  return table;
}

}  // namespace

SourceOpener &sourceOpener(ImportSource source) { return openers()[static_cast<std::size_t>(source)]; }

void resetSourceOpeners() {
  for (int i = 0; i < kSources; ++i) openers()[static_cast<std::size_t>(i)] = programOpener(static_cast<ImportSource>(i));
}

void OpenImportSource(ImportSource source, QWidget *owner, bool showInterdit) {
  const SourceOpener &open = sourceOpener(source);
  if (open)
    open(owner, showInterdit);
  else
    MsgBox(kSourceNotBuilt, int(mb::OkOnly) + mb::Information, kAppTitle, owner);
}

QString PartnerPagesHost() {
  // QUrl's host() drops any port from the address that ServerSettingUrl returns.
  return QUrl(ServerSettingUrl(kPartnerPagesServerSetting, kPartnerPagesServerDefault, QStringLiteral("/"))).host();
}

}  // namespace tn
