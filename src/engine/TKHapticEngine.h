// Haptics of the metronome: a short vibration on each flash of the engine, a
// rising or falling pattern of five taps when haptics are switched on or off,
// and the falling pattern as an error signal. It reads and writes the setting
// "isHapticOn" and asks the device whether it has haptic hardware; a desktop has
// none, so every operation then does nothing and `supportsHaptics` is false.
// Main thread; the delayed engine stop runs on the main queue.
#pragma once

#include <memory>
#include <vector>

#include "platform/DispatchTimer.h"
#include "platform/HapticDevice.h"

namespace tickora::engine {

inline constexpr int kHardHitSystemSound = 1520;

class TKHapticEngine {
  public:
    static TKHapticEngine& shared();
    TKHapticEngine() = default;
    ~TKHapticEngine();
    TKHapticEngine(const TKHapticEngine&) = delete;
    TKHapticEngine& operator=(const TKHapticEngine&) = delete;

    bool supportsHaptics() const;
    void prepareHaptics();
    void hardHit();
    void hapticRampPatternWithGoingUp(bool goingUp);
    bool toggleHaptic();
    void playErrorHaptic();
    void playEvents(const std::vector<HapticEvent>& events);
    void stopEngine();

    // The five taps, 0.1 s apart: rising intensities 0.0 to 0.8, or falling 1.0 to 0.2.
    static std::vector<HapticEvent> rampPattern(bool goingUp);

    const std::shared_ptr<HapticPatternEngine>& engine() const { return engine_; }

  private:
    std::shared_ptr<HapticPatternEngine> engine_;
    CancelToken alive_;
};

}  // namespace tickora::engine
