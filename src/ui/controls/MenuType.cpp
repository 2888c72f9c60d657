/*
 * Looks up a menu type's number in a fixed name table and prefixes the result with "menu " for the
 * tracker's description.
 */
#include "ui/controls/MenuType.h"

#include <array>

namespace tickora {

std::string trackingNameForMenuType(int type) {
    // Entry i is the name of the MenuType enumerator with value i, so a new type needs its name in
    // the same position and a larger array size.
    static constexpr std::array<const char*, 21> kNames = {
        "Pattern Title",
        "Pattern Top Right",
        "Rhythm 1",
        "Rhythm 2",
        "Polyrhythm Settings",
        "Preset Ellipsis",
        "Preset Add",
        "Playlist Title",
        "Playlist Ellipsis",
        "Playlist Back Button",
        "Note Settings",
        "Playlist Notes",
        "Playlist Add Item",
        "Playlist Insert Item",
        "Playlist Duplicate Item",
        "Quick Access",
        "Sound Button Ellipsis",
        "Tempo Entry Ellipsis",
        "Polyrhythm Rates Display",
        "PracticeEventLogEllipsis",
        "",
    };
    // Negative or past-the-end numbers give an empty name instead of reading outside the table;
    // 21, for example, gives an empty string.
    if (type < 0 || type >= int(kNames.size())) return {};
    return kNames[std::size_t(type)];
}

std::string MenuTracker::trackingDescriptionForMenuType(int type) {
    return "menu " + trackingNameForMenuType(type);
}

}  // namespace tickora
