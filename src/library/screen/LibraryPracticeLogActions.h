// The practice log as the library opens it: for the loaded playlist (filter
// type 2), or, in select mode, for the presets of the selected items or the
// selected presets (the goal manager's submitted presets, filter type 6).
// Main thread.
#pragma once

#include <vector>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

class LibraryPracticeLogActions {
  public:
    static constexpr std::int64_t kPlaylistFilterType = 2;
    // `mTypeOfItemSelectedForPracticeLog`: what the selection's log is about.
    static constexpr std::int32_t kSelectedPresets = 1;
    static constexpr std::int32_t kSelectedItemsPresets = 2;

    explicit LibraryPracticeLogActions(LibraryScreenContext& context) : c_(context) {}

    void practiceLogButtonTouched();
    void viewPracticeLogForPlaylist();
    void showPracticeLogForSelected();
    void showPracticeLogForPresets(const std::vector<Preset::Ptr>& presets);

  private:
    LibraryScreenContext& c_;
};

}  // namespace tickora
