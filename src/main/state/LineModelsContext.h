// What the main screen's mixer and line-action models share: the main screen's
// context (engine, global state, loader, widget), the change reporting and the
// static refresh, the neighbours of LineActionPorts.h, and each other, since
// an edit of one concern ends in another's (a mute sets line volumes, a shuffle
// re-initialises the rhythms). Main thread.
#pragma once

#include <memory>
#include <string>

#include "main/state/AppDataServices.h"
#include "main/state/LineActionPorts.h"
#include "main/state/MainViewContext.h"
#include "platform/ServiceCensus.h"

namespace tickora {

class ChangePropagation;
class DisplayPoll;
class LineActions;
class LinePasteAndClear;
class LineSoundsAndMutes;
class MixerLayout;
class MixerVolumes;
class RepeatsAndTimers;
class RhythmEditorHandOff;
class ShuffleLock;
class SwingDelayMarkers;
class TimerAlarm;
class TimingAndRepeats;
class Transport;

struct LineModelsContext {
    LineModelsContext(MainViewContext& m, ChangePropagation& c, DisplayPoll& d, Transport& t,
                      TimingAndRepeats& timing, TimerAlarm& alarm);

    MainViewContext& main;
    ChangePropagation& changes;
    DisplayPoll& displayPoll;
    Transport& transport;
    TimingAndRepeats& timing;
    TimerAlarm& alarm;
    LineActionServices services;
    // The nested structs are counted by their own names. Watched from the
    // constructor, in its own file: initialisers here made every unit that
    // includes this header read the three structs' slots again.
    ServiceCensus::Watch servicesCensus;
    ServiceCensus::Watch editsCensus;
    ServiceCensus::Watch libraryCensus;
    // Never null: until the other subsystems register theirs, editors that open nothing.
    LineEditorsPort* editors = &noEditors;
    // The mixer panel while it is shown; null otherwise.
    MixerPanelPort* mixerPanel = nullptr;

    // The models, made together and living as long as each other.
    MixerVolumes* mixer = nullptr;
    MixerLayout* mixerLayout = nullptr;
    LineActions* lineActions = nullptr;
    ShuffleLock* shuffleLock = nullptr;
    SwingDelayMarkers* swing = nullptr;
    RepeatsAndTimers* repeats = nullptr;
    LineSoundsAndMutes* sounds = nullptr;
    LinePasteAndClear* paste = nullptr;
    RhythmEditorHandOff* reinit = nullptr;

    AppData& app() { return main.appData; }
    PresetLoader& loader() { return main.loader; }
    engine::EngineState& state() { return main.state(); }
    LineActionsView& view() { return *main.view; }
    TransportView& messages() { return main.transportView(); }
    MainViewProperties& properties() { return main.properties; }

    std::shared_ptr<Preset> preset() { return app().currentlyLoadedPreset(); }
    // Rhythm `line` (0 or 1) of the loaded preset; null when it has none.
    std::shared_ptr<Metronome> line(std::int64_t line);
    // The same line of the loaded preset's undo copy.
    std::shared_ptr<Metronome> undoLine(std::int64_t line);

    static bool playing();
    void logEvent(const std::string& name);
    void changesMade();
    void updateStaticUI();

    // The library's actions, with their fallbacks.
    bool canPlaylistModifyOtherItems() const;
    std::string playlistItemsBeingModifiedByActionBlock() const;
    bool isSectionHeaderOrEditModeWithSelectedItems() const;
    void onMetOfAllOrSelectedSetlistSongs(std::int64_t line,
                                          const std::function<void(Metronome&)>& action) const;
    void onPresetOfAllOrSelectedSetlistSongs(const std::function<void(Preset&)>& action,
                                             const std::function<void()>& finalCompletion) const;

    inline static DetachedLineEditorsPort noEditors;
};

}  // namespace tickora
