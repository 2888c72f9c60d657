// The heap a start allocates from is advised onto 2 MB pages, and reserving it
// costs address space, not memory.
#include "platform/LargePageHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tickora {
namespace {

bool largePagesOffered() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text((std::istreambuf_iterator<char>(setting)), std::istreambuf_iterator<char>());
    return !text.empty() && text.find("[never]") == std::string::npos;
}

// Whether the mapping holding `address` is advised onto large pages ("hg" in
// its VmFlags).
bool inRangeAdvisedForLargePages(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> start >> dash >> end && dash == '-' && line.find(':') > line.find(' ')) {
            inside = start <= at && at < end;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) return line.find(" hg") != std::string::npos;
    }
    return false;
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

TEST(LargePageHeapTest, TheReservedHeapIsAdvisedOntoLargePagesWithoutBecomingResident) {
    if (!largePagesOffered()) GTEST_SKIP() << "transparent huge pages are off on this machine";
    const long before = residentKilobytes();
    ASSERT_TRUE(LargePageHeap::reserve());
    // 32 MB of address space, at most one 2 MB page of it touched.
    EXPECT_LT(residentKilobytes() - before, 4 * 1024);

    // Blocks of the sizes a start allocates, past the first partial 2 MB page.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 256; ++i) blocks.push_back(std::make_unique<char[]>(64 * 1024));
    int advised = 0;
    for (const auto& block : blocks) advised += inRangeAdvisedForLargePages(block.get());
    EXPECT_GE(advised, 192) << "of 256 blocks";
}

}  // namespace
}  // namespace tickora
