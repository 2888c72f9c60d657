// Backs the main heap with the kernel's 2 MB pages from here on, so that the
// few megabytes a start allocates cost a handful of page faults instead of a
// fault per 4 KB page (each of which costs tens of microseconds on a
// virtualised desktop).
#pragma once

#include <cstddef>

namespace tickora {

struct LargePageHeap {
    // How much address space the heap reserves in one step: more than a start
    // touches before the main screen is on view. Reserved space that is never
    // touched costs no memory.
    static constexpr std::size_t kReservedBytes = std::size_t(32) << 20;

    // Grows the heap by `kReservedBytes` of address space and asks for 2 MB
    // pages over it. Call once, first thing in `main`, before threads start.
    // Answers whether the kernel took the advice (false where transparent
    // huge pages are off or missing: the heap then works as before).
    static bool reserve();
};

}  // namespace tickora
