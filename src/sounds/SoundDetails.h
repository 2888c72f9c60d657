// What the rest of the system needs to know of a catalogue sound that is not a
// single hit: spoken counts and subdivisions (which the engine plays from its
// own counting families) and stroke sounds (shown as a symbol on the sticking
// line), with the short label the mixer shows for the sound.
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora::sounds {

// Codes that stand in for a sound's index when it belongs to a spoken family.
inline constexpr int kConvertedSpokenCounts = -1;
inline constexpr int kConvertedThreeSyllableSubdivision = -2;
inline constexpr int kConvertedShortSubdivisions = -3;
inline constexpr int kConvertedAutomaticCounting = -4;
inline constexpr int kConvertedTripletSyllables = -5;

// Keys of the dictionary form.
inline constexpr const char* kSoundIndexResult_convertedSoundIndex = "convertedSoundIndex";
inline constexpr const char* kSoundIndexResult_soundName = "soundName";
inline constexpr const char* kSoundIndexResult_maxCountNumber = "maxCountNumber";
inline constexpr const char* kSoundIndexResult_isVoiceCount = "isVoiceCount";
inline constexpr const char* kSoundIndexResult_isStrokeType = "isStrokeType";
inline constexpr const char* kSoundIndexResult_replacementArray = "replacementArray";
inline constexpr const char* kSoundIndexResult_faderLabel = "kSoundIndexResult_faderLabel";

struct SoundDetails {
    // The system index, or one of the spoken-family codes above.
    int convertedSoundIndex = 0;
    std::string soundName;
    // The highest number a spoken count speaks; 1 for every other sound.
    int maxCountNumber = 1;
    bool isVoiceCount = false;
    bool isStrokeType = false;
    // Texts drawn in the sticking font in place of the sticking letters: one
    // per count position for spoken sounds, one for a stroke.
    std::vector<std::string> replacementArray = {"!!!"};
    std::string faderLabel;

    Dictionary dictionary() const;
    friend bool operator==(const SoundDetails&, const SoundDetails&) = default;
};

}  // namespace tickora::sounds
