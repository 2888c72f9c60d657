/*
 * Drives the audio engine directly for start, stop and tempo, keeping TKState's playing flag and
 * AppData's tempo in step with it. The constructor registers the loader as AppData's main view
 * controller instance and swaps in an isPlaying service that reads TKState; the destructor stops
 * playback if it is still running and unregisters the loader only if it is still the one
 * registered. Every tempo change goes through setTempoWithValue, which clamps the value and then
 * updates the loader, the engine timing and, if present, the display. executeFunction maps numeric
 * action codes onto these calls and ignores any others.
 */
#include "main/screen/DirectEngineTransport.h"

#include <algorithm>

#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/TKState.h"
#include "main/state/TempoCalculation.h"

namespace tickora {

DirectEngineTransport::DirectEngineTransport(engine::AudioEngine& engine) : engine_(engine), loader_(engine) {
    AppData::data().setMainViewControllerInstance(&loader_);
    // The current services are copied and only isPlaying is replaced, so every other service stays
    // as it was.
    AppDataServices services = *AppDataServices::current();
    services.isPlaying = [] { return TKState::isPlaying(); };
    AppDataServices::install(std::move(services));
}

DirectEngineTransport::~DirectEngineTransport() {
    if (TKState::isPlaying()) stopBecauseOfEdit(true);
    // Cleared only if still pointing at this loader, so an instance registered later is left in
    // place.
    if (AppData::data().mainViewControllerInstance() == &loader_)
        AppData::data().setMainViewControllerInstance(nullptr);
}

bool DirectEngineTransport::engineIsPlaying() const {
    return engine_.state().isPlaying;
}

void DirectEngineTransport::toggleStartStop() {
    if (engineIsPlaying())
        stopBecauseOfEdit(false);
    else
        start();
}

void DirectEngineTransport::start() {
    // Returning early keeps the audio system start and playback from running twice.
    if (engineIsPlaying()) return;
    engine_.audioUnitSystemStart();
    engine_.startPlayback();
    TKState::setIsPlayingTo(true);
}

void DirectEngineTransport::stopBecauseOfEdit(bool /*byEdit*/) {
    // The engine stops first, then the metronome is reset and the flag cleared, so TKState reports
    // stopped only after both.
    engine_.stopPlayback();
    loader_.resetMetronome();
    TKState::setIsPlayingTo(false);
}

void DirectEngineTransport::executeFunction(std::int64_t action) {
    switch (action) {
        case 1:
            return toggleStartStop();
        case 4:
            return setTempoWithValue(AppData::data().tempo() + 1);
        case 5:
            return setTempoWithValue(AppData::data().tempo() - 1);
        case 11:
            return start();
        case 12:
            return stopBecauseOfEdit(false);
        default:
            return;
    }
}

void DirectEngineTransport::tempoTweakJumpWithDirectionUp(bool up) {
    // Jumps by ten, e.g. 120 becomes 130; the clamp in setTempoWithValue still applies.
    setTempoWithValue(AppData::data().tempo() + (up ? 10 : -10));
}

void DirectEngineTransport::setTempoWithValue(std::int64_t tempo) {
    AppData& app = AppData::data();
    // Out-of-range values are stored as the nearest bound, and the display is given this clamped
    // tempo.
    app.setTempo(std::clamp<std::int64_t>(tempo, kMinTempo, kMaxTempo));
    // The loader and the engine timing are both updated for the engine's current holder, the
    // loader first.
    const auto holder = static_cast<std::size_t>(engine_.state().currentHolder());
    loader_.updateTempoForHolder(holder);
    engine_.computeMetronomeTimingForHolder(holder);
    // With no display set, only AppData and the engine change.
    if (display_) display_->updateTempoUI(app.tempo(), 0);
}

}  // namespace tickora
