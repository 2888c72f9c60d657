/*
 * Builds the search, sort and label-filter models over one screen context and connects them to the
 * screen's operation slots, the presets finding menu and navigation notifications. `search_` is
 * given `sorts_`, and `labelFilter_` is given both, so the constructor builds them in that order.
 * `setPort` hands the same finding port to search and to the label filter.
 */
#include "library/screen/LibraryFinding.h"

#include "app/shell/NavigationNotifications.h"
#include "library/screen/LibraryScreenOperations.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MainViewNotifications.h"

namespace tickora {

namespace {

// A missing or non-string tag name yields an empty string.
std::string tagNameOf(const Notification& n) {
    const Value& name = n.userInfo[navigation::kNC_tagName];
    return name.isString() ? *name.asString() : std::string();
}

}  // namespace

LibraryFinding::LibraryFinding(LibraryScreenContext& context)
    : c_(context), sorts_(context), search_(context, sorts_), labelFilter_(context, sorts_, search_) {}

void LibraryFinding::setPort(LibraryFindingPort* port) {
    search_.setPort(port);
    labelFilter_.setPort(port);
}

void LibraryFinding::installOperations(LibraryScreenOperations& ops) {
    // Starts a fetch with an empty search argument.
    ops.newFetchedResultsControllerWithSearch = [this] { return search_.newFetchedResultsControllerWithSearch({}); };
    ops.searchFetchedResultsController = [this] { return search_.searchFetchedResultsController(); };
    ops.searchTouched = [this] { search_.searchTouched(); };
    ops.exitSearch = [this] { search_.exitSearch(); };
    ops.sortAlphabetically = [this] { sorts_.sortAlphabetically(); };
    ops.listenerForPresetWasLoaded = [this] { labelFilter_.listenerForPresetWasLoaded(); };
    ops.findReplaceAskingAboutSectionContents = [this] { labelFilter_.findReplaceAskingAboutSectionContents(); };
    ops.renameSetlistSong = [this](const std::shared_ptr<SetlistSong>& item) { labelFilter_.renameSetlistSong(item); };
    ops.assignLabels = [this] { labelFilter_.assignLabels(); };
    // These two slots are filled only when still empty, so a handler installed earlier keeps its
    // place.
    if (!ops.refreshView) ops.refreshView = [this] { search_.refreshView(); };
    if (!ops.scrollToLoadedPresetIfNotVisible)
        ops.scrollToLoadedPresetIfNotVisible = [this] { search_.scrollToLoadedPresetIfNotVisibleAnimated(true); };
}

MenuItem LibraryFinding::presetsFindingMenu() {
    std::vector<MenuItem> items;
    items.push_back(MenuItem::action(kSearchPresets, "magnifyingglass", [this] { search_.searchTouched(); }));
    items.push_back(MenuItem::action(kFilterByLabel, "line.3.horizontal.decrease.circle",
                                     [this] { labelFilter_.showLabelPickerIsAssignMode(false); }));
    items.push_back(MenuItem::action(kAddEditLabels, "tag", [this] { labelFilter_.assignLabels(); }));
    // "Show All Presets" appears only while a label filter is on.
    if (labelFilter_.isFiltering())
        items.push_back(MenuItem::action(kShowAllPresets, "xmark", [this] { labelFilter_.clearTagFilter(); }));
    return MenuItem::inlineGroup(std::move(items));
}

void LibraryFinding::addListeners() {
    // Posted on the main thread by the coordinator (links, the tab bar, the menu).
    observers_.push_back(observe(kNC_viewPresetsWithTag, [this](const Notification& n) {
        labelFilter_.viewPresetsWithTag(tagNameOf(n));
    }));
    observers_.push_back(observe(kNC_viewPlaylistsWithTag, [this](const Notification& n) {
        labelFilter_.viewPlaylistsWithTag(tagNameOf(n));
    }));
    // A search ends when the library's size changes (the main screen's layouts, its pages).
    observers_.push_back(observe(kNC_LibraryDimensionsChanged, [this](const Notification&) {
        // Exits only while a preset search is active or playlist search results exist.
        if (c_.state.presetsSearchActive || c_.state.setlistSearchResults) search_.exitSearch();
    }));
}

}  // namespace tickora
