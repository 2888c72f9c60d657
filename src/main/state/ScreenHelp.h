// The main screen's help button and its default preset ("Metronome"): the help
// page of what the screen shows, resetting the default preset to its initial
// state, and loading it (or queueing it while changes wait to be dealt with).
// Main thread.
#pragma once

#include "main/state/MenusContext.h"

namespace tickora {

class ScreenHelp {
  public:
    explicit ScreenHelp(MenusContext& context) : c_(context) {}

    // The audio-file help while the transcribe view shows, else the active-preset help.
    void helpTouched();
    // Offered only while the default preset is loaded; asks first.
    void resetDefault();
    void loadDefault();

  private:
    MenusContext& c_;
};

}  // namespace tickora
