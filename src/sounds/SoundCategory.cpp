/*
 * Turns a raw category integer into an SC_ value or a section title. Titles come from a table
 * indexed by the raw value.
 */
#include "sounds/SoundCategory.h"

#include <array>

namespace tickora::sounds {

namespace {
// The table is read by raw value, so its order must match SC_. Its 21 entries cover 0...20, which
// leaves SC_NotSet to the fallback title.
const std::array<const char*, 21> kTitles = {
    "\u2B50 Favorites",
    "Clicks",
    "Kicks",
    "Snares",
    "Pads",
    "Toms",
    "Hi-Hats",
    "Rides",
    "Crashes",
    "Drumline",
    "Aco Percussion",
    "Elec Percussion",
    "Melodic Stabs",
    "Bass",
    "Keys",
    "Voice (Auto)",
    "Voice (numbers)",
    "Konnakol",
    "Voice Strokes",
    "Voice Cues",
    "Voice Sections",
};
}  // namespace

std::optional<SC_> soundCategoryFromRawValue(std::int64_t raw) {
    // 21 passes here as SC_NotSet, even though titleForCategory has no table entry for it.
    if (raw < SC_Favorites || raw > SC_NotSet) return std::nullopt;
    return static_cast<SC_>(raw);
}

std::string titleForCategory(std::int64_t raw) {
    if (raw < 0 || raw >= static_cast<std::int64_t>(kTitles.size())) return "NOT SET";
    return kTitles[static_cast<std::size_t>(raw)];
}

}  // namespace tickora::sounds
