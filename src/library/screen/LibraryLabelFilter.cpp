/*
 * Runs the presets pane's label filter and a few small pane services beside it. Whether a filter
 * is on comes from two places: the unlabelled flag in the screen state and the labels held by
 * `LibraryScreenServices::labelFiltersPort()`. A choice is applied by giving `PresetListSorts` a
 * predicate or calling `displayAll`. `showFilteredList` then drops the fetched results, reloads
 * the table and refreshes the filter bar through `updateFilterNotice`. Delayed and asynchronous
 * callbacks capture a weak pointer to `alive_` and do nothing once the destructor has flipped it.
 * Widget calls go to `port_`, which stays on the shared detached view until `setPort` gives a real
 * one.
 */
#include "library/screen/LibraryLabelFilter.h"

#include <algorithm>

#include "library/screen/LabelFilters.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibrarySearch.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/PresetListSorts.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora {

// `port_` is not set here; it stays on `noPort_` until `setPort` is called, so calls made before
// that reach the detached view.
LibraryLabelFilter::LibraryLabelFilter(LibraryScreenContext& context, PresetListSorts& sorts, LibrarySearch& search)
    : c_(context), sorts_(sorts), search_(search) {}

// Every deferred callback below checks both that the weak pointer has not expired and that the
// flag is still true, so flipping it here stops any that run after this object is gone.
LibraryLabelFilter::~LibraryLabelFilter() {
    *alive_ = false;
}

bool LibraryLabelFilter::isFiltering() const {
    // The two sources are independent: unlabelled mode does not empty the holder's labels, so
    // either one alone counts as filtering.
    return c_.state.mFilteringUnlabelled || !LibraryScreenServices::labelFiltersPort()->tagsToFilterOn().empty();
}

// ---------------------------------------------------------------- the label screen

void LibraryLabelFilter::showLabelPickerIsAssignMode(bool assign) {
    LabelPickerRequest request;
    request.assignMode = assign;
    // The picker is told about unlabelled mode so it can show that choice as active; the selected
    // presets go with the request for assign mode.
    request.showingUnlabelled = c_.state.mFilteringUnlabelled;
    request.itemsToAssignLabelsTo = c_.state.selectedPresets;
    // The picker answers through this object's delegate methods: Done, and the labelled or
    // unlabelled choice.
    request.delegate = this;
    // Stays true until `tagsToFilterOnViewControllerDidPressDone` sets it back to false as its
    // last step.
    c_.state.mEditingLabels = true;
    port_->presentLabelPicker(request);
}

void LibraryLabelFilter::assignLabels() {
    DevLog::write("F_Presets_Label_Assign");
    // Assign mode needs at least one selected preset; with none, a HUD asks for a selection
    // instead of opening the picker.
    if (!c_.state.selectedPresets.empty()) {
        showLabelPickerIsAssignMode(true);
        return;
    }
    c_.view->showInfoHUD(kNoPresetSelected, kSelectPresetsBeforeAssigning, 3.0, 0.2);
}

void LibraryLabelFilter::tagsToFilterOnViewControllerDidPressDone() {
    port_->dismissLabelPicker();
    // The reload comes before the emptiness check, so the section count below reflects the labels
    // just chosen.
    c_.view->reloadPresetTableView();
    // A filter that now matches nothing would leave an empty list with no way
    // back in sight: it is cleared and everything shows again.
    if (!LibraryScreenServices::labelFiltersPort()->tagsToFilterOn().empty() && c_.tables &&
        c_.tables->numberOfSections(LibraryTable::presets) == 0)
        sorts_.displayAll();
    c_.state.mEditingLabels = false;
}

// ---------------------------------------------------------------- the filter bar

void LibraryLabelFilter::updateFilterNotice() {
    // With no filter, the tooltip and the bar are cleared and no tip is scheduled.
    if (!isFiltering()) {
        c_.view->dismissToolTip();
        port_->updateFilterBar({});
        return;
    }
    // Unlabelled mode shows the single "Unlabelled" entry in place of the holder's labels, even if
    // the holder still has some.
    port_->updateFilterBar(c_.state.mFilteringUnlabelled
                               ? std::vector<std::string>{kUnlabelled}
                               : LibraryScreenServices::labelFiltersPort()->filterViewLabels());
    std::weak_ptr<bool> alive = alive_;
    // The tip is scheduled `kFilterTipDelay` (0.4 s) after the bar updates; the lambda holds only
    // the weak flag, so a destroyed filter is skipped.
    c_.onMainAfter(kFilterTipDelay, [this, alive] {
        if (!alive.expired() && *alive.lock()) showTipAboutFilter();
    });
}

void LibraryLabelFilter::showTipAboutFilter() {
    auto menus = MenusServices::current();
    // The tip service is optional; without it, no tip. The service gets the tip id and
    // `kFilterTipTimes`, and hands back the text to show.
    if (!menus->tip) return;
    std::weak_ptr<bool> alive = alive_;
    menus->tip(kFilterTip, kFilterTipTimes, [this, alive](const std::string& text) {
        if (!alive.expired() && *alive.lock())
            port_->showFilterTip(c_.view->replaceTapWithClickIfNeeded(text), kFilterTipSeconds);
    });
}

void LibraryLabelFilter::clearTagFilter() {
    // The bar is emptied even when nothing is filtering; the HUD, `displayAll` and the notice
    // refresh run only when a filter was on.
    port_->updateFilterBar({});
    if (!isFiltering()) return;
    c_.view->showInfoHUD("", kFilterCleared, 1.0, 0.1);
    sorts_.displayAll();
    // `isFiltering` is read again here, so the bar shows whatever filter state `displayAll` left
    // behind.
    updateFilterNotice();
}

void LibraryLabelFilter::filterCloseButtonTapped() {
    // The tooltip is dismissed here because `clearTagFilter` returns early when nothing is
    // filtering, and it would then never reach the dismiss in `updateFilterNotice`.
    c_.view->dismissToolTip();
    clearTagFilter();
}

// ---------------------------------------------------------------- applying the filter

void LibraryLabelFilter::updateTagFilterShowingItemsWithNoTags(bool showingItemsWithNoTags) {
    auto filters = LibraryScreenServices::labelFiltersPort();
    if (showingItemsWithNoTags) {
        // The HUD reads "Label = Unlabelled"; the predicate keeps presets with no label.
        c_.view->showInfoHUD(kFilteredResults, std::string(kLabelEquals) + kUnlabelled, 1.0, 0.1);
        c_.state.mFilteringUnlabelled = true;
        sorts_.setPredicate(PresetListSorts::unlabelledPresetsPredicate());
    } else {
        c_.state.mFilteringUnlabelled = false;
        // The HUD text is `kLabelEquals` followed by the holder's label text, for example "Label =
        // " plus the chosen names.
        c_.view->showInfoHUD(kFilteredResults, kLabelEquals + filters->labelsBeingFilteredOn(), 1.0, 0.1);
        // With no labels chosen, the whole list is shown rather than a predicate built on an empty
        // set.
        if (filters->tagsToFilterOn().empty()) {
            sorts_.displayAll();
        } else {
            sorts_.setPredicate(PresetListSorts::presetsWithAllLabelsPredicate(filters->tagsToFilterOn()));
        }
    }
    // Both branches end here, so every choice from the picker reloads the list and the bar.
    showFilteredList();
}

void LibraryLabelFilter::showFilteredList() {
    // Both fetched results controllers are dropped before the reload, so the list is not read from
    // results fetched under the old predicate.
    search_.dropSearchFetchedResultsController();
    if (c_.tables) c_.tables->dropFetchedResultsController();
    c_.view->showPresetsPane();
    // `runIfSet` gets `nullptr` when there are no operations, which covers a screen without them.
    runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
    c_.view->reloadPresetTableView();
    c_.view->scrollToTopOrLoadedPreset();
    // Runs last, so the bar and tip reflect the predicate just applied.
    updateFilterNotice();
}

// ---------------------------------------------------------------- requests from links and menus

void LibraryLabelFilter::viewPresetsWithTag(const std::string& tagName) {
    auto context = c_.appData.managedObjectContext();
    // An empty name or no object context opens the presets pane and leaves the filter as it was.
    if (tagName.empty() || !context) {
        c_.view->showPresetsPane();
        return;
    }
    auto tag = Tag::getUserTagWithName(tagName, *context);
    // An unknown name shows the whole list and refreshes the bar rather than filtering on nothing.
    if (!tag) {
        DevLog::write("No label named " + tagName + " to show presets of");
        sorts_.displayAll();
        updateFilterNotice();
        return;
    }
    // This one label replaces any others held; the labelled path then also turns unlabelled mode
    // off.
    LibraryScreenServices::labelFiltersPort()->setTagsToFilterOn({tag});
    updateTagFilterShowingItemsWithNoTags(false);
}

void LibraryLabelFilter::viewPlaylistsWithTag(const std::string& tagName) {
    auto context = c_.appData.managedObjectContext();
    // The playlist label is set only when the name resolves to a tag; otherwise only a log line is
    // written.
    if (!tagName.empty() && context) {
        if (auto tag = TagForPlaylists::getUserTagWithName(tagName, *context))
            LibraryScreenServices::labelFiltersPort()->setTagsToFilterOnPlaylist({tag});
        else
            DevLog::write("No playlist label named " + tagName + " to show playlists of");
    }
    // `pickSetlist` runs in every case, including an empty name, an unknown label or no context.
    runIfSet(c_.operations ? c_.operations->pickSetlist : nullptr);
}

// ---------------------------------------------------------------- names

void LibraryLabelFilter::renameSetlistSong(const SetlistSong::Ptr& item) {
    // Needs both the item and its preset, and the `renamePreset` service is optional; a missing
    // one ends the call.
    if (!item || !item->preset()) return;
    auto services = LibraryScreenServices::current();
    if (!services->renamePreset) return;
    std::weak_ptr<bool> alive = alive_;
    services->renamePreset(item->preset(), [this, alive](const std::string& message) {
        if (alive.expired() || !*alive.lock()) return;
        // A non-empty message from the rename is shown; the playlist table reloads either way.
        if (!message.empty()) c_.view->showMessage(message);
        c_.view->reloadSetlistTableView();
    });
}

std::vector<SetlistSong::Ptr> LibraryLabelFilter::selectedSetlistSongsMinusSystemItems() const {
    std::vector<SetlistSong::Ptr> items;
    // Skips null pointers and system rows and keeps the selection's order.
    for (const auto& item : c_.state.selectedSetlistSongs)
        if (item && !item->isSetlistSystemRow()) items.push_back(item);
    return items;
}

void LibraryLabelFilter::findReplaceAskingAboutSectionContents() {
    const auto chosen = selectedSetlistSongsMinusSystemItems();
    // A section header among the chosen items is what makes the alert ask whether to include the
    // section's contents.
    const bool hasHeader =
        std::any_of(chosen.begin(), chosen.end(), [](const SetlistSong::Ptr& i) { return i->isSectionHeader(); });
    if (!hasHeader) {
        findReplaceTextForSelected();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // One liveness check is shared by both alert actions.
    auto live = [alive] { return !alive.expired() && *alive.lock(); };
    c_.view->presentStyledAlert(
        "", std::nullopt,
        {{kApplyOnlyToSelected, LibraryAlertAction::Style::normal,
          [this, live] {
              if (live()) findReplaceTextForSelected();
          }},
         {kIncludeSectionContents, LibraryAlertAction::Style::normal,
          [this, live, chosen] {
              // The widened list keeps the chosen order, puts each header's members right after
              // it, and drops duplicates with a linear find. For example, header H with members A
              // and B, followed by a chosen A, gives [H, A, B].
              if (!live()) return;
              std::vector<SetlistSong::Ptr> withSections;
              auto add = [&](const SetlistSong::Ptr& item) {
                  if (item && !item->isSetlistSystemRow() &&
                      std::find(withSections.begin(), withSections.end(), item) == withSections.end())
                      withSections.push_back(item);
              };
              for (const auto& item : chosen) {
                  add(item);
                  if (!item->isSectionHeader()) continue;
                  if (auto section = item->setlistSongsInSection())
                      for (const auto& member : *section) add(member);
              }
              // The selection is replaced before rows are selected, so
              // `findReplaceTextForSelected` reads the widened set; rows with a negative
              // `songIndex` are not selected.
              c_.state.selectedSetlistSongs = withSections;
              for (const auto& item : withSections)
                  if (item->songIndex() >= 0)
                      c_.view->selectRow(LibraryTable::playlist, 0, int(item->songIndex()), false);
              findReplaceTextForSelected();
          }},
         {"Cancel", LibraryAlertAction::Style::cancel, nullptr}});
}

void LibraryLabelFilter::findReplaceTextForSelected() {
    std::vector<std::shared_ptr<Preset>> presets;
    // Items without a preset add nothing to the list.
    for (const auto& item : selectedSetlistSongsMinusSystemItems())
        if (auto preset = item->preset()) presets.push_back(preset);
    port_->presentFindReplace(presets);
    // Select mode is exited after find and replace is presented.
    runIfSet(c_.operations ? c_.operations->exitSelectMode : nullptr);
}

void LibraryLabelFilter::findReplaceTextViewControllerDidFinish() {
    // After dismissal, the page-appeared operation runs and the table's fetched results are
    // dropped before both tables reload, so renamed names are read afresh.
    port_->dismissFindReplace();
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
    if (c_.tables) c_.tables->dropFetchedResultsController();
    c_.view->reloadPresetTableView();
    c_.view->reloadSetlistTableView();
}

// ---------------------------------------------------------------- the transport controls

void LibraryLabelFilter::listenerForPresetWasLoaded() {
    // The controls fade only when no playlist item is loaded; otherwise they return to full alpha.
    shouldFadeOutSomePlaylistTransportControls(!c_.appData.currentlyLoadedSetlistSong);
    // The library stays in sight beside the main screen on the desktop: the
    // loaded preset's highlight follows a load made there (keys, remote, menus).
    if (!TKState::isShowingPlaylist()) c_.view->reloadPresetTableView();
}

void LibraryLabelFilter::shouldFadeOutSomePlaylistTransportControls(bool fade) {
    // Alpha is either `kFadedTransportAlpha` (0.2) or 1.0; there is no other level.
    port_->setTransportControlsAlpha(fade ? kFadedTransportAlpha : 1.0);
}

}  // namespace tickora
