// The layers above the link reader, as the fuzz target stands them in: each
// records that it was asked and checks what it was given, so the target can
// tell a link that acted from one that did not.
#pragma once

namespace tickora::fuzzseams {

// Transport actions and polyrhythms the links ran so far.
int actionsRun();

}  // namespace tickora::fuzzseams
