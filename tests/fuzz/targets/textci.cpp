// The TEXTCI collation on any bytes, bad UTF-8 included: an order, the same on UTF-8 and on
// text, and the same as the sort keys'. The input holds three texts split at NUL bytes.
#include <QList>

#include "FuzzSupport.h"
#include "platform/TextOrder.h"

namespace {
int sign(int v) { return (v > 0) - (v < 0); }
int keyOrder(const QByteArray &a, const QByteArray &b) { return sign(a.compare(b)); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  QList<QByteArray> parts = tn::fuzz::bytes(data, size).split('\0');
  while (parts.size() < 3) parts.append(QByteArray());
  QString t[3];
  QByteArray k[3];
  for (int i = 0; i < 3; ++i) {
    t[i] = tn::textFromUtf8(parts[i].constData(), parts[i].size());
    k[i] = tn::textSortKey(t[i]);
    TN_FUZZ_CHECK("textci", tn::compareTextCI(t[i], t[i]) == 0, QStringLiteral("a text differs from itself"));
  }
  int c[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      c[i][j] = sign(tn::compareTextCI(t[i], t[j]));
      const int bytes = sign(tn::compareTextCIUtf8(parts[i].constData(), int(parts[i].size()), parts[j].constData(), int(parts[j].size())));
      TN_FUZZ_CHECK("textci", bytes == c[i][j], QStringLiteral("UTF-8 and text orders differ"));
      TN_FUZZ_CHECK("textci", keyOrder(k[i], k[j]) == c[i][j], QStringLiteral("sort keys and comparison differ"));
    }
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      TN_FUZZ_CHECK("textci", c[i][j] == -c[j][i], QStringLiteral("the order is not antisymmetric"));
      for (int l = 0; l < 3; ++l)
        if (c[i][j] <= 0 && c[j][l] <= 0)
          TN_FUZZ_CHECK("textci", c[i][l] <= 0, QStringLiteral("the order is not transitive"));
    }
  return 0;
}
