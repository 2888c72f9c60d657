#include "main/state/OutputUnitTransport.h"

#include "engine/SamplePlayer.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"

namespace tickora {

bool OutputUnitTransport::audioUnitSystemStart() {
    pendingStop_.cancel();
    engine::SamplePlayer::activateAudioSession();
    // Without a sound device the unit is missing; the flag then says so, and the
    // stop paths have nothing to stop.
    const bool running = c_.engine.audioUnitSystemStart();
    TKState::setAudioUnitIsRunning(running);
    return running;
}

void OutputUnitTransport::pauseAudioUnit() {
    c_.engine.pauseAudioUnit();
    TKState::setAudioUnitIsRunning(false);
}

void OutputUnitTransport::startAudioUnit(TKAudiobus* /*wrapper*/) {
    if (TKState::isPaused()) return;
    audioUnitSystemStart();
    // The inter-app audio wrapper would publish the unit here; none exists on Linux.
}

void OutputUnitTransport::audioUnitSystemStopWhenSamplesFinished() {
    if (!TKState::audioUnitIsRunning()) return;
    auto& st = c_.state();
    if (st.voicesActive && !TKState::isShowingTranscribeView()) {
        DevLog::write("!! still processing audio");
        if (st.isPlaying) return;
        pendingStop_.cancel();
        pendingStop_ = asyncAfterCancellable(DispatchQueue::main(), kStopRetrySeconds, [this] {
            // A start since then wants the unit running.
            if (!c_.state().isPlaying) audioUnitSystemStopWhenSamplesFinished();
        });
        return;
    }
    stopAudioUnitImmediately();
}

void OutputUnitTransport::stopAudioUnitImmediately() {
    pendingStop_.cancel();
    DevLog::write("!!\u00a3AUDIO UNIT STOPPED.");
    c_.engine.pauseAudioUnit();
    engine::SamplePlayer::deactivateAudioSessionIfInBackground();
    TKState::setAudioUnitIsRunning(false);
    clearAudioBuffers();
}

void OutputUnitTransport::clearAudioBuffers() {
    c_.state().clearVoices();
}

}  // namespace tickora
