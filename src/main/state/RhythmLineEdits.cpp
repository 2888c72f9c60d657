// The line models' edits of a rhythm line, done by the store's line entity.
#include "main/state/LineActionPorts.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

// Builds the table of edit functions the line models call, each a captureless lambda handing its
// arguments unchanged to the same-named method of the store's Metronome or Preset.
RhythmLineEdits RhythmLineEdits::fromStore() {
    RhythmLineEdits e;
    // Lambdas written with return pass on the store method's result as it comes; the others only
    // make the call.
    e.displaceRhythmBy = [](Metronome& m, std::int64_t steps, bool shuffle, const std::optional<Order>& order,
                            bool linkSounds, bool linkAccents) {
        return m.displaceRhythmBy(steps, shuffle, order, linkSounds, linkAccents);
    };
    e.displaceLine = [](Metronome& m, std::int64_t line, std::int64_t steps) { m.displaceLine(line, steps); };
    e.displaceAccentsBy = [](Metronome& m, std::int64_t steps) { m.displaceAccentsBy(steps); };
    e.shuffleSoundsForLine = [](Metronome& m, std::int64_t line, const std::optional<Order>& order) {
        return m.shuffleSoundsForLine(line, order);
    };
    e.shuffleAccentsUsingOrderIfPossible = [](Metronome& m, const std::optional<Order>& order) {
        return m.shuffleAccentsUsingOrderIfPossible(order);
    };
    e.shuffleSoundsGroupedByAccents = [](Metronome& m) { m.shuffleSoundsGroupedByAccents(); };
    e.invertAccents = [](Metronome& m) { m.invertAccents(); };
    e.transposeChromaticBy = [](Metronome& m, std::int64_t semitones, std::int64_t lines) {
        m.transposeChromaticBy(semitones, lines);
    };
    e.swapBassAndKeysForLines = [](Metronome& m, std::int64_t lines) { m.swapBassAndKeysForLines(lines); };
    e.containsChromaticSounds = [](Metronome& m) { return m.containsChromaticSounds(); };
    e.applyAutoVoiceCountingToLine = [](Metronome& m, std::int64_t line) {
        m.applyAutoVoiceCountingToLine(line);
    };
    // The completion goes to the preset as given; when and with what values it runs is up to
    // Preset.
    e.createStrokeGuideForMet2FromMet1 = [](Preset& p, const std::function<void(std::int64_t, bool)>& done) {
        p.createStrokeGuideForMet2FromMet1withCompletion(done);
    };
    // Forwards to Preset's static paste, with the source by const reference and the targets as a
    // list of shared presets and the chosen keys.
    e.pasteFromPreset = [](const Preset& source, std::int64_t sourceLine,
                           const std::vector<std::shared_ptr<Preset>>& to, std::int64_t targetLine,
                           const std::vector<std::string>& keys) {
        Preset::pasteFromPreset(source, sourceLine, to, targetLine, keys);
    };
    return e;
}

}  // namespace tickora
