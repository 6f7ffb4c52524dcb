// Entity decoding and URL encoding of text from web pages and user input.
#include "FuzzSupport.h"
#include "core/InternetFunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text = QString::fromUtf8(tn::fuzz::bytes(data, size));
  QString decoded = text;
  // DecodeHtmlEntities changes its argument in place and also returns the result; both must agree.
  const QString returned = tn::DecodeHtmlEntities(decoded);
  TN_FUZZ_CHECK("html_url", returned == decoded, QStringLiteral("returned text differs from the changed one"));

  const QString encoded = tn::URLEncode(text);
  // Only ASCII letters, digits and '%' may remain; spaces, '-', '.' and everything else must come
  // out percent-encoded.
  for (const QChar c : encoded) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                       c == u'%';
    TN_FUZZ_CHECK("html_url", plain,
                  QStringLiteral("unsafe character in an encoded query: ") + encoded);
  }
  return 0;
}
