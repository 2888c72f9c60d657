#include "rhythm/tools/presets/PolyrhythmHelpers.h"

#include <charconv>
#include <limits>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

// Line filler's voice count: on sticking line B.
constexpr std::int64_t kVoiceCountOnLineB = 2;
// Sound slot of the time signature's beat on line 1, and the slots silenced with it.
constexpr std::int64_t kBeatSlot = 10;

Date defaultPolyrhythmDate() {
    return Date::fromTimeIntervalSince1970(Preset::kDefaultPolyrhythmPresetSeconds);
}

void setLineVolumes(Metronome& line, std::int16_t lineA, std::int16_t lineB) {
    line.setCountMainVolumeLevelValue(lineA);
    line.setCountMainVolumeLevelBValue(lineB);
}

}  // namespace

std::optional<std::int64_t> PolyrhythmHelpers::integerFromText(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    const char* first = text->data();
    const char* last = first + text->size();
    if (*first == '+') ++first;
    if (first == last || *first == '+' || (*first == '-' && first != text->data())) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

Preset::Ptr PolyrhythmHelpers::polyrhythmPreset() {
    return polyrhythmPreset(*CoreDataManager::sharedManager().viewContext());
}

Preset::Ptr PolyrhythmHelpers::polyrhythmPreset(ManagedObjectContext& context) {
    auto preset = Preset::getPresetCreatedOnDate(defaultPolyrhythmDate(), context);
    if (!preset || preset->name().empty()) {
        preset = Preset::getOrCreatePresetCreatedOnDate(defaultPolyrhythmDate(), context);
        preset->resetToDefaults();
        preset->setName(kDefaultPolyrhythmName);
        preset->updateExtraInfoWebsiteURLto(std::string(kHelpPageKey));
        preset->updatePolyrhythmSettingsToDict(PolyRhythmStoredSettings().dictOfValues());
        if (auto line = preset->met0()) {
            line->setDefaultSoundToIndex(kDefaultBaseSound);
            line->changeSoundForStickingLetter(kBeatSlot, kDefaultBeatSound);
            line->changeVolForStickingLetter(kBeatSlot, 0);
            setLineVolumes(*line, 100, 0);
        }
        if (auto line = preset->met1()) setLineVolumes(*line, 100, 100);
    }
    if (!preset->met0() || !preset->met1()) return nullptr;
    return preset;
}

void PolyrhythmHelpers::applyPolyrhythmWithPreset(Preset& preset, const PolyRhythmStoredSettings& settings) {
    preset.updatePolyrhythmSettingsToDict(settings.dictOfValues());
    recalculatePolyrhythmsWithPreset(preset);
}

void PolyrhythmHelpers::recalculatePolyrhythmsWithPreset(Preset& preset) {
    auto settings = preset.polyrhythmSettings();
    auto base = preset.met0();
    auto poly = preset.met1();
    if (!settings || !base || !poly) return;
    if (settings->baseRate < 1 || settings->polyRate < 1) {
        devlog("Polyrhythm rates must be 1 or more, not %lld and %lld",
               static_cast<long long>(settings->baseRate), static_cast<long long>(settings->polyRate));
        return;
    }
    // The cleared flags only steer this run; the stored dictionary keeps them.
    settings->checkGrid();
    const bool grid = settings->gridOnBaseMet;
    const std::int64_t lcm = settings->lcmGrid();
    const std::int64_t top = settings->timesigTop;
    const std::int64_t bottom = settings->timesigBottom;
    const Array keepAccents{Value(-1)};

    base->fillBarEvenlyWithTimeSigTop(top, bottom, grid ? lcm / settings->baseRate : settings->baseRate,
                                      grid ? lcm / settings->baseRate : 1, keepAccents, kVoiceCountOnLineB);
    poly->fillBarEvenlyWithTimeSigTop(top, bottom, grid ? lcm / settings->polyRate : settings->polyRate,
                                      grid ? lcm / settings->baseRate : 1, keepAccents, kVoiceCountOnLineB);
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
    base->changeVolForStickingLetters({10, 11, 12, 13, 14, 15}, 0);
    setLineVolumes(*base, 100, mode == 0 ? 100 : 0);
    setLineVolumes(*poly, 100, mode == 1 ? 100 : 0);
    if (mode == 3) base->changeVolForStickingLetter(kBeatSlot, 100);
}

void PolyrhythmHelpers::createSimplePolyrhythm(Preset& preset, const PolyRhythmStoredSettings& settings) {
    applyPolyrhythmWithPreset(preset, settings);
    applyPolyrhythmVolumeMode(preset, settings.customTimeSig() ? 3 : 2);
}

Preset::Ptr PolyrhythmHelpers::createPolyrhythm(std::int64_t tempo, std::int64_t rateA, std::int64_t rateB,
                                                bool grid, std::optional<std::int64_t> aSound,
                                                std::optional<std::int64_t> bSound,
                                                std::function<void()> thenShowMetronome) {
    if (tempo < std::numeric_limits<std::int16_t>::min() ||
        tempo > std::numeric_limits<std::int16_t>::max()) {
        devlog("A polyrhythm's tempo must fit the preset: %lld refused", static_cast<long long>(tempo));
        return nullptr;
    }
    if (rateA < 1 || rateB < 1) {
        devlog("Polyrhythm rates must be 1 or more, not %lld and %lld", static_cast<long long>(rateA),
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
    if (aSound && *aSound > 0) preset->met0()->setDefaultSoundToIndex(*aSound);
    if (bSound && *bSound > 0) preset->met1()->setDefaultSoundToIndex(*bSound);

    const Date created = preset->dateCreated().value_or(defaultPolyrhythmDate());
    DispatchQueue::main().asyncAfter(kLoadDelay, [created, then = std::move(thenShowMetronome)] {
        NotificationCenter::defaultCenter().post(kNC_loadPresetWithCreatedDate, nullptr,
                                                 Dictionary{{kNC_loadPresetWithCreatedDate, Value(created)}});
        if (then) then();
    });
    return preset;
}

namespace {

void setRatesDisplayOfPreset(Preset& preset, bool on) {
    auto settings = preset.polyrhythmSettings();
    if (!settings) return;
    settings->ratesDisplayOn = on;
    preset.updatePolyrhythmSettingsToDict(settings->dictOfValues());
}

}  // namespace

void PolyrhythmHelpers::setRatesDisplayOn(Preset& preset, bool on) {
    setRatesDisplayOfPreset(preset, on);
    const auto item = preset.songInSetlists();
    const auto playlist = item ? item->setlist() : nullptr;
    if (!playlist) return;
    for (const auto& song : playlist->setlistSongs()) {
        const auto other = song ? song->preset() : nullptr;
        if (other && other.get() != &preset) setRatesDisplayOfPreset(*other, on);
    }
}

}  // namespace tickora
