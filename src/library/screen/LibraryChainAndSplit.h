// Two structural edits on chosen items: chaining several items into new
// presets ("Chain Together") and breaking one preset into one playlist item per
// bar ("Break Apart into Bars"), a library preset into a new playlist of its
// own. Also making a new playlist from the default playlist's settings, which
// the split and the playlist menus use. The name and bar number come from a
// text-entry prompt; the work itself is the playlists subsystem's (through
// LibraryScreenServices). Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kChainTogetherTitle = "Chain Together";
inline constexpr const char* kChainTogetherDescription =
    "Chain the selected Presets together into a new preset. Enter the name for the new preset below.";
inline constexpr const char* kChooseAName = "Choose a name";
inline constexpr const char* kCreateChain = "Create Chain";
inline constexpr const char* kSplitTitle = "Break Apart into Bars";
inline constexpr const char* kSplitDescription =
    "Break the preset into individual bars, creating separate playlist items for each bar.\nSpecify the start bar number below.";
inline constexpr const char* kStartBarNumber = "Start Bar Number";
inline constexpr const char* kCreateBars = "Create Bars";
inline constexpr const char* kCreatePlaylistFromBars = "Create Playlist from Bars";
inline constexpr const char* kSplitPlaylistSuffix = " - split";

class LibraryChainAndSplit {
  public:
    // Help pages of the two prompts.
    static constexpr std::int64_t kChainHelpPage = 21;
    static constexpr std::int64_t kSplitHelpPage = 22;

    explicit LibraryChainAndSplit(LibraryScreenContext& context) : c_(context) {}

    void chainPresetsTogether();
    void splitPreset(const Preset::Ptr& preset);

    // A copy of the default playlist's settings without its items, its tempo
    // lock off, named `name`; unsaved.
    Setlist::Ptr createNewPlaylistWithName(const std::string& name);
    Setlist::Ptr createAndLoadNewPlaylistWithName(const std::string& name);

    // The typed start bar: its leading integer, at least 1, at most the
    // 16-bit range the bar names are counted in.
    static std::int64_t startBarNumberFrom(const std::string& text);

  private:
    LibraryScreenContext& c_;
};

}  // namespace tickora
