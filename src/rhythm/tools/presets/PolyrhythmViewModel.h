// The polyrhythm generator's rules without its widgets: it starts from the
// preset being edited (or the remembered rates of a new polyrhythm), keeps the
// rates in the preferences, keeps the time signature at base rate over 4 until
// a custom one is chosen, records the three chosen sounds, and on Done hands a
// settings record and the creation type to its owner, which builds the presets.
// Sounds chosen while editing reach the edited preset at once; for a new
// polyrhythm they only travel in the settings. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Observable.h"
#include "preferences/MoreOptionEnumerations.h"
#include "rhythm/tools/PolyRhythmStoredSettings.h"
#include "store/Preset.h"

namespace tickora {

class Preferences;

class PolyrhythmViewModel : public ObservableObject {
  public:
    // The catalogue's display name of a sound (already cut after its first
    // "}"), or nothing when the sound or the catalogue is missing.
    using SoundNameLookup = std::function<std::optional<std::string>(std::int64_t systemIndex)>;
    using DidFinish = std::function<void(PolyrhythmCreationType, const PolyRhythmStoredSettings&)>;

    static constexpr const char* kUnknownSoundName = "?";
    // The sounds shown when the source preset lacks a line.
    static constexpr std::int64_t kFallbackSounds[3] = {10, 12, 14};
    static constexpr std::int64_t kDefaultPolyRate = 3;
    static constexpr std::int64_t kDefaultBaseRate = 4;

    PolyrhythmViewModel(Preset::Ptr initializingPreset, bool isEditing, bool isPlaylistMode,
                        std::function<void()> updateSounds, PolyrhythmCreationType creationType,
                        DidFinish didFinish, std::function<void()> didCancel, SoundNameLookup soundNames,
                        Preferences& preferences);

    Preset::Ptr initializingPreset;
    bool isEditing = false;
    bool isPlaylistMode = false;
    // The edited preset's visualiser flag; handed over at Done (off in grid mode).
    bool ratesDisplayOn = false;

    Published<PolyRhythmStoredSettings> localSettings{this, {}};
    Published<bool> useGrid{this, false};
    Published<bool> customTimeSig{this, false};
    Published<std::int64_t> timeSigTop{this, 4};
    Published<std::int64_t> timeSigBottom{this, 4};
    Published<PolyrhythmCreationType> creationType{this, PolyrhythmCreationType::simplePolyrhythm};
    Published<std::int64_t> polyRate{this, kDefaultPolyRate};
    Published<std::int64_t> baseRate{this, kDefaultBaseRate};

    std::function<void()> updateSounds;
    DidFinish didFinish;
    std::function<void()> didCancel;

    // Store the rate, remember it in the preferences, and follow it with the
    // time signature unless a custom one is chosen.
    void setPolyRate(std::int64_t rate);
    void setBaseRate(std::int64_t rate);
    Binding<std::int64_t> polyRateBinding();
    Binding<std::int64_t> baseRateBinding();
    // Without a custom time signature: base rate over 4.
    void updateTimeSignatureFromRates();
    // Done: the settings to build, handed to `didFinish`.
    void finish();
    // Entry 0 the base line's sound, 1 the poly line's, 2 the signature beat's.
    void soundChosen(std::size_t item, const TKSoundTemp& sound);

    // The names the generator's screen calls them by.
    void createPolyrhythm() { finish(); }
    void changeSound(std::size_t item, const TKSoundTemp& sound) { soundChosen(item, sound); }
    void updateAutoTimeSig() { updateTimeSignatureFromRates(); }
    void cancel() {
        // A copy runs: the answer closes the page, which may free this model and its callbacks.
        if (const auto cancelled = didCancel) cancelled();
    }

  private:
    Preferences& preferences_;
};

}  // namespace tickora
