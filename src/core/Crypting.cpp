#include "core/Crypting.h"

#include "core/Registry.h"
#include "platform/Win1252.h"

namespace tn {
namespace {

// Scrambling only keeps the password from being read at a glance. The key is a setting
// ("CryptKey") so that it is not fixed in the program; this is its default.
constexpr char kDefaultKey[] = "KmPzeRvaT4817";
constexpr qsizetype kKeyLength = sizeof kDefaultKey - 1;
static_assert(kKeyLength == 13);

QByteArray key() {
  const QByteArray stored = encodeWin1252(GetParamInRegistry(QStringLiteral("CryptKey")));
  return stored.size() == kKeyLength ? stored : QByteArray(kDefaultKey, kKeyLength);
}

}  // namespace

QString UnCrypt(const QString &text) {
  if (text.isEmpty()) return {};
  const QByteArray kKey = key();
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
