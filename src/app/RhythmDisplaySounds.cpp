/*
 * Gives the rhythm tools' display-string generator its sound data, all taken from the sound
 * catalogue. This is a lookup of each sound index's details plus the display texts of the
 * voice-count and syllable tables.
 */
#include "app/RhythmDisplaySounds.h"

#include <limits>

#include "rhythm/tools/DisplayStringGenerator.h"
#include "sounds/MelodicSounds.h"
#include "sounds/SoundDetailsWrapper.h"

namespace tickora {

void installRhythmDisplaySounds() {
    DisplayStringSounds sounds;
    sounds.detailsOfSoundIndex = [](std::int64_t index) -> std::optional<DisplayStringSounds::Details> {
        // Indices outside 0 to INT_MAX answer none, so they never wrap in the cast to int.
        if (index < 0 || index > std::numeric_limits<int>::max()) return std::nullopt;
        const auto details = sounds::SoundDetailsWrapper::soundDetailsOfSoundIndex(static_cast<int>(index));
        return DisplayStringSounds::Details{details.isVoiceCount, details.isStrokeType,
                                            details.replacementArray};
    };
    // Entry i of each table is [sample file, syllable, display text].
    const auto displayTexts = [](const std::vector<sounds::SoundEntry>& table) {
        std::vector<std::string> texts;
        texts.reserve(table.size());
        // An entry with no third element shows "!!" instead, so text i stays at the same place as
        // entry i.
        for (const auto& entry : table) texts.push_back(entry.size() > 2 ? entry[2] : "!!");
        return texts;
    };
    const auto& melodic = sounds::MelodicSounds::shared();
    sounds.voiceCountTexts = displayTexts(melodic.arrayOfStaticVoiceCountFilesAndNames);
    sounds.konnakolTexts = displayTexts(melodic.arrayOfKonnakolFilesAndNames);
    DisplayStringGenerator::installSounds(std::move(sounds));
}

}  // namespace tickora
