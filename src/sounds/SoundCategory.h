// The sound categories of the catalogue, stored and encoded as their raw
// integers. Only the copies in the favourites list carry category 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tickora::sounds {

enum SC_ : int {
    SC_Favorites = 0,
    SC_Clicks = 1,
    SC_Kicks = 2,
    SC_Snares = 3,
    SC_Pads = 4,
    SC_Toms = 5,
    SC_HiHats = 6,
    SC_Rides = 7,
    SC_Crashes = 8,
    SC_Drumline = 9,
    SC_AcoPercussion = 10,
    SC_ElecPercussion = 11,
    SC_MelodicStabs = 12,
    SC_Bass = 13,
    SC_Keys = 14,
    SC_VoiceAuto = 15,
    SC_VoiceNumbers = 16,
    SC_Konnakol = 17,
    SC_VoiceStrokes = 18,
    SC_VoiceCues = 19,
    SC_VoiceSections = 20,
    SC_NotSet = 21,
};

// A raw value outside 0...21 is not a category.
std::optional<SC_> soundCategoryFromRawValue(std::int64_t raw);

// The section title of a category; "NOT SET" for 21 and anything unknown.
std::string titleForCategory(std::int64_t raw);

}  // namespace tickora::sounds
