// Opening the practice log from the library.
#include "library/screen/LibraryPracticeLogActions.h"

#include "main/state/MainScreenServices.h"

namespace tickora {

void LibraryPracticeLogActions::practiceLogButtonTouched() {
    // Outside select mode the button shows the loaded playlist's log. Inside it, the button shows
    // the log for the presets of the selected playlist items.
    if (!TKState::isInLibrarySelectMode()) {
        viewPracticeLogForPlaylist();
        return;
    }
    c_.state.mTypeOfItemSelectedForPracticeLog = kSelectedItemsPresets;
    showPracticeLogForSelected();
}

void LibraryPracticeLogActions::viewPracticeLogForPlaylist() {
    if (auto services = MainScreenServices::current(); services->showPracticeLogWithFilterType)
        services->showPracticeLogWithFilterType(kPlaylistFilterType);
}

// mTypeOfItemSelectedForPracticeLog picks the source. kSelectedItemsPresets walks
// selectedSetlistSongs, skipping null items and items without a preset. kSelectedPresets takes
// selectedPresets as they are. Any other value shows nothing.
void LibraryPracticeLogActions::showPracticeLogForSelected() {
    std::vector<Preset::Ptr> presets;
    if (c_.state.mTypeOfItemSelectedForPracticeLog == kSelectedItemsPresets) {
        for (const auto& item : c_.state.selectedSetlistSongs)
            if (auto preset = item ? item->preset() : nullptr) presets.push_back(preset);
    } else if (c_.state.mTypeOfItemSelectedForPracticeLog == kSelectedPresets) {
        presets = c_.state.selectedPresets;
    } else {
        return;
    }
    showPracticeLogForPresets(presets);
}

void LibraryPracticeLogActions::showPracticeLogForPresets(const std::vector<Preset::Ptr>& presets) {
    // Nothing happens when the screen services offer no practice log page.
    if (auto services = LibraryScreenServices::current(); services->showPracticeLogForPresets)
        services->showPracticeLogForPresets(presets);
}

}  // namespace tickora
