/*
 * Fills in the library screen's service table with the playlist subsystem's handlers: presenting
 * the playlists library page, reading and extending the linked-playlist history, opening playlist
 * settings, and building the back button's history menu. installLibraryPlaylistPages copies the
 * currently installed services, replaces these entries with lambdas that call the shared
 * Coordinator and PlaylistLinkHistory, then installs the copy. The playlists library page is built
 * through ScreenRegistry with a delegate from makeLibraryManagerDelegate. That delegate forwards
 * each picker outcome to the caller's PlaylistManagerAnswers and dismisses the page through the
 * same closure the page keeps as its own dismiss action.
 */
#include "playlists/views/LibraryPlaylistPages.h"

#include <functional>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "library/screen/LibraryScreenServices.h"
#include "platform/ui/NavigationController.h"
#include "playlists/PlaylistLinkHistory.h"
#include "playlists/PlaylistManagerModel.h"
#include "playlists/views/PlaylistLinkHistoryMenu.h"

namespace tickora {

namespace {

// Adapts the picker's delegate calls to the optional callbacks in PlaylistManagerAnswers. An empty
// callback is skipped, and every outcome except the add-button menu ends in close().
class LibraryManagerDelegate : public SetlistPickerSheetViewControllerDelegate {
  public:
    LibraryManagerDelegate(PlaylistManagerAnswers answers, std::function<void()> close)
        : answers_(std::move(answers)), close_(std::move(close)) {}
    // The page goes first, so the library's loading steps act on the screen under it.
    void didFinishLoadingSetlist(PlaylistManagerModel&, const std::shared_ptr<Setlist>& setlist) override {
        // The answer is copied to a local before close(), because closing can destroy this
        // delegate and answers_ with it; the copy stays valid to be called afterwards.
        auto answer = answers_.didFinishLoadingSetlist;
        close();
        if (answer) answer(setlist);
    }
    void didFinishChoosingSetlistToAddPresetsTo(PlaylistManagerModel&, const std::shared_ptr<Setlist>& setlist,
                                                bool load) override {
        // Unlike loading, the answer runs here before closing, so it sees the picker page still
        // presented.
        if (answers_.didFinishChoosingSetlistToAddPresetsTo) answers_.didFinishChoosingSetlistToAddPresetsTo(setlist, load);
        close();
    }
    void didFinishChoosingSetlistToMoveSongsTo(PlaylistManagerModel&, const std::shared_ptr<Setlist>& setlist,
                                               bool load) override {
        if (answers_.didFinishChoosingSetlistToMoveSongsTo) answers_.didFinishChoosingSetlistToMoveSongsTo(setlist, load);
        close();
    }
    void setlistPickerSheetViewControllerDidCancel(PlaylistManagerModel&, bool showPresets) override {
        if (answers_.didCancel) answers_.didCancel(showPresets);
        close();
    }
    std::optional<MenuItem> playlistAddButtonMenuFromViewController(PlaylistManagerModel&,
                                                                    std::function<void()> completion) override {
        // With no menu answer the picker gets std::nullopt, and the completion is dropped without
        // being called.
        if (!answers_.playlistAddButtonMenu) return std::nullopt;
        return answers_.playlistAddButtonMenu(std::move(completion));
    }

  private:
    // Closing may destroy the page, and this delegate with it: nothing is read after.
    void close() {
        // The local copy keeps the closure alive while it runs, even if the delegate holding
        // close_ is freed during the call.
        auto close = close_;
        if (close) close();
    }
    PlaylistManagerAnswers answers_;
    std::function<void()> close_;
};

}  // namespace

// Returned as a shared_ptr so the page request can hold it as its subject.
std::shared_ptr<SetlistPickerSheetViewControllerDelegate> makeLibraryManagerDelegate(PlaylistManagerAnswers answers,
                                                                                     std::function<void()> close) {
    return std::make_shared<LibraryManagerDelegate>(std::move(answers), std::move(close));
}

void installLibraryPlaylistPages() {
    // Works on a copy of the current services. Entries not set here keep their installed values,
    // and nothing changes until install() at the end.
    LibraryScreenServices library = *LibraryScreenServices::current();
    library.pushPlaylistManager = [](PlaylistManagerRequest request) {
        ScreenRequest page;
        // The mode enum is stored as a 64-bit integer Value in the page parameters.
        page.parameters["mode"] = Value(static_cast<std::int64_t>(request.mode));
        page.parameters["insertIndex"] = Value(request.insertIndex);
        // The same closure becomes the page's dismiss action and the delegate's close, so both
        // paths end in Coordinator::dismissPresented.
        page.dismiss = [] { Coordinator::shared().dismissPresented(); };
        page.subject = makeLibraryManagerDelegate(std::move(request.answers), page.dismiss);
        auto screen = ScreenRegistry::makePage(TickoraPage::PlaylistManager, page);
        // If the registry cannot build the page, nothing is presented and none of the answers is
        // ever called.
        if (!screen) return;
        Coordinator::shared().presentVCWithViewController(std::make_shared<NavigationController>(screen));
    };
    library.linkHistoryHasRecentItems = [] { return PlaylistLinkHistory::shared().hasRecentItems(); };
    library.addSetlistToRecents = [](const std::shared_ptr<Setlist>& left) {
        // Only a non-null setlist reaches the history; a null one is ignored.
        if (left) PlaylistLinkHistory::shared().addSetlistToRecents(*left);
    };
    library.showPlaylistSettings = [](const std::shared_ptr<Setlist>& setlist) {
        Coordinator::shared().showPlaylistControlsWithSetlist(setlist);
    };
    library.linkHistoryBack = [](std::function<void(Date)> load, std::function<void()> showAll) {
        PlaylistLinkHistory::shared().backWithLoadWithDate(load, showAll);
    };
    library.linkHistoryMenu = [](const std::shared_ptr<Setlist>& current, std::function<void(Date)> load,
                                 std::function<void()> showAll) {
        // With no current setlist, an empty submenu is returned instead of a history menu.
        if (!current) return MenuItem::submenu({}, {}, {});
        return PlaylistLinkHistoryMenu::menuDescriptionWithCurrentSetlist(PlaylistLinkHistory::shared(), *current,
                                                                          std::move(load), std::move(showAll));
    };
    LibraryScreenServices::install(std::move(library));
}

}  // namespace tickora
