// The playlists' transport arrangement as the library screen asks for it: the
// screen makes the views and knows only its port; this arranges them with the
// playlist's chosen buttons and height, and answers the screen when the button
// picker closes. Installed at start-up in place of the screen's one plain row.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "library/screen/views/PlaylistTransportLayoutPort.h"

namespace tickora {

std::unique_ptr<PlaylistTransportLayoutPort> makeLibraryTransportLayout(const PlaylistTransportViews& views,
                                                                        std::function<void()> buttonPickerFinished);

// Puts the maker above where the library screen looks for it.
void installLibraryTransportLayout();

}  // namespace tickora
