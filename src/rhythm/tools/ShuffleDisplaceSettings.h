// The choices of the shift-and-randomize tool: which material of a rhythm line
// is worked on, what is carried along, and the lock that makes the main screen
// repeat one action every few repetitions of the pattern. The main screen owns
// one instance, the panel edits it in place, and the loaded preset keeps it as
// a flat dictionary of the keys below.
#pragma once

#include <cstdint>

#include "platform/Value.h"

namespace tickora {

// The dictionary keys are stored in presets and user defaults as they stand;
// the capital L of the lock key is part of the stored form.
inline constexpr const char* kShuffleSettingsLockOn = "shuffleSettings_LockOn";
inline constexpr const char* kShuffleSettingsRepsBeforeAction = "shuffleSettings_repsBeforeAction";
inline constexpr const char* kShuffleSettingsPage = "shuffleSettings_page";
inline constexpr const char* kShuffleSettingsLockButton = "shuffleSettings_lockButton";
inline constexpr const char* kShuffleSettingsLockCallingMet = "shuffleSettings_lockCallingMet";
inline constexpr const char* kShuffleSettingsLinkAccents = "shuffleSettings_linkAccents";
inline constexpr const char* kShuffleSettingsLinkSounds = "shuffleSettings_linkSounds";
inline constexpr const char* kShuffleSettingsLinkMets = "shuffleSettings_linkMets";
inline constexpr const char* kShuffleSettingsLinesSelected = "shuffleSettings_linesSelected";

// The material worked on.
enum class RhythmSoundOrAccent : std::uint32_t { rhythm = 0, sounds = 1, accents = 2 };

// The action the lock repeats.
enum class DisplaceShuffleAction : std::int64_t {
    randomize = 0,  // the material of `page`
    shiftRight = 1,
    shiftLeft = 2,
    randomizeAccentGroups = 3,
};

class ShuffleDisplaceSettings {
  public:
    bool shuffleLockIsOn = false;
    // Pattern repetitions between two automatic actions; 0 means none.
    std::int64_t repsBeforeAction = 2;
    RhythmSoundOrAccent page = RhythmSoundOrAccent::rhythm;
    DisplaceShuffleAction lockButton = DisplaceShuffleAction::randomize;
    // The rhythm line (0 or 1) the locked action runs on.
    std::int64_t lockCallingMet = 0;
    bool linkAccents = false;
    bool linkSounds = false;
    bool linkMets = false;
    // Sound lines of the sounds material: 0 line 1, 1 line 2, 2 both.
    std::int64_t linesSelected = 2;

    // All nine keys: Booleans as Booleans, the rest as integers.
    Dictionary dictOfValues() const;

    // Takes every known key that holds a number; other keys, and values that
    // are not numbers, leave their fields as they are. A locked action other
    // than 1, 2 or 3 becomes 0.
    void updateValuesWithShuffleLockDict(const Dictionary& dict);
};

}  // namespace tickora
