// The library screen's tab, remembered by the settings; raw values equal the index
// of the tab selector's segment.
#pragma once

#include "preferences/PickerOption.h"

namespace tickora {

enum class LibraryTabPage : std::int64_t { presets = 0, playlists = 1, goals = 2 };

template <>
struct OptionTraits<LibraryTabPage> {
    static constexpr OptionCase cases[] = {{0, "Presets", ""}, {1, "Playlists", ""}, {2, "Goals", ""}};
    static constexpr OfferedRange offered{0, 2};
    static constexpr bool isPickerOption = false;
};

}  // namespace tickora
