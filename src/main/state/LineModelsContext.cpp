/*
 * Implements the shared context's helpers. It reads the rhythm lines of the loaded preset or of
 * its undo copy, and passes logging, change reporting and the static refresh on to the main
 * screen's subsystems. It also wraps the optional library callbacks in LineActionServices with
 * fallbacks. Each wrapper tests its std::function before calling it. With no service registered,
 * the wrappers return false, an empty string or nothing, and the preset variant runs its final
 * completion at once.
 */
#include "main/state/LineModelsContext.h"

#include "main/state/ChangePropagation.h"
#include "main/state/DisplayPoll.h"
#include "main/state/TKState.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

namespace {

std::shared_ptr<Metronome> lineOf(const std::shared_ptr<Preset>& preset, std::int64_t line) {
    if (!preset) return nullptr;
    return line == 1 ? preset->met1() : line == 0 ? preset->met0() : nullptr;
}

}  // namespace

// Members are initialised in declaration order, so services and its nested structs exist before
// the three census watches are registered on them.
LineModelsContext::LineModelsContext(MainViewContext& m, ChangePropagation& c, DisplayPoll& d, Transport& t,
                                     TimingAndRepeats& timing, TimerAlarm& alarm)
    : main(m),
      changes(c),
      displayPoll(d),
      transport(t),
      timing(timing),
      alarm(alarm),
      servicesCensus(ServiceCensus::watch("LineActionServices", services)),
      editsCensus(ServiceCensus::watch("RhythmLineEdits", services.edits)),
      libraryCensus(ServiceCensus::watch("LibraryLineServices", services.library)) {}

std::shared_ptr<Metronome> LineModelsContext::line(std::int64_t line) {
    return lineOf(preset(), line);
}

std::shared_ptr<Metronome> LineModelsContext::undoLine(std::int64_t line) {
    return lineOf(app().currentlyLoadedPresetUndoVersion(), line);
}

bool LineModelsContext::playing() {
    return TKState::isPlaying();
}

// Logging is skipped when no logEvent handler is installed, and the event is sent with an empty
// parameter set.
void LineModelsContext::logEvent(const std::string& name) {
    auto services = AppDataServices::current();
    if (services->logEvent) services->logEvent(name, {});
}

void LineModelsContext::changesMade() {
    changes.changesMade();
}

void LineModelsContext::updateStaticUI() {
    displayPoll.updateStaticUI();
}

bool LineModelsContext::canPlaylistModifyOtherItems() const {
    const auto& f = services.library.canPlaylistModifyOtherItems;
    return f && f();
}

std::string LineModelsContext::playlistItemsBeingModifiedByActionBlock() const {
    const auto& f = services.library.playlistItemsBeingModifiedByActionBlock;
    return f ? f() : std::string();
}

bool LineModelsContext::isSectionHeaderOrEditModeWithSelectedItems() const {
    const auto& f = services.library.isSectionHeaderOrEditModeWithSelectedItems;
    return f && f();
}

void LineModelsContext::onMetOfAllOrSelectedSetlistSongs(
    std::int64_t line, const std::function<void(Metronome&)>& action) const {
    // With no service registered the action is dropped silently, and there is no completion to
    // run.
    if (const auto& f = services.library.onMetOfAllOrSelectedSetlistSongsPerformAction) f(line, action);
}

void LineModelsContext::onPresetOfAllOrSelectedSetlistSongs(
    const std::function<void(Preset&)>& action, const std::function<void()>& finalCompletion) const {
    // Without a library service the completion still runs, so work queued in it (such as
    // reinitialising) is not lost. A null completion is not called.
    if (const auto& f = services.library.onPresetOfAllOrSelectedSetlistSongsPerformAction)
        f(action, finalCompletion);
    else if (finalCompletion)
        finalCompletion();
}

}  // namespace tickora
