// A preset made from a song of another metronome app's setlist: its name,
// tempo-multiplier type, and both lines' sounds and beats. The playlist import
// sets the tempo on the item that holds the preset.
//
// A plain song becomes a bar of its beats on line 1 (the first beat accented)
// and one beat of its subdivisions on line 2 (all but the first accented); a
// polyrhythm becomes two evenly filled bars, beats against divisions.
#include "store/LibraryArchiveKeys.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Tag.h"
#include "store/TempoAdvanceSong.h"

namespace tickora {

void Preset::setValuesFromTempoAdvanceSong(const TempoAdvanceSong& song) {
    const auto lines = metronomes();
    if (lines.empty()) return;
    const auto beats = static_cast<std::int64_t>(song.beatStates.size());
    const auto divisions = static_cast<std::int64_t>(song.divisionStates.size());
    const std::int64_t bottom = song.timeSigBottomForMet(0);

    setNameForPreset(song.title, *this);
    const auto& line1 = lines.front();
    line1->setSoundsFromTempoAdvanceSong(song.sounds, false);
    updateTempoMultiplierToType(song.tempoMultiplier);
    if (song.isPolyrhythm) {
        line1->fillBarEvenlyWithTimeSigTop(beats, bottom, beats, song.beatStates);
        line1->setCountMainVolumeLevelBValue(0);
    } else {
        line1->setDefaultValuesForMetronomeWithTimeSigTop(beats, bottom, 0, song.beatStates, 1);
        line1->setAccentVolumeLevelValue(0);
    }

    const auto& line2 = lines.back();
    line2->setSoundsFromTempoAdvanceSong(song.sounds, song.isPolyrhythm);
    if (song.isPolyrhythm) {
        line2->fillBarEvenlyWithTimeSigTop(beats, bottom, divisions, song.divisionStates);
        return;
    }
    const std::int64_t bottom2 = song.timeSigBottomForMet(1);
    // 12/8 already counts its subdivisions on line 1.
    if (beats == 12 && bottom2 == 8) return;
    line2->setDefaultValuesForMetronomeWithTimeSigTop(1, bottom2, divisions, song.divisionStates, 2);
    line2->setAccentVolumeLevelValue(100);
    if (divisions == 1) line2->setCountMainVolumeLevelValue(0);
}

Preset::Ptr Preset::importPresetFromTempoAdvanceSong(const TempoAdvanceSong& song,
                                                     ManagedObjectContext& context) {
    Ptr preset = getOrCreatePresetCreatedOnDate(Date::now(), context);
    preset->setValuesFromTempoAdvanceSong(song);
    if (song.importTag.find(kNoGroupTag) == std::string::npos)
        if (auto tag = Tag::getOrCreateTagWithName(song.importTag, context))
            preset->addPresetHasTagsObject(tag);
    preset->setDateModified(Date::now());
    return preset;
}

}  // namespace tickora
