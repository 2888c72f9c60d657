// The tempo in use and the loaded preset's tempo, repeats and name.
#include <algorithm>

#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "platform/DevLog.h"
#include "preferences/Prefs.h"

namespace tickora {

namespace {

// The tempo a preset without one is repaired to.
constexpr std::int16_t kRepairedTempo = 120;

}  // namespace

// Picks the tempo by precedence: the tempo lock's manual tempo first, then the loaded setlist
// song's override tempo, then that song's preset's tempo, and last the loaded preset's own tempo.
// `overridden` is true for the lock and for any setlist song, and false only on the plain-preset
// path. For example, a song with override 0 whose preset holds 90 gives 90 with overridden true.
std::int64_t AppData::underlyingTempo(bool& overridden) {
    if (tempoLockIsOn) {
        overridden = true;
        return manualOverrideTempo;
    }
    if (currentlyLoadedSetlistSong) {
        overridden = true;
        auto& item = *currentlyLoadedSetlistSong;
        if (item.overrideTempoValue() != 0) return item.overrideTempoValue();
        auto preset = item.preset();
        if (preset && preset->tempoValue() != 0) return preset->tempoValue();
        // Both unset: store a tempo for the next calculation, report 0 for this one.
        if (preset) preset->setTempoValue(kRepairedTempo);
        item.setOverrideTempoValue(kRepairedTempo);
        return 0;
    }
    overridden = false;
    auto preset = currentlyLoadedPreset();
    // Nothing loaded: 0, with overridden false.
    if (!preset) return 0;
    if (preset->tempoValue() != 0) return preset->tempoValue();
    preset->setTempoValue(kRepairedTempo);
    return 0;
}

TempoCalculation AppData::calculateTempoWithTempoAdjustment(std::int64_t adjustment,
                                                            std::int64_t percentage) {
    bool overridden = false;
    const std::int64_t u = underlyingTempo(overridden);
    // The overridden flag from underlyingTempo is passed to the combination unchanged, beside the
    // adjustment and percentage.
    return TempoCalculation::combine(u, adjustment, percentage, overridden);
}

// The bounds are equal to or beyond the limits, and the upper one is tested first. With the
// fallback bounds 0 and kMaxTempo, a slider at kMaxTempo reports upperPassed and a slider at 0
// reports lowerPassed. Each bound falls back on its own when its service is not installed.
TempoBoundary AppData::boundariesArePassedWithSliderValue(std::int64_t value) const {
    auto services = AppDataServices::current();
    const std::int64_t min = services->tempoBoundaryMin ? services->tempoBoundaryMin() : 0;
    const std::int64_t max = services->tempoBoundaryMax ? services->tempoBoundaryMax() : kMaxTempo;
    if (value >= max) return TempoBoundary::upperPassed;
    if (value <= min) return TempoBoundary::lowerPassed;
    return TempoBoundary::notPassed;
}

// Only a move toward a bound passes it. A tempo at the maximum that is going down reports
// notPassed.
TempoBoundary AppData::boundariesArePassedWithTempo(std::int64_t tempo, bool goingUp) const {
    auto services = AppDataServices::current();
    const std::int64_t min = services->tempoBoundaryMin ? services->tempoBoundaryMin() : 0;
    const std::int64_t max = services->tempoBoundaryMax ? services->tempoBoundaryMax() : kMaxTempo;
    if (tempo >= max && goingUp) {
        DevLog::write("upper boundary passed");
        return TempoBoundary::upperPassed;
    }
    if (tempo <= min && !goingUp) {
        DevLog::write("lower boundary passed");
        return TempoBoundary::lowerPassed;
    }
    DevLog::write("boundary not passed");
    return TempoBoundary::notPassed;
}

std::int64_t AppData::tempo() {
    auto preset = currentlyLoadedPreset();
    if (!preset) return 0;
    // Only a null tempo is repaired here. A stored 0 is returned as 0, while underlyingTempo
    // repairs on the value 0.
    if (preset->tempo().isNull()) preset->setTempoValue(kRepairedTempo);
    return preset->tempoValue();
}

void AppData::setTempo(std::int64_t tempo) {
    auto preset = currentlyLoadedPreset();
    if (!preset) return;
    // Clamping before narrowing keeps the int16 cast from wrapping. Any tempo above kMaxTempo is
    // stored as kMaxTempo.
    const auto clamped = static_cast<std::int16_t>(std::clamp(tempo, kMinTempo, kMaxTempo));
    preset->setTempoValue(clamped);
    if (Prefs::shouldAutoSaveTempoChanged()) {
        // The undo copy follows, so a tempo change alone leaves nothing unsaved.
        if (auto undo = currentlyLoadedPresetUndoVersion()) undo->setTempoValue(clamped);
    } else {
        unsavedChanges = true;
    }
}

std::int64_t AppData::repeats() {
    auto preset = currentlyLoadedPreset();
    if (!preset) return 0;
    // A null repeat count is stored as 0, meaning endless, and reported as such.
    if (preset->repeats().isNull()) preset->setRepeatsValue(0);
    return preset->repeatsValue();
}

void AppData::setRepeats(std::int64_t repeats) {
    // Unlike setTempo, this neither clamps nor sets unsavedChanges.
    if (auto preset = currentlyLoadedPreset()) preset->setRepeatsValue(static_cast<std::int16_t>(repeats));
}

std::string AppData::name() {
    auto preset = currentlyLoadedPreset();
    if (!preset) return {};
    // The repaired default name is stored without setting unsavedChanges.
    if (preset->name().empty()) preset->setName("New Preset");
    return preset->name();
}

void AppData::setName(const std::string& name) {
    auto preset = currentlyLoadedPreset();
    // Setting the same name does nothing, so unsavedChanges is raised only by a real rename.
    if (!preset || preset->name() == name) return;
    unsavedChanges = true;
    preset->setName(name);
}

}  // namespace tickora
