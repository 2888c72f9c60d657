// Letting go of screens that leave the interface (dismissed, popped, removed,
// replaced as a window's root) without freeing them under their own feet.
//
// A screen usually leaves because one of its own controls was used: a button's
// click handler dismisses the sheet holding the button, a page switch replaces
// the page it sits on. Freeing the screen there deletes its view, and with it the
// control whose event handler is still running (and the handler's captured
// screen). So the screens let go are kept until control returns to the event
// loop that was running when they left; entering and leaving a nested loop (a
// menu, a dialog) on the way does not free them.
#pragma once

#include <memory>
#include <vector>

namespace tickora {

class ViewController;

// Keeps these references until the current event is handled; a screen nothing
// else holds is freed then. Without an application object it lets go at once.
void releaseWhenEventIsHandled(std::vector<std::shared_ptr<ViewController>> screens);

}  // namespace tickora
