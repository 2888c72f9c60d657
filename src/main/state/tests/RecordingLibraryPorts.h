// The shared recording fakes of the library screen's ports as the main screen
// and its models call them. Each call is recorded by name (RecordedPortCalls);
// queries answer as an empty library would. A test fake derives from the
// recording fake of its port and overrides only what it looks at.
#pragma once

#include "main/state/MainScreenServices.h"
#include "main/state/MenusAndPromptsPort.h"
#include "main/state/TickoraPlayStateDelegate.h"
#include "main/state/tests/RecordedPortCalls.h"
#include "store/Setlist.h"

namespace tickora {

// Fake of the library pane. Every action records only its name and drops its arguments
// (orientation flag, first digit, setlist, flags), so a test can check whether and how often a
// call happened, not what it carried. toggleLibraryMinimizedSize alone also does real work.
class RecordingLibraryPane : public LibraryPaneActions, public RecordedPortCalls {
  public:
    // The orientation flag is not kept; portrait and landscape calls log alike.
    void constraintLayoutWithOrientationIsPortrait(bool) override {
        recordPortCall("constraintLayoutWithOrientationIsPortrait");
    }
    void showPresetsTable() override { recordPortCall("showPresetsTable"); }
    void showSetlistTable() override { recordPortCall("showSetlistTable"); }
    // The flag is dropped, so both kinds of pick log the same name.
    void pickSetlist(bool) override { recordPortCall("pickSetlist"); }
    void showGoalList() override { recordPortCall("showGoalList"); }
    void keyboardCMDf() override { recordPortCall("keyboardCMDf"); }
    void keyboardLeftArrow() override { recordPortCall("keyboardLeftArrow"); }
    void keyboardRightArrow() override { recordPortCall("keyboardRightArrow"); }
    void keyboardDelete() override { recordPortCall("keyboardDelete"); }
    void keyboardN() override { recordPortCall("keyboardN"); }
    void previousItem() override { recordPortCall("previousItem"); }
    void nextItem() override { recordPortCall("nextItem"); }
    // The first digit is not kept.
    void showLibraryTempoControllerWithFirstDigit(std::int64_t) override {
        recordPortCall("showLibraryTempoControllerWithFirstDigit");
    }
    // Neither the setlist nor the flag is kept; a test that must know which setlist was loaded
    // needs its own override.
    void loadSetlistAndMakeActive(const std::shared_ptr<Setlist>&, bool) override {
        recordPortCall("loadSetlistAndMakeActive");
    }
    void selectAppropriatePreset() override { recordPortCall("selectAppropriatePreset"); }
    void turnOnTempoLockIfAppropriate() override { recordPortCall("turnOnTempoLockIfAppropriate"); }
    void showAppropriatePaneOnLibraryPage() override { recordPortCall("showAppropriatePaneOnLibraryPage"); }
    void userSwipedFromLeftEdge() override { recordPortCall("userSwipedFromLeftEdge"); }
    void libraryPageDidAppearOnScreen() override { recordPortCall("libraryPageDidAppearOnScreen"); }
    void libraryPageDidLeaveScreen() override { recordPortCall("libraryPageDidLeaveScreen"); }
    // The flag is dropped.
    void updateTagFilterShowingItemsWithNoTags(bool) override {
        recordPortCall("updateTagFilterShowingItemsWithNoTags");
    }
    // Flips the stored size as the library screen does, so the main screen's
    // re-layout after it can be watched.
    void toggleLibraryMinimizedSize(std::function<void()> completion) override {
        recordPortCall("toggleLibraryMinimizedSize");
        // The completion is handed on unchanged, so whether and when the caller's follow-up runs
        // is up to LibraryLayout, not this fake.
        LibraryLayout::toggleLibraryMinimizedSizeWithCompletion(completion);
    }
};

// Fake of the library's menu actions, answering as a library where nothing is selected would.
class RecordingLibraryMenuActions : public LibraryMenuActions, public RecordedPortCalls {
  public:
    void turnOffTempoLock() override { recordPortCall("turnOffTempoLock"); }
    void shareButtonTouched() override { recordPortCall("shareButtonTouched"); }
    void moreInfoTappedForPreset(Preset&) override { recordPortCall("moreInfoTappedForPreset"); }
    void editPolyrhythmForLoadedItem() override { recordPortCall("editPolyrhythmForLoadedItem"); }
    void newPolyrhythmPlaylist() override { recordPortCall("newPolyrhythmPlaylist"); }
    // A const query still records, because the recorded list is mutable in RecordedPortCalls;
    // false tells callers that no section header or selected items are in play.
    bool isSectionHeaderOrEditModeWithSelectedItems() const override {
        recordPortCall("isSectionHeaderOrEditModeWithSelectedItems");
        return false;
    }
    // A fixed, non-empty description, so code that builds a message from it has text to show.
    std::string playlistItemsBeingModifiedByActionBlock() const override {
        recordPortCall("playlistItemsBeingModifiedByActionBlock");
        return "all items";
    }
    // No items are chosen: no preset is acted on, and the caller hears the end.
    void onPresetofAllOrSelectedSetlistSongsPerformAction(std::function<void(Preset&)>,
                                                          std::function<void()> completion) override {
        recordPortCall("onPresetofAllOrSelectedSetlistSongsPerformAction");
        // A null completion is skipped rather than called.
        if (completion) completion();
    }
    // An empty list, so callers that loop over the songs to change do nothing.
    std::vector<std::shared_ptr<SetlistSong>> actionBlockSetlistSongsToModify() const override {
        recordPortCall("actionBlockSetlistSongsToModify");
        return {};
    }
    void createPlaylistWithAutoTempoChangeCalledFromSequencer(bool) override {
        recordPortCall("createPlaylistWithAutoTempoChangeCalledFromSequencer");
    }
    void clearTagFilter() override { recordPortCall("clearTagFilter"); }
    void deleteSelected() override { recordPortCall("deleteSelected"); }
    void refreshView() override { recordPortCall("refreshView"); }
    void checkMoreInfoForPreset(Preset&, bool, bool) override { recordPortCall("checkMoreInfoForPreset"); }
    // Also declared on RecordingLibraryPane; the two fakes keep separate logs, so a test must ask
    // the object the code under test was given.
    void showPresetsTable() override { recordPortCall("showPresetsTable"); }
    void showSetlistTable() override { recordPortCall("showSetlistTable"); }
};

// Fake of the tempo side of the library; all four calls record their name only.
class RecordingTempoLibraryPort : public TempoLibraryPort, public RecordedPortCalls {
  public:
    void turnOffTempoLock() override { recordPortCall("turnOffTempoLock"); }
    void tempoUpdatedByTapTempo() override { recordPortCall("tempoUpdatedByTapTempo"); }
    void resetPercentageSliderTo100Percent() override { recordPortCall("resetPercentageSliderTo100Percent"); }
    void reloadSetlistTableView() override { recordPortCall("reloadSetlistTableView"); }
};

// Fake of the play-state delegate. Its names overlap other fakes (turnOffTempoLock, previousItem,
// toggleStartStop), but each object keeps its own log.
class RecordingPlayStateDelegate : public TickoraPlayStateDelegate, public RecordedPortCalls {
  public:
    void turnOffTempoLock() override { recordPortCall("turnOffTempoLock"); }
    void tempoUpdatedByTapTempo() override { recordPortCall("tempoUpdatedByTapTempo"); }
    void resetPercentageSliderTo100Percent() override { recordPortCall("resetPercentageSliderTo100Percent"); }
    void reloadSetlistTableView() override { recordPortCall("reloadSetlistTableView"); }
    void toggleStartStop() override { recordPortCall("toggleStartStop"); }
    void previousItem() override { recordPortCall("previousItem"); }
    void nextItem() override { recordPortCall("nextItem"); }
    void previousSongButtonTouched() override { recordPortCall("previousSongButtonTouched"); }
    void nextSongButtonTouched() override { recordPortCall("nextSongButtonTouched"); }
    // The direction flag is dropped, so up and down steps look the same in the log.
    void tempoTweakStepWithDirectionUp(bool) override { recordPortCall("tempoTweakStepWithDirectionUp"); }
    void toggleMuting() override { recordPortCall("toggleMuting"); }
    void loadNextQuickAccessPlaylist() override { recordPortCall("loadNextQuickAccessPlaylist"); }
    void aboutToReachEndOfOneCycle() override { recordPortCall("aboutToReachEndOfOneCycle"); }
    void finalBarBeforeEndOfLastPattern() override { recordPortCall("finalBarBeforeEndOfLastPattern"); }
    void aboutToReachEndOfLastPattern() override { recordPortCall("aboutToReachEndOfLastPattern"); }
    void autoAdvancePlaylistDidFinish() override { recordPortCall("autoAdvancePlaylistDidFinish"); }
    void updateStateOfNextItemWillPlayWhenReached() override {
        recordPortCall("updateStateOfNextItemWillPlayWhenReached");
    }
    // Both tempo values are dropped; only the fact of the change is recorded.
    void tempoChangedTo(std::int64_t, std::int64_t) override { recordPortCall("tempoChangedTo"); }
};

}  // namespace tickora
