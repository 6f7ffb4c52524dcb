#include "platform/TextOrder.h"

#include <QStringDecoder>

#include <cstring>
#include <memory>

#include <unicode/ucol.h>
#include <unicode/ustring.h>

namespace tn {
namespace {

struct CollatorCloser {
  void operator()(UCollator *c) const { ucol_close(c); }
};

// One collator a thread: a UCollator must not be shared between threads. Secondary strength
// keeps accents and drops case; the tie-break below puts back what it would merge beyond
// case (such as "œ" and "oe").
UCollator *collator() {
  thread_local std::unique_ptr<UCollator, CollatorCloser> c = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator *made = ucol_open("fr", &status);
    if (U_FAILURE(status)) {
      status = U_ZERO_ERROR;
      made = ucol_open("", &status);
    }
    if (made) ucol_setStrength(made, UCOL_SECONDARY);
    return std::unique_ptr<UCollator, CollatorCloser>(made);
  }();
  return c.get();
}

const UChar *units(const QString &s) { return reinterpret_cast<const UChar *>(s.constData()); }

int sign(int v) { return (v > 0) - (v < 0); }

// Texts the collator finds alike are told apart by their case-folded code units, so that
// equality is exactly "equal once case-folded".
int tieBreak(const QString &a, const QString &b) {
  return sign(QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive));
}

int fromResult(UCollationResult r) { return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0; }

// Well-formed UTF-8 (no overlong form, surrogate or value past U+10FFFF). Ill-formed bytes are
// replaced differently by the collator and by the text decoder, so those go through the decoder.
bool isWellFormedUtf8(const char *text, int size) {
  const auto *s = reinterpret_cast<const unsigned char *>(text);
  for (int i = 0; i < size;) {
    const unsigned c = s[i];
    int extra = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c < 0x80) { ++i; continue; }
    if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if (c >= 0xE0 && c <= 0xEF) { extra = 2; if (c == 0xE0) lo = 0xA0; if (c == 0xED) hi = 0x9F; }
    else if (c >= 0xF0 && c <= 0xF4) { extra = 3; if (c == 0xF0) lo = 0x90; if (c == 0xF4) hi = 0x8F; }
    else return false;
    if (i + extra >= size) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned b = s[i + k];
      if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace

QString textFromUtf8(const char *bytes, qsizetype size) {
  if (size < 3 || bytes[0] != '\xEF' || bytes[1] != '\xBB' || bytes[2] != '\xBF') return QString::fromUtf8(bytes, size);
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decoder(QByteArrayView(bytes, size));
}

int compareTextCI(const QString &a, const QString &b) {
  if (a.size() == b.size() && std::memcmp(a.constData(), b.constData(), sizeof(QChar) * a.size()) == 0) return 0;
  UCollator *c = collator();
  if (!c) return tieBreak(a, b);
  const int r = fromResult(ucol_strcoll(c, units(a), static_cast<int32_t>(a.size()), units(b),
                                        static_cast<int32_t>(b.size())));
  return r != 0 ? r : tieBreak(a, b);
}

int compareTextCIUtf8(const char *a, int na, const char *b, int nb) {
  if (na == nb && std::memcmp(a, b, static_cast<std::size_t>(na)) == 0) return 0;
  if (!isWellFormedUtf8(a, na) || !isWellFormedUtf8(b, nb)) return compareTextCI(textFromUtf8(a, na), textFromUtf8(b, nb));
  UCollator *c = collator();
  int r = 0;
  if (c) {
    UErrorCode status = U_ZERO_ERROR;
    r = fromResult(ucol_strcollUTF8(c, a, na, b, nb, &status));
    if (U_FAILURE(status)) r = 0;
  }
  return r != 0 ? r : tieBreak(textFromUtf8(a, na), textFromUtf8(b, nb));
}

QByteArray textSortKey(const QString &text) {
  QByteArray key;
  if (UCollator *c = collator()) {
    key.resize(qMax<qsizetype>(32, text.size() * 4 + 8));
    auto fill = [&] {
      return ucol_getSortKey(c, units(text), static_cast<int32_t>(text.size()),
                             reinterpret_cast<uint8_t *>(key.data()), static_cast<int32_t>(key.size()));
    };
    int32_t n = fill();
    if (n > key.size()) {
      key.resize(n);
      n = fill();
    }
    key.resize(n);  // ends with the collator's 0 byte, which appears nowhere else
  }
  // The tie-break: the folded code units, most significant byte first.
  const QString folded = text.toCaseFolded();
  const qsizetype start = key.size();
  key.resize(start + 2 * folded.size());
  char *out = key.data() + start;
  for (QChar ch : folded) {
    *out++ = static_cast<char>(ch.unicode() >> 8);
    *out++ = static_cast<char>(ch.unicode() & 0xff);
  }
  return key;
}

}  // namespace tn
