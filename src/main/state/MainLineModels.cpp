/*
 * Wires the main screen's line models to one shared context. context_ is declared first, so it
 * exists when each model receives it. The constructor body then stores the models' addresses in
 * the context, so a model can reach the others through it.
 */
#include "main/state/MainLineModels.h"

namespace tickora {

MainLineModels::MainLineModels(MainViewContext& main, ChangePropagation& changes, DisplayPoll& displayPoll,
                               Transport& transport, TimingAndRepeats& timing, TimerAlarm& alarm)
    : context_(main, changes, displayPoll, transport, timing, alarm),
      mixer_(context_),
      mixerLayout_(context_),
      lineActions_(context_),
      shuffleLock_(context_),
      swing_(context_),
      repeats_(context_),
      sounds_(context_),
      paste_(context_),
      rhythmEditor_(context_),
      menuActions_(context_) {
    // These pointers are valid only after every member is built, so a model must not follow them
    // from its constructor. They live as long as this object, which cannot be copied.
    context_.mixer = &mixer_;
    context_.mixerLayout = &mixerLayout_;
    context_.lineActions = &lineActions_;
    context_.shuffleLock = &shuffleLock_;
    context_.swing = &swing_;
    context_.repeats = &repeats_;
    context_.sounds = &sounds_;
    context_.paste = &paste_;
    context_.reinit = &rhythmEditor_;
}

}  // namespace tickora
