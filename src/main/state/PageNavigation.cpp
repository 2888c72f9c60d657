/*
 * Decides which of the main screen's two pages show. On phones it sets the scroll page (0 library,
 * 1 rhythm area). On tablets it picks a screen layout and then scrolls to that layout's page on a
 * later work-queue turn. setCurrentPage records page changes and tells the library when it appears
 * or leaves. scrollToPage and setPage add an animated or an immediate relayout through the
 * MainLayoutModel that setLayout supplies, so setLayout must run before any call that lays out.
 * The attached-document panel, start-up loading and the openers for other pages go through
 * optional service callbacks, and each callback is skipped when it is unset.
 */
#include "main/state/PageNavigation.h"

#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/LibraryLayout.h"
#include "main/state/MainLayoutModel.h"
#include "main/state/MainScreenServices.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Prefs.h"
#include "store/PracticeEvent.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

// layout_ stays null until setLayout is called.
PageNavigation::PageNavigation(MainScreenContext& context) : c_(context) {}

// Static: it goes through the current AppDataServices, needs no instance, and does nothing when
// the openPage hook is unset.
void PageNavigation::openPage(std::int64_t page) {
    auto services = AppDataServices::current();
    if (services->openPage) services->openPage(page);
}

// The library pane's minimised state is read on each call, so the share follows the latest toggle.
double PageNavigation::libraryPercentage() {
    return LibraryLayout::isLibraryPaneMinimized() ? kMinimisedLibraryShare : kLibraryShare;
}

// ---------------------------------------------------------------- pages and layouts

void PageNavigation::setCurrentPage(std::int64_t page) {
    mCurrentPage = page;
    // The previous page is read before it is overwritten at the end, so the checks below compare
    // against the last page set, not the current one.
    const std::int64_t previous = mPreviousPage;
    // The library hears once that it came on screen or left it, however often the page is set.
    if (page == 1 && previous != 1) {
        // Page 1 is the rhythm area: the layout becomes metronome-only, the static UI refreshes
        // and the library hears it left. Setting 1 while already on 1 does none of this, and pages
        // other than 0 and 1 are only recorded.
        MainScreenServices::setLayout(kScreenLayoutMetronome);
        c_.view->updateStaticUI();
        c_.library->libraryPageDidLeaveScreen();
    }
    // Page 0 brings the library on screen with a library-only layout.
    if (page == 0 && previous != 0) {
        MainScreenServices::setLayout(kScreenLayoutLibrary);
        c_.library->libraryPageDidAppearOnScreen();
    }
    mPreviousPage = page;
}

// relayout(true) animates the move; setPage below passes false to jump at once.
void PageNavigation::scrollToPage(std::int64_t page) {
    setCurrentPage(page);
    layout().relayout(true);
}

void PageNavigation::setPage(std::int64_t page) {
    setCurrentPage(page);
    layout().relayout(false);
}

void PageNavigation::showLayout(std::int64_t screenLayout) {
    // Queued, so a caller's later steps in the same turn still see the old layout.
    c_.work.async([this, screenLayout] {
        // Tablets switch the layout itself; phones only scroll, so a split request on a phone
        // matches no branch and does nothing.
        if (MainScreenContext::tablet()) {
            if (screenLayout == kScreenLayoutLibrary)
                iPadLayoutLibraryOnly();
            else if (screenLayout == kScreenLayoutSplit)
                iPadLayoutLibraryHalfScreen();
            else if (screenLayout == kScreenLayoutMetronome)
                iPadLayoutMetronomeOnly();
            // The editor is told for every tablet request, including a layout value that matched
            // no branch.
            c_.view->practiceEventEditorLayoutChanged();
        } else if (screenLayout == kScreenLayoutMetronome) {
            setPage(1);
        } else if (screenLayout == kScreenLayoutLibrary) {
            setPage(0);
        }
    });
}

void PageNavigation::iPadLayoutLibraryHalfScreen() {
    // Split needs a tablet whose generic constraints are already set; otherwise the divider and
    // layout stay as they were.
    if (!MainScreenContext::tablet() || !layout().didSetGenericConstraints) return;
    // The divider is half visible in split and fully hidden (0) in the one-page layouts.
    c_.view->setVerticalDividerAlpha(0.5);
    MainScreenServices::setLayout(kScreenLayoutSplit);
    layout().relayout(true);
}

void PageNavigation::iPadLayoutMetronomeOnly() {
    c_.view->setVerticalDividerAlpha(0);
    MainScreenServices::setLayout(kScreenLayoutMetronome);
    layout().relayout(false);
    // The layout is applied at once without animation, and the animated scroll to page 1 is queued
    // for a later turn; the library-only method below does the same with page 0.
    c_.work.async([this] { scrollToPage(1); });
}

void PageNavigation::iPadLayoutLibraryOnly() {
    c_.view->setVerticalDividerAlpha(0);
    MainScreenServices::setLayout(kScreenLayoutLibrary);
    layout().relayout(false);
    c_.work.async([this] { scrollToPage(0); });
}

bool PageNavigation::wideEnoughToDisplayLibraryAndMetronome() const {
    const double width = layout_->anchorWidth();
    const bool wide = tickora::wideEnoughToDisplayLibraryAndMetronome(width);
    devlog("width of anchor view %f, wideEnough = %s", width, wide ? "Yes" : "No");
    return wide;
}

void PageNavigation::showLibraryIfNotVisible() {
    // Nothing happens when the library already shows. A wide tablet asks for split so the rhythm
    // area stays beside the library; any other device falls to scrollToLibraryScreen.
    if (MainScreenServices::isLibraryPageVisible()) return;
    if (MainScreenContext::tablet() && wideEnoughToDisplayLibraryAndMetronome())
        showLayout(kScreenLayoutSplit);
    else
        scrollToLibraryScreen();
}

void PageNavigation::scrollToLibraryScreen() {
    if (MainScreenServices::isLibraryPageVisible()) return;
    if (MainScreenContext::tablet()) {
        const std::int64_t current = MainScreenServices::layout();
        std::int64_t next = kScreenLayoutLibrary;
        // Tablet choice: wide and full-screen gives split; otherwise library-only, except that a
        // current library-only layout gives metronome-only.
        if (wideEnoughToDisplayLibraryAndMetronome() && MainScreenServices::isFullScreenLayout())
            next = kScreenLayoutSplit;
        else if (current == kScreenLayoutLibrary)
            next = kScreenLayoutMetronome;
        // showLayout is queued, so the editor, the layout-changed call and the dimensions
        // notification below all run before the new layout is applied.
        showLayout(next);
        c_.view->practiceEventEditorLayoutChanged();
        c_.view->layoutChanged();
        NotificationCenter::defaultCenter().post(kNC_LibraryDimensionsChanged);
    } else {
        // Phones queue the animated scroll to page 0.
        c_.work.async([this] { scrollToPage(0); });
    }
}

void PageNavigation::showSequencerIfNotVisible() {
    // Tablets prefer split when wide enough, keeping the library beside the rhythm area.
    if (MainScreenServices::isSequencerPageVisible()) return;
    if (!MainScreenContext::tablet())
        scrollToPage(1);
    else
        showLayout(wideEnoughToDisplayLibraryAndMetronome() ? kScreenLayoutSplit : kScreenLayoutMetronome);
}

void PageNavigation::fullScreenSequencer() {
    // Unlike showSequencerIfNotVisible, this step does not check visibility first and always asks
    // for the full rhythm area.
    if (MainScreenContext::tablet())
        showLayout(kScreenLayoutMetronome);
    else
        scrollToPage(1);
}

void PageNavigation::showLibrary() {
    scrollToLibraryScreen();
    // The editor is told right away, while a tablet's layout change is still queued.
    c_.view->practiceEventEditorLayoutChanged();
}

void PageNavigation::ipadSideBarButtonTouched() {
    // Acts as a toggle: a visible library gives the full-screen rhythm area, otherwise the library
    // comes in.
    if (MainScreenServices::isLibraryPageVisible())
        fullScreenSequencer();
    else
        scrollToLibraryScreen();
    c_.view->practiceEventEditorLayoutChanged();
}

void PageNavigation::relayoutAfterLibraryPaneSizeChange() {
    showLayout(kScreenLayoutSplit);
    // The editor is told 0.3 s after the split layout is queued, not at once.
    c_.work.after(0.3, [this] { c_.view->practiceEventEditorLayoutChanged(); });
}

void PageNavigation::resizeLibraryPane() {
    // Phones have no library pane to resize; on tablets the library toggles its size and then
    // calls back to reapply split.
    if (!MainScreenContext::tablet()) return;
    c_.library->toggleLibraryMinimizedSize([this] { relayoutAfterLibraryPaneSizeChange(); });
}

void PageNavigation::quickMetronomeLoadedFromTab() {
    c_.work.after(0.3, [this] { showSequencerIfNotVisible(); });
}

void PageNavigation::handleLeftEdgePan() {
    // Phones only. On the metronome layout the swipe acts as backButtonTouched, on the library
    // layout the library handles it, and on split nothing happens.
    if (MainScreenContext::tablet()) return;
    DevLog::write("Edge pan gesture detected");
    const std::int64_t screenLayout = MainScreenServices::layout();
    if (screenLayout == kScreenLayoutMetronome)
        backButtonTouched();
    else if (screenLayout == kScreenLayoutLibrary)
        c_.library->userSwipedFromLeftEdge();
}

void PageNavigation::handleRightEdgePan() {
    if (MainScreenContext::tablet()) return;
    DevLog::write("Edge pan gesture detected from right");
    // The playlist page opens only from the library layout and only while all playlists are being
    // shown.
    if (MainScreenServices::layout() == kScreenLayoutLibrary && TKState::isViewingAllPlaylists())
        openPage(kPagePlaylist);
}

// ---------------------------------------------------------------- attached-document panel

void PageNavigation::showQuickLook(bool show) {
    quickLookShown = show;
    if (!show) {
        // Hiding drops the preview, so the next show makes a new one.
        quickLook.reset();
    } else if (!quickLook) {
        auto services = MainScreenServices::current();
        // A preview is made only when none exists, the view has a panel and the factory hook is
        // set; otherwise quickLook stays null while quickLookShown is true. Its first callback
        // hides the panel, and its second gives focus back to the view.
        if (QuickLookPanel* panel = c_.view->quickLookPanel(); panel && services->makeQuickLookPreview)
            quickLook = services->makeQuickLookPreview(
                *panel, [this] { showQuickLook(false); }, [this] { regainControl(); });
    }
    c_.view->makeFirstResponder();
    // Phones relayout, make sure the library shows and stop here; the timed tablet steps below
    // never run for them.
    if (!MainScreenContext::tablet()) {
        layout().relayout();
        showLibraryIfNotVisible();
        return;
    }
    layout().relayout();
    // On hiding, split comes back after 0.1 s.
    if (!show) c_.work.after(0.1, [this] { showLayout(kScreenLayoutSplit); });
    // Sizes are recalculated after 0.2 s. When showing with no playlist loaded, the rhythm area is
    // brought forward 0.2 s after that, 0.4 s from the call.
    c_.work.after(0.2, [this, show] {
        layout().recalcSizeAfterChange();
        if (show && !AppData::data().isSetlistLoaded())
            c_.work.after(0.2, [this] { showSequencerIfNotVisible(); });
    });
}

void PageNavigation::toggleQuickLook() {
    c_.work.async([this] {
        // A shown panel with a live preview closes through the preview's own close handler;
        // without a preview it is hidden directly.
        if (quickLookShown) {
            if (quickLook)
                quickLook->performCloseHandler();
            else
                showQuickLook(false);
            return;
        }
        showQuickLook(true);
        auto& data = AppData::data();
        // The attachment is taken from the loaded playlist item's preset when it has one, else
        // from the loaded preset; with no preset at all an empty file name is shown.
        auto preset = data.isSetlistLoaded() && data.currentlyLoadedSetlistSong->preset()
                          ? data.currentlyLoadedSetlistSong->preset()
                          : data.currentlyLoadedPreset();
        if (quickLook) quickLook->showFileNamed(preset ? preset->linkedDoc() : std::string());
    });
}

void PageNavigation::quicklookAttachedFile(const std::string& fileName) {
    // The panel is shown first when hidden; no file is shown if no preview could be made.
    if (!quickLookShown) showQuickLook(true);
    if (quickLook) quickLook->showFileNamed(fileName);
}

// Handed to the preview as its callback for giving focus back.
void PageNavigation::regainControl() {
    c_.view->makeFirstResponder();
}

// ---------------------------------------------------------------- start-up

bool PageNavigation::appDidFinishLaunchingWithShortCutItem(const std::optional<std::string>& type,
                                                           bool onFirstLaunch) {
    // On first launch, presets and playlists load before the shortcut is acted on.
    if (onFirstLaunch) loadAppropriatePresetsAndPlaylists();
    // Without a shortcut, the start page is chosen and false is returned.
    if (!type) {
        showAppropriateStartPage();
        return false;
    }
    // Words match as substrings, so "PlaylistManager" also contains "Playlist"; that is why the
    // manager is tested first. Goals is tested on its own and can combine with one of the others.
    const auto has = [&](const char* word) { return type->find(word) != std::string::npos; };
    // Each page open is queued separately, keeping their order: for the manager, the playlist page
    // opens before the manager page.
    const auto open = [this](std::int64_t page) { c_.work.async([page] { openPage(page); }); };
    if (has("Goals")) open(kPageGoals);
    if (has("PlaylistManager")) {
        open(kPagePlaylist);
        open(kPagePlaylistManager);
    } else if (has("Playlist")) {
        open(kPagePlaylist);
    } else if (has("Preset")) {
        open(kPagePresets);
    }
    // Any shortcut type returns true, even one that matches no word.
    return true;
}

void PageNavigation::showAppropriateStartPage() {
    // The goals dashboard opens only when not playing and the preference asks for it.
    if (!TKState::isPlaying() && Prefs::shouldLaunchWithGoalsDashboard()) showGoalList();
}

void PageNavigation::decideWhetherToShowLibrary() {
    const bool tablet = MainScreenContext::tablet();
    std::int64_t screenLayout = MainScreenServices::savedLayout(tablet);
    // Launching with the default preset overrides a phone's saved layout with the rhythm area;
    // tablets always keep their saved layout.
    if (Prefs::shouldLaunchWithDefaultPreset() && !tablet) screenLayout = kScreenLayoutMetronome;
    showLayout(screenLayout);
}

void PageNavigation::loadAppropriatePresetsAndPlaylists() {
    // Skipped entirely while playing, so the running preset is not replaced and no layout is
    // chosen.
    if (TKState::isPlaying()) return;
    decideWhetherToShowLibrary();

    AppData& app = AppData::data();
    auto context = app.managedObjectContext();
    // Without a data context, only the layout chosen above takes effect.
    if (!context) return;
    auto services = MainScreenServices::current();
    // A missing crash hook counts as no crash.
    const bool crashed = services->appCrashedOnLastUse && services->appCrashedOnLastUse();
    Preset::Ptr previous =
        services->previouslyLoadedPreset ? services->previouslyLoadedPreset(*context) : nullptr;
    devlog("previouslyLoadedPreset: moc = %p", static_cast<void*>(context.get()));
    // The default preset loads when nothing was loaded before, when the preference asks for it, or
    // when the last run crashed.
    if (!previous || Prefs::shouldLaunchWithDefaultPreset() || crashed)
        app.loadDefaultPreset();
    else
        app.loadPreset(previous);

    Preset::Ptr loaded = app.currentlyLoadedPreset();
    // A preset that is in a playlist brings that playlist back as the active one and loads its
    // item; the library then picks its pane and tempo lock.
    if (loaded && loaded->isInAPlaylist()) {
        SetlistSong::Ptr item = loaded->songInSetlists();
        c_.library->loadSetlistAndMakeActive(item ? item->setlist() : nullptr, true);
        if (item) app.loadSetlistSong(item);
        c_.library->showAppropriatePaneOnLibraryPage();
        c_.library->turnOnTempoLockIfAppropriate();
    } else {
        Setlist::Ptr setlist;
        // Otherwise a crash gives the default playlist, else the previous one if its hook is set;
        // a null playlist is still passed on.
        if (crashed)
            setlist = Setlist::getDefaultSetlistInMoc(*context);
        else if (services->previouslyLoadedSetlist)
            setlist = services->previouslyLoadedSetlist(*context);
        c_.library->loadSetlistAndMakeActive(setlist, false);
    }

    // With a main controller, the shuffle and lock settings are pulled from the preset before the
    // library selects it, and then the preset is initialised and the metronome reset. Without one,
    // only the selection happens.
    if (MainControllerPort* controller = app.mainViewControllerInstance()) {
        controller->pullShuffleLockSettingsFromPreset();
        c_.library->selectAppropriatePreset();
        controller->initializePreset();
        controller->resetMetronome();
    } else {
        c_.library->selectAppropriatePreset();
    }
    c_.view->updateStaticUI();
    c_.view->layoutChanged();
    // The library's constraints follow the layout model's orientation, so setLayout must have run
    // before this point.
    c_.library->constraintLayoutWithOrientationIsPortrait(layout().isPortrait());
}

// ---------------------------------------------------------------- library tables and pages

void PageNavigation::showPresets() {
    c_.library->showPresetsTable();
    // The table switches first, and the library page is brought in only when hidden; showPlaylist
    // below does the same with the playlist table.
    if (!MainScreenServices::isLibraryPageVisible()) showLibrary();
}

void PageNavigation::showPlaylist() {
    c_.library->showSetlistTable();
    if (!MainScreenServices::isLibraryPageVisible()) showLibrary();
}

// Filter codes used in this class: 0 everything, 1 current preset, 2 current playlist, 4 current
// label, 8 the daily journal.
void PageNavigation::showPracticeLogWithFilterType(std::int64_t type) {
    auto services = MainScreenServices::current();
    if (services->showPracticeLogWithFilterType) services->showPracticeLogWithFilterType(type);
}

void PageNavigation::showPracticeLogOptions(bool exactlyOneLabelFiltered) {
    std::vector<AlertChoice> actions;
    const auto show = [this](std::int64_t type) {
        return [this, type] { showPracticeLogWithFilterType(type); };
    };
    actions.push_back({"Everything", show(0)});
    actions.push_back({"Current Preset", show(1)});
    actions.push_back({"Current Playlist", show(2)});
    // Current Label is offered only when exactly one label is filtered.
    if (exactlyOneLabelFiltered) actions.push_back({"Current Label", show(4)});
    // Cancel carries an empty action.
    actions.push_back({"Cancel", {}});
    c_.view->presentAlert("View Practice Log", "What do you want to show in the Practice Log?",
                          std::move(actions));
}

void PageNavigation::showDailyJournal() {
    AppData& app = AppData::data();
    auto context = app.managedObjectContext();
    // Without a data context nothing happens and the log does not open.
    if (!context) return;
    const Date now = Date::now();
    Preset::Ptr dailyLog = app.dailyLogPreset();
    // Today's journal event, if one exists, is attached to the daily-log preset, which may be
    // null.
    if (auto today = PracticeEvent::getDailyPracticeLogEventForDate(now, *context))
        today->setPreset(dailyLog);
    c_.view->hideHUDs();
    // The daily-log preset is excluded, so the pasteboard gets the last real practice rather than
    // the journal itself.
    std::vector<Preset::Ptr> excluded;
    if (dailyLog) excluded.push_back(dailyLog);
    auto last = PracticeEvent::getLastPracticeEventBeforeDateExcludingPresets(now, excluded, *context);
    auto services = MainScreenServices::current();
    // Nothing is copied when no earlier event exists or the pasteboard hook is unset.
    if (last && services->setPasteboardString)
        services->setPasteboardString("[" + last->formattedPlaylistPresetName() + "]");
    // Filter 8 opens the log on the journal.
    showPracticeLogWithFilterType(8);
}

void PageNavigation::cleanEmptyDailyLogNotes() {
    AppData& app = AppData::data();
    auto context = app.managedObjectContext();
    Preset::Ptr dailyLog = app.dailyLogPreset();
    if (!context || !dailyLog) return;
    // Each daily-log event with an empty note is deleted from the context; no save is made here.
    for (const auto& event : dailyLog->practiceEvents())
        if (event && event->note().empty()) context->deleteObject(event);
}

void PageNavigation::updatePracticeLogRelatedElements() {
    c_.view->practiceEventEditorLayoutChanged();
    // The cleanup waits 0.5 s after the editor has been told of the change.
    c_.work.after(0.5, [this] { cleanEmptyDailyLogNotes(); });
}

void PageNavigation::backButtonTouched() {
    const bool playlistLoaded = AppData::data().isSetlistLoaded();
    // Four cases, in order. Goals wanted and no playlist: the goals page plus the library page.
    // Playlist loaded but not showing: the playlist table. Playlist loaded and showing, or no
    // playlist and none showing: the library page. No playlist while one shows: the presets table.
    if (TKState::backButtonShouldShowGoals() && !playlistLoaded) {
        openPage(kPageGoals);
        scrollToPage(0);
    } else if (playlistLoaded && !TKState::isShowingPlaylist()) {
        showPlaylist();
    } else if (playlistLoaded || !TKState::isShowingPlaylist()) {
        scrollToPage(0);
    } else {
        showPresets();
    }
}

// This and the next two methods only forward to their service hook and do nothing when it is
// unset.
void PageNavigation::openLink(const std::string& url) {
    auto services = MainScreenServices::current();
    if (services->openWebPage) services->openWebPage(url);
}

void PageNavigation::dismissReaderViewController() {
    auto services = MainScreenServices::current();
    if (services->popToRoot) services->popToRoot();
}

void PageNavigation::backgroundInboxCheck() {
    auto services = MainScreenServices::current();
    if (services->checkInboxInBackground) services->checkInboxInBackground();
}

}  // namespace tickora
