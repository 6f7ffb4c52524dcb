#pragma once
#include <QColor>
#include <cstdint>

namespace tn {

// Colours are 0x00BBGGRR; with the high bit set, the low byte names a system colour, kept
// symbolic and resolved through one fixed table so screens and prints look the same
// everywhere.
using OleColor = std::uint32_t;

constexpr OleColor kSystemColorBit = 0x80000000u;

enum SystemColor : std::uint32_t {
  ScrollBar = 0, Desktop = 1, ActiveCaption = 2, InactiveCaption = 3, Menu = 4, Window = 5,
  WindowFrame = 6, MenuText = 7, WindowText = 8, CaptionText = 9, ActiveBorder = 10,
  InactiveBorder = 11, AppWorkspace = 12, Highlight = 13, HighlightText = 14, ButtonFace = 15,
  ButtonShadow = 16, GrayText = 17, ButtonText = 18, InactiveCaptionText = 19,
  ButtonHighlight = 20, DarkShadow3D = 21, Light3D = 22, InfoText = 23, InfoBackground = 24,
  HotLight = 26, GradientActiveCaption = 27, GradientInactiveCaption = 28, MenuHighlight = 29,
  MenuBar = 30,
};

constexpr OleColor systemColor(SystemColor c) { return kSystemColorBit | c; }
constexpr bool isSystemColor(OleColor c) { return (c & kSystemColorBit) != 0; }

// The plain 0x00BBGGRR value of a colour, system colours resolved.
OleColor resolveColor(OleColor c);

struct RgbParts {
  int r, g, b;
};
// Splits a colour into its red, green and blue parts (system colours resolved).
RgbParts splitColor(OleColor c);
constexpr OleColor rgb(int r, int g, int b) {
  return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

QColor toQColor(OleColor c);
OleColor fromQColor(const QColor &c);

}  // namespace tn
