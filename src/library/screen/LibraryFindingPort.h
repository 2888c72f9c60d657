// What the library's finding concerns (search, sorts, the label filter, the
// label screen's opening, find and replace) ask of the widget, beside
// `LibraryViewPort`. The library's finding view answers every call; tests use
// one recording fake. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tickora {

class Preset;
class TagsToFilterOnViewControllerDelegate;

// How the label screen is opened from the presets pane.
struct LabelPickerRequest {
    bool assignMode = false;
    bool showingUnlabelled = false;
    std::vector<std::shared_ptr<Preset>> itemsToAssignLabelsTo;
    TagsToFilterOnViewControllerDelegate* delegate = nullptr;
};

class LibraryFindingPort {
  public:
    virtual ~LibraryFindingPort() = default;

    // The presets search bar: shown in the bar and focused.
    virtual void activatePresetsSearch() = 0;
    // A new playlist search, active with the keyboard up.
    virtual void activatePlaylistSearch() = 0;
    // Hides or shows the presets search bar's cancel button.
    virtual void setPresetsSearchCancelButtonShown(bool shown) = 0;
    // The filter bar over the presets list; no items hides it.
    virtual void updateFilterBar(const std::vector<std::string>& items) = 0;
    // The filter tip, pointing at the filter bar.
    virtual void showFilterTip(const std::string& text, double seconds) = 0;
    virtual void presentLabelPicker(const LabelPickerRequest& request) = 0;
    virtual void dismissLabelPicker() = 0;
    virtual void presentFindReplace(const std::vector<std::shared_ptr<Preset>>& presets) = 0;
    virtual void dismissFindReplace() = 0;
    // Whether the presets table has a cell in sight at the row.
    virtual bool isPresetRowVisible(int section, int row) = 0;
    // The playlist-only transport controls fade while no item is loaded.
    virtual void setTransportControlsAlpha(double alpha) = 0;
};

}  // namespace tickora
