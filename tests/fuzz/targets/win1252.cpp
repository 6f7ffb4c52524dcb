// Windows-1252: every byte decodes to one character and encodes back to itself.
#include "FuzzSupport.h"
#include "platform/Win1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray in = tn::fuzz::bytes(data, size);
  const QString text = tn::decodeWin1252(in);
  TN_FUZZ_CHECK("win1252", text.size() == in.size(), QStringLiteral("one character per byte"));
  TN_FUZZ_CHECK("win1252", tn::encodeWin1252(text) == in, QStringLiteral("round trip changed the bytes"));
  // Any text (here the input read as UTF-8) encodes to one byte per UTF-16 unit at most.
  const QString any = QString::fromUtf8(in);
  const QByteArray encoded = tn::encodeWin1252(any);
  TN_FUZZ_CHECK("win1252", encoded.size() <= any.size(), QStringLiteral("encoding grew the text"));
  TN_FUZZ_CHECK("win1252", tn::decodeWin1252(encoded).size() == encoded.size(), QStringLiteral("re-decoding"));
  return 0;
}
