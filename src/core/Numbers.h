#pragma once
#include <QRect>

#include <cmath>
#include <cstdint>

namespace tn {

// Numbers "made whole" round half to even (281.5 -> 282, 12.5 -> 12), as the stored files
// and the printed positions expect; never qRound, which rounds half away from zero.
inline std::int64_t RoundHalfEven(double value) {
  return static_cast<std::int64_t>(std::nearbyint(value));
}

// Window lengths are in twips, 15 to a screen pixel.
constexpr double kTwipsPerPixel = 15.0;
inline int TwipsToPixels(double twips) { return static_cast<int>(RoundHalfEven(twips / kTwipsPerPixel)); }
// A control's place given in twips (left, top, width, height), in pixels.
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace tn
