// What the user sees when another process keeps the library's store locked
// through every attempt to load it: a choice between trying again (after closing
// the other program) and quitting, instead of a session that silently has no
// library.
#pragma once

#include "platform/NotificationCenter.h"

namespace tickora {

class Window;

class StoreInUseAlert {
  public:
    // Presents the alert over `window`'s screens whenever the store reports it is in use.
    explicit StoreInUseAlert(Window& window);

  private:
    void present();

    Window& window_;
    ScopedObserver observer_;
};

}  // namespace tickora
