/*
 * Tests the Windows-1252 conversion. Sample bytes must map to their characters and back, and every
 * byte value must survive a decode then encode. Characters outside the code page must encode as
 * '?', and NUL bytes must not cut the text.
 */
#include <gtest/gtest.h>

#include "platform/Win1252.h"

namespace tn {
namespace {

struct Case {
  unsigned char byte;
  char16_t unicode;
};

class Win1252Table : public ::testing::TestWithParam<Case> {};

TEST_P(Win1252Table, DecodesAndEncodesBothWays) {
  const Case c = GetParam();
  const QByteArray bytes(1, static_cast<char>(c.byte));
  EXPECT_EQ(decodeWin1252(bytes), QString(QChar(c.unicode)));
  EXPECT_EQ(encodeWin1252(QString(QChar(c.unicode))), bytes);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Win1252Table,
                         ::testing::Values(Case{0x80, u'€'}, Case{0x85, u'…'}, Case{0x9C, u'œ'},
                                           Case{0xE9, u'é'}, Case{0x41, u'A'}, Case{0xA0, 0x00A0},
                                           Case{0x92, u'’'}, Case{0x81, 0x0081}, Case{0xFF, u'ÿ'}),
                         [](const auto &info) { return "byte" + std::to_string(info.param.byte); });

TEST(Win1252, EveryByteSurvivesARoundTrip) {
  QByteArray all;
  // All 256 byte values, 0 to 255, in order.
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(encodeWin1252(decodeWin1252(all)), all);
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // Each of the two characters outside the page becomes one '?', and the ASCII letters pass
  // through.
  EXPECT_EQ(encodeWin1252(QStringLiteral("a\u4e2db\u0100")), QByteArray("a?b?"));
}

TEST(Win1252, KeepsNulBytes) {
  EXPECT_EQ(decodeWin1252(QByteArray("a\0b", 3)).size(), 3);
}

}  // namespace
}  // namespace tn
