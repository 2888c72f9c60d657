// What the playlists subsystem adds at start-up: the settings sheet and the item
// settings page registered for the coordinator, the loaded playlist's cache
// handed to the library screen and the global state, and what the import from
// a link asks of the screens (the user's yes, the heads-up display, the alert).
#pragma once

namespace tickora {

void installPlaylistServices();

}  // namespace tickora
