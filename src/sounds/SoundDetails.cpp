/*
 * Builds the dictionary form of a SoundDetails, with one entry for each kSoundIndexResult_ key.
 */
#include "sounds/SoundDetails.h"

namespace tickora::sounds {

Dictionary SoundDetails::dictionary() const {
    // The replacement texts are copied into an Array, and that Array is then moved into its Value.
    Array replacements(replacementArray.begin(), replacementArray.end());
    return Dictionary{
        {kSoundIndexResult_convertedSoundIndex, Value(convertedSoundIndex)},
        {kSoundIndexResult_soundName, Value(soundName)},
        {kSoundIndexResult_maxCountNumber, Value(maxCountNumber)},
        {kSoundIndexResult_isVoiceCount, Value(isVoiceCount)},
        {kSoundIndexResult_isStrokeType, Value(isStrokeType)},
        {kSoundIndexResult_replacementArray, Value(std::move(replacements))},
        {kSoundIndexResult_faderLabel, Value(faderLabel)},
    };
}

}  // namespace tickora::sounds
