// What the main screen's small models share: the engine, the global state, the
// loader that hands the loaded item to the engine, and the screen and library
// they report to. The screen and the library attach after the models are made
// (the audio is readied at launch, the widget and the library come later), so
// the models reach them through here rather than holding them.
#pragma once

#include "engine/AudioEngine.h"
#include "main/state/AppData.h"
#include "main/state/MainViewPort.h"
#include "main/state/MainViewProperties.h"
#include "main/state/PresetLoader.h"
#include "main/state/TickoraPlayStateDelegate.h"
#include "platform/DispatchTimer.h"

namespace tickora {

class ChangePropagation;
class DisplayPoll;
class MainLineModels;
class Pendulum;
class TempoSetter;

struct MainViewContext {
    MainViewContext(engine::AudioEngine& e, AppData& a, PresetLoader& l) : engine(e), appData(a), loader(l) {}

    engine::AudioEngine& engine;
    AppData& appData;
    PresetLoader& loader;

    // Never null: until the widget attaches, a port that shows nothing.
    MainViewPort* view = &noScreen;
    // The library screen, while it exists.
    TickoraPlayStateDelegate* library = nullptr;
    MainViewProperties properties;
    // The models of the tempo, the display loop and the pendulum, made with the
    // main screen's model and living as long as it.
    TempoSetter* tempo = nullptr;
    DisplayPoll* displayPoll = nullptr;
    ChangePropagation* changes = nullptr;
    Pendulum* pendulum = nullptr;
    // The mixer and the rhythm lines' actions.
    MainLineModels* lines = nullptr;

    engine::EngineState& state() { return engine.state(); }
    std::size_t currentHolder() const { return std::size_t(engine.state().currentHolder()); }

    TransportView& transportView() { return *view; }
    PlayVisuals& visuals() { return *view; }
    DisplayLoopView& displayLoop() { return *view; }
    TimingView& timingView() { return *view; }
    PracticeLogView& practiceLogView() { return *view; }
    ScreenOperations& operations() { return *view; }
    SubscriptionHandlers& handlers() { return *view; }

    // Work for the main queue, dropped once the models are gone.
    void onMain(Task work) {
        DispatchQueue::main().async([alive = alive, work = std::move(work)] {
            if (!alive.isCancelled()) work();
        });
    }
    void onMainAfter(double seconds, Task work) {
        DispatchQueue::main().asyncAfter(seconds, [alive = alive, work = std::move(work)] {
            if (!alive.isCancelled()) work();
        });
    }
    // Cancelled by the owner of the models when they go.
    CancelToken alive;

    inline static DetachedMainViewPort noScreen;
};

}  // namespace tickora
