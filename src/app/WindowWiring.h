#pragma once

namespace tn {

// Connects the windows of the different parts of the program, which cannot link one
// another directly (a lower library never links a higher one).
void WireWindows();

}  // namespace tn
