// The library's tips and the preset-picking bar.
#include "library/screen/LibraryTips.h"

#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/QuickAccessModel.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

// When the key is not yet set: with showOnceOnly, a single Got It button sets the key. Otherwise
// Don't Tell Me Again sets the key and OK closes without setting it, so the tip returns next time.
bool LibraryTips::showTipAboutItem(const std::string& key, const std::string& title, const std::string& message,
                                   bool showOnceOnly) {
    auto& defaults = UserDefaults::standardUserDefaults();
    if (defaults.boolForKey(key)) return false;
    std::vector<AlertChoice> actions;
    actions.push_back({showOnceOnly ? kGotIt : kDontTellMeAgain,
                       [key] { UserDefaults::standardUserDefaults().setBool(true, key); }});
    if (!showOnceOnly) actions.push_back({"OK", nullptr});
    c_.view->presentAlert(c_.view->replaceTapWithClickIfNeeded(title), c_.view->replaceTapWithClickIfNeeded(message),
                          std::move(actions));
    return true;
}

void LibraryTips::showTipAboutPlaylistControls() {
    auto services = AppDataServices::current();
    if (!services->numberOfTimesAlertShownForKey) return;
    // With no counting service the tip never shows. Otherwise it shows while the returned count is
    // at most 4, and stops once the count reaches 5.
    if (services->numberOfTimesAlertShownForKey(kPlaylistControlsTipKey, true) > kPlaylistControlsTipTimes) return;
    c_.view->showToolTip(c_.view->replaceTapWithClickIfNeeded(kPlaylistControlsTip), LibraryTipAnchor::playlistSettingsRow,
                         kPlaylistControlsTipSeconds);
}

bool LibraryTips::showTipAboutLinksInQuickAccess() {
    // When no quick-access helper is present, the check is skipped and the tip may still show.
    if (c_.quickAccess && c_.quickAccess->quickAccessIsSameContentsAndOrder()) return false;
    auto services = MenusServices::current();
    if (!services->tip) return false;
    // The row scrolls into view at 0.5 s and the tool tip follows at 1.5 s, so the edit button it
    // points at is on screen first.
    return services->tip(kQuickAccessLoadTip, kQuickAccessLoadTipTimes, [this](const std::string& text) {
        c_.onMainAfter(kQuickAccessScrollDelay, [this] { scrollToQuickAccess(); });
        c_.onMainAfter(kQuickAccessTipDelay, [this, text = c_.view->replaceTapWithClickIfNeeded(text)] {
            c_.view->showToolTip(text, LibraryTipAnchor::editQuickAccessButton, kQuickAccessTipSeconds);
        });
    });
}

void LibraryTips::scrollToQuickAccess() {
    // The scroll is posted to the main queue rather than run in place.
    c_.onMain([this] { c_.view->scrollToQuickAccessRow(); });
}

void LibraryTips::tipAboutCountIn() {
    auto playlist = c_.loadedPlaylist();
    // The count-in tip needs both auto-advance and continue-playing on. Otherwise an alert offers
    // Take Me There, which closes any tool tip and opens the playlist settings through editSetlist
    // when that operation is installed.
    if (playlist && playlist->autoAdvanceValue() && playlist->autoAdvanceContinuePlayingValue()) {
        showTipAboutItem(kKnowsAboutCountInKey, kCountInTipTitle, kCountInTip, false);
        return;
    }
    c_.view->presentAlert(kAutoAdvanceIsOff, c_.view->replaceTapWithClickIfNeeded(kAutoAdvanceIsOffMessage),
                          {AlertChoice{kTakeMeThere, [this] {
                               c_.view->dismissToolTip();
                               runIfSet(c_.operations ? c_.operations->editSetlist : nullptr);
                           }},
                           AlertChoice{kGotIt, nullptr}});
}

void LibraryTips::showAddSongsToSetlist() {
    // New presets are inserted at the currently selected playlist row.
    c_.state.mIndexToAddNewSetlistSong = c_.state.mSetlistSelectedRow;
    TKState::setIsAddingPresetsToPlaylist(true);
    c_.view->showAddPresetsToPlaylistActionBar(true);
    // Records whether the playlist pane was showing; hideAddSongsToSetlist reads this to switch
    // back to it.
    c_.state.mReturnToSetlistWhenDone = TKState::isShowingPlaylist();
    if (c_.state.mReturnToSetlistWhenDone) {
        TKState::setIsShowingPlaylist(false);
        c_.view->showPresetsPane();
    }
    c_.modes->updatePlaylistControlPanel();
}

void LibraryTips::hideAddSongsToSetlist() {
    TKState::setIsAddingPresetsToPlaylist(false);
    c_.view->showAddPresetsToPlaylistActionBar(false);
    c_.view->exitSearch();
    if (c_.state.mReturnToSetlistWhenDone) {
        TKState::setIsShowingPlaylist(true);
        c_.view->showPlaylistPane();
    }
    // The store is saved before the view refresh and the control-panel update.
    c_.appData.saveMoc();
    if (c_.operations && c_.operations->refreshView) c_.operations->refreshView();
    c_.modes->updatePlaylistControlPanel();
}

}  // namespace tickora
