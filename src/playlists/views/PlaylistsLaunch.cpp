/*
 * Registers the playlists subsystem's parts with the app's shared service tables and screen
 * registry at start-up. Most tables are read with current(), edited in a local copy and written
 * back with install(), so entries this file does not set keep their earlier values.
 * installPlaylistServices drives it all. It sets the link-import callbacks, the item-settings and
 * playlist-controls screens, the library's item adder, font popover and new-playlist menu, and the
 * playlist and quick-access cell factories. It then hands off to the other installers it calls.
 */
#include "playlists/views/PlaylistsLaunch.h"

#include <any>

#include "app/navigation/ScreenRegistry.h"
#include "library/screen/LibraryItemRequests.h"
#include "library/screen/LibraryScreenServices.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/TableView.h"
#include "playlists/LinkLookupSearch.h"
#include "playlists/PlaylistImportServices.h"
#include "playlists/PlaylistMenuFactory.h"
#include "playlists/PlaylistStateServices.h"
#include "playlists/views/EditSetlistSongTableViewController.h"
#include "playlists/views/LibraryItemPages.h"
#include "playlists/views/LibraryPlaylistPages.h"
#include "playlists/views/LibraryTransportLayout.h"
#include "playlists/views/MyPlaylistTableViewCell.h"
#include "playlists/views/PLAYLIST_QUEUE_TableViewCell.h"
#include "playlists/views/PlaylistControlsView.h"
#include "playlists/views/PlaylistFontSizeViewController.h"
#include "playlists/views/PlaylistItemAdderView.h"
#include "playlists/views/SetlistPickerSheetViewController.h"
#include "playlists/views/TagListView.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora {

namespace {

// The library's answer to an item's settings page, kept by the page itself.
class EditingFinishedAnswer : public EditSetlistSongTableViewControllerDelegate {
  public:
    // Installed at most once per settings page: the page owns it through setOwnedDelegate, and it
    // is made only when the library sent a finish closure.
    explicit EditingFinishedAnswer(std::function<void()> answer) : answer_(std::move(answer)) {}
    // Calls the library's closure as it was given. The registry handler creates this answer only
    // for a non-empty didFinish, so the call always has a target.
    void editSetlistSongDidFinish() override { answer_(); }

  private:
    std::function<void()> answer_;
};
// The link came from outside: the import waits for a yes over the front screen.
void confirmImportFromLink(const std::string& urlString, std::function<void()> proceed) {
    // The link is appended to the message after a line break, so the user sees which address the
    // new playlist will come from.
    auto alert = AlertController::alertControllerWithTitle(std::string("Import Playlist?"),
                                                           "Create a new playlist from this link?\n" + urlString,
                                                           AlertController::Style::Alert);
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    // Only "Import" runs proceed. "Cancel" has no handler, so a refusal simply drops the import.
    alert->addAction(AlertAction::actionWithTitle("Import", AlertAction::Style::Default,
                                                  [proceed = std::move(proceed)](AlertAction&) {
                                                      // proceed is moved into the action, and an empty
                                                      // function is skipped rather than called.
                                                      if (proceed) proceed();
                                                  }));
    // Shown over whatever screen is in front, because the link arrives from outside and no
    // particular screen asked for it.
    InfoAlert::presentAlertGlobally(alert);
}

// Hands the popover's slider to the library screen's closure for as long as the popover lives.
class FontSizeRelay : public PlaylistFontSizeDelegate {
  public:
    // Forwards only live slider changes. The end-of-drag call below is ignored, so the library
    // sees every intermediate size and no separate final one.
    explicit FontSizeRelay(std::function<void(double)> changed) : changed_(std::move(changed)) {}
    void fontSliderChangedToSizeWithSize(double size) override {
        if (changed_) changed_(size);
    }
    void fontSliderEndedWithSizeWithSize(double) override {}

  private:
    std::function<void(double)> changed_;
};

void installLibraryPages() {
    // Copied from the installed services, so fields not set here survive the install below.
    LibraryScreenServices library = *LibraryScreenServices::current();
    // Each callback in PlaylistItemAdderCallbacks is passed through unchanged, together with the
    // three flags, to the adder view's factory.
    library.makePlaylistItemAdder = [](PlaylistItemAdderCallbacks c, bool quickAccessIsLoaded,
                                       bool setlistContainsSongs, const std::string& showEntryType) {
        return std::static_pointer_cast<ViewController>(PlaylistItemAdderViewInterface().makePlaylistItemAdderViewWithDismiss(
            c.dismiss, c.insertItem, c.insertSectionHeader, c.insertNestedTuplet, c.insertRepeatMarker,
            c.insertAltEnding, quickAccessIsLoaded, setlistContainsSongs, showEntryType));
    };
    library.makePlaylistFontSizePopover = [](double size, std::function<void(double)> changed) {
        auto popover = PlaylistFontSizeViewController::instantiateFromStoryboard();
        // The popover's delegate slot holds one reference to the relay. The destroyed connection
        // below captures another, so the relay lives at least until the popover's view is
        // destroyed and Qt drops the connection's lambda.
        auto relay = std::make_shared<FontSizeRelay>(std::move(changed));
        // The slider takes a float, so the double size is narrowed here.
        popover->initialSliderValue = float(size);
        popover->delegate = relay;
        popover->setPreferredContentSize(
            QSize(PlaylistFontSizeViewController::kPopoverWidth, PlaylistFontSizeViewController::kPopoverHeight));
        QObject::connect(popover->view(), &QObject::destroyed, [relay] {});
        return std::static_pointer_cast<ViewController>(popover);
    };
    library.newPlaylistMenu = &PlaylistMenuFactory::createPlaylistMenuWithNewPlaylistHandler;
    LibraryScreenServices::install(std::move(library));
    installLibraryPlaylistPages();
}

void installPlaylistImport() {
    auto services = PlaylistImportServices::current();
    // Each request for a lookup gets a fresh LinkLookupSearch, so no search state is shared
    // between imports.
    services.makeLookup = [] { return std::make_shared<LinkLookupSearch>(); };
    services.confirmImport = confirmImportFromLink;
    services.showHUD = [](const std::string& title) { GlobalProgressHUD::showGlobalProgressHUDWithTitle(title); };
    services.dismissHUD = [] { GlobalProgressHUD::dismissGlobalHUD(); };
    services.showAlert = [](const std::string& title, const std::string& message, const std::string& button) {
        InfoAlert::globalAlertWithTitle(title, message, button);
    };
    PlaylistImportServices::install(std::move(services));
}
}  // namespace

void installPlaylistServices() {
    installPlaylistImport();
    // The item-settings page accepts two kinds of subject. A LibraryItemEditorRequest carries the
    // item and a finish closure; a bare SetlistSong pointer carries the item only.
    ScreenRegistry::registerScreen(screens::kEditSetlistSong, [](const ScreenRequest& request) {
        // The library asks with its answer to the page's finish; other callers hand the item alone.
        LibraryItemEditorRequest asked;
        if (const auto* fromLibrary = std::any_cast<LibraryItemEditorRequest>(&request.subject))
            asked = *fromLibrary;
        else if (const auto* item = std::any_cast<std::shared_ptr<SetlistSong>>(&request.subject))
            asked.item = *item;
        // Any other subject, or a request with no item, yields an empty pointer and no page.
        if (!asked.item) return std::shared_ptr<ViewController>();
        auto page = EditSetlistSongTableViewController::instantiateFromStoryboard();
        page->configureWithSetlistSong(asked.item);
        if (asked.didFinish) page->setOwnedDelegate(std::make_shared<EditingFinishedAnswer>(asked.didFinish));
        // The title comes from the item's preset name when the item has a preset. Otherwise the
        // page keeps the title it was created with.
        if (const auto preset = asked.item->preset()) page->setTitle(preset->name());
        return std::static_pointer_cast<ViewController>(page);
    });
    installPlaylistStateServices();
    installLibraryItemPages();
    installLibraryPages();
    // Same copy, edit and install pattern as the library services: only the two cell factories are
    // replaced.
    LibraryCellServices cells = *LibraryCellServices::current();
    cells.makePlaylistItemCell = []() -> PlaylistItemCell* { return new MyPlaylistTableViewCell; };
    cells.makeQuickAccessCell = [](TableView& table, const IndexPath& indexPath,
                                   QuickAccessModel& model) -> QuickAccessStripCell* {
        // The factory is registered on the table passed in, before the dequeue, so the identifier
        // is known to that table whichever table is asking.
        table.registerCell(PLAYLIST_QUEUE_TableViewCell::kReuseIdentifier,
                           [] { return new PLAYLIST_QUEUE_TableViewCell; });
        // The static_cast holds because the identifier used for the dequeue is the one registered
        // just above with a PLAYLIST_QUEUE_TableViewCell factory.
        auto* cell = static_cast<PLAYLIST_QUEUE_TableViewCell*>(
            table.dequeueReusableCellWithIdentifier(PLAYLIST_QUEUE_TableViewCell::kReuseIdentifier, indexPath));
        cell->showQuickAccess(model, indexPath);
        return cell;
    };
    LibraryCellServices::install(std::move(cells));
    SetlistPickerSheetViewController::registerPage();
    TagListView::registerScreen();
    installLibraryTransportLayout();
    ScreenRegistry::registerScreen(screens::kPlaylistControls, [](const ScreenRequest& request) {
        // The subject must be a Setlist pointer. Any other type gives null here and falls to the
        // empty return below.
        const auto* setlist = std::any_cast<std::shared_ptr<Setlist>>(&request.subject);
        // Without a playlist there is nothing to edit: the placeholder answers.
        if (!setlist || !*setlist) return std::shared_ptr<ViewController>();
        const auto flag = request.parameters.find("isDefaultPlaylist");
        // The flag is false unless the parameter is present and converts to true.
        const bool isDefault = flag != request.parameters.end() && flag->second.toBool();
        return PlaylistControlsViewViewInterface::makePlaylistControlsViewWithSetlist(*setlist, isDefault,
                                                                                      request.dismiss);
    });
}

}  // namespace tickora
