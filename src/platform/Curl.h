#pragma once

namespace tn {

// libcurl's process-wide set-up, done once before the first transfer.
void ensureCurl();

}  // namespace tn
