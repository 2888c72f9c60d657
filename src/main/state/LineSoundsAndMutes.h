// The sounds, the muting and the time signature of a rhythm line, as the main
// screen changes them: the sound pickers (a quick single-sound picker and the
// full assignment page, both the sounds screens'), the two mute buttons, the
// time-signature buttons with their picker, and copying a preset's sound lists
// into the engine. Lines are 0 (rhythm 1) and 1 (rhythm 2); the buttons of
// rhythm 2 carry tag 101. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "main/state/LineModelsContext.h"

namespace tickora {

inline constexpr std::int64_t kRhythm2ButtonTag = 101;
inline constexpr const char* kNestedTupletModeTitle = "Nested Tuplet Mode";
inline constexpr const char* kNestedTupletModeMessage =
    "This Preset is set as a nested tuplet. The time signature can't be changed without disabling Nested "
    "Tuplet mode.\nDo you want to disable?";
inline constexpr const char* kDisableAction = "Disable";
inline constexpr const char* kCancelTitle = "Cancel";
inline constexpr const char* kCreateRhythmTitle = "Create Rhythm";
inline constexpr const char* kJustChangeTimeSignatureAction = "Just Change Time Signature";

class LineSoundsAndMutes {
  public:
    // The single-sound picker changes this sticking letter.
    static constexpr std::int64_t kSingleSoundPickerLetter = 3;
    static constexpr double kFullPickerDelay = 0.3;

    explicit LineSoundsAndMutes(LineModelsContext& context) : c_(context) {}

    // ------------------------------------------------------------ sound pickers
    // Type 0 the count sounds, 1 rhythm 1, 2 rhythm 2.
    void showSoundPickerFor(std::int64_t type);
    void showSingleSoundPickerFor(std::int64_t type);
    void showFullSoundPickerFor(std::int64_t type);
    void overlaySoundsButtonTouched() { changeOverlaySoundButtonTouchedForSoundNumber(6); }
    void changeOverlaySoundButtonTouchedForSoundNumber(std::int64_t /*number*/) { showSoundPickerFor(0); }
    void mixerHelpButtonTouched() {}

    // ------------------------------------------------------------ sounds into the engine
    void soundNumberChangedToSystemIndexForMet(std::int64_t letter, std::int64_t systemIndex,
                                               std::int64_t line);
    void updateAllSoundsFromPreset(Preset& preset);
    void updateAllSoundsForLoadedPreset();

    // ------------------------------------------------------------ mute buttons
    void muteTouched(std::int64_t tag);
    void updateMuteButtonForMet(std::int64_t line);
    void showMetronomeMixer();

    // ------------------------------------------------------------ time signature
    void timeSigButtonTouched(std::int64_t tag);
    void timeSigPickerDidFinish(std::int64_t top, std::int64_t bottom, std::int64_t line);
    void timeSigPickerDidCancel();
    void timeSigChangedToTop(std::int64_t /*top*/, std::int64_t /*bottom*/) {}
    void changeTimeSigForMet(std::int64_t line, std::int64_t top, std::int64_t bottom,
                             bool setDefaultPattern);

  private:
    LineModelsContext& c_;
};

}  // namespace tickora
