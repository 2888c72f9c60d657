// Answers "kNC_SetUpToneUnit", the launch step that readies the audio: the
// engine and its output unit, and the sample set decoded off the main thread and
// handed to the engine when complete. The sampler of single sounds over the
// engine's output is registered from construction.
#pragma once

#include <memory>

#include "platform/NotificationCenter.h"

namespace tickora {

namespace engine {
class AudioEngine;
}

inline constexpr const char* kNC_SetUpToneUnit = "kNC_SetUpToneUnit";

class ToneUnitSetUp {
  public:
    ToneUnitSetUp();
    ~ToneUnitSetUp();

    engine::AudioEngine* engine();

  private:
    void setUp();

    struct Loading;
    std::shared_ptr<Loading> loading_;
    ScopedObserver observer_;
};

}  // namespace tickora
