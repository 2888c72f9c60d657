// Polyrhythm presets: the default polyrhythm preset (a system record that is the
// template of every polyrhythm and the target of a simple one), applying
// settings to a preset and regenerating its two lines from them, the volume
// modes of the lines, the three kinds of creation (one preset, or a trainer or
// range playlist), a simple polyrhythm made from a link's values, and the
// changes that reach every polyrhythm of a playlist (sounds, the visualiser).
//
// Line 1 plays the base rate, line 2 the poly rate; in grid mode both lines play
// the common grid of the two rates with the beats of each accented. A time
// signature whose top differs from the base rate adds the signature's beat as a
// third voice, carried by sound slot 10 of line 1. Main thread, view context.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <vector>

#include "preferences/MoreOptionEnumerations.h"
#include "rhythm/tools/PolyRhythmStoredSettings.h"
#include "store/Preset.h"

namespace tickora {

class ManagedObjectContext;
class Setlist;

// Posted to have the preset with this creation date loaded; the date is the
// user info under the notification's own name.
inline constexpr const char* kNC_loadPresetWithCreatedDate = "kNC_loadPresetWithCreatedDate";

class PolyrhythmHelpers {
  public:
    static constexpr const char* kDefaultPolyrhythmName = "Polyrhythm ◌";
    static constexpr const char* kHelpPageKey = "URL_HelpPolyrhythmPreset";
    // The sound of line 1 and of the signature's beat in the default polyrhythm.
    static constexpr std::int64_t kDefaultBaseSound = 428;
    static constexpr std::int64_t kDefaultBeatSound = 429;
    // Line 1's sound slot of the signature's beat in a three-way polyrhythm.
    static constexpr std::int64_t kBeatSoundSlot = 10;
    // The load waits this long after a polyrhythm is made from a link.
    static constexpr double kLoadDelay = 0.5;

    // A decimal integer with an optional sign, the whole text; nothing otherwise
    // (an empty or absent text, other characters, or beyond 64 bits).
    static std::optional<std::int64_t> integerFromText(const std::optional<std::string>& text);

    // The default polyrhythm preset, made and set up when missing; null when it
    // lacks a rhythm line.
    static Preset::Ptr polyrhythmPreset(ManagedObjectContext& context);
    static Preset::Ptr polyrhythmPreset();

    // Item repeats of the trainer's and the range's items.
    static constexpr std::uint16_t kTrainerRepeats = 2;
    static constexpr std::uint16_t kRangeRepeats = 4;

    // Stores the settings on the preset, gives it (and, when it is a playlist
    // item's own copy, every polyrhythm of that playlist) the chosen sounds,
    // and regenerates its lines. Settings that cannot be played change nothing.
    static void applyPolyrhythmWithPreset(Preset& preset, const PolyRhythmStoredSettings& settings);
    // Regenerates both lines from the preset's stored settings; nothing for a
    // preset without settings, with settings that cannot be played (logged) or
    // without both lines.
    static void recalculatePolyrhythmsWithPreset(Preset& preset);
    // 0 counts the base rate, 1 the poly rate, 2 neither, 3 neither but with the
    // signature's beat audible.
    static void applyPolyrhythmVolumeMode(Preset& preset, int mode);
    // A simple polyrhythm on `preset`, changed in place.
    static void createSimplePolyrhythm(Preset& preset, const PolyRhythmStoredSettings& settings);

    // The generator's result. Simple: `presetToEdit` (else the default
    // polyrhythm) changed in place, or, with a playlist, a copy of the
    // default polyrhythm set up and added at `setlistIndex` as "B v P
    // polyrhythm". Trainer and Range need a playlist: the trainer adds "Rate B",
    // "Rate P" and the polyrhythm, 2 repeats each; the range adds the poly
    // rates 1 up to P and back down to 2, 4 repeats each. The temporary copy
    // is deleted afterwards. `setlistIndex` is the store's (the row after
    // which an item goes; -1 appends).
    static void createPolyrhythmsWithCreationType(PolyrhythmCreationType type,
                                                  PolyRhythmStoredSettings settings,
                                                  const Preset::Ptr& presetToEdit,
                                                  const std::shared_ptr<Setlist>& setlistToAddTo,
                                                  std::int64_t setlistIndex);
    // "4 v 3 polyrhythm".
    static std::string itemNameForRates(std::int64_t baseRate, std::int64_t polyRate);
    // Auto-advance, continue and loop on; no cue sound between items.
    static void setPlaylistControls(Setlist& setlist);
    // The polyrhythm presets of the playlist's items, in order.
    static std::vector<Preset::Ptr> getPolyrhythmPresetsFrom(const Setlist& setlist);
    // `action` on the preset alone, or, when it is a playlist item's own copy,
    // on every polyrhythm preset of that playlist.
    static void updatePolyrhythmPresetsInPlaylistFor(Preset& preset,
                                                     const std::function<void(Preset&)>& action);

    // The default polyrhythm preset at `tempo`, base rate `rateA` over `rateB`
    // (the signature rateA/4), the grid on both lines when `grid`, the rates
    // display on, and the given sounds on its lines. 0.5 s later it is asked to
    // load and `thenShowMetronome` runs. Rates below 1 and tempos beyond the
    // preset's 16-bit tempo are refused (logged). Returns the preset.
    static Preset::Ptr createPolyrhythm(std::int64_t tempo, std::int64_t rateA, std::int64_t rateB, bool grid,
                                        std::optional<std::int64_t> aSound,
                                        std::optional<std::int64_t> bSound,
                                        std::function<void()> thenShowMetronome = {});

    // The rates visualiser on or off for `preset` and, when it is a playlist
    // item, for every polyrhythm item of that playlist. Presets without
    // polyrhythm settings are left alone.
    static void updateVisualiserForAllPlaylist(Preset& preset, bool turnOn);
};

}  // namespace tickora
