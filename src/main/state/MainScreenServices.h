// What the main screen asks of the application shell, which is built above it:
// the layout state (which pages show), the coordinator's pages and sheets, what
// the last run left behind, and the library screen's actions. The shell installs
// its own at start-up; until then the fallback beside each entry answers, so the
// main screen runs (and tests) alone. The coordinator's `openPage` is the global
// state's (AppDataServices), not repeated here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "main/state/AttachedDocumentPreview.h"
#include "main/state/LibraryLayout.h"

namespace tickora {

class ManagedObjectContext;
class Preset;
class Setlist;

// The user-defaults key under which the layout of the last run is kept.
inline constexpr const char* kLastScreenLayoutKey = "lastScreenLayout";
inline constexpr const char* kNC_LibraryDimensionsChanged = "kNC_LibraryDimensionsChanged";

// Pages the main screen opens through the coordinator.
enum TickoraPageNumber : std::int64_t {
    kPagePresets = 3,
    kPagePlaylistManager = 4,
    kPageGoals = 5,
    kPagePlaylist = 6,
    kPageInbox = 10,
    kPagePreferences = 11,
    kPageBackups = 12,
    kPageHelp = 22,
    kPagePublicLibrary = 23,
};

struct MainScreenServices {
    // TKLayout: the screen layout (0 metronome, 1 split, 2 library). Fallback: kept
    // here, remembered under "lastScreenLayout".
    std::function<std::int64_t()> screenLayout;
    std::function<void(std::int64_t)> setScreenLayout;
    // Fallback: "lastScreenLayout" when it holds 0-2, else 1 on a tablet and 2 on a phone.
    std::function<std::int64_t()> savedScreenLayout;
    // Coordinator: the window's share of its screen (fallback 1.0), the practice
    // log with a filter, the what's-new sheet, the rating page, a web page, the
    // inbox check, back to the root. Fallbacks: nothing.
    std::function<double()> splitScreenRatio;
    std::function<void(std::int64_t filterType)> showPracticeLogWithFilterType;
    std::function<void()> showNewFeatures;
    std::function<void()> rateTickora;
    std::function<void(const std::string& url)> openWebPage;
    std::function<void()> checkInboxInBackground;
    std::function<void()> popToRoot;
    // The general pasteboard's text. Fallback: nothing.
    std::function<void(const std::string& text)> setPasteboardString;
    // PreviouslyLoaded and the crash reporter. Fallbacks: nothing remembered, no crash.
    std::function<std::shared_ptr<Preset>(ManagedObjectContext&)> previouslyLoadedPreset;
    std::function<std::shared_ptr<Setlist>(ManagedObjectContext&)> previouslyLoadedSetlist;
    std::function<bool()> appCrashedOnLastUse;
    // YearlyStatsHelpers autoDisplayYearlyWrap, NewFeatures: whether the yearly
    // wrap-up showed itself, whether what's new was shown for this version, and
    // marking it shown. Fallbacks: no, no, nothing.
    std::function<bool()> autoDisplayYearlyWrap;
    std::function<bool()> newFeaturesAlreadyAutoShownForVersion;
    std::function<void()> markNewFeaturesShownForThisVersion;
    // The file services' preview of the attached document, made inside the
    // screen's panel with its close handler and the handler that gives the
    // keyboard back to the screen. Fallback: none; the panel keeps its placeholder.
    std::function<std::shared_ptr<AttachedDocumentPreview>(QuickLookPanel& panel, std::function<void()> closeHandler,
                                                           std::function<void()> onKeyCommandsRequested)>
        makeQuickLookPreview;

    static void install(MainScreenServices services);
    static void resetForTesting();
    static std::shared_ptr<const MainScreenServices> current();

    static std::int64_t layout();
    static void setLayout(std::int64_t layout);
    static std::int64_t savedLayout(bool tablet);
    static bool isLibraryPageVisible() { return layout() == 1 || layout() == 2; }
    static bool isSequencerPageVisible() { return layout() == 0 || layout() == 1; }
    static bool isFullScreenLayout() { return layout() == 0 || layout() == 2; }
};

// The library screen's actions that the main screen calls (its keyboard
// shortcuts, page navigation and start-up). The library screen answers each;
// until it attaches, DetachedLibraryPane stands in.
class LibraryPaneActions {
  public:
    virtual ~LibraryPaneActions() = default;
    virtual void constraintLayoutWithOrientationIsPortrait(bool portrait) = 0;
    virtual void showPresetsTable() = 0;
    virtual void showSetlistTable() = 0;
    virtual void pickSetlist(bool animated) = 0;
    virtual void showGoalList() = 0;
    virtual void keyboardCMDf() = 0;
    virtual void keyboardLeftArrow() = 0;
    virtual void keyboardRightArrow() = 0;
    virtual void keyboardDelete() = 0;
    virtual void keyboardN() = 0;
    virtual void previousItem() = 0;
    virtual void nextItem() = 0;
    virtual void showLibraryTempoControllerWithFirstDigit(std::int64_t digit) = 0;
    virtual void loadSetlistAndMakeActive(const std::shared_ptr<Setlist>& setlist, bool active) = 0;
    virtual void selectAppropriatePreset() = 0;
    virtual void turnOnTempoLockIfAppropriate() = 0;
    virtual void showAppropriatePaneOnLibraryPage() = 0;
    virtual void userSwipedFromLeftEdge() = 0;
    // The library page came on screen or left it (phones' pages).
    virtual void libraryPageDidAppearOnScreen() = 0;
    virtual void libraryPageDidLeaveScreen() = 0;
    virtual void updateTagFilterShowingItemsWithNoTags(bool showing) = 0;
    // The tablet's resize action: the pane's size flag flips, then the completion.
    virtual void toggleLibraryMinimizedSize(std::function<void()> completion) = 0;
};

// Until the library screen attaches, the main screen's calls to it have no
// pane to act on; the layout's own pane size still flips.
class DetachedLibraryPane : public LibraryPaneActions {
  public:
    void constraintLayoutWithOrientationIsPortrait(bool) override {}
    void showPresetsTable() override {}
    void showSetlistTable() override {}
    void pickSetlist(bool) override {}
    void showGoalList() override {}
    void keyboardCMDf() override {}
    void keyboardLeftArrow() override {}
    void keyboardRightArrow() override {}
    void keyboardDelete() override {}
    void keyboardN() override {}
    void previousItem() override {}
    void nextItem() override {}
    void showLibraryTempoControllerWithFirstDigit(std::int64_t) override {}
    void loadSetlistAndMakeActive(const std::shared_ptr<Setlist>&, bool) override {}
    void selectAppropriatePreset() override {}
    void turnOnTempoLockIfAppropriate() override {}
    void showAppropriatePaneOnLibraryPage() override {}
    void userSwipedFromLeftEdge() override {}
    void libraryPageDidAppearOnScreen() override {}
    void libraryPageDidLeaveScreen() override {}
    void updateTagFilterShowingItemsWithNoTags(bool) override {}
    // No pane to resize yet, but the stored size flips so the pane opens at it.
    void toggleLibraryMinimizedSize(std::function<void()> completion) override {
        LibraryLayout::toggleLibraryMinimizedSizeWithCompletion(completion);
    }
};

}  // namespace tickora

