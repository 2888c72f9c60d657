// Summary questions asked of a playlist: its length of songs, whether it has loops,
// flams or practice events, its sections, the items that share a preset's name,
// and walks over its items' presets and rhythm lines.
#include <algorithm>
#include <random>

#include "platform/DevLog.h"
#include "store/Preset.h"
#include "store/ReachedAction.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

using reached_action::kSkipWhenReached;
using reached_action::kStopWhenReached;

// Adds practiceEventsCount over the preset of every item in every given playlist, skipping items
// with no preset. An empty list, or playlists without items, give 0. Both practice-event questions
// below rest on this one walk.
std::int64_t practiceEventCount(const Setlist::List& setlists) {
    std::int64_t count = 0;
    for (const auto& setlist : setlists)
        for (const auto& item : setlist->setlistSongs())
            if (auto preset = item->preset())
                count += static_cast<std::int64_t>(preset->practiceEventsCount());
    return count;
}

}  // namespace

// This is not a pure getter: it also stores the total with setSetLengthValue and writes
// calculatedSectionLength on each duration-calculation item. section holds the song lengths since
// the previous such item and is reset after each one. For song lengths 120 and 90 followed by a
// duration item, that item gets 210 and the next section starts at 0.
std::int64_t Setlist::getLength() {
    std::int32_t sum = 0;
    std::int16_t section = 0;
    for (const auto& item : setlistSongs()) {
        const auto preset = item->preset();
        if (!preset) continue;
        if (preset->isSongValue()) {
            sum += preset->songLengthValue();
            section = static_cast<std::int16_t>(section + preset->songLengthValue());
        }
        if (preset->isDurationCalculation()) {
            item->setCalculatedSectionLengthValue(static_cast<std::uint16_t>(section));
            section = 0;
        }
    }
    setSetLengthValue(static_cast<std::int16_t>(sum));
    return sum;
}

// std::all_of is true on an empty range, so a playlist with no items counts as containing only
// empty presets.
bool Setlist::containsOnlyEmptyPresets() const {
    const auto items = setlistSongs();
    return std::all_of(items.begin(), items.end(), [](const auto& item) { return item->hasEmptyPreset(); });
}

bool Setlist::containsPresetsThatLoop() const {
    return containsPresetsThatLoop(setlistSongs());
}

// preset() cannot be null past the first test, because hasEmptyPreset is true for a missing
// preset. The skip-when-reached test runs before isLooping, so a looping item whose preset skips
// when reached is passed over. The first remaining item that loops, or stops when reached, makes
// the answer true.
bool Setlist::containsPresetsThatLoop(const std::vector<std::shared_ptr<SetlistSong>>& items) {
    for (const auto& item : items) {
        if (item->hasEmptyPreset() || item->isACountIn()) continue;
        const std::int64_t action = item->preset()->autoAdvanceActionWhenReached();
        if (action == kSkipWhenReached) continue;
        if (item->isLooping() || action == kStopWhenReached) return true;
    }
    return false;
}

std::int64_t Setlist::numberOfSections() const {
    const auto items = setlistSongs();
    return std::count_if(items.begin(), items.end(),
                         [](const auto& item) { return item->isSectionHeader(); });
}

// Matches the stored originalPreset link, not the item's own preset, so it counts the items drawn
// from that library preset. A null preset gives 0.
std::int64_t Setlist::countOfPreset(const std::shared_ptr<Preset>& preset) const {
    if (!preset) return 0;
    const auto items = setlistSongs();
    return std::count_if(items.begin(), items.end(), [&](const auto& item) {
        return item->objectIDForKey("originalPreset") == preset->objectID();
    });
}

// Returns nothing when the preset's own item is a section header. Otherwise names must be exactly
// equal, headers are skipped, and the item that owns the given preset is included.
std::vector<std::shared_ptr<SetlistSong>> Setlist::getPresetsWithSameNameAsPreset(
    const Preset& preset) const {
    std::vector<std::shared_ptr<SetlistSong>> same;
    if (auto own = preset.songInSetlists(); own && own->isSectionHeader()) return same;
    const std::string name = preset.name();
    for (const auto& item : setlistSongs()) {
        if (item->isSectionHeader()) continue;
        if (auto p = item->preset(); p && p->name() == name) same.push_back(item);
    }
    return same;
}

// Ruffs need the longest lead; once one is found nothing later can matter more.
std::int64_t Setlist::longestLatencyRequired() const {
    // A need of 3 or 4 ends the walk at once, even if a later preset needs more. Needs of 2, 4 and
    // 5 return 4, while 2 and 5 alone return 5. An empty playlist gives 0.
    std::int64_t longest = 0;
    for (const auto& item : setlistSongs()) {
        const auto preset = item->preset();
        if (!preset) continue;
        const std::int64_t needed = preset->longestLatencyRequired();
        if (needed == 3 || needed == 4) return needed;
        longest = std::max(longest, needed);
    }
    return longest;
}

bool Setlist::containsFlamsOrDrags() const {
    for (const auto& item : setlistSongs())
        if (auto preset = item->preset(); preset && preset->containsFlamsOrDrags()) return true;
    return false;
}

std::optional<std::string> Setlist::introWebsite() const {
    if (isEmpty()) return std::nullopt;
    const auto preset = setlistSongAtIndexPath(0)->preset();
    return preset ? preset->extraInfoWebsiteURL() : std::nullopt;
}

bool Setlist::hasPracticeEventsForSetlists(const List& setlists) {
    return practiceEventCount(setlists) > 0;
}

std::int64_t Setlist::numberOfPracticeEventsForSetlists(const List& setlists) {
    return practiceEventCount(setlists);
}

void Setlist::onMetOfAllSetlistSongsPerformAction(std::int64_t met, const LineAction& action) const {
    onMetOfSetlistSongsPerformAction(met, setlistSongs(), action);
}

void Setlist::onMetOfSetlistSongsPerformAction(std::int64_t met,
                                               const std::vector<std::shared_ptr<SetlistSong>>& items,
                                               const LineAction& action) {
    for (const auto& item : items) {
        const auto preset = item->preset();
        if (!preset) continue;
        action(met == 0 ? preset->met0() : preset->met1(), met);
    }
}

void Setlist::onPresetOfAllSetlistSongsPerformAction(const PresetAction& action) const {
    onPresetOfSetlistSongsPerformAction(setlistSongs(), action);
}

void Setlist::onPresetOfSetlistSongsPerformAction(const std::vector<std::shared_ptr<SetlistSong>>& items,
                                                  const PresetAction& action) {
    for (const auto& item : items)
        if (auto preset = item->preset()) action(preset);
}

// Runs zero, one or two rounds over the items with a non-empty preset. Each event starts at the
// time the previous one returned. When the draw is 0, start itself is returned.
Date Setlist::generateTestPracticeEventsStartingAtTime(Date start) {
    const std::int64_t rounds = getRandomNumberBetween(0, 2);
    Date time = start;
    for (std::int64_t round = 0; round < rounds; ++round) {
        for (const auto& item : setlistSongs())
            if (!item->hasEmptyPreset()) time = item->preset()->generateTestPracticeEventStartingAtTime(time);
    }
    devlog("%s : Done", name().c_str());
    return time;
}

// Both bounds are included: 0 and 2 give a span of 3 and a result of 0, 1 or 2. When b is below a,
// the span is not positive and a is returned. The generator is seeded once per thread, on first
// use.
std::int64_t Setlist::getRandomNumberBetween(std::int64_t a, std::int64_t b) {
    const std::int64_t span = b - a + 1;
    if (span <= 0) return a;
    static thread_local std::mt19937 generator{std::random_device{}()};
    return a + static_cast<std::int64_t>(generator() % static_cast<std::uint64_t>(span));
}

}  // namespace tickora
