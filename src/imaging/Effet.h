#pragma once
#include <QImage>

#include <memory>

namespace tn {

// Changes a picture in place by the numbered image effect `effect` (1 to 31; any other
// number leaves it as it was). The picture keeps its size and format. `progress` is set as
// the rows are done, from the first rows' values up to 100; the call yields to pending events
// after every row (DoEvents). A call made during those yields is refused and changes nothing.
//
// The picture is shared so that it stays valid when its owner goes away during a yield. When
// its owner replaces or changes it during the yields, the newer picture is kept and the
// effect's result is dropped. `progress` must outlive the call (a local of the caller).
void ApplyEffect(int effect, const std::shared_ptr<QImage> &picture, int parameter, int &progress);

// Splits a colour 0x00BBGGRR: red is the signed remainder of colour by 256, green and blue
// bits 8 to 15 and 16 to 23.
void ColorComponents(int colour, int &red, int &green, int &blue);

}  // namespace tn
