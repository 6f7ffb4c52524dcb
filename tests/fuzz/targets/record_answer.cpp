// The record service's answers (Windows-1252, as fetched): the genre and country lists and the
// search page. A list is the answer cut at its "<br>"s; a listed file always makes an address
// inside the service's uploads folder; a page cut short keeps the links before the cut.
#include <QUrl>

#include "FuzzSupport.h"
#include "import/RecordService.h"
#include "platform/Win1252.h"

namespace {

constexpr const char *kTarget = "record_answer";
constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

void checkList(const QString &answer) {
  const QString br = QStringLiteral("<br>");
  qsizetype pos = 0;
  for (const QString &item : tn::ParseListAnswer(answer)) {
    TN_FUZZ_CHECK(kTarget, !item.contains(br, CI), QStringLiteral("a list item holds a separator: ") + item);
    TN_FUZZ_CHECK(kTarget, answer.mid(pos, item.size()) == item && answer.mid(pos + item.size(), br.size()).compare(br, CI) == 0,
                  QStringLiteral("a list item is not the text before its separator: ") + item);
    pos += item.size() + br.size();
  }
  TN_FUZZ_CHECK(kTarget, !answer.mid(pos).contains(br, CI), QStringLiteral("a list item was dropped"));
}

bool hex(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

bool unreservedOrEscape(const QString &s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
        c == u'.' || c == u'_' || c == u'~')
      continue;
    if (c != u'%' || i + 2 >= s.size() || !hex(s[i + 1]) || !hex(s[i + 2]))
      return false;
    i += 2;
  }
  return true;
}

std::vector<tn::RecordLink> checkedLinks(const QString &page) {
  const tn::SearchAnswer answer = tn::ParseSearchAnswer(page);
  for (const tn::RecordLink &link : answer.links) {
    TN_FUZZ_CHECK(kTarget, tn::IsRecordFileName(link.fileName), QStringLiteral("a listed file name is refused: ") + link.fileName);
    TN_FUZZ_CHECK(kTarget, !link.title.contains(QStringLiteral("</a>"), CI), QStringLiteral("a title runs past its link"));
  }
  return answer.links;
}

// The links of a cut page are the first links of the whole page.
void checkCut(const QString &page, const std::vector<tn::RecordLink> &whole, qsizetype cut) {
  if (cut < 0 || cut > page.size()) return;
  const std::vector<tn::RecordLink> before = checkedLinks(page.left(cut));
  TN_FUZZ_CHECK(kTarget, before.size() <= whole.size(), QStringLiteral("a cut page lists more links"));
  for (std::size_t i = 0; i < before.size(); ++i)
    TN_FUZZ_CHECK(kTarget, before[i].fileName == whole[i].fileName && before[i].title == whole[i].title,
                  QStringLiteral("a cut page lists other links"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString answer = tn::decodeWin1252(tn::fuzz::bytes(data, size));
  checkList(answer);

  const std::vector<tn::RecordLink> links = checkedLinks(answer);
  checkCut(answer, links, answer.size() / 2);
  checkCut(answer, links, answer.lastIndexOf(QStringLiteral("</a>"), -1, CI) + 2);

  // A few addresses: each reads the server setting.
  const QString uploads = tn::RecordServiceUrl(QStringLiteral("uploads/"));
  const QUrl service(uploads);
  for (std::size_t i = 0; i < links.size() && i < 4; ++i) {
    const QString url = tn::RecordFileUrl(links[i].fileName);
    TN_FUZZ_CHECK(kTarget, url.startsWith(uploads) && unreservedOrEscape(url.mid(uploads.size())),
                  QStringLiteral("a file's address leaves the uploads folder: ") + url);
    const QUrl parsed(url);
    TN_FUZZ_CHECK(kTarget, parsed.isValid() && parsed.host() == service.host() && !parsed.hasQuery() && !parsed.hasFragment(),
                  QStringLiteral("a file's address is another place: ") + url);
  }
  return 0;
}
