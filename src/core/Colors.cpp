#include "core/Colors.h"

#include <array>

namespace tn {
namespace {

// The classic desktop scheme, index = system colour number.
constexpr std::array<OleColor, 31> kSystemTable = {
    rgb(212, 208, 200),  // scroll bar
    rgb(58, 110, 165),   // desktop
    rgb(10, 36, 106),    // active caption
    rgb(128, 128, 128),  // inactive caption
    rgb(212, 208, 200),  // menu
    rgb(255, 255, 255),  // window
    rgb(0, 0, 0),        // window frame
    rgb(0, 0, 0),        // menu text
    rgb(0, 0, 0),        // window text
    rgb(255, 255, 255),  // caption text
    rgb(212, 208, 200),  // active border
    rgb(212, 208, 200),  // inactive border
    rgb(128, 128, 128),  // application workspace
    rgb(10, 36, 106),    // highlight
    rgb(255, 255, 255),  // highlight text
    rgb(212, 208, 200),  // button face
    rgb(128, 128, 128),  // button shadow
    rgb(128, 128, 128),  // grey text
    rgb(0, 0, 0),        // button text
    rgb(212, 208, 200),  // inactive caption text
    rgb(255, 255, 255),  // button highlight
    rgb(64, 64, 64),     // 3D dark shadow
    rgb(212, 208, 200),  // 3D light
    rgb(0, 0, 0),        // tooltip text
    rgb(255, 255, 225),  // tooltip background
    rgb(181, 181, 181),  // (unused slot)
    rgb(0, 0, 128),      // hot light
    rgb(166, 202, 240),  // gradient active caption
    rgb(192, 192, 192),  // gradient inactive caption
    rgb(49, 106, 197),   // menu highlight
    rgb(236, 233, 216),  // menu bar
};

}  // namespace

OleColor resolveColor(OleColor c) {
  if (!isSystemColor(c)) return c & 0x00FFFFFFu;
  const std::uint32_t index = c & 0xFFu;
  return index < kSystemTable.size() ? kSystemTable[index] : 0u;
}

RgbParts splitColor(OleColor c) {
  const OleColor v = resolveColor(c);
  return {static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF)};
}

QColor toQColor(OleColor c) {
  const RgbParts p = splitColor(c);
  return QColor(p.r, p.g, p.b);
}

OleColor fromQColor(const QColor &c) { return rgb(c.red(), c.green(), c.blue()); }

}  // namespace tn
