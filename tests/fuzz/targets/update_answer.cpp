// The update server's answer: only an http(s) address announces a version.
#include <QUrl>

#include "FuzzSupport.h"
#include "collection/UpdateCheck.h"

// Each input is read twice, once as the body of a failed query and once as that of a successful
// one, so both paths see the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray body = tn::fuzz::bytes(data, size);
  const tn::UpdateAnswer failed = tn::ReadUpdateAnswer(false, body);
  // A failed query must give Unknown whatever its body holds.
  TN_FUZZ_CHECK("update_answer", failed.kind == tn::UpdateAnswer::Kind::Unknown, QStringLiteral("a failed query answered"));
  const tn::UpdateAnswer answer = tn::ReadUpdateAnswer(true, body);
  if (answer.kind == tn::UpdateAnswer::Kind::NewVersion) {
    const QUrl url(answer.url);
    // A NewVersion answer must carry a valid address whose scheme is http or https.
    TN_FUZZ_CHECK("update_answer", url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https"),
                  QStringLiteral("announced page is no web address: ") + answer.url);
  } else {
    // Any other kind must leave the address empty.
    TN_FUZZ_CHECK("update_answer", answer.url.isEmpty(), QStringLiteral("a page without a new version"));
  }
  return 0;
}
