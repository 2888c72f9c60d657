/*
 * Builds a HolderSnapshot from AppData's loaded preset and item, hands it to the engine through
 * loadHolder, and mirrors the result in holders_ at the index the engine reports it wrote. Later
 * per-line setters and partial reloads start from that mirror. The setters find a slot with
 * slotOf, then use slot / 2 as the holder and slot % 2 as the line, and update both the mirror and
 * the engine's field for that slot. List edits go through writeLists, which writes in place only
 * when stopped or when the slot is in the spare holder. Screen work either calls display_ directly
 * or is queued through onDisplay, which drops it once the destructor has cancelled alive_.
 */
#include "main/state/PresetLoader.h"

#include <cstdio>

#include "engine/LineSettings.h"
#include "engine/TempoTiming.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/LineSnapshot.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "preferences/Prefs.h"
#include "rhythm/tools/DecimalTempoHelper.h"
#include "rhythm/tools/TimeSignatureHelper.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

using engine::HolderSnapshot;
using engine::kRolesPerSlot;
using engine::StaticLoadedMetronome;

namespace {

// Keys of the sound details dictionary (the sound catalogue's).
constexpr const char* kIsVoiceCount = "isVoiceCount";
constexpr const char* kConvertedSoundIndex = "convertedSoundIndex";
constexpr const char* kMaxCountNumber = "maxCountNumber";
// The sound a sounds entry past the catalogue plays.
constexpr std::int64_t kFallbackSound = 38;
// Used when a line's marker entry has fewer than five elements. Type 3 steps one bar at a time, so
// the default marks every fourth bar.
constexpr std::int64_t kDefaultMarkerType = 3;
constexpr std::int64_t kDefaultMarkerNumber = 4;

// Outlives every loader: refreshes queued on the main queue may run after one is gone.
PresetLoaderDisplay& silentDisplay() {
    // A function-local static that lives until program exit, so display_ can fall back to it
    // without owning it.
    static DetachedPresetLoaderDisplay display;
    return display;
}

// Sixteenths in one step of the overlay marker of each type.
std::int64_t markerUnit(std::int64_t type, std::int64_t sixteenthsPerBar, std::int64_t sixteenthsInPattern) {
    // The result is multiplied by the marker number to give the period. With 16 sixteenths per
    // bar, type 3 and number 4 give 64. Type 4 on an empty line gets a pattern length of 0, which
    // makes the period 0. An unknown type steps one sixteenth.
    switch (type) {
        case 1:
            return 2;
        case 2:
            return 4;
        case 3:
            return sixteenthsPerBar;
        case 4:
            return sixteenthsInPattern;
        default:
            return 1;
    }
}

bool lineIsEmpty(const Preset& preset, std::size_t line) {
    const auto lines = preset.metronomes();
    return line >= lines.size() || !lines[line] || lines[line]->isEmpty();
}

}  // namespace

// Uses the global AppData instance.
PresetLoader::PresetLoader(engine::AudioEngine& engine) : PresetLoader(engine, AppData::data()) {}

PresetLoader::PresetLoader(engine::AudioEngine& engine, AppData& appData)
    : engine_(engine), appData_(appData), display_(&silentDisplay()) {}

PresetLoader::~PresetLoader() {
    // Queued onDisplay closures hold a copy of this token, so after this they skip their work
    // instead of touching the destroyed loader.
    alive_.cancel();
}

void PresetLoader::onDisplay(std::function<void(PresetLoaderDisplay&)> work) {
    // The display attached when the work runs; nothing once the loader is gone.
    DispatchQueue::main().async([this, alive = alive_, work = std::move(work)] {
        // display_ is read when the closure runs, so a display attached after queueing gets the
        // work.
        if (!alive.isCancelled()) work(*display_);
    });
}

void PresetLoader::setDisplay(PresetLoaderDisplay* display) {
    // Null falls back to the silent display, so display_ is never null.
    display_ = display ? display : &silentDisplay();
}

std::size_t PresetLoader::targetHolder(bool intoBackup) const {
    const auto h = static_cast<std::size_t>(engine_.state().currentHolder());
    // With holders 0 and 1, the spare is 1 - h: current 0 gives spare 1, and current 1 gives spare
    // 0.
    return intoBackup ? 1 - h : h;
}

std::size_t PresetLoader::slotOf(std::int64_t line, bool intoBackup) const {
    // The engine maps a line and the backup flag to a slot index. Callers split it into holder
    // (slot / 2) and line (slot % 2).
    return engine_.state().getStateMetronome(static_cast<std::size_t>(line), intoBackup);
}

// ---------------------------------------------------------------- the loaders

void PresetLoader::initializePresetWithBackupSetTo(bool intoBackup, bool resetMet0, bool resetMet1,
                                                   bool alsoResetRepsAndTimer) {
    auto preset = appData_.currentlyLoadedPreset();
    // Without a loaded preset nothing is written to the engine or the display.
    if (!preset) return;
    engine::EngineState& st = engine_.state();
    // A line that is not reloaded stays as the holder had it.
    HolderSnapshot holder = holders_[targetHolder(intoBackup)];

    // Besides returning the tempo, this updates AppData's tempo fields and queues the tempo
    // display.
    holder.tempo = tempoOfLoadedItem();
    holder.tempoMultiplier = preset->tempoMultiplierFloatValue();
    holder.overlayMuteLink = preset->overlayLinkMuteValue();
    holder.overlaySwingLink = preset->overlayLinkSwingValue();
    holder.metMuteLink = preset->metMuteLinkValue();
    auto services = AppDataServices::current();
    // The lock is used only while a setlist is loaded and the service provides it; otherwise it is
    // 0.
    holder.playlistCompensationLock = appData_.isSetlistLoaded() && services->playlistCompensationLock
                                          ? services->playlistCompensationLock()
                                          : 0;
    // When not asked, the repeats and timer stay as this holder last had them.
    if (alsoResetRepsAndTimer) fillRepeats(holder);

    mDelayType = preset->delayAmountType();
    holder.delayUnitSixteenths = delayUnitSixteenthsForType(mDelayType);
    display_->updateSwingLabelForMet(0);
    display_->updateSwingLabelForMet(1);
    st.accentFaderForAllItems =
        appData_.isSetlistLoaded() && appData_.currentlyLoadedSetlistShowsAccentFaderForAllItems;

    const auto lines = preset->metronomes();
    // Only flagged lines are rebuilt. A flagged line the preset lacks, or that is null, becomes a
    // default StaticLoadedMetronome.
    const bool reload[] = {resetMet0, resetMet1};
    for (std::size_t line = 0; line < engine::kLinesPerHolder; ++line) {
        if (!reload[line]) continue;
        holder.lines[line] = line < lines.size() && lines[line]
                                 ? lineSnapshot(*lines[line], static_cast<std::int64_t>(line))
                                 : StaticLoadedMetronome{};
    }
    // Computed now and captured by value, because the display work runs later on the main queue.
    const bool hide0 = lineIsEmpty(*preset, 0), hide1 = lineIsEmpty(*preset, 1);
    const bool threeWay = preset->is3WayPolyrhythm();
    onDisplay([hide0, hide1, threeWay](PresetLoaderDisplay& d) {
        d.hideTimeSigIfAppropriate(hide0, hide1);
        d.updateRatesDisplayForEmptyMet(hide1, threeWay);
    });
    updateFlashPeriod();
    if (!lines.empty() && lines[0]) {
        mMarkerNumber = getOverlayMarkerNumberForMetronome(*lines[0]);
        mMarkerType = getOverlayMarkerTypeForMetronome(*lines[0]);
        const StaticLoadedMetronome& first = holder.lines[0];
        const std::int64_t unit =
            markerUnit(mMarkerType, engine::sixteenthsPerBarFor(first.timeSignatureTop, first.barlineBottom),
                       first.isEmpty() ? 0 : first.numberOf16thsInPatternValue);
        holder.lines[0].overlayMarkerPeriod = unit * mMarkerNumber;
    }

    // The engine writes the holder, computes its timing and, for the spare
    // holder, publishes it for the next rewind.
    const std::size_t written = engine_.loadHolder(holder, intoBackup, alsoResetRepsAndTimer);
    // The mirror goes to the index the engine reports, which is the one that writeLists and the
    // setters later read.
    holders_[written] = holder;

    // Views are refreshed only for a load into the current holder. A spare load's views are
    // refreshed by showRewound after the switch.
    if (!intoBackup) {
        for (std::int64_t line = 0; line < 2; ++line)
            if (reload[line]) display_->reloadMetronomeView(line);
        display_->updateMixerVolumes();
    }
    appData_.unsavedChanges = false;
    if (alsoResetRepsAndTimer) updateCountDownTimer();
    if (!intoBackup) display_->updateStaticUI();
    display_->updateMuteButtonForMet(0);
    display_->updateMuteButtonForMet(1);
}

void PresetLoader::initializePreset() {
    // The two-argument overload: current holder, both lines, repeats and timer reset.
    initializePresetWithBackupSetTo(false, true);
    // Cleared so that the next showRewound does not reload views this load already refreshed.
    appData_.initializedIntoBackupHolder = false;
    if (auto preset = appData_.currentlyLoadedPreset())
        display_->updateSeqLayoutHidingSeq2(lineIsEmpty(*preset, 1));
    display_->layoutChanged();
    appData_.updateStaticVersions();
    onDisplay([](PresetLoaderDisplay& d) { d.isMixerLockOn(); });
    display_->configureQuickSettingsButtons();
}

void PresetLoader::initializePresetIntoBackupHolder() {
    initializePresetWithBackupSetTo(true, true);
    // Makes the next showRewound reload both views, the mixer and the quick settings once the
    // spare holder is switched in.
    appData_.initializedIntoBackupHolder = true;
    // Only now: the spare holder is complete and its switch published.
    if (Prefs::shouldWaitForNextCycle() && appData_.presetWaitingInQueue)
        engine_.state().presetWaitingForNextCycle = true;
}

// ---------------------------------------------------------------- snapshots

float PresetLoader::tempoOfLoadedItem() {
    AppData& a = appData_;
    const TempoCalculation d =
        a.calculateTempoWithTempoAdjustment(a.tempoAdjustment, a.tempoPercentageMultipler);
    // A setlist plays the percentage-adjusted tempo; otherwise the underlying tempo is used.
    const std::int64_t t = a.isSetlistLoaded() ? d.newTempoWithPercentage : d.underlyingTempo;
    a.tempoBeingUsed = t;
    a.tempoUnderlyingTempo = d.underlyingTempo;
    a.tempoAdjustmentIsOn = a.tempoAdjustment != 0;
    auto preset = a.currentlyLoadedPreset();
    const std::int64_t decimal =
        a.tempoLockIsOn || !preset ? a.tempoBeingUsedDecimalPortion : preset->tempoDecimalValue();
    onDisplay([t, decimal](PresetLoaderDisplay& d) { d.updateTempoUI(t, decimal); });
    return engine::tempoForHolder(t, DecimalTempoHelper::decimalSuffixFrom(static_cast<int>(decimal)),
                                  a.tempoMultiplierTypeValue);
}

void PresetLoader::fillRepeats(HolderSnapshot& holder) {
    // Cleared first so that a timer from an earlier load does not survive when no timer applies.
    holder.timerMode = 0;
    const auto& item = appData_.currentlyLoadedSetlistSong;
    bool usingTimer = false, usingPlaylist = false;
    // Priority runs item timer, then item repeats, then the preset. An item timer forces repeats
    // to 0. The preset's timer needs at least 1 second and keeps the preset's repeats alongside
    // it.
    if (item && item->overrideTimerEnabledValue()) {
        holder.timerMode = 1;
        holder.timerSeconds = item->overrideTimerValue();
        holder.repeats = 0;
        usingPlaylist = true;
    } else if (item && item->overrideRepeatsEnabledValue()) {
        holder.repeats = item->overrideRepeatsValue();
        usingPlaylist = true;
    } else if (auto preset = appData_.currentlyLoadedPreset()) {
        holder.repeats = preset->repeatsValue();
        if (preset->timerStartSecondsValue() >= 1) {
            holder.timerMode = 1;
            holder.timerSeconds = preset->timerStartSecondsValue();
            usingTimer = true;
        }
    }
    // usingTimer is raised only for the preset's own timer. Item overrides report usingPlaylist
    // instead.
    display_->resetRepeats(holder.repeats, usingTimer, usingPlaylist);
}

engine::SoundRoleSetting PresetLoader::soundRole(const Value& entry) const {
    engine::SoundRoleSetting role;
    // Element 0 of the entry is the sound index and element 1 its volume. An index above
    // kMaxSoundIndex plays kFallbackSound.
    std::int64_t index = entry.at(0).toInt();
    if (index > engine::kMaxSoundIndex) index = kFallbackSound;
    const Dictionary details = Metronome::getDetailsOfSoundIndex(index);
    const auto detail = [&](const char* key) {
        auto it = details.find(key);
        return it == details.end() ? Value() : it->second;
    };
    if (detail(kIsVoiceCount).toBool()) {
        // Spoken counts play from a voice bank, rotating through its numbers.
        role.soundIndex = detail(kConvertedSoundIndex).toInt();
        // rotationSize is set only for voice counts. Other sounds keep the default from
        // SoundRoleSetting.
        role.rotationSize = detail(kMaxCountNumber).toInt();
    } else {
        role.soundIndex = index;
    }
    role.volume = entry.at(1).toInt();
    return role;
}

StaticLoadedMetronome PresetLoader::lineSnapshot(Metronome& line, std::int64_t index) {
    // Runs before the sounds entries are read below.
    line.checkSpaceForAllSoundHolders();
    StaticLoadedMetronome m = staticLoadedMetronome(line);
    const Value& sounds = line.sounds();
    // Roles start at 1, so role 0 keeps what staticLoadedMetronome returned.
    for (std::size_t k = 1; k < kRolesPerSlot; ++k) m.sounds[k] = soundRole(sounds.at(k));
    m.rudimentA = integerListFrom(line.customRudimentA());
    m.rudimentB = integerListFrom(line.customRudimentB());
    m.accents = integerListFrom(line.customAccents());
    const std::int64_t top = line.timeSignatureTopValue(), bottom = line.timeSignatureBottomValue();
    m.timeSignatureTop = top;
    m.barlineBottom = TimeSignatureHelper::bottomNumberToUseForBarlineCalc(static_cast<int>(bottom));
    // Also queues the line's time-signature labels, a side effect of every line snapshot.
    showTimeSignature(index, top, bottom);
    m.swingValue = line.swingValueValue();
    // The delay is read from the preset per line index, not from the line itself.
    if (auto preset = appData_.currentlyLoadedPreset()) m.delayAmount = preset->delayForMet(index);
    m.konnakolDrum = line.useKonnakolDrumValue();
    m.swingType = line.swingTypeValue();
    // Any stored value other than 1 becomes 0.
    m.autoCountingOnLine = line.autoCountingOnLineValue() == 1 ? 1 : 0;
    m.lineVolumeA = line.countMainVolumeLevelValue();
    m.lineVolumeB = line.countMainVolumeLevelBValue();
    // Accents that follow the stickings reset with them.
    const bool accentsFollowStickings =
        line.detachedAccentsValue() == 0 && line.rudimentResetTypeValue() == 2;
    // With detached accents 0 and rudiment reset 2, the accent reset is 2 whatever its stored
    // value.
    m.accentResetType = accentsFollowStickings ? 2 : line.accentResetTypeValue();
    m.rudimentResetType = line.rudimentResetTypeValue();
    m.muteProbability = double(line.muteProbabilityValue());
    m.randomType = line.randomTypeValue();
    m.accentVolumeLevel = float(line.accentVolumeLevelValue());
    return m;
}

void PresetLoader::showTimeSignature(std::int64_t line, std::int64_t top, std::int64_t bottom) {
    const std::int64_t barlineBottom =
        TimeSignatureHelper::bottomNumberToUseForBarlineCalc(static_cast<int>(bottom));
    if (line == 0) {
        display_->updateLedTimeSig(top, barlineBottom);
        display_->updateRateForMet(2, top, bottom);
    }
    std::int64_t shownTop = top;
    const auto& components = appData_.currentlyLoadedPresetTupletMultiplierComponents;
    // A tuplet relabel needs at least one component and a regular denominator. Missing components
    // 1 and 2 read as 0, and a zero component 1 leaves the top unchanged.
    if (components && !components->empty() &&
        TimeSignatureHelper::isRegularDenominator(static_cast<int>(bottom))) {
        const float c1 = float(components->size() > 1 ? (*components)[1].toDouble() : 0.0);
        const float c2 = float(components->size() > 2 ? (*components)[2].toDouble() : 0.0);
        // A tuplet tempo shows the top counted in the tuplet's notes.
        if (c1 != 0.0f) shownTop = static_cast<std::int64_t>(float(top) / c1 * c2);
    }
    onDisplay([line, shownTop, bottom](PresetLoaderDisplay& d) {
        d.setTimeSignatureLabels(line, std::to_string(shownTop), std::to_string(bottom));
    });
}

// ---------------------------------------------------------------- per-line setters

void PresetLoader::writeLists(std::size_t slot) {
    engine::EngineState& st = engine_.state();
    const std::size_t h = slot / 2;
    const StaticLoadedMetronome& line = holders_[h].lines[slot % 2];
    // Runs before any assignment, whichever holder ends up receiving the lists.
    st.prepareStickingSounds(line.rudimentA, line.rudimentB);
    auto assign = [&] {
        st.rudimentA[slot] = line.rudimentA;
        st.rudimentB[slot] = line.rudimentB;
        st.accents[slot] = line.accents;
    };
    // When stopped the callback reads nothing, so the slot is written in place.
    if (!st.isPlaying) {
        assign();
        return;
    }
    // While playing only the spare holder's lists may change, and only while the
    // callback is kept from switching to it.
    const bool waiting = st.backupHolderWaiting();
    // beginBackupWrite returns the spare holder's index. endBackupWrite restores the waiting state
    // read just before.
    const std::size_t spare = st.beginBackupWrite();
    if (spare == h) assign();
    st.endBackupWrite(waiting);
    if (spare == h) return;
    // The holder plays: the change goes whole into the spare holder for the next rewind.
    const std::size_t written = engine_.loadHolder(holders_[h], false, false);
    // Both mirrors then carry the change, so a later rewind or setter sees it.
    holders_[written] = holders_[h];
}

void PresetLoader::updateCustomRudimentForMetronome(std::int64_t line, bool intoBackup,
                                                    const Value& rudimentA, const Value& rudimentB) {
    const std::size_t s = slotOf(line, intoBackup);
    auto& l = holders_[s / 2].lines[s % 2];
    l.rudimentA = integerListFrom(rudimentA);
    l.rudimentB = integerListFrom(rudimentB);
    // The mirror is updated before writeLists, which reads the lists back from holders_.
    writeLists(s);
}

void PresetLoader::updateAccentsForMetronome(std::int64_t line, bool intoBackup, const Value& accents) {
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].accents = integerListFrom(accents);
    writeLists(s);
}

void PresetLoader::updateCountSoundsForMetronome(std::int64_t line, bool intoBackup, const Value& sounds) {
    const std::size_t s = slotOf(line, intoBackup);
    auto& roles = holders_[s / 2].lines[s % 2].sounds;
    // Roles start at 1, as in a load. setSounds then has the engine refresh from the new roles.
    for (std::size_t k = 1; k < kRolesPerSlot; ++k) roles[k] = soundRole(sounds.at(k));
    engine::writeSoundRoles(engine_.state(), s, roles);
    setSounds();
}

void PresetLoader::updateTimeSignatureForMetronome(std::int64_t line, bool intoBackup, std::int64_t top,
                                                   std::int64_t bottom) {
    const std::size_t s = slotOf(line, intoBackup);
    auto& l = holders_[s / 2].lines[s % 2];
    l.timeSignatureTop = top;
    l.barlineBottom = TimeSignatureHelper::bottomNumberToUseForBarlineCalc(static_cast<int>(bottom));
    // Mirror and engine both get the bar-line bottom, not the raw bottom. The labels still show
    // the raw one.
    engine::writeTimeSignature(engine_.state(), s, l.timeSignatureTop, l.barlineBottom);
    showTimeSignature(line, top, bottom);
}

void PresetLoader::updateSwingValueForMetronome(std::int64_t line, bool intoBackup, double swing) {
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].swingValue = float(swing);
    // Single fields like this go straight into the engine state even while playing. Only list
    // edits take the writeLists path.
    engine_.state().swingValue[s] = float(swing);
}

void PresetLoader::updateSwingTypeForMetronome(std::int64_t line, bool intoBackup, std::int64_t type) {
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].swingType = type;
    engine::writeSwingType(engine_.state(), s, type);
}

void PresetLoader::updateDelayValueForMetronome(std::int64_t line, bool intoBackup, std::int64_t delay) {
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].delayAmount = delay;
    engine::writeDelayValue(engine_.state(), s, delay);
}

void PresetLoader::updateKonnakolDrumForMetronome(std::int64_t line, bool intoBackup, std::int64_t value) {
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].konnakolDrum = value;
    engine_.state().konnakolDrum[s] = value;
}

void PresetLoader::updateRudimentResetForMetronome(std::int64_t line, bool intoBackup,
                                                   std::int64_t resetType) {
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].rudimentResetType = static_cast<std::int32_t>(resetType);
    engine_.state().rudimentResetType[s] = static_cast<std::int32_t>(resetType);
}

void PresetLoader::updateAccentResetForMetronome(std::int64_t line, bool intoBackup, std::int64_t resetType) {
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].accentResetType = static_cast<std::int32_t>(resetType);
    engine_.state().accentResetType[s] = static_cast<std::int32_t>(resetType);
}

void PresetLoader::updateRandomTypeForMetronome(std::int64_t line, bool intoBackup, std::int64_t randomType) {
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].randomType = static_cast<std::int32_t>(randomType);
    engine_.state().randomType[s] = static_cast<std::int32_t>(randomType);
}

void PresetLoader::updateMuteProbabilityForMetronome(std::int64_t line, bool intoBackup, double probability) {
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].muteProbability = probability;
    engine_.state().muteProbability[s] = probability;
}

void PresetLoader::updateAccentVolumeForMetronome(std::int64_t line, bool intoBackup, double accentVolume) {
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].accentVolumeLevel = float(accentVolume);
    // The engine recomputes the slot's volumes from the new accent level.
    engine::calculateVolumesForMetronome(engine_.state(), s, float(accentVolume));
}

void PresetLoader::updateOverlayMarkerForMetronome(std::int64_t line, bool intoBackup,
                                                   const Metronome& metronome) {
    const std::size_t s = slotOf(line, intoBackup);
    engine::EngineState& st = engine_.state();
    mMarkerNumber = getOverlayMarkerNumberForMetronome(metronome);
    mMarkerType = getOverlayMarkerTypeForMetronome(metronome);
    const std::int64_t period =
        markerUnit(mMarkerType, st.sixteenthsPerBar[s], st.sixteenthsInPattern[s]) * mMarkerNumber;
    holders_[s / 2].lines[s % 2].overlayMarkerPeriod = period;
    st.overlayMarkerPeriod[s] = period;
}

void PresetLoader::updateNum16thsForDelayIntoBackup(bool intoBackup, std::int64_t delayAmountType) {
    const std::size_t h = targetHolder(intoBackup);
    holders_[h].delayUnitSixteenths = delayUnitSixteenthsForType(delayAmountType);
    // The delay unit is per holder, shared by both of its lines.
    engine_.state().delayUnitSixteenths[h] = holders_[h].delayUnitSixteenths;
    display_->updateSwingLabelForMet(0);
    display_->updateSwingLabelForMet(1);
}

std::int64_t PresetLoader::delayUnitSixteenthsForType(std::int64_t delayAmountType) {
    // Example: type 2 gives 4, type 1 gives 2, and 0 or any other type gives 1.
    return delayAmountType == 2 ? 4 : delayAmountType == 1 ? 2 : 1;
}

std::int64_t PresetLoader::getOverlayMarkerTypeForMetronome(const Metronome& metronome) {
    const Value& marker = metronome.sounds().at(Metronome::kMarkerSlot);
    // An entry with fewer than five elements gives the default. A longer one supplies its element
    // 3 as the type.
    return marker.size() >= 5 ? marker.at(3).toInt() : kDefaultMarkerType;
}

std::int64_t PresetLoader::getOverlayMarkerNumberForMetronome(const Metronome& metronome) {
    const Value& marker = metronome.sounds().at(Metronome::kMarkerSlot);
    return marker.size() >= 5 ? marker.at(4).toInt() : kDefaultMarkerNumber;
}

// ---------------------------------------------------------------- holder-wide

void PresetLoader::updateTempoForHolder(std::size_t holder) {
    const float tempo = tempoOfLoadedItem();
    holders_[holder].tempo = tempo;
    // The holder index is given directly, with no spare or current mapping.
    engine_.state().tempo[holder] = tempo;
}

void PresetLoader::updateRepeatsForHolder(std::size_t holder) {
    HolderSnapshot& h = holders_[holder];
    // fillRepeats also sends the new repeats to the display.
    fillRepeats(h);
    engine::EngineState& st = engine_.state();
    st.timerMode[holder] = h.timerMode;
    st.timerSecondsForHolder[holder] = h.timerSeconds;
    st.repeats[holder] = h.repeats;
}

void PresetLoader::updateCountDownTimer() {
    auto preset = appData_.currentlyLoadedPreset();
    std::int64_t seconds = preset ? preset->timerStartSecondsValue() : 0;
    // The item's timer wins over its repeats, as it does for the engine's holder,
    // so the label counts down whenever the item ends by its timer.
    const auto& item = appData_.currentlyLoadedSetlistSong;
    // An item's repeats override forces 0 even when the preset has a timer, so the label is reset
    // instead of counting down.
    if (item && item->overrideTimerEnabledValue())
        seconds = item->overrideTimerValue();
    else if (item && item->overrideRepeatsEnabledValue())
        seconds = 0;
    engine_.state().timerStartSeconds = seconds;
    onDisplay([seconds](PresetLoaderDisplay& d) {
        // At 0 seconds the label is reset; at 1 or more it counts down from that value.
        if (seconds >= 1)
            d.updateCountDownTimerLabel(seconds);
        else
            d.resetCountdownTimerLabel();
    });
}

// ---------------------------------------------------------------- sounds and rewind

void PresetLoader::setSounds() {
    engine_.state().setSounds();
}

void PresetLoader::updateRoleVolumeForMetronome(std::int64_t line, bool intoBackup, std::int64_t role,
                                                std::int64_t volume) {
    // Roles outside 1 to kRolesPerSlot - 1 are ignored. Role 0 is never set here.
    if (role < 1 || role >= std::int64_t(kRolesPerSlot)) return;
    const std::size_t s = slotOf(line, intoBackup);
    holders_[s / 2].lines[s % 2].sounds[std::size_t(role)].volume = volume;
    engine_.state().soundRoles[s][std::size_t(role)].volume = volume;
}

void PresetLoader::updateLineVolumeForMetronome(std::int64_t line, bool intoBackup, std::int64_t handLine,
                                                std::int64_t volume) {
    const std::size_t s = slotOf(line, intoBackup);
    auto& l = holders_[s / 2].lines[s % 2];
    // Hand lines other than 1 or 2 are ignored.
    if (handLine == 1) {
        l.lineVolumeA = volume;
        engine_.state().lineVolumeA[s] = volume;
    } else if (handLine == 2) {
        l.lineVolumeB = volume;
        engine_.state().lineVolumeB[s] = volume;
    }
}

bool PresetLoader::stageLinesForNextCycle(bool line0, bool line1) {
    auto preset = appData_.currentlyLoadedPreset();
    // Returns false with nothing handed over when there is no preset or nothing plays.
    if (!preset || !engine_.state().isPlaying) return false;
    const auto lines = preset->metronomes();
    // Staging targets the current (playing) holder's mirror.
    const std::size_t h = targetHolder(false);
    const bool named[] = {line0, line1};
    bool staged = false;
    for (std::size_t line = 0; line < engine::kLinesPerHolder; ++line) {
        if (!named[line] || line >= lines.size() || !lines[line]) continue;
        StaticLoadedMetronome changed = lineSnapshot(*lines[line], std::int64_t(line));
        // Notes, stickings and accents changed; the marker keeps its place.
        changed.overlayMarkerPeriod = holders_[h].lines[line].overlayMarkerPeriod;
        if (!engine_.stageLineChange(line, changed)) return staged;
        // The mirror changes only after the engine accepts the line.
        holders_[h].lines[line] = std::move(changed);
        staged = true;
    }
    return staged;
}

void PresetLoader::setStaticSounds(const engine::SampleBanks& banks) {
    engine_.setStaticSounds(banks);
}

void PresetLoader::switchPresetHolder() {
    engine_.state().switchPresetHolder();
}

void PresetLoader::resetMet0AndMet1(bool resetMet0, bool resetMet1, bool alsoResetRepsAndTimer) {
    DevLog::write(">>>>Reset Metronome");
    display_->hideHUDs();
    display_->updateMultiplierImage();
    // The engine's rewind switches a filled spare holder in; the flip is atomic
    // and happens once, whether the callback or this thread rewinds first.
    engine_.state().rewind(resetMet0, resetMet1, alsoResetRepsAndTimer);
    // The screen follows the rewind whether or not a spare holder was switched in.
    showRewound();
}

void PresetLoader::rewoundByEngine() {
    DevLog::write(">>>>Reset Metronome");
    display_->hideHUDs();
    display_->updateMultiplierImage();
    // Same screen steps as resetMet0AndMet1, without calling the engine's rewind.
    showRewound();
}

void PresetLoader::showRewound() {
    // Raised only by initializePresetIntoBackupHolder and cleared here, so the views reload once
    // per spare load.
    if (appData_.initializedIntoBackupHolder) {
        appData_.initializedIntoBackupHolder = false;
        onDisplay([](PresetLoaderDisplay& d) {
            d.reloadMetronomeView(0);
            d.reloadMetronomeView(1);
            d.updateMixerVolumes();
            d.configureQuickSettingsButtons();
        });
    }
    display_->updateStaticUI();
    auto preset = appData_.currentlyLoadedPreset();
    const std::string name = preset ? preset->name() : std::string();
    // Uses the tempo stored by the last tempoOfLoadedItem; 120 gives "120 BPM".
    const std::string tempo = std::to_string(appData_.tempoBeingUsed) + " BPM";
    onDisplay([name, tempo](PresetLoaderDisplay& d) { d.updateBigNumbers(name, tempo); });
}

void PresetLoader::resetCountdownTimer() {
    // Cleared so the engine does not end on the timer in the current cycle.
    engine_.state().timerEndsThisCycle = false;
    onDisplay([](PresetLoaderDisplay& d) { d.restartCountdownTimerLabel(); });
}

void PresetLoader::updateFlashPeriod() {
    std::int64_t period = 0;
    // When whatToFlash is -1 the period is 0. A flashPeriod of 5 takes the preset's pulse, or 0
    // without a preset; any other value is used as it stands.
    if (Prefs::whatToFlash() != -1) {
        auto preset = appData_.currentlyLoadedPreset();
        period = Prefs::flashPeriod() == 5 ? (preset ? preset->num16thsForFlashPlayPulse() : 0)
                                           : Prefs::flashPeriod();
    }
    engine_.state().flashPeriod = period;
}

}  // namespace tickora
