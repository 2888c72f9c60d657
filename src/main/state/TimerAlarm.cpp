/*
 * Queues, plays and dismisses the timer alarm. queueTimerAlarm only sets the app's waiting flag.
 * playTimerAlarmIfQueued turns that flag into a sound later. Every play first stops any alarm
 * still sounding. The one looping record is held in sounding_ so that stopSound, the destructor
 * and dismissTimerSound can stop it. The overlay goes up with each play attempt and comes down
 * only on dismissal.
 */
#include "main/state/TimerAlarm.h"

#include "engine/SamplerEngine.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"

namespace tickora {

TimerAlarm::~TimerAlarm() {
    stopSound();
}

void TimerAlarm::stopSound() {
    if (!sounding_) return;
    if (engine::SamplerEngine* sampler = engine::SamplerEngine::shared()) sampler->stop(*sounding_);
    sounding_.reset();
}

void TimerAlarm::queueTimerAlarm() {
    AppData& app = c_.appData;
    auto preset = app.currentlyLoadedPreset();
    // With no preset loaded, or its alarm off, nothing is queued.
    if (!preset || !preset->countDownAlarmIsOn()) return;
    if (const auto& item = app.currentlyLoadedSetlistSong) {
        auto playlist = item->setlist();
        // A playlist that continues on its own, when play came from an auto-advance, gets no
        // alarm.
        if (playlist && playlist->autoAdvanceContinuePlayingValue() && app.playCalledByAutoAdvance) return;
    }
    app.timerIsWaitingToPlay = true;
}

void TimerAlarm::playTimerAlarmIfQueued() {
    // The finished notification is posted on every call, whether an alarm was queued or not.
    if (auto post = AppDataServices::current()->postTickoraFinishedNotification) post();
    if (!c_.appData.timerIsWaitingToPlay) return;
    c_.appData.timerIsWaitingToPlay = false;
    playTimerAlarm();
}

void TimerAlarm::playTimerAlarm() {
    auto preset = c_.appData.currentlyLoadedPreset();
    // With no loaded preset, index 0 is used, which gives the bip.
    playTimerAlarmWithSound(preset ? preset->countDownAlarmSoundIndex() : 0);
}

void TimerAlarm::playTimerAlarmWithSound(std::int64_t index) {
    // The earlier alarm stops first, so only one alarm loops at a time.
    stopSound();
    // The overlay is set before the sampler is checked, so it shows even when no sound can be
    // loaded.
    c_.transportView().setTapToStopOverlayAlpha(kOverlayAlpha);
    engine::SamplerEngine* sampler = engine::SamplerEngine::shared();
    if (!sampler) return;
    auto sound = sampler->loadSound(index != 0 ? kTimerAlarmBowlSound : kTimerAlarmBipSound, 1);
    if (!sound) {
        DevLog::write(sound.error().localizedDescription);
        return;
    }
    // Kept so that the looping sound can be stopped later.
    sounding_ = *sound;
    sampler->play(*sounding_, kAlarmGain, true);
}

void TimerAlarm::sessionTimerFinished(std::int64_t alarmSoundIndex) {
    c_.transportView().setTapToStopOverlayAlpha(kOverlayAlpha);
    // While playing an item that ends by itself, no alarm sounds here. When the engine is stopped,
    // or plays something that loops forever, it does.
    if (TKState::isPlaying() && !c_.appData.currentlyPlayingWillLoopForever()) return;
    playTimerAlarmWithSound(alarmSoundIndex);
}

void TimerAlarm::dismissTimerSound() {
    stopSound();
    c_.transportView().setTapToStopOverlayAlpha(0.0);
}

}  // namespace tickora
