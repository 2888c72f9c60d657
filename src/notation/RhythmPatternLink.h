// The compact rhythm link: a whole pattern in one web address, for sharing a
// rhythm through the rhythm-sharing page:
//   https://<host>/d?v=2&t=90&s=4,4&n=4(1,1,1,1)+4(2,-2)
// v the format version, t the tempo, s the time signature, n the note groups as
// tokens joined by "+" (see NoteGroup::compactToken). The reader is lenient the
// way a hand-edited link needs (a bad tempo falls back to 120, a bad group token
// is skipped) but bounded: the text, the groups and every group are capped.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tickora::notation {

// Posted by RhythmPattern::receiveCompactURL with the pattern as the object.
inline constexpr const char* kRhythmPatternReceivedNotification = "RhythmPatternReceived";

// The rhythm-sharing page; the scheme and the path "/d" are part of the format.
inline constexpr const char* kRhythmSharingBaseURL = "https://share.tickora.app/d";

// The tempo of a link without a usable "t".
inline constexpr int kCompactURLDefaultTempo = 120;

// An optional "+" or "-", then ASCII digits only, within the 64-bit range
// ("02" is 2); anything else is not a number.
std::optional<std::int64_t> parseCompactDecimal(std::string_view text);

}  // namespace tickora::notation
