// Feeds arbitrary bytes to the rhythm-pattern readers. Whatever is read must
// write back and read again: the JSON document to the same bytes, the link to
// a pattern. The MusicXML writer runs over every pattern read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "notation/RhythmPattern.h"
#include "platform/fuzz/FuzzSupport.h"

using tickora::notation::RhythmPattern;

namespace {

void checkRoundTrips(const RhythmPattern& pattern) {
    const std::string json = pattern.jsonEnvelopeData();
    auto again = RhythmPattern::decode(json);
    if (!again) tickora::fuzz::fail("written JSON does not read back", again.error().localizedDescription);
    if (again->jsonEnvelopeData() != json) tickora::fuzz::fail("JSON round trip changed the pattern", json);

    auto link = pattern.compactURL();
    if (!link) tickora::fuzz::fail("no link for a pattern read", link.error().localizedDescription);
    auto fromLink = RhythmPattern::fromCompactURLString(*link);
    if (!fromLink) tickora::fuzz::fail("written link does not read back", *link);

    (void)pattern.musicXML(4);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tickora::fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto pattern = RhythmPattern::decode(bytes)) checkRoundTrips(*pattern);
    // The link reader on its own, whatever the text begins with.
    if (auto pattern = RhythmPattern::fromCompactURLString(bytes)) checkRoundTrips(*pattern);
    return 0;
}
