#include "core/Crypting.h"

#include "platform/Win1252.h"

namespace tn {
namespace {

// Scrambling only keeps the password from being read at a glance: the key sits beside it.
constexpr char kKey[] = "KmPzeRvaT4817";
constexpr qsizetype kKeyLength = sizeof kKey - 1;
static_assert(kKeyLength == 13);

}  // namespace

QString UnCrypt(const QString &text) {
  if (text.isEmpty()) return {};
  QByteArray bytes = encodeWin1252(text);
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    // The first character of the key's last n - (i mod 13) characters: the whole key, and so
    // its first character, once that count reaches 13.
    const qsizetype tail = n - i % kKeyLength;
    const char k = tail >= kKeyLength ? kKey[0] : kKey[kKeyLength - tail];
    bytes[i] = static_cast<char>(bytes[i] ^ k);
  }
  return decodeWin1252(bytes);
}

}  // namespace tn
