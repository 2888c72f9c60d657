// The main screen's mixer and the actions on its rhythm lines, composed: one
// small model per concern over one shared context.
//   MixerVolumes         the faders' live changes and releases, master volume, pans
//   MixerLayout          what the mixer panel shows; showing and hiding it
//   LineActions          random mute, transpose and swap, auto counting, zoom
//   ShuffleLock          displace, shuffle and the shuffle lock
//   SwingDelayMarkers    swing, links, the delay unit, the overlay marker
//   RepeatsAndTimers     repeats, the preset timer, the session timer
//   LineSoundsAndMutes   sound pickers, mute buttons, the time signature
//   LinePasteAndClear    paste attributes, the stroke guide, clearing
//   RhythmEditorHandOff  re-initialisation and the rhythm editor
//   MenuLineActions      all of them as the main screen's menus call them
// The main screen's model owns it; the widget, the editors of other subsystems
// and their services attach as they come. Main thread.
#pragma once

#include "main/state/LineActions.h"
#include "main/state/LinePasteAndClear.h"
#include "main/state/LineSoundsAndMutes.h"
#include "main/state/MenuLineActions.h"
#include "main/state/MixerLayout.h"
#include "main/state/MixerVolumes.h"
#include "main/state/RepeatsAndTimers.h"
#include "main/state/RhythmEditorHandOff.h"
#include "main/state/ShuffleLock.h"
#include "main/state/SwingDelayMarkers.h"

namespace tickora {

class MainLineModels {
  public:
    MainLineModels(MainViewContext& main, ChangePropagation& changes, DisplayPoll& displayPoll,
                   Transport& transport, TimingAndRepeats& timing, TimerAlarm& alarm);
    MainLineModels(const MainLineModels&) = delete;
    MainLineModels& operator=(const MainLineModels&) = delete;

    // The editors and pickers of other subsystems; null: none.
    void setEditors(LineEditorsPort* editors) {
        context_.editors = editors ? editors : &LineModelsContext::noEditors;
    }
    void setServices(LineActionServices services) { context_.services = std::move(services); }
    LineModelsContext& context() { return context_; }

    MixerVolumes& mixer() { return mixer_; }
    MixerLayout& mixerLayout() { return mixerLayout_; }
    LineActions& lineActions() { return lineActions_; }
    ShuffleLock& shuffleLock() { return shuffleLock_; }
    SwingDelayMarkers& swing() { return swing_; }
    RepeatsAndTimers& repeats() { return repeats_; }
    LineSoundsAndMutes& sounds() { return sounds_; }
    LinePasteAndClear& paste() { return paste_; }
    RhythmEditorHandOff& rhythmEditor() { return rhythmEditor_; }
    MenuLineActions& menuActions() { return menuActions_; }

  private:
    LineModelsContext context_;
    MixerVolumes mixer_;
    MixerLayout mixerLayout_;
    LineActions lineActions_;
    ShuffleLock shuffleLock_;
    SwingDelayMarkers swing_;
    RepeatsAndTimers repeats_;
    LineSoundsAndMutes sounds_;
    LinePasteAndClear paste_;
    RhythmEditorHandOff rhythmEditor_;
    MenuLineActions menuActions_;
};

}  // namespace tickora
