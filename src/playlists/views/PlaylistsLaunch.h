// What the playlists subsystem adds at start-up: the settings sheet registered
// for the coordinator, and the loaded playlist's cache handed to the library
// screen and the global state.
#pragma once

namespace tickora {

void installPlaylistServices();

}  // namespace tickora
