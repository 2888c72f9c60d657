// The main heap on 2 MB pages.
//
// glibc grows the main thread's heap with brk and leaves it on 4 KB pages
// unless the process started with GLIBC_TUNABLES=glibc.malloc.hugetlb=1, which
// a desktop launcher does not set. A start allocates some ten megabytes before
// its first screen (style sheets, fonts, the store, the screen's models), and
// each 4 KB page of it was a page fault of its own: two and a half thousand,
// the largest single cost of a start on a virtual machine.
//
// So the heap is grown once by a large pad of address space (M_TOP_PAD), and
// the kernel is asked to back that range with transparent huge pages. Pages
// are only made resident when first touched, a 2 MB page at a time, so the
// memory cost is at most the last 2 MB page partly used. Later growth beyond
// the pad is ordinary 4 KB pages again.
//
// Setting the pad makes glibc stop adapting its mmap threshold by itself, so
// the threshold is set to what glibc's own adaptation reaches after a start's
// large buffers come and go; blocks above it still go straight to mmap and
// back to the system when freed.
#include "platform/LargePageHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace tickora {

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
constexpr int kMmapThresholdBytes = 4 << 20;
// Above the default mmap threshold (128 KB), below the raised one: taken from
// the heap's top, which makes glibc grow the heap by the pad at once.
constexpr std::size_t kGrowingBlockBytes = 256 << 10;

}  // namespace

bool LargePageHeap::reserve() {
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
    mallopt(M_TOP_PAD, int(kReservedBytes));
    void* block = std::malloc(kGrowingBlockBytes);
    if (!block) return false;
    // The heap's growth starts where the block was placed, at its old top.
    const auto heapStart = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (heapEnd <= heapStart) return false;
    // Only whole 2 MB pages inside the heap can be large ones.
    const std::uintptr_t first = (heapStart + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = heapEnd & ~(kLargePage - 1);
    if (last <= first) return false;
    return madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
}

}  // namespace tickora
