// Which playlist items an edit made on the main screen also changes: the
// selection, the chosen sections, the loaded section, the whole playlist while
// its mixer lock is on, or only the loaded item. The model installs these
// answers as the main screen's library line services, so its line edits reach
// the items in scope. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

struct LibraryLineServices;

class LibraryModify {
  public:
    using Items = std::vector<SetlistSong::Ptr>;
    // The modify kinds, tried from the top.
    enum Kind : std::int64_t {
        kOnlyLoaded = 0,
        kWholePlaylist = 1,
        kLoadedSection = 2,
        kChosenSections = 3,
        kSelected = 4
    };

    explicit LibraryModify(LibraryScreenContext& context) : c_(context) {}

    std::int64_t itemsPlaylistWillModify() const;
    // The kind's items in order; none for kind 0 (and any unknown kind).
    std::optional<Items> actionBlockSetlistSongsForType(std::int64_t kind) const;
    std::optional<Items> actionBlockSetlistSongsToModify() const {
        return actionBlockSetlistSongsForType(itemsPlaylistWillModify());
    }
    // "selected", "section(s)", "section", "Playlist" or "".
    std::string playlistItemsBeingModifiedByActionBlock() const;
    bool canPlaylistModifyOtherItems() const { return itemsPlaylistWillModify() != kOnlyLoaded; }
    bool isSectionHeaderOrEditModeWithSelectedItems() const;

    void onMetOfAllOrSelectedSetlistSongsPerformAction(std::int64_t line,
                                                       const std::function<void(Metronome&)>& action) const;
    void onPresetOfAllOrSelectedSetlistSongsPerformAction(const std::function<void(Preset&)>& action) const;
    void onPresetOfAllOrSelectedSetlistSongsPerformAction(
        const std::function<void(Preset&)>& action, const std::function<void(bool)>& finalCompletion) const;

    // These answers, for the main screen's line edits. The services may outlive
    // the model (the main screen can go after the library or before it): once
    // `model` has expired they give the fallbacks' answers.
    static LibraryLineServices lineServicesFor(std::weak_ptr<LibraryModify> model);

  private:
    bool inSelectModeWithSelection() const;
    LibraryScreenContext& c_;
};

}  // namespace tickora
