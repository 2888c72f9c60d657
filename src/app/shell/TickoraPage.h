// The pages that links, system intents, the tab bar and the menu open by name.
// Raw values are stored in settings and in saved desktop shortcuts, so they never
// change: the declared order is the raw-value order and 14 is unassigned. A case's
// name is its link path: "tickora://PracticeLog" opens `PracticeLog`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tickora {

enum class TickoraPage : std::int64_t {
    Metronome = 0,
    Sequencer = 1,
    Library = 2,
    Presets = 3,
    PlaylistManager = 4,
    Goals = 5,
    Playlist = 6,
    YearWrap = 7,
    PracticeLog = 8,
    DailyJournal = 9,
    Inbox = 10,
    Preferences = 11,
    Backups = 12,
    Tuner = 13,
    Menu = 15,
    SongLookup = 16,
    SongLookupPlaylist = 17,
    NotificationSettings = 18,
    DailyReminder = 19,
    AppStore = 20,
    RateTickora = 21,
    Help = 22,
    PublicLibrary = 23,
};

namespace pages {

// Every page in declared order (23 of them).
const std::array<TickoraPage, 23>& allCases();
// The page of a raw value: 0 to 13 and 15 to 23; nothing for any other number.
std::optional<TickoraPage> fromRawValue(std::int64_t raw);
inline std::int64_t rawValue(TickoraPage page) {
    return static_cast<std::int64_t>(page);
}

// The case name, which is also the page's link path ("PracticeLog").
std::string deepLinkPath(TickoraPage page);
// The name the desktop's intents show ("Pattern" for the sequencer).
std::string displayName(TickoraPage page);
// The symbol the tab bar and the intents draw it with.
std::string systemImageName(TickoraPage page);
// The decimal text of the raw value, the identifier saved shortcuts keep.
inline std::string persistentIdentifier(TickoraPage page) {
    return std::to_string(rawValue(page));
}

}  // namespace pages
}  // namespace tickora
