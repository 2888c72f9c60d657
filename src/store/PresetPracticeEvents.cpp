// Sample practice events for trying the log and statistics screens.
#include <random>

#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

// The event runs from `start` for its length and the next one starts where it
// ends, so chained calls lay events end to end without overlaps.
Date Preset::generateTestPracticeEventStartingAtTime(Date start) {
    std::string playlistName;
    if (auto item = songInSetlists()) {
        if (auto playlist = item->setlist()) playlistName = playlist->name();
    }
    const std::int64_t tempo = getRandomNumberBetween(40, 240);
    const std::int64_t length = getRandomNumberBetween(10, 200);
    const Date end = start.addingTimeInterval(static_cast<double>(length));
    PracticeEvent::savePracticeEventWithPreset(*this, playlistName, tempo, length, end, 1000);
    return end;
}

std::int64_t Preset::getRandomNumberBetween(std::int64_t low, std::int64_t high) {
    thread_local std::mt19937 generator{std::random_device{}()};
    const auto span = static_cast<std::uint64_t>(high - low + 1);
    return low + static_cast<std::int64_t>(static_cast<std::uint64_t>(generator()) % span);
}

}  // namespace tickora
