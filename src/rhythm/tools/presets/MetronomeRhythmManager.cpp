/*
 * Sets metronome rhythms by volume on a preset's first line. Each rhythm slot and the bar sound is
 * either 100 or 0. Nothing is saved here.
 */
#include "rhythm/tools/presets/MetronomeRhythmManager.h"

#include <algorithm>

#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

void MetronomeRhythmManager::setBarSoundAudible(bool audible,
                                                const std::vector<std::shared_ptr<Preset>>& presets) {
    for (const auto& preset : presets) {
        // A null preset, or one without a first line, is skipped.
        const auto line = preset ? preset->met0() : nullptr;
        if (line) line->changeVolForStickingLetter(kBarSoundSlot, audible ? 100 : 0);
    }
}

void MetronomeRhythmManager::applySimpleRhythm(SimpleRhythms rhythm, Preset& preset) {
    const auto line = preset.met0();
    if (!line) return;
    // Slots the rhythm lists outside 10 to 15 are still raised to 100.
    const std::vector<int> sounding = slotsAtFullVolume(rhythm);
    std::vector<std::int64_t> on(sounding.begin(), sounding.end());
    std::vector<std::int64_t> off;
    // The slots switched off are the rhythm slots the rhythm does not sound.
    for (int slot : kRhythmSlots) {
        if (std::find(sounding.begin(), sounding.end(), slot) == sounding.end()) off.push_back(slot);
    }
    line->changeVolForStickingLetters(on, 100);
    line->changeVolForStickingLetters(off, 0);
}

}  // namespace tickora
