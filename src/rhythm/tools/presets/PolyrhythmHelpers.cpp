#include "rhythm/tools/presets/PolyrhythmHelpers.h"

#include <limits>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "rhythm/tools/presets/RhythmPresetServices.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

// Line filler's voice count: on sticking line B.
constexpr std::int64_t kVoiceCountOnLineB = 2;
// Sound slot of the time signature's beat on line 1, and the slots silenced with it.
constexpr std::int64_t kBeatSlot = PolyrhythmHelpers::kBeatSoundSlot;

Date defaultPolyrhythmDate() {
    // This fixed creation date is what identifies the default polyrhythm preset.
    return Date::fromTimeIntervalSince1970(Preset::kDefaultPolyrhythmPresetSeconds);
}

void setLineVolumes(Metronome& line, std::int16_t lineA, std::int16_t lineB) {
    line.setCountMainVolumeLevelValue(lineA);
    line.setCountMainVolumeLevelBValue(lineB);
}

void logUnplayable(const PolyRhythmStoredSettings& s) {
    devlog("Polyrhythm settings out of range, the preset stays as it was: %lld v %lld in %lld/%lld",
           static_cast<long long>(s.baseRate), static_cast<long long>(s.polyRate),
           static_cast<long long>(s.timesigTop), static_cast<long long>(s.timesigBottom));
}

std::shared_ptr<Setlist> playlistOf(const Preset& preset) {
    const auto item = preset.songInSetlists();
    return item ? item->setlist() : nullptr;
}

// An item's repeat count only counts while its override is on; without it the
// auto-advancing playlist would never move on.
void overrideRepeats(SetlistSong& item, std::uint16_t repeats) {
    item.setOverrideRepeatsValue(repeats);
    item.setOverrideRepeatsEnabledValue(true);
}

// Entry 0 the base line's default sound, 1 the poly line's, 2 the signature
// beat's slot on line 1.
void setChosenSounds(Preset& preset, const std::vector<TKSoundTemp>& sounds) {
    for (std::size_t entry = 0; entry < sounds.size(); ++entry) {
        // Each entry's system index is the sound applied.
        const std::int64_t index = sounds[entry].systemIndex;
        if (entry == 0) {
            if (auto line = preset.met0()) line->setDefaultSoundToIndex(index);
        } else if (entry == 1) {
            if (auto line = preset.met1()) line->setDefaultSoundToIndex(index);
        } else if (entry == 2) {
            if (auto line = preset.met0()) line->changeSoundForStickingLetter(kBeatSlot, index);
        } else {
            // Entries past the third are logged and ignored; an empty list changes nothing.
            devlog("out of bounds index");
        }
    }
}

}  // namespace

Preset::Ptr PolyrhythmHelpers::polyrhythmPreset() {
    // Uses the store's view context.
    return polyrhythmPreset(*CoreDataManager::sharedManager().viewContext());
}

Preset::Ptr PolyrhythmHelpers::polyrhythmPreset(ManagedObjectContext& context) {
    auto preset = Preset::getPresetCreatedOnDate(defaultPolyrhythmDate(), context);
    // A found preset with a name is returned as it stands; only a missing or unnamed one is
    // rebuilt from defaults.
    if (!preset || preset->name().empty()) {
        preset = Preset::getOrCreatePresetCreatedOnDate(defaultPolyrhythmDate(), context);
        preset->resetToDefaults();
        preset->setName(kDefaultPolyrhythmName);
        preset->updateExtraInfoWebsiteURLto(std::string(kHelpPageKey));
        preset->updatePolyrhythmSettingsToDict(PolyRhythmStoredSettings().dictOfValues());
        if (auto line = preset->met0()) {
            line->setDefaultSoundToIndex(kDefaultBaseSound);
            line->changeSoundForStickingLetter(kBeatSlot, kDefaultBeatSound);
            // The beat slot starts silent, and the base line's second voice starts at 0.
            line->changeVolForStickingLetter(kBeatSlot, 0);
            setLineVolumes(*line, 100, 0);
        }
        if (auto line = preset->met1()) setLineVolumes(*line, 100, 100);
    }
    // Callers rely on both lines existing, so a preset missing either is not returned.
    if (!preset->met0() || !preset->met1()) return nullptr;
    return preset;
}

void PolyrhythmHelpers::applyPolyrhythmWithPreset(Preset& preset, const PolyRhythmStoredSettings& settings) {
    // An unplayable setting is logged and leaves the preset untouched.
    if (!settings.isPlayable()) {
        logUnplayable(settings);
        return;
    }
    preset.updatePolyrhythmSettingsToDict(settings.dictOfValues());
    // The chosen sounds go to every polyrhythm preset in this preset's playlist, or to this preset
    // alone when it is in none.
    if (!settings.soundsToUse.empty())
        updatePolyrhythmPresetsInPlaylistFor(
            preset, [&](Preset& affected) { setChosenSounds(affected, settings.soundsToUse); });
    // Only this preset is regenerated; the others keep their lines.
    recalculatePolyrhythmsWithPreset(preset);
}

void PolyrhythmHelpers::recalculatePolyrhythmsWithPreset(Preset& preset) {
    auto settings = preset.polyrhythmSettings();
    auto base = preset.met0();
    auto poly = preset.met1();
    if (!settings || !base || !poly) return;
    if (!settings->isPlayable()) {
        logUnplayable(*settings);
        return;
    }
    // The cleared flags only steer this run; the stored dictionary keeps them.
    settings->checkGrid();
    const bool grid = settings->gridOnBaseMet;
    const std::int64_t lcm = settings->lcmGrid();
    const std::int64_t top = settings->timesigTop;
    const std::int64_t bottom = settings->timesigBottom;
    const Array keepAccents{Value(-1)};

    // Without the grid, the base line gets baseRate and 1. With the grid, for example base 3
    // against poly 2 with an lcm of 6, it gets 6 / 3 = 2 and 2.
    base->fillBarEvenlyWithTimeSigTop(top, bottom, grid ? lcm / settings->baseRate : settings->baseRate,
                                      grid ? lcm / settings->baseRate : 1, keepAccents, kVoiceCountOnLineB);
    // For the same example the poly line gets 6 / 2 = 3. The fourth argument for this line is also
    // lcm divided by the base rate, here 2.
    poly->fillBarEvenlyWithTimeSigTop(top, bottom, grid ? lcm / settings->polyRate : settings->polyRate,
                                      grid ? lcm / settings->baseRate : 1, keepAccents, kVoiceCountOnLineB);
    // The custom rudiments are cleared after filling, and the line contents are then updated to
    // match.
    poly->setCustomRudimentA(Value(Array{}));
    base->setCustomRudimentA(Value(Array{}));
    poly->updateWhatMetContains();
    base->updateWhatMetContains();
    if (grid) base->setDetachedAccentsValue(1);
}

void PolyrhythmHelpers::applyPolyrhythmVolumeMode(Preset& preset, int mode) {
    auto base = preset.met0();
    auto poly = preset.met1();
    if (!base || !poly) return;
    // Rhythm slots 10 to 15 of the base line are silenced in every mode.
    base->changeVolForStickingLetters({10, 11, 12, 13, 14, 15}, 0);
    setLineVolumes(*base, 100, mode == 0 ? 100 : 0);
    // Mode 0 sounds only the base line's second voice, and mode 1 only the poly line's. Any other
    // mode silences both.
    setLineVolumes(*poly, 100, mode == 1 ? 100 : 0);
    // Only mode 3 raises the beat slot. Other modes leave that slot's volume as it was.
    if (mode == 3) base->changeVolForStickingLetter(kBeatSlot, 100);
}

void PolyrhythmHelpers::createSimplePolyrhythm(Preset& preset, const PolyRhythmStoredSettings& settings) {
    applyPolyrhythmWithPreset(preset, settings);
    // A custom time signature selects mode 3 so the beat sounds; otherwise mode 2.
    applyPolyrhythmVolumeMode(preset, settings.customTimeSig() ? 3 : 2);
}

Preset::Ptr PolyrhythmHelpers::createPolyrhythm(std::int64_t tempo, std::int64_t rateA, std::int64_t rateB,
                                                bool grid, std::optional<std::int64_t> aSound,
                                                std::optional<std::int64_t> bSound,
                                                std::function<void()> thenShowMetronome) {
    // Tempos outside the 16-bit range the preset stores are refused before anything changes.
    if (tempo < std::numeric_limits<std::int16_t>::min() ||
        tempo > std::numeric_limits<std::int16_t>::max()) {
        devlog("A polyrhythm's tempo must fit the preset: %lld refused", static_cast<long long>(tempo));
        return nullptr;
    }
    if (!PolyRhythmStoredSettings::isPlayableRate(rateA) ||
        !PolyRhythmStoredSettings::isPlayableRate(rateB)) {
        devlog("Polyrhythm rates must be 1 to 64, not %lld and %lld", static_cast<long long>(rateA),
               static_cast<long long>(rateB));
        return nullptr;
    }
    auto preset = polyrhythmPreset();
    if (!preset) {
        devlog("Error: Unable to fetch default polyrhythm preset.");
        return nullptr;
    }
    preset->setTempoValue(static_cast<std::int16_t>(tempo));
    const PolyRhythmStoredSettings settings(grid, grid, rateA, rateB, rateA, 4, true);
    createSimplePolyrhythm(*preset, settings);
    // A sound index of 0 or below keeps the sound the preset already has.
    if (aSound && *aSound > 0) preset->met0()->setDefaultSoundToIndex(*aSound);
    if (bSound && *bSound > 0) preset->met1()->setDefaultSoundToIndex(*bSound);

    const Date created = preset->dateCreated().value_or(defaultPolyrhythmDate());
    // The preset is returned straight away. The load notice, carrying its creation date, and then
    // the callback run later on the main queue.
    DispatchQueue::main().asyncAfter(kLoadDelay, [created, then = std::move(thenShowMetronome)] {
        NotificationCenter::defaultCenter().post(kNC_loadPresetWithCreatedDate, nullptr,
                                                 Dictionary{{kNC_loadPresetWithCreatedDate, Value(created)}});
        if (then) then();
    });
    return preset;
}

std::string PolyrhythmHelpers::itemNameForRates(std::int64_t baseRate, std::int64_t polyRate) {
    // For example, 3 and 2 give "3 v 2 polyrhythm".
    return std::to_string(baseRate) + " v " + std::to_string(polyRate) + " polyrhythm";
}

void PolyrhythmHelpers::setPlaylistControls(Setlist& setlist) {
    // Makes the playlist advance by itself, keep playing, loop back to the start, and stay silent
    // on each advance.
    setlist.setAutoAdvanceValue(true);
    setlist.setAutoAdvanceContinuePlayingValue(true);
    setlist.setAutoAdvanceLoopingEnabledValue(true);
    setlist.shouldPlaySoundWhenAutoAdvancing(false);
}

std::vector<Preset::Ptr> PolyrhythmHelpers::getPolyrhythmPresetsFrom(const Setlist& setlist) {
    std::vector<Preset::Ptr> presets;
    for (const auto& item : setlist.setlistSongs()) {
        auto preset = item ? item->preset() : nullptr;
        // Only items whose preset is a polyrhythm are kept.
        if (preset && preset->isPolyrhythm()) presets.push_back(std::move(preset));
    }
    return presets;
}

void PolyrhythmHelpers::updatePolyrhythmPresetsInPlaylistFor(Preset& preset,
                                                             const std::function<void(Preset&)>& action) {
    const auto playlist = playlistOf(preset);
    if (!playlist) {
        action(preset);
        return;
    }
    // Presets in the playlist that are not polyrhythms are left out, as is the preset itself if it
    // is not one.
    for (const auto& affected : getPolyrhythmPresetsFrom(*playlist)) action(*affected);
}

void PolyrhythmHelpers::createPolyrhythmsWithCreationType(PolyrhythmCreationType type,
                                                          PolyRhythmStoredSettings settings,
                                                          const Preset::Ptr& presetToEdit,
                                                          const std::shared_ptr<Setlist>& setlistToAddTo,
                                                          std::int64_t setlistIndex) {
    if (!settings.isPlayable()) {
        logUnplayable(settings);
        return;
    }
    const auto defaultPreset = polyrhythmPreset();
    if (!defaultPreset) {
        devlog("Error: Unable to fetch default polyrhythm preset.");
        return;
    }
    Preset::Ptr temporaryCopy;
    Preset::Ptr working = presetToEdit;
    // A copy is made only when no preset is given and a playlist is. With neither, the default
    // preset itself is edited.
    if (!working && setlistToAddTo) {
        temporaryCopy = Preset::createCopyOfPreset(*defaultPreset);
        if (!temporaryCopy) {
            devlog("Error: Unable to create a copy of the default polyrhythm preset.");
            return;
        }
        working = temporaryCopy;
    }
    if (!working) working = defaultPreset;
    // The copy never stays in the library, whichever way this ends.
    struct DeleteCopy {
        Preset::Ptr copy;
        ~DeleteCopy() {
            // Runs on every return after this point, including the early ones.
            if (copy && copy->managedObjectContext() && !copy->isDeleted()) {
                ManagedObjectContext& context = *copy->managedObjectContext();
                context.deleteObject(copy);
                (void)context.save();
            }
        }
    } deleteCopy{temporaryCopy};
    if (!working->met0() || !working->met1()) return;

    std::int64_t index = setlistIndex;
    const auto insert = [&](const std::string& name) {
        // Captures the index by reference, so each step below moves later inserts one place on.
        return RhythmPresetServices::duplicateIntoPlaylist(working, setlistToAddTo, name, index);
    };
    const std::string name = itemNameForRates(settings.baseRate, settings.polyRate);
    switch (type) {
        case PolyrhythmCreationType::simplePolyrhythm:
            createSimplePolyrhythm(*working, settings);
            // With no playlist, the edited preset is the only result.
            if (setlistToAddTo) insert(name);
            break;
        case PolyrhythmCreationType::polyrhythmTrainer: {
            if (!setlistToAddTo) return;
            setPlaylistControls(*setlistToAddTo);
            applyPolyrhythmWithPreset(*working, settings);
            // Three items: the base line alone, then the poly line alone, then both.
            const struct {
                int volumeMode;
                std::string name;
            } steps[] = {{0, "Rate " + std::to_string(settings.baseRate)},
                         {1, "Rate " + std::to_string(settings.polyRate)},
                         {2, name}};
            for (const auto& step : steps) {
                applyPolyrhythmVolumeMode(*working, step.volumeMode);
                if (auto item = insert(step.name)) {
                    overrideRepeats(*item, kTrainerRepeats);
                    // The index only advances when an item was actually inserted.
                    ++index;
                }
            }
            break;
        }
        case PolyrhythmCreationType::polyrhythmRange: {
            if (!setlistToAddTo) return;
            setPlaylistControls(*setlistToAddTo);
            // 1 up to P, then back down to 2: the looping playlist returns to 1.
            // A poly rate of 1 gives the one item.
            std::vector<std::int64_t> rates;
            for (std::int64_t rate = 1; rate <= settings.polyRate; ++rate) rates.push_back(rate);
            // For example, a poly rate of 4 gives 1, 2, 3, 4, 3, 2, and a poly rate of 2 gives 1,
            // 2.
            for (std::int64_t rate = settings.polyRate - 1; rate >= 2; --rate) rates.push_back(rate);
            for (const std::int64_t rate : rates) {
                // The settings are a local copy, so only the working preset records each rate. The
                // last one in the list stays on it.
                settings.polyRate = rate;
                working->updatePolyrhythmSettingsToDict(settings.dictOfValues());
                // Sounds go to the working preset only, not to the rest of the playlist.
                if (!settings.soundsToUse.empty()) setChosenSounds(*working, settings.soundsToUse);
                recalculatePolyrhythmsWithPreset(*working);
                // Each line's first voice is raised to 100 after regeneration, before the item is
                // copied.
                working->met0()->setCountMainVolumeLevelValue(100);
                working->met1()->setCountMainVolumeLevelValue(100);
                if (auto item = insert(itemNameForRates(settings.baseRate, rate))) {
                    ++index;
                    overrideRepeats(*item, kRangeRepeats);
                }
            }
            break;
        }
    }
}

namespace {

void setRatesDisplayOfPreset(Preset& preset, bool on) {
    auto settings = preset.polyrhythmSettings();
    // A preset without polyrhythm settings is left unchanged.
    if (!settings) return;
    settings->ratesDisplayOn = on;
    preset.updatePolyrhythmSettingsToDict(settings->dictOfValues());
}

}  // namespace

void PolyrhythmHelpers::updateVisualiserForAllPlaylist(Preset& preset, bool turnOn) {
    // Reaches the same presets that applyPolyrhythmWithPreset gives chosen sounds to.
    updatePolyrhythmPresetsInPlaylistFor(
        preset, [turnOn](Preset& affected) { setRatesDisplayOfPreset(affected, turnOn); });
}

}  // namespace tickora
