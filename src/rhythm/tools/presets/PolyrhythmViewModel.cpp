/*
 * Implements the generator's model. The constructor takes the rates, grid and signature from the
 * edited preset's stored settings, or else the rates from the preferences. It takes the three
 * sounds from the edited preset or the default polyrhythm, then sets both rates through the
 * setters. Each setter stores its rate, saves it to the preferences and recomputes the signature
 * unless it is custom. finish builds one settings record from the published values and hands it to
 * didFinish. soundChosen changes that record and, while editing, the preset's lines at once.
 */
#include "rhythm/tools/presets/PolyrhythmViewModel.h"

#include "preferences/Preferences.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// A remembered rate the generator cannot offer counts as the default.
std::int64_t usableRate(std::int64_t rate, std::int64_t fallback) {
    // A rate that isPlayableRate rejects becomes the fallback, for example 3 for the poly rate or
    // 4 for the base rate.
    return PolyRhythmStoredSettings::isPlayableRate(rate) ? rate : fallback;
}

}  // namespace

PolyrhythmViewModel::PolyrhythmViewModel(Preset::Ptr preset, bool editing, bool playlistMode,
                                         std::function<void()> updateSoundsAction,
                                         PolyrhythmCreationType type, DidFinish finished,
                                         std::function<void()> cancelled, SoundNameLookup soundNames,
                                         Preferences& preferences)
    : initializingPreset(std::move(preset)),
      isEditing(editing),
      isPlaylistMode(playlistMode),
      updateSounds(std::move(updateSoundsAction)),
      didFinish(std::move(finished)),
      didCancel(std::move(cancelled)),
      preferences_(preferences) {
    creationType.set(type);
    // Sounds come from the edited preset when there is one, otherwise from the default polyrhythm
    // preset, which that call makes when it is missing.
    const Preset::Ptr soundSource =
        initializingPreset ? initializingPreset : PolyrhythmHelpers::polyrhythmPreset();

    // The remembered rates only count when there are no stored settings; stored settings replace
    // them and also set the grid and the signature.
    std::int64_t poly = preferences_.polyrhythmsPolyRate();
    std::int64_t base = preferences_.polyrhythmsBaseRate();
    if (const auto stored = initializingPreset ? initializingPreset->polyrhythmSettings() : std::nullopt) {
        poly = stored->polyRate;
        base = stored->baseRate;
        useGrid.set(stored->gridOnBaseMet);
        // This is set before the rate setters run below, so a signature whose top differs from the
        // base rate survives them unchanged.
        customTimeSig.set(stored->timesigTop != stored->baseRate);
        timeSigTop.set(stored->timesigTop);
        timeSigBottom.set(stored->timesigBottom);
        ratesDisplayOn = stored->ratesDisplayOn;
    }

    // Base line, poly line, and the signature's beat on line 1.
    const auto line0 = soundSource ? soundSource->met0() : nullptr;
    const auto line1 = soundSource ? soundSource->met1() : nullptr;
    // Each missing line falls back to a fixed index; for example, with no second line the poly
    // sound shows as 12.
    const std::int64_t indices[3] = {
        line0 ? line0->soundIndexForStickingLetter(Metronome::kDefaultSoundSlot) : kFallbackSounds[0],
        line1 ? line1->soundIndexForStickingLetter(Metronome::kDefaultSoundSlot) : kFallbackSounds[1],
        line0 ? line0->soundIndexForStickingLetter(PolyrhythmHelpers::kBeatSoundSlot) : kFallbackSounds[2],
    };
    PolyRhythmStoredSettings settings;
    for (const std::int64_t index : indices) {
        const auto name = soundNames ? soundNames(index) : std::nullopt;
        // Entries go in the order base, poly, beat, matching soundChosen's item numbers; a sound
        // the lookup cannot name shows as "?".
        settings.soundsToUse.push_back({index, name.value_or(kUnknownSoundName)});
    }
    localSettings.set(std::move(settings));

    // Written back even when an existing polyrhythm is opened.
    setPolyRate(usableRate(poly, kDefaultPolyRate));
    // Base is set last because each setter recomputes the signature from the current base rate, so
    // an automatic signature ends as the final base over 4, for example 5/4.
    setBaseRate(usableRate(base, kDefaultBaseRate));
}

void PolyrhythmViewModel::setPolyRate(std::int64_t rate) {
    polyRate.set(rate);
    // Every change, from the UI or the constructor, becomes the starting rate of the next
    // generator.
    preferences_.polyrhythmsPolyRate = rate;
    updateTimeSignatureFromRates();
}

void PolyrhythmViewModel::setBaseRate(std::int64_t rate) {
    baseRate.set(rate);
    preferences_.polyrhythmsBaseRate = rate;
    updateTimeSignatureFromRates();
}

Binding<std::int64_t> PolyrhythmViewModel::polyRateBinding() {
    // Writes through the binding go via the setter, so the preferences and the signature follow UI
    // edits too.
    return {[this] { return polyRate(); }, [this](const std::int64_t& rate) { setPolyRate(rate); }};
}

Binding<std::int64_t> PolyrhythmViewModel::baseRateBinding() {
    return {[this] { return baseRate(); }, [this](const std::int64_t& rate) { setBaseRate(rate); }};
}

void PolyrhythmViewModel::updateTimeSignatureFromRates() {
    // A custom signature is never overwritten; the automatic one always has 4 as its bottom.
    if (customTimeSig()) return;
    timeSigTop.set(baseRate());
    timeSigBottom.set(4);
}

void PolyrhythmViewModel::finish() {
    PolyRhythmStoredSettings settings = localSettings();
    // A grid needs the signature's top to equal the base rate.
    const bool grid = useGrid() && !customTimeSig();
    settings.gridOnBaseMet = grid;
    settings.gridOnPolyMet = grid;
    settings.baseRate = baseRate();
    settings.polyRate = polyRate();
    settings.timesigTop = timeSigTop();
    settings.timesigBottom = timeSigBottom();
    // This tests the chosen grid rather than the applied one, so the flag is cleared even when a
    // custom signature dropped the grid.
    ratesDisplayOn = ratesDisplayOn && !useGrid();
    // The edited preset's visualiser flag goes with the settings: a new record's
    // (off) would switch the visualiser off on every Update.
    settings.ratesDisplayOn = ratesDisplayOn;
    localSettings.set(settings);
    // A copy runs, with what it captured: the answer closes the page first,
    // which may free this model and the callback it holds.
    if (const DidFinish done = didFinish) done(creationType(), settings);
}

void PolyrhythmViewModel::soundChosen(std::size_t item, const TKSoundTemp& sound) {
    PolyRhythmStoredSettings settings = localSettings();
    // A higher item grows the list; for example, item 4 on three entries makes five, with defaults
    // in between.
    if (settings.soundsToUse.size() <= item) settings.soundsToUse.resize(item + 1);
    settings.soundsToUse[item] = sound;
    localSettings.set(std::move(settings));
    // For a new polyrhythm, or with no preset, the sound only travels in the settings.
    if (!initializingPreset || !isEditing) return;
    if (item == 0) {
        if (auto line = initializingPreset->met0()) line->setDefaultSoundToIndex(sound.systemIndex);
    } else if (item == 1) {
        if (auto line = initializingPreset->met1()) line->setDefaultSoundToIndex(sound.systemIndex);
    } else if (auto line = initializingPreset->met0()) {
        line->changeSoundForStickingLetter(PolyrhythmHelpers::kBeatSoundSlot, sound.systemIndex);
    }
    // Runs whenever an edited preset is present, even if the wanted line was missing.
    if (updateSounds) updateSounds();
}

}  // namespace tickora
