// The application's menu buttons by number, each with the name it is tracked
// under ("menu Quick Access"). The screen that owns a button answers
// menuForType for it (MenuProviding).
#pragma once

#include <string>

namespace tickora {

enum class MenuType : int {
    PatternTitle = 0,
    PatternTopRight = 1,
    Rhythm1 = 2,
    Rhythm2 = 3,
    PolyrhythmSettings = 4,
    PresetEllipsis = 5,
    PresetAdd = 6,
    PlaylistTitle = 7,
    PlaylistEllipsis = 8,
    PlaylistBackButton = 9,
    NoteSettings = 10,
    PlaylistNotes = 11,
    PlaylistAddItem = 12,
    PlaylistInsertItem = 13,
    PlaylistDuplicateItem = 14,
    QuickAccess = 15,
    SoundButtonEllipsis = 16,
    TempoEntryEllipsis = 17,
    PolyrhythmRatesDisplay = 18,
    PracticeEventLogEllipsis = 19,
    RhythmRestEditOptions = 20,
};

// The tracking name of a type; empty for a value without one.
std::string trackingNameForMenuType(int type);

class MenuTracker {
  public:
    // "menu " and the tracking name: "menu Quick Access"; "menu " alone without a name.
    static std::string trackingDescriptionForMenuType(int type);
};

}  // namespace tickora
