/*
 * Builds the fetched lists behind the presets pane, filters the loaded playlist's items for the
 * playlist search, and answers the store's change callbacks, with all search state kept in the
 * shared screen context. A new search text is stored and the search list dropped, so the next read
 * of searchFetchedResultsController builds it again for that text. A failed fetch starts a
 * first-letter repair at most once per kRepairInterval, and otherwise shows an alert. Deferred
 * blocks hold only a weak copy of alive_, and they return without touching this object once it is
 * false or gone.
 */
#include "library/screen/LibrarySearch.h"

#include "app/shell/HelpPages.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/PresetListSorts.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "store/CoreDataCleanUp.h"
#include "store/Preset.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

LibrarySearch::LibrarySearch(LibraryScreenContext& context, PresetListSorts& sorts) : c_(context), sorts_(sorts) {}

LibrarySearch::~LibrarySearch() {
    *alive_ = false;
    // The delegate is cleared first, so the search list cannot call back into this object while it
    // is being torn down.
    if (searchList_) searchList_->setDelegate(nullptr);
}

// ---------------------------------------------------------------- the lists

std::unique_ptr<FetchedResultsController> LibrarySearch::newFetchedResultsControllerWithSearch(
    const std::optional<std::string>& text) {
    FetchRequest request(sorts_.entityName());
    request.sortDescriptors = {sorts_.sortDescriptor()};
    const std::optional<Predicate>& base = sorts_.predicate();
    if (text && !text->empty()) {
        // Only the name is searched; a search never leaves the label filter.
        const Predicate byName =
            Predicate::contains("name", *text, Predicate::CaseInsensitive | Predicate::DiacriticInsensitive);
        // With a base filter, both conditions must hold: under a label filter, the text "ab" lists
        // only presets inside that filter whose name contains "ab".
        request.predicate = base ? *base && byName : byName;
    } else {
        // No text or an empty text gives the plain list: the base predicate as it is, or none at
        // all.
        request.predicate = base;
    }
    // With the debug flag set, an empty string is passed instead of the sorts' section key.
    const std::string sections = c_.appData.debugSectionTitleError ? std::string() : sorts_.sectionBy();
    auto list = std::make_unique<FetchedResultsController>(std::move(request), c_.appData.managedObjectContext(),
                                                           sections);
    // The delegate is set before the fetch, so this object receives the list's callbacks from the
    // first fetch on.
    list->setDelegate(this);
    // On failure, fetchFailed runs and the list is still returned, so callers always get a list,
    // possibly holding nothing.
    if (Status fetched = list->performFetch(); !fetched) fetchFailed(fetched.error());
    return list;
}

FetchedResultsController* LibrarySearch::searchFetchedResultsController() {
    // Built lazily, so the first read after a drop fetches again with the current searchText_.
    if (!searchList_) searchList_ = newFetchedResultsControllerWithSearch(searchText_);
    return searchList_.get();
}

void LibrarySearch::dropSearchFetchedResultsController() {
    if (searchList_) searchList_->setDelegate(nullptr);
    searchList_.reset();
}

void LibrarySearch::fetchFailed(const Error& error) {
    const double now = CurrentDate::now().timeIntervalSince1970();
    // The repair runs on the first failure, or when the last one is more than 10 s old. With
    // failures at t=100, 105 and 111, the first repairs, the second alerts because the stamp is
    // still 100, and the third repairs again because 11 > 10.
    if (!timeLastTriedToAutoFixAZ_ || now - *timeLastTriedToAutoFixAZ_ > kRepairInterval) {
        timeLastTriedToAutoFixAZ_ = now;
        DevLog::write(kAutoFixLog);
        repairFirstLetters();
        return;
    }
    DevLog::write(">!>!>! Unresolved error " + error.localizedDescription + ", " + error.domain);
    // The address and the error are plain text in the message, never a format.
    const std::string address = HelpPages::urlString(HelpPages::kSupportEmail);
    const std::string message =
        (address.empty() ? std::string(kWhoopsMessageWithoutAddress)
                         : kWhoopsMessageStart + address + kWhoopsMessageEnd) +
        error.localizedDescription;
    // The alert's buttons may fire after this object is gone, so they capture only a weak copy of
    // the flag.
    std::weak_ptr<bool> alive = alive_;
    c_.view->presentStyledAlert(kWhoopsTitle, message,
                                {{kTryToFix, LibraryAlertAction::Style::normal,
                                  [this, alive] {
                                      // "Try To Fix" runs the same repair but leaves the repair
                                      // timestamp unchanged.
                                      if (!alive.expired() && *alive.lock()) repairFirstLetters();
                                  }},
                                 {"Cancel", LibraryAlertAction::Style::cancel, [this, alive] {
                                      // Cancel switches the sorts to date-created order instead of
                                      // repairing.
                                      if (!alive.expired() && *alive.lock()) sorts_.sortByDateCreated();
                                  }}});
}

void LibrarySearch::repairFirstLetters() {
    std::weak_ptr<bool> alive = alive_;
    // The completion's success flag is ignored, so the tables' list is dropped whether or not the
    // repair worked.
    CoreDataCleanUp::resetFirstLetterOfAllPresetsPlaylistsAndUserTagsWithCompletionHandler([this, alive](bool) {
        // The list is built again on its next read. The job may end on its own
        // queue, after the screen has gone: nothing of the screen is touched
        // until the main queue finds it still there.
        DispatchQueue::main().async([this, alive] {
            if (alive.expired() || !*alive.lock()) return;
            // Dropping the tables' list makes its next read fetch the repaired data.
            if (c_.tables) c_.tables->dropFetchedResultsController();
        });
    });
}

// ---------------------------------------------------------------- the search bar

void LibrarySearch::searchTouched() {
    // The reset is followed at once by filtering with an empty text. That sets the results to
    // every item of the loaded playlist, or to an empty list when none is loaded.
    if (TKState::isShowingPlaylist()) {
        c_.state.setlistSearchResults.reset();
        filterSetlistContentForSearchText("");
        port_->activatePlaylistSearch();
        return;
    }
    // The flag is set before the bar activates, so store changes are ignored from this point on.
    c_.state.presetsSearchActive = true;
    port_->activatePresetsSearch();
}

void LibrarySearch::updateSearchResults(bool playlistSearch, const std::string& text) {
    // The playlist search filters in memory and only reloads the setlist table. The presets list
    // and its flag stay untouched.
    if (playlistSearch) {
        filterSetlistContentForSearchText(text);
        c_.view->reloadSetlistTableView();
        return;
    }
    c_.state.presetsSearchActive = true;
    filterContentForSearchText(text);
    c_.view->reloadPresetTableView();
}

void LibrarySearch::filterContentForSearchText(const std::string& text) {
    // The table builds the search list again for the new text when it reads it.
    searchText_ = text;
    // Dropping the list is what makes the new text take effect.
    dropSearchFetchedResultsController();
}

void LibrarySearch::filterSetlistContentForSearchText(const std::string& text) {
    // Kept so that rerunPlaylistSearch can apply the same text again.
    playlistSearchText_ = text;
    std::vector<SetlistSong::Ptr> results;
    // Without a loaded playlist the results are an empty list, which still counts as an active
    // search in exitSearch.
    if (auto playlist = c_.loadedPlaylist()) {
        if (text.empty()) {
            results = playlist->setlistSongs();
        } else {
            // Case is ignored, accents are not: "etude" does not find "Étude".
            const Predicate byName = Predicate::contains("preset.name", text, Predicate::CaseInsensitive);
            for (const auto& item : playlist->setlistSongs())
                if (item && byName.evaluate(*item)) results.push_back(item);
        }
    }
    c_.state.setlistSearchResults = std::move(results);
}

void LibrarySearch::searchBarTextDidBeginEditing() {
    c_.onMain([this] { port_->setPresetsSearchCancelButtonShown(true); });
}

void LibrarySearch::searchBarCancelButtonClicked() {
    // Read before exitSearch clears the flag.
    const bool wasPresetsSearch = c_.state.presetsSearchActive;
    if (wasPresetsSearch) c_.onMain([this] { port_->setPresetsSearchCancelButtonShown(false); });
    exitSearch();
    // The selected presets are marked again in the plain list.
    std::weak_ptr<bool> alive = alive_;
    // Runs 0.4 s later, and only while this object still lives.
    c_.onMainAfter(kReselectDelay, [this, alive] {
        if (!alive.expired() && *alive.lock()) reSelectRowsForSelectedPresets();
    });
}

void LibrarySearch::reSelectRowsForSelectedPresets() {
    // Works only in the presets table's editing mode, with a selection and tables present.
    if (!c_.view->isTableEditing(LibraryTable::presets) || c_.state.selectedPresets.empty() || !c_.tables) return;
    FetchedResultsController* list = c_.tables->fetchedResultsController();
    if (!list) return;
    const auto& sections = list->sections();
    // Every row of every section is compared with every selected preset by object ID, so the cost
    // grows with rows times selections.
    for (std::size_t s = 0; s < sections.size(); ++s)
        for (std::size_t r = 0; r < sections[s].objects.size(); ++r)
            for (const auto& preset : c_.state.selectedPresets)
                if (preset && sections[s].objects[r] && preset->objectID() == sections[s].objects[r]->objectID())
                    c_.view->selectRow(LibraryTable::presets, int(s), int(r), false);
}

void LibrarySearch::exitSearch() {
    // Captured before the state is cleared, to decide whether the tables need reloading.
    const bool wasSearching = c_.state.presetsSearchActive || c_.state.setlistSearchResults.has_value();
    c_.state.presetsSearchActive = false;
    c_.state.setlistSearchResults.reset();
    searchText_.clear();
    dropSearchFetchedResultsController();
    c_.view->exitSearch();
    // Both tables reload only when a search was active. Otherwise only the view leaves search.
    if (wasSearching) {
        c_.view->reloadPresetTableView();
        c_.view->reloadSetlistTableView();
    }
}

// ---------------------------------------------------------------- refreshing and scrolling

void LibrarySearch::refreshView() {
    if (TKState::isShowingPlaylist()) {
        c_.view->reloadSetlistTableView();
        return;
    }
    // Dropping the tables' list makes the reload read a fresh fetch.
    if (c_.tables) c_.tables->dropFetchedResultsController();
    c_.view->reloadPresetTableView();
}

namespace {

// The loaded preset's row in the plain list; none while searching.
std::optional<IndexPath> loadedPresetRow(LibraryScreenContext& c) {
    const auto preset = c.appData.currentlyLoadedPreset();
    // Also returns none when no preset is loaded, when there are no tables, or when the list does
    // not hold the preset.
    if (!preset || !c.tables || c.state.presetsSearchActive) return std::nullopt;
    FetchedResultsController* list = c.tables->fetchedResultsController();
    return list ? list->indexPathForObject(*preset) : std::nullopt;
}

}  // namespace

bool LibrarySearch::currentPresetIsVisibleOnScreen() {
    const auto row = loadedPresetRow(c_);
    return row && port_->isPresetRowVisible(row->section, row->row);
}

void LibrarySearch::scrollToLoadedPresetIfNotVisibleAnimated(bool animated) {
    std::weak_ptr<bool> alive = alive_;
    // Visibility and the row are checked when the block runs, not when it is scheduled.
    c_.onMainAfter(kScrollToLoadedDelay, [this, alive, animated] {
        if (alive.expired() || !*alive.lock() || currentPresetIsVisibleOnScreen()) return;
        if (const auto row = loadedPresetRow(c_)) c_.view->scrollPresetRowIntoPlace(row->section, row->row, 3, animated);
    });
}

// ---------------------------------------------------------------- the store's changes

bool LibrarySearch::ignoringChanges() const {
    return TKState::isShowingPlaylist() || c_.state.presetsSearchActive || c_.appData.bulkOperationInProgress();
}

void LibrarySearch::controllerWillChangeContent(FetchedResultsController&) {
    // The decision is taken when the change starts, so a change that began while ignored does not
    // reload at its end.
    changing_ = !ignoringChanges();
}

void LibrarySearch::controllerDidChangeContent(FetchedResultsController&) {
    // Both ends of the change must be free of searching, the playlist pane and bulk jobs. If a
    // search began during the change, nothing reloads, and the next will-change sets the flag
    // anew.
    if (!changing_ || ignoringChanges()) return;
    changing_ = false;
    // Counts full reloads caused by store changes.
    ++changeReloads_;
    c_.view->reloadPresetTableView();
}

}  // namespace tickora
