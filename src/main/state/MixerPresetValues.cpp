/*
 * Builds the mixer's snapshot of a preset in one pass. Every fader value starts at 0, and every
 * letter, accent and rhythm-2 line fader starts hidden. Each rhythm present in the preset then
 * fills its values and titles and unhides the faders it uses. A rhythm missing from the preset
 * leaves its faders at 0 and hidden.
 */
#include "main/state/MixerPresetValues.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

namespace {

// The fader position of each sticking letter 1 to 8, per rhythm.
constexpr std::array<int, 8> kMet0LetterPositions{7, 8, 4, 11, 5, 10, 6, 9};
constexpr std::array<int, 8> kMet1LetterPositions{17, 20, 18, 19, 15, 22, 16, 21};
constexpr int kMet0Accent = 3, kMet1Accent = 14;
constexpr int kMet1LineA = 12, kMet1LineB = 13;
constexpr int kFirstOverlay = 23, kFirstOverlayRole = 9, kOverlayCount = 8;
constexpr int kBigNumbers = 31, kMet0Swing = 33, kMet1Swing = 34, kMet0Delay = 35, kMet1Delay = 36;

int percent(double fraction) {
    // Truncates toward zero, so 0.999 reads as 99 and 0.5 as 50.
    return int(std::trunc(fraction * 100));
}

// A slot's volume; a slot the line does not have reads 0.
int slotVolume(const Metronome& line, int slot) {
    // Each slot is an array whose second item is the volume; a missing sounds array, slot or
    // volume item reads 0.
    const Array* slots = line.sounds().asArray();
    if (!slots || slot < 0 || std::size_t(slot) >= slots->size()) return 0;
    const Array* entry = (*slots)[std::size_t(slot)].asArray();
    return entry && entry->size() > 1 ? int((*entry)[1].toInt()) : 0;
}

bool holdsLetter(const Value& sticking, std::int64_t letter) {
    const Array* notes = sticking.asArray();
    return notes && std::any_of(notes->begin(), notes->end(),
                                [letter](const Value& note) { return note.toInt() == letter; });
}

void readLine(const Metronome& line, int lineA, int lineB, int accent, const std::array<int, 8>& letters,
              MixerPresetValues& out) {
    out.volumes[std::size_t(lineA)] = line.countMainVolumeLevelValue();
    out.volumes[std::size_t(lineB)] = line.countMainVolumeLevelBValue();
    out.volumes[std::size_t(accent)] = line.accentVolumeLevelValue();
    // The accent fader shows only when the line uses accents, diddles or ties.
    if (line.containsAccentsDiddlesTiesEtcValue() != 0) out.hidden.erase(accent);
    for (int letter = 1; letter <= 8; ++letter) {
        const int position = letters[std::size_t(letter - 1)];
        out.volumes[std::size_t(position)] = slotVolume(line, letter);
        out.titles[position] = line.letterForStickingNum(letter);
        // A letter fader shows once either custom rudiment of the line plays that letter;
        // otherwise it stays hidden.
        if (holdsLetter(line.customRudimentA(), letter) || holdsLetter(line.customRudimentB(), letter))
            out.hidden.erase(position);
    }
}

}  // namespace

MixerPresetValues MixerPresetValues::read(const Preset& preset, float master, double bigNumbersAlpha) {
    MixerPresetValues out;
    out.volumes.assign(kFaderCount, 0);
    out.hidden = {kMet0Accent, kMet1Accent, kMet1LineA, kMet1LineB};
    for (int p : kMet0LetterPositions) out.hidden.insert(p);
    for (int p : kMet1LetterPositions) out.hidden.insert(p);

    // A master above 1 reads as full, so 1.4 gives 100; bigNumbersAlpha is not clamped.
    out.volumes[0] = percent(std::clamp(master, 0.0f, 1.0f));
    out.volumes[kBigNumbers] = percent(bigNumbersAlpha);
    out.volumes[kMet0Delay] = int(preset.delayForMet(0));
    out.volumes[kMet1Delay] = int(preset.delayForMet(1));
    const std::string handsTitle = preset.strokeGuideIsOn() ? "HANDS" : "";
    out.titles[1] = handsTitle;
    out.titles[kMet1LineA] = preset.strokeGuideIsOn() ? "RH" : "";
    out.titles[kMet1LineB] = preset.strokeGuideIsOn() ? "LH" : "";

    if (const auto met0 = preset.met0()) {
        readLine(*met0, 1, 2, kMet0Accent, kMet0LetterPositions, out);
        // Overlay sound slots 9 to 16 of rhythm 1 fill positions 23 to 30. Only the last of them
        // gets a title, from sticking number 16.
        for (int k = 0; k < kOverlayCount; ++k)
            out.volumes[std::size_t(kFirstOverlay + k)] = slotVolume(*met0, kFirstOverlayRole + k);
        out.titles[kFirstOverlay + kOverlayCount - 1] = met0->letterForStickingNum(16);
        out.volumes[kMet0Swing] = percent(met0->swingValueValue());
    }
    if (const auto met1 = preset.met1()) {
        readLine(*met1, kMet1LineA, kMet1LineB, kMet1Accent, kMet1LetterPositions, out);
        out.volumes[kMet1Swing] = percent(met1->swingValueValue());
        // Rhythm 2's line faders unhide only when its line is not empty.
        if (!met1->isEmpty()) {
            out.hidden.erase(kMet1LineA);
            out.hidden.erase(kMet1LineB);
        }
    }
    return out;
}

}  // namespace tickora
