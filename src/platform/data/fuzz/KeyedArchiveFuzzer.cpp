// Feeds arbitrary bytes to the readers a backup's restore goes through before
// the library-file container: the keyed-archive reader over the binary
// property list (libplist behind our guard), and the property-list reader for
// either form. Whatever reads must write back, and what is written must read
// as the same value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/data/KeyedArchiver.h"
#include "platform/data/KeyedUnarchiver.h"
#include "platform/data/PropertyList.h"
#include "platform/fuzz/FuzzSupport.h"

using namespace tickora;

namespace {

// The readers' own limits, with the fixed allowance made small enough that
// what they let through fits the fuzzer's memory cap.
KeyedArchiveLimits archiveLimits() {
    KeyedArchiveLimits limits;
    limits.expansionAllowance = 4u << 20;
    return limits;
}

PropertyListLimits listLimits() {
    PropertyListLimits limits;
    limits.expansionAllowance = 4u << 20;
    return limits;
}

void checkArchiveRoundTrip(const Value& root) {
    auto written = KeyedArchiver::archivedDataWithRootObject(root);
    if (!written) fuzz::fail("a value read does not archive", written.error().localizedDescription);
    auto back = KeyedUnarchiver::unarchivedObjectFromData(*written);
    if (!back) fuzz::fail("a written archive does not read back", back.error().localizedDescription);
    // Compared as written bytes: a NaN read is never equal to itself as a value.
    auto again = KeyedArchiver::archivedDataWithRootObject(*back);
    if (!again || *again != *written) fuzz::fail("the archive round trip changed the value", "");
}

void checkListRoundTrip(const Value& root) {
    for (const auto format : {PropertyListFormat::Binary, PropertyListFormat::Xml}) {
        if (!PropertyList::canHold(root)) return;
        auto written = PropertyList::serialize(root, format);
        if (!written) fuzz::fail("a property list read does not write", written.error().localizedDescription);
        auto back = PropertyList::parse(*written);
        if (!back)
            fuzz::fail("a written property list does not read back", back.error().localizedDescription);
        auto again = PropertyList::serialize(*back, format);
        if (!again || *again != *written) fuzz::fail("the property-list round trip changed the value", "");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto root = KeyedUnarchiver::unarchivedObjectFromData(data, size, archiveLimits()))
        checkArchiveRoundTrip(*root);
    if (auto root = PropertyList::parse(data, size, listLimits())) checkListRoundTrip(*root);
    return 0;
}
