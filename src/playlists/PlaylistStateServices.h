// Hands the loaded playlist's cache to the layers below that read it: the
// library screen's transport steps with it, and the global state reads the tempo
// boundaries, looping for ever, the cue flags and the grace-note lead from it.
#pragma once

namespace tickora {

// Adds the entries to what is installed; other entries stay.
void installPlaylistStateServices();

}  // namespace tickora
