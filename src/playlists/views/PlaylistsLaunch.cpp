#include "playlists/views/PlaylistsLaunch.h"

#include <any>

#include "app/navigation/ScreenRegistry.h"
#include "playlists/views/SetlistPickerSheetViewController.h"
#include "playlists/views/TagListView.h"
#include "platform/ui/AlertController.h"
#include "playlists/LinkLookupSearch.h"
#include "playlists/PlaylistImportServices.h"
#include "playlists/PlaylistStateServices.h"
#include "playlists/views/EditSetlistSongTableViewController.h"
#include "playlists/views/LibraryItemPages.h"
#include "playlists/views/LibraryTransportLayout.h"
#include "playlists/views/PlaylistControlsView.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora {

namespace {
// The link came from outside: the import waits for a yes over the front screen.
void confirmImportFromLink(const std::string& urlString, std::function<void()> proceed) {
    auto alert = AlertController::alertControllerWithTitle(std::string("Import Playlist?"),
                                                           "Create a new playlist from this link?\n" + urlString,
                                                           AlertController::Style::Alert);
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    alert->addAction(AlertAction::actionWithTitle("Import", AlertAction::Style::Default,
                                                  [proceed = std::move(proceed)](AlertAction&) {
                                                      if (proceed) proceed();
                                                  }));
    InfoAlert::presentAlertGlobally(alert);
}

void installPlaylistImport() {
    auto services = PlaylistImportServices::current();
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
    ScreenRegistry::registerScreen(screens::kEditSetlistSong, [](const ScreenRequest& request) {
        const auto* item = std::any_cast<std::shared_ptr<SetlistSong>>(&request.subject);
        if (!item || !*item) return std::shared_ptr<ViewController>();
        auto page = EditSetlistSongTableViewController::instantiateFromStoryboard();
        page->configureWithSetlistSong(*item);
        if (const auto preset = (*item)->preset()) page->setTitle(preset->name());
        return std::static_pointer_cast<ViewController>(page);
    });
    installPlaylistStateServices();
    installLibraryItemPages();
    SetlistPickerSheetViewController::registerPage();
    TagListView::registerScreen();
    installLibraryTransportLayout();
    ScreenRegistry::registerScreen(screens::kPlaylistControls, [](const ScreenRequest& request) {
        const auto* setlist = std::any_cast<std::shared_ptr<Setlist>>(&request.subject);
        // Without a playlist there is nothing to edit: the placeholder answers.
        if (!setlist || !*setlist) return std::shared_ptr<ViewController>();
        const auto flag = request.parameters.find("isDefaultPlaylist");
        const bool isDefault = flag != request.parameters.end() && flag->second.toBool();
        return PlaylistControlsViewViewInterface::makePlaylistControlsViewWithSetlist(*setlist, isDefault,
                                                                                      request.dismiss);
    });
}

}  // namespace tickora
