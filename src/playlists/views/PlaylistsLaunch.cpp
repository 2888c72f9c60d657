#include "playlists/views/PlaylistsLaunch.h"

#include <any>

#include "app/navigation/ScreenRegistry.h"
#include "playlists/PlaylistStateServices.h"
#include "playlists/views/LibraryTransportLayout.h"
#include "playlists/views/PlaylistControlsView.h"
#include "store/Setlist.h"

namespace tickora {

void installPlaylistServices() {
    installPlaylistStateServices();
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
