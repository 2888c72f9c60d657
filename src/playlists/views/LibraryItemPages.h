// The pages the library's actions on chosen items open, handed to the library
// screen through its services: the one-line text prompt (chaining, splitting),
// the duration picker, the tempo-automation page and the sound assignment page.
#pragma once

namespace tickora {

// Adds the entries to what is installed; other entries stay.
void installLibraryItemPages();

}  // namespace tickora
