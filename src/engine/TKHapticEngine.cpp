/*
 * Wraps the device's haptic pattern engine behind one shared instance, gated by the haptic
 * preference and device support. Each prepareHaptics makes and starts a new engine; a ramp plays
 * five events, rising when haptics are switched on and falling when switched off or on an error,
 * and a falling ramp schedules its engine's stop after a delay. Cancelling the alive token in the
 * destructor keeps a pending stop from running afterwards.
 */
#include "engine/TKHapticEngine.h"

#include "platform/DevLog.h"
#include "preferences/Prefs.h"

namespace tickora::engine {

namespace {
// Half a second, later than the ramp's last event at 0.4 s.
constexpr double kEngineStopDelay = 0.5;
}  // namespace

TKHapticEngine& TKHapticEngine::shared() {
    static TKHapticEngine engine;
    return engine;
}

TKHapticEngine::~TKHapticEngine() {
    alive_.cancel();
}

bool TKHapticEngine::supportsHaptics() const {
    return HapticDevice::current()->supportsHaptics();
}

void TKHapticEngine::prepareHaptics() {
    // With haptics off or unsupported, no engine is made and any earlier one is kept.
    if (!Prefs::isHapticOn() || !supportsHaptics()) return;
    auto made = HapticDevice::current()->makePatternEngine();
    if (!made) {
        DevLog::write("There was an error creating the engine: " + made.error().localizedDescription);
        return;
    }
    // Replaces any earlier engine; if starting fails it is still kept and later plays go to it.
    engine_ = *made;
    if (Status started = engine_->start(); !started)
        DevLog::write("There was an error creating the engine: " + started.error().localizedDescription);
}

void TKHapticEngine::hardHit() {
    if (Prefs::isHapticOn() && supportsHaptics())
        HapticDevice::current()->playSystemSound(kHardHitSystemSound);
}

std::vector<HapticEvent> TKHapticEngine::rampPattern(bool goingUp) {
    std::vector<HapticEvent> events;
    double time = 0.0;
    // Going up gives levels 0, 0.2, 0.4, 0.6, 0.8 at 0.0 to 0.4 s; going down gives 1, 0.8, 0.6,
    // 0.4, 0.2; the last field is always 1.
    for (int step = 0; step < 5; ++step) {
        const float rising = float(step) * 0.2f;
        events.push_back({time, goingUp ? rising : 1.0f - rising, 1.0f});
        time += 0.1;
    }
    return events;
}

void TKHapticEngine::hapticRampPatternWithGoingUp(bool goingUp) {
    if (!supportsHaptics()) return;
    if (goingUp) {
        prepareHaptics();
    } else if (engine_) {
        // The engine that plays this pattern is the one stopped; one made meanwhile
        // (haptics switched on again within the delay) keeps running.
        DispatchQueue::main().asyncAfter(kEngineStopDelay, [this, alive = alive_, engine = engine_] {
            if (!alive.isCancelled() && supportsHaptics()) engine->stop();
        });
    }
    // A falling ramp still plays on the current engine, which stops only after the delay.
    playEvents(rampPattern(goingUp));
}

bool TKHapticEngine::toggleHaptic() {
    Prefs::setIsHapticOn(!Prefs::isHapticOn());
    const bool on = Prefs::isHapticOn();
    hapticRampPatternWithGoingUp(on);
    return on;
}

void TKHapticEngine::playErrorHaptic() {
    hapticRampPatternWithGoingUp(false);
}

void TKHapticEngine::playEvents(const std::vector<HapticEvent>& events) {
    // Without an engine, never prepared or failed to be made, nothing plays.
    if (!supportsHaptics() || !engine_) return;
    if (Status played = engine_->playPattern(events); !played)
        DevLog::write("Failed to play pattern: " + played.error().localizedDescription + ".");
}

void TKHapticEngine::stopEngine() {
    if (supportsHaptics() && engine_) engine_->stop();
}

}  // namespace tickora::engine
