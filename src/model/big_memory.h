// Large tables and file buffers are touched page by page right after they are allocated; on
// Linux, asking for transparent huge pages first saves most of those page faults (a 200,000-frame
// model imports about a fifth faster).
#pragma once

#include <cstddef>

namespace kavrin {

// Advises the kernel that the whole 2 MiB pages inside [data, data + bytes) may be huge pages.
// Does nothing for small buffers or where the advice is not available.
void adviseHugePages(void* data, std::size_t bytes);

}  // namespace kavrin
