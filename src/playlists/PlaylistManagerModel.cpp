// The playlists library's rules. Delayed steps run on the main queue and hold
// the model weakly (the alive token), so a step that comes after the screen
// has gone does nothing. Store work happens on the view context and is saved
// at once, so the fetched list follows through its change callbacks.
#include "playlists/PlaylistManagerModel.h"

#include <algorithm>

#include "library/screen/LibraryScreenServices.h"
#include "platform/DispatchQueue.h"
#include "platform/DevLog.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "playlists/PlaylistHelpers.h"
#include "preferences/Prefs.h"
#include "store/CoreDataCleanUp.h"
#include "store/CoreDataManager.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/TagForPlaylists.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

// The label filter falls back to the shared port when none is given.
PlaylistManagerModel::PlaylistManagerModel(PlaylistManagerMode mode, std::shared_ptr<ManagedObjectContext> context,
                                           std::shared_ptr<PlaylistLabelFilter> labelFilter)
    : mode_(mode), context_(std::move(context)), labelFilter_(std::move(labelFilter)) {
    if (!labelFilter_) labelFilter_ = LibraryScreenServices::labelFiltersPort();
    // Every mode except browse, insertLink and loadQuickAccess starts with mLoadWhenAdded_ set, so
    // the first loadSetlistIfAppropriate there loads the newest playlist.
    if (mode_ != PlaylistManagerMode::browse && mode_ != PlaylistManagerMode::insertLink &&
        mode_ != PlaylistManagerMode::loadQuickAccess)
        mLoadWhenAdded_ = true;
}

PlaylistManagerModel::~PlaylistManagerModel() {
    *alive_ = false;
    // The delegate is cleared so the fetched results controller sends no more callbacks to this
    // model while it is destroyed.
    if (frc_) frc_->setDelegate(nullptr);
}

std::unique_ptr<PlaylistManagerModel> makePlaylistManager(PlaylistManagerMode mode, std::int64_t insertIndex) {
    // Uses the shared manager's view context. The insert index is stored for insertContents and
    // insertLinksIntoCurrentPlaylistForSetlists.
    auto model = std::make_unique<PlaylistManagerModel>(mode, CoreDataManager::sharedManager().viewContext());
    model->setInsertIndex(insertIndex);
    return model;
}

void PlaylistManagerModel::later(double seconds, std::function<void(PlaylistManagerModel&)> work) {
    std::weak_ptr<bool> alive = alive_;
    // The step holds `this` as a raw pointer but calls work only when the token still locks and
    // holds true.
    DispatchQueue::main().asyncAfter(seconds, [alive, this, work = std::move(work)] {
        auto token = alive.lock();
        if (token && *token) work(*this);
    });
}

void PlaylistManagerModel::save() {
    // Saves only when there are changes; a failed save is logged, not shown.
    if (context_ && context_->hasChanges()) {
        if (auto status = context_->save(); !status) DevLog::write("Error saving playlists: " + status.error().localizedDescription);
    }
}

void PlaylistManagerModel::alertOK(const std::string& title, const std::string& message) {
    // Without a port no alert is shown.
    if (!port_) return;
    AlertRequest alert{title, message, {AlertButton::cancel("OK")}, std::nullopt};
    port_->presentAlert(alert);
}

void PlaylistManagerModel::message(const std::string& title, const std::string& description, double seconds) {
    if (port_) port_->showInfoHUD(title, description, seconds);
}

// ---------------------------------------------------------------- set-up

void PlaylistManagerModel::viewDidLoad() {
    // Edit mode and every filter field are reset, then the labels are reloaded from the shared
    // label filter.
    mEditState_ = false;
    filter_ = {};
    filter_.labels = labelFilter_->tagsToFilterOnPlaylist();
    updateSortingWithType(Prefs::playlistSortBy());
    // With stored labels, the list is refetched now and the filter message appears 0.2 s later.
    // Otherwise displayAll clears the stored labels.
    if (!filter_.labels.empty()) {
        refreshView();
        later(0.2, [](PlaylistManagerModel& m) { m.displaySetlistsMatchingSelectedTag(); });
    } else {
        displayAll();
    }
    // Queued 0.6 s later, so it sees the result of the refetch above.
    checkForEmptyFilter();
    updateActionToolbarButtonTitle();
}

void PlaylistManagerModel::viewWillAppear() {
    // Loading a quick access lists the hidden playlists. Link insertion starts in edit mode so
    // several playlists can be picked for didTapInsertLinksButton.
    if (mode_ == PlaylistManagerMode::loadQuickAccess) setIsViewingHiddenItems(true);
    if (mode_ == PlaylistManagerMode::insertLink) enterEditMode();
}

// ---------------------------------------------------------------- the list

void PlaylistManagerModel::updateSortingWithType(std::int64_t order) {
    // Orders outside 0 to 4 are ignored: nothing is stored and the sorting stays as it was.
    if (order < 0 || order > 4) return;
    Prefs::setPlaylistSortBy(order);
    // Order 2 always turns the ascending preference on.
    if (order == 2) Prefs::setPlaylistSortAscending(true);
    const SortAttributes keys = sortAttributes(static_cast<PlaylistSortBy>(order));
    // sortOrder_ drives showsSectionHeaders and showsSectionIndex. This sets keys only; the fetch
    // happens at the caller's next refresh.
    sortOrder_ = order;
    sortBy_ = std::string(keys.sortedBy);
    sectionBy_ = std::string(keys.sectionedBy);
}

void PlaylistManagerModel::setSortAscending(bool ascending) {
    Prefs::setPlaylistSortAscending(ascending);
    refreshView();
}

// Orders 0 to 2 show headers and only order 2 shows the index; e.g. order 3 shows neither.
bool PlaylistManagerModel::showsSectionHeaders() const { return sortOrder_ <= 2; }
bool PlaylistManagerModel::showsSectionIndex() const { return sortOrder_ == 2; }

void PlaylistManagerModel::fetchEntitiesWithPredicate(const Predicate& predicate) {
    // The old controller's delegate is cleared before the controller is released, so it calls
    // nothing here afterwards.
    if (frc_) frc_->setDelegate(nullptr);
    frc_.reset();
    // Without a context the function returns before reloadTable, leaving frc_ empty.
    if (!context_) return;
    FetchRequest request(Setlist::kEntityName);
    const bool ascending = Prefs::playlistSortAscending();
    // Sorting by name uses localized standard comparison; every other key uses plain ordering.
    request.sortDescriptors = {sortBy_ == "name" ? SortDescriptor::localizedStandard(sortBy_, ascending)
                                                 : SortDescriptor::by(sortBy_, ascending)};
    request.predicate = predicate;
    // sectionBy_ picks the key the rows are grouped into sections by.
    frc_ = std::make_unique<FetchedResultsController>(std::move(request), context_, sectionBy_);
    // A failed fetch is logged and, when there is a port, an alert offers Fix Playlists. The table
    // is reloaded in either case.
    if (auto status = frc_->performFetch(); !status) {
        DevLog::write("Error fetching");
        if (port_) {
            AlertRequest alert{"Whoops!", std::string(kFetchErrorMessage) + "support@tickora.app",
                               {AlertButton::plain("Fix Playlists", [this] { fixPlaylists(); })}, std::nullopt};
            port_->presentAlert(alert);
        }
    }
    if (port_) port_->reloadTable();
}

// The whole repair chain (dead items, empty playlists, index letters), then a
// fresh fetch; the screen may have closed by the time the chain ends.
void PlaylistManagerModel::fixPlaylists() {
    std::weak_ptr<bool> alive = alive_;
    // The completion's bool is ignored, and the refetch runs only while the model is alive.
    CoreDataCleanUp::fixRegistryWithCompletionHandler([this, alive](bool) {
        auto token = alive.lock();
        if (token && *token) refreshView();
    });
}

void PlaylistManagerModel::refetch() {
    // The labels are read again from the shared filter on every refetch, so choices made elsewhere
    // apply.
    filter_.labels = labelFilter_->tagsToFilterOnPlaylist();
    // Labels deleted since they were chosen filter nothing any more.
    std::erase_if(filter_.labels, [](const auto& t) { return !t || t->isDeleted(); });
    // The predicate is rebuilt from the whole filter: labels, search text, the unlabelled flag and
    // the hidden flag.
    predicate_ = PlaylistManagerPredicate::predicateFor(filter_);
    fetchEntitiesWithPredicate(predicate_);
}

void PlaylistManagerModel::filterContentForSearchText(const std::string& text) {
    // The stored search text also tells loadPlaylist and findReplaceTextInSelectedSetlists to
    // leave search first.
    filter_.searchText = text;
    refetch();
}

void PlaylistManagerModel::refreshView() { refetch(); }

// Before the first fetch, or when the fetch is missing, there are no sections.
std::size_t PlaylistManagerModel::numberOfSections() const { return frc_ ? frc_->sections().size() : 0; }

std::size_t PlaylistManagerModel::numberOfRowsInSection(std::size_t section) const {
    // A section out of range has no rows instead of failing.
    if (!frc_ || section >= frc_->sections().size()) return 0;
    return frc_->sections()[section].numberOfObjects();
}

std::string PlaylistManagerModel::titleForHeaderInSection(std::size_t section) const {
    // Headers are empty when the sort order hides them.
    if (!frc_ || section >= frc_->sections().size() || !showsSectionHeaders()) return {};
    return frc_->sections()[section].name;
}

std::shared_ptr<Setlist> PlaylistManagerModel::setlistAt(const IndexPath& path) const {
    // A negative or out-of-range section or row gives null.
    if (!frc_ || path.section < 0 || static_cast<std::size_t>(path.section) >= frc_->sections().size()) return nullptr;
    const auto& objects = frc_->sections()[static_cast<std::size_t>(path.section)].objects;
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= objects.size()) return nullptr;
    // Objects that are not a Setlist come back as null.
    return std::dynamic_pointer_cast<Setlist>(objects[static_cast<std::size_t>(path.row)]);
}

std::optional<IndexPath> PlaylistManagerModel::indexPathOf(const std::shared_ptr<Setlist>& setlist) const {
    if (!frc_ || !setlist) return std::nullopt;
    return frc_->indexPathForObject(*setlist);
}

std::optional<IndexPath> PlaylistManagerModel::scrollTargetForLoadedSetlist() const {
    if (!frc_) {
        DevLog::write("No fetched results controller");
        return std::nullopt;
    }
    auto path = indexPathOf(currentlyLoadedSetlist());
    if (!path) return std::nullopt;
    // Targets three rows above the loaded playlist, clamped at 0 within the same section: row 5
    // gives 2, and row 1 gives 0.
    return IndexPath{path->section, std::max(0, path->row - 3)};
}

std::string PlaylistManagerModel::subtitleForSetlist(const Setlist& setlist) {
    const std::size_t count = setlist.setlistSongsCount();
    // A length of at least 1 gives "N songs: " plus that length formatted by
    // timeFormattedWithClock. Otherwise it gives "N presets: " plus onlineIDValue formatted the
    // same way.
    std::string text = setlist.setLengthValue() >= 1
                           ? std::to_string(count) + " songs: " +
                                 timeHelperFunctions::timeFormattedWithClock(setlist.setLengthValue())
                           : std::to_string(count) + " presets: " +
                                 timeHelperFunctions::timeFormattedWithClock(setlist.onlineIDValue());
    const auto labels = setlist.getAllUserTags();
    if (!labels.empty()) {
        std::string names;
        // Names are joined with a bare comma; labels Jazz and Live append "   <glyph> :Jazz,Live".
        for (const auto& label : labels) names += (names.empty() ? "" : ",") + label->tagName();
        text += "   " + std::string(kLabelGlyph) + " :" + names;
    }
    return text;
}

// ---------------------------------------------------------------- labels and the hidden view

void PlaylistManagerModel::setTagsToFilterOn(std::vector<std::shared_ptr<TagForPlaylists>> tags) {
    // The labels are stored on the shared filter, which refetch reads back.
    labelFilter_->setTagsToFilterOnPlaylist(std::move(tags));
    refreshView();
    if (port_) port_->updateFilterBar(filterBarItems());
}

std::vector<std::string> PlaylistManagerModel::filterBarItems() const {
    // With the unlabelled filter on, the bar shows only "Unlabelled", whatever labels are stored.
    if (filter_.unlabelled) return {"Unlabelled"};
    std::vector<std::string> names;
    // Deleted labels are left out, as they are in refetch.
    for (const auto& t : labelFilter_->tagsToFilterOnPlaylist())
        if (t && !t->isDeleted()) names.push_back(t->tagName());
    return names;
}

void PlaylistManagerModel::displaySetlistsMatchingSelectedTag() {
    std::string labels;
    // The message joins the same names with ", ".
    for (const auto& name : filterBarItems()) labels += (labels.empty() ? "" : ", ") + name;
    message("Filtered Results", "Labels = " + labels, 1);
    refreshView();
    if (port_) port_->updateFilterBar(filterBarItems());
}

void PlaylistManagerModel::displayAll() {
    filter_.unlabelled = false;
    // This clears the shared stored labels, not just this view's filter.
    labelFilter_->setTagsToFilterOnPlaylist({});
    refreshView();
    if (port_) port_->updateFilterBar({});
}

void PlaylistManagerModel::clearTagFilter() {
    message("", "Filter cleared", 1);
    displayAll();
}

void PlaylistManagerModel::checkForEmptyFilter() {
    // 0.6 s later, if labels are set but the fetch produced no sections, the filter is dropped;
    // e.g. a label whose playlists were all deleted.
    later(0.6, [](PlaylistManagerModel& m) {
        if (!m.labelFilter_->tagsToFilterOnPlaylist().empty() && m.numberOfSections() == 0) m.displayAll();
    });
}

void PlaylistManagerModel::updateTagFilterShowingItemsWithNoTags(bool unlabelled) {
    filter_.unlabelled = unlabelled;
    // Switching the unlabelled filter also drops any search text.
    filter_.searchText.clear();
    refreshView();
    if (port_) port_->updateFilterBar(filterBarItems());
}

void PlaylistManagerModel::tagsToFilterOnViewControllerDidPressDone() {
    // The list is refetched only when labels were chosen; the bar is updated either way.
    if (!labelFilter_->tagsToFilterOnPlaylist().empty()) {
        refreshView();
        checkForEmptyFilter();
    }
    if (port_) port_->updateFilterBar(filterBarItems());
}

void PlaylistManagerModel::setIsViewingHiddenItems(bool hidden) {
    // An unchanged value does nothing: no refetch and no message.
    if (hidden == filter_.viewingHidden) return;
    filter_.viewingHidden = hidden;
    refreshView();
    checkForEmptyFilter();
    message("Viewing " + std::string(hidden ? "Hidden" : "Main") + " Playlists", "", 2);
}

// ---------------------------------------------------------------- selection

void PlaylistManagerModel::editTouched() {
    // The selection is cleared on every toggle, both into and out of edit mode.
    mEditState_ = !mEditState_;
    selectedSetlists_.clear();
    if (port_) port_->editStateChanged(mEditState_);
    updateActionToolbarButtonTitle();
}

// enterEditMode and exitEditMode toggle only when needed, so calling either twice is harmless.
void PlaylistManagerModel::enterEditMode() {
    if (!mEditState_) editTouched();
}

void PlaylistManagerModel::exitEditMode() {
    if (mEditState_) editTouched();
}

void PlaylistManagerModel::enterEditModeAndSelectSetlist(const std::shared_ptr<Setlist>& setlist) {
    // Works only from outside edit mode. The toggle clears the selection, so afterwards exactly
    // this playlist is selected.
    if (mEditState_) return;
    enterEditMode();
    if (setlist) selectedSetlists_.push_back(setlist);
    updateActionToolbarButtonTitle();
}

void PlaylistManagerModel::selectAll() {
    if (!frc_) return;
    for (const auto& section : frc_->sections())
        for (const auto& object : section.objects) {
            auto setlist = std::dynamic_pointer_cast<Setlist>(object);
            // Pointer comparison keeps the selection free of duplicates when Select All is used
            // again.
            if (setlist && std::find(selectedSetlists_.begin(), selectedSetlists_.end(), setlist) ==
                               selectedSetlists_.end())
                selectedSetlists_.push_back(setlist);
        }
    updateActionToolbarButtonTitle();
}

// Returns a copy, so callers can change selectedSetlists_ while walking the result.
std::vector<std::shared_ptr<Setlist>> PlaylistManagerModel::getSelectedSetlists() const { return selectedSetlists_; }

std::shared_ptr<Setlist> PlaylistManagerModel::setlistForTappedRow() const {
    // The stored path is resolved against the current fetch, so after a refetch it may give a
    // different playlist or null.
    return actionIndexPath_ ? setlistAt(*actionIndexPath_) : nullptr;
}

void PlaylistManagerModel::loadedRowWasDisplayed() {
    // Runs once per model; later calls return at once.
    if (mInitialLoad_) return;
    mInitialLoad_ = true;
    selectedSetlists_.clear();
    // Outside edit mode the loaded playlist becomes the selection, so the centre button reads
    // Load.
    if (!mEditState_)
        if (auto loaded = currentlyLoadedSetlist()) selectedSetlists_.push_back(loaded);
    updateActionToolbarButtonTitle();
}

void PlaylistManagerModel::didSelectRowAtIndexPath(const IndexPath& path) {
    auto setlist = setlistAt(path);
    if (!setlist) return;
    actionIndexPath_ = path;
    // In edit mode a tap only adds to the selection; it never loads or asks.
    if (mEditState_) {
        if (std::find(selectedSetlists_.begin(), selectedSetlists_.end(), setlist) == selectedSetlists_.end())
            selectedSetlists_.push_back(setlist);
        updateActionToolbarButtonTitle();
        return;
    }
    // Outside edit mode the goal tags are refreshed before the mode decides what happens.
    setlist->refreshGoalTags();
    chooseInMode(setlist);
}

void PlaylistManagerModel::didDeselectRowAtIndexPath(const IndexPath& path) {
    if (!mEditState_) return;
    auto setlist = setlistAt(path);
    // Removes every entry equal to that pointer; a row that resolves to null removes nothing.
    std::erase(selectedSetlists_, setlist);
    updateActionToolbarButtonTitle();
}

void PlaylistManagerModel::updateActionToolbarButtonTitle() {
    const std::size_t n = selectedSetlists_.size();
    // The action title appears only in edit mode with a selection; e.g. two give "Actions (2)".
    const std::string action = (n > 0 && mEditState_) ? "Actions (" + std::to_string(n) + ")" : "";
    // The centre button reads Cancel with nothing selected, Done in edit mode and Load otherwise.
    const std::string centre = n == 0 ? "Cancel" : (mEditState_ ? "Done" : "Load");
    if (port_) port_->updateToolbar(mEditState_, n, action, centre);
}

// ---------------------------------------------------------------- choosing modes

void PlaylistManagerModel::chooseInMode(const std::shared_ptr<Setlist>& tapped) {
    // Browse loads at once and quick-access mode hands its result straight to the delegate. Every
    // other mode confirms through an alert.
    switch (mode_) {
        case PlaylistManagerMode::browse:
            loadPlaylist(tapped);
            return;
        case PlaylistManagerMode::loadQuickAccess: {
            // Without a loadQuickAccess_ callback the tapped playlist itself is handed over.
            auto quickAccess = loadQuickAccess_ ? loadQuickAccess_(tapped) : tapped;
            if (delegate_) delegate_->didFinishLoadingSetlist(*this, quickAccess);
            return;
        }
        default:
            break;
    }
    AlertRequest alert{tapped->name(), "", {}, std::nullopt};
    // The helper captures the alert by reference and is used only before the alert is presented.
    auto add = [&](const std::string& title, std::function<void()> fn) {
        alert.buttons.push_back(AlertButton::plain(title, std::move(fn)));
    };
    switch (mode_) {
        case PlaylistManagerMode::insertItems:
            add("Insert contents into current Playlist", [this, tapped] { insertContents(tapped); });
            break;
        case PlaylistManagerMode::insertLink:
            add("Insert link to this Playlist", [this, tapped] { insertLinksIntoCurrentPlaylistForSetlists({tapped}); });
            break;
        case PlaylistManagerMode::moveItems:
            // Two buttons are built, first without loading and then with it.
            for (bool load : {false, true})
                add(std::string("Move to Playlist") + (load ? " and Load it" : ""), [this, tapped, load] {
                    if (delegate_) delegate_->didFinishChoosingSetlistToMoveSongsTo(*this, tapped, load);
                });
            break;
        case PlaylistManagerMode::addPresets:
            for (bool load : {false, true})
                add(std::string("Add to Playlist") + (load ? " and Load it" : ""), [this, tapped, load] {
                    // The library tab is set to 0 before the delegate is told.
                    if (setLibraryTab_) setLibraryTab_(0);
                    if (delegate_) delegate_->didFinishChoosingSetlistToAddPresetsTo(*this, tapped, load);
                });
            break;
        default:
            break;
    }
    alert.buttons.push_back(AlertButton::cancel("Cancel"));
    if (port_) port_->presentAlert(alert);
}

void PlaylistManagerModel::insertContents(const std::shared_ptr<Setlist>& tapped) {
    if (port_) {
        // Hiding first replaces any progress indicator that is already showing.
        port_->hideProgress();
        port_->showProgress("Adding...");
    }
    later(0.1, [tapped](PlaylistManagerModel& m) {
        // The base is the playlist loaded when the step runs. Without one nothing is inserted, but
        // the save, hiding the progress and leaving edit mode still happen.
        auto base = m.currentlyLoadedSetlist();
        // Contents go in at mInsertPlaylistInsertIndex_, which makePlaylistManager set.
        if (base && tapped) Setlist::addContentsOfSetlists({tapped}, *base, m.mInsertPlaylistInsertIndex_);
        m.save();
        if (m.port_) m.port_->hideProgress();
        m.exitEditMode();
        m.mLoadWhenAdded_ = true;
        if (base) m.loadPlaylist(base);
    });
}

void PlaylistManagerModel::insertLinksIntoCurrentPlaylistForSetlists(const std::vector<std::shared_ptr<Setlist>>& list) {
    if (list.empty()) return;
    if (port_) {
        port_->hideProgress();
        port_->showProgress("Adding...");
    }
    later(0.1, [list](PlaylistManagerModel& m) {
        auto base = m.currentlyLoadedSetlist();
        // Links to every listed playlist go in at the same stored insert index.
        if (base) Setlist::addLinksToSetlists(list, *base, m.mInsertPlaylistInsertIndex_);
        m.save();
        if (m.port_) m.port_->hideProgress();
        m.exitEditMode();
        m.mLoadWhenAdded_ = true;
        if (base) m.loadPlaylist(base);
    });
}

void PlaylistManagerModel::didTapInsertLinksButton() {
    // An empty selection only raises an alert.
    if (selectedSetlists_.empty()) {
        if (port_) port_->presentAlert({"Whoops!", "Select Playlist(s) to insert first", {AlertButton::cancel("Ok")}, {}});
        return;
    }
    insertLinksIntoCurrentPlaylistForSetlists(selectedSetlists_);
}

// ---------------------------------------------------------------- leaving

void PlaylistManagerModel::loadPlaylist(const std::shared_ptr<Setlist>& setlist) {
    if (!setlist) return;
    // Link names are updated and saved before the playlist is handed over.
    setlist->updateLinkNamesForLinkedPlaylists();
    save();
    // When searching, the search is dismissed and the handoff waits 0.5 s. Otherwise it happens
    // now.
    const bool searching = !filter_.searchText.empty();
    if (searching && port_) port_->exitSearch();
    auto hand = [setlist](PlaylistManagerModel& m) {
        if (m.delegate_) m.delegate_->didFinishLoadingSetlist(m, setlist);
    };
    if (searching)
        later(0.5, hand);
    else
        hand(*this);
}

void PlaylistManagerModel::loadSetlistIfAppropriate() {
    if (!context_) return;
    auto newest = Setlist::getMostRecentCreatedSetlistInManagedObjectContext(*context_);
    // The flag is used up only when a newest playlist exists; otherwise it stays set for a later
    // call.
    if (newest && mLoadWhenAdded_) {
        mLoadWhenAdded_ = false;
        loadPlaylist(newest);
    }
}

void PlaylistManagerModel::actionDoneButtonTouched() {
    // In edit mode the button only ends edit mode.
    if (mEditState_) {
        exitEditMode();
        return;
    }
    // No selection cancels the sheet, one playlist loads it, and two or more do nothing.
    if (selectedSetlists_.empty()) {
        if (port_) port_->exitSearch();
        if (delegate_) delegate_->setlistPickerSheetViewControllerDidCancel(*this, false);
    } else if (selectedSetlists_.size() == 1) {
        loadPlaylist(selectedSetlists_.front());
    }
}

void PlaylistManagerModel::cancel() {
    // Like the done button, except it never loads.
    if (mEditState_) {
        exitEditMode();
        return;
    }
    if (port_) port_->exitSearch();
    if (delegate_) delegate_->setlistPickerSheetViewControllerDidCancel(*this, false);
}

void PlaylistManagerModel::exitPlaylistsLibrary() {
    // Leaves without checking the mode, ending edit mode and search first.
    exitEditMode();
    if (port_) port_->exitSearch();
    if (delegate_) delegate_->setlistPickerSheetViewControllerDidCancel(*this, false);
}

}  // namespace tickora
