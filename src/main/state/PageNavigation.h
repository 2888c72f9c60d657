// The main screen's two pages, the library and the rhythm area (the sequencer
// page): which of them show (the screen layout: 0 metronome only, 1 split, 2
// library only), the scroll page on phones and in a tablet's one-page layouts,
// the attached-document panel that narrows them, what is loaded and shown at
// start-up, and the operations that open library tables and other pages.
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "main/state/AttachedDocumentPreview.h"
#include "main/state/MainScreenContext.h"
#include "main/state/MainViewNotifications.h"

namespace tickora {

class MainLayoutModel;


class PageNavigation {
  public:
    static constexpr double kLibraryShare = 0.5;
    static constexpr double kMinimisedLibraryShare = 0.25;

    explicit PageNavigation(MainScreenContext& context);
    void setLayout(MainLayoutModel& layout) { layout_ = &layout; }

    // ------------------------------------------------------------ pages and layouts
    void scrollToPage(std::int64_t page);  // animated
    void setPage(std::int64_t page);       // at once
    void setCurrentPage(std::int64_t page);
    std::int64_t currentPage() const { return mCurrentPage; }
    std::int64_t previousPage() const { return mPreviousPage; }
    // Queued on the main queue: the new layout takes effect after this turn.
    void showLayout(std::int64_t layout);
    void iPadLayoutLibraryHalfScreen();
    void iPadLayoutMetronomeOnly();
    void iPadLayoutLibraryOnly();
    bool wideEnoughToDisplayLibraryAndMetronome() const;
    void showLibraryIfNotVisible();
    void scrollToLibraryScreen();
    void showSequencerIfNotVisible();
    void fullScreenLibraryForIpad() { showLayout(2); }
    void fullScreenSequencer();
    void showLibrary();
    void ipadSideBarButtonTouched();
    void relayoutAfterLibraryPaneSizeChange();
    void resizeLibraryPane();
    void quickMetronomeLoadedFromTab();
    // Phones' edge swipes (tablets have none): from the left on the rhythm-only
    // page acts as the back button and on the library page goes to the library;
    // from the right opens the playlist while all playlists show.
    void handleLeftEdgePan();
    void handleRightEdgePan();
    // The library's share of the split layout: 0.5, or 0.25 when minimised.
    static double libraryPercentage();

    // ------------------------------------------------------------ attached-document panel
    // Shown: the preview is made once (through MainScreenServices) in the
    // screen's panel; hidden: it goes.
    void showQuickLook(bool show);
    // Queued: closes the shown panel, or shows the loaded item's attachment.
    void toggleQuickLook();
    // The library's loaded item: the panel shows its attachment.
    void quicklookAttachedFile(const std::string& fileName);
    void regainControl();
    bool quickLookShown = false;
    std::shared_ptr<AttachedDocumentPreview> quickLook;

    // ------------------------------------------------------------ start-up
    // Returns whether a shortcut item was handled (any item counts).
    bool appDidFinishLaunchingWithShortCutItem(const std::optional<std::string>& shortcutType,
                                               bool onFirstLaunch);
    void showAppropriateStartPage();
    void decideWhetherToShowLibrary();
    void loadAppropriatePresetsAndPlaylists();

    // ------------------------------------------------------------ library tables and pages
    void showPresets();
    void showPlaylist();
    void showPlaylistManager() { c_.library->pickSetlist(false); }
    void showGoalList() { c_.library->showGoalList(); }
    void keyboardShortcutShowPresets() { openPage(kPagePresets); }
    void keyboardShortcutShowPlaylist() { openPage(kPagePlaylist); }
    void showPracticeLogWithFilterType(std::int64_t type);
    void showPracticeLogAllPrevious() { showPracticeLogWithFilterType(0); }
    void showPracticeLogForEverything() { showPracticeLogWithFilterType(0); }
    void showPracticeLogOptions(bool exactlyOneLabelFiltered);
    // Today's journal entry belongs to the daily-log preset; the last thing
    // practised before now goes on the pasteboard as "[name]" for the note;
    // the practice log opens on the journal.
    void showDailyJournal();
    // Journal entries without a note are not kept.
    void cleanEmptyDailyLogNotes();
    // The practice log closed.
    void updatePracticeLogRelatedElements();
    void backButtonTouched();
    void showPreferences() { openPage(kPagePreferences); }
    void showInbox() { openPage(kPageInbox); }
    void showHelp() { openPage(kPageHelp); }
    void showPublicLibrary() { openPage(kPagePublicLibrary); }
    void viewBackups() { openPage(kPageBackups); }
    void openLink(const std::string& url);
    void dismissReaderViewController();
    void backgroundInboxCheck();
    static void openPage(std::int64_t page);

    std::int64_t mCurrentPage = 1;
    std::int64_t mPreviousPage = 1;

  private:
    MainLayoutModel& layout() { return *layout_; }

    MainScreenContext& c_;
    MainLayoutModel* layout_ = nullptr;
};

}  // namespace tickora
