// Starting and stopping straight on the engine, for as long as the main screen's
// transport model (start, pause, stop, cycle events, the practice log) is not in
// the application: it hands the loaded preset to the engine through the preset
// loader and plays it. The screen reaches it through its transport port, so the
// transport model takes its place without the screen changing.
#pragma once

#include "engine/AudioEngine.h"
#include "main/state/MainScreenPort.h"
#include "main/state/PresetLoader.h"

namespace tickora {

class DirectEngineTransport : public MainScreenTransport {
  public:
    explicit DirectEngineTransport(engine::AudioEngine& engine);
    ~DirectEngineTransport() override;

    // Where the loader's refreshes go; none: nowhere.
    void setDisplay(PresetLoaderDisplay* display) {
        display_ = display;
        loader_.setDisplay(display);
    }
    PresetLoader& loader() { return loader_; }

    void toggleStartStop() override;
    void start() override;
    void stopBecauseOfEdit(bool byEdit) override;
    void executeFunction(std::int64_t action) override;
    void tempoTweakJumpWithDirectionUp(bool up) override;
    void setTempoWithValue(std::int64_t tempo) override;
    bool engineIsPlaying() const override;

  private:
    engine::AudioEngine& engine_;
    PresetLoader loader_;
    PresetLoaderDisplay* display_ = nullptr;
};

}  // namespace tickora
