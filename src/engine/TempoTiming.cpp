/*
 * Builds the timing record of a holder from a tempo and its two lines. computeHolderTiming works
 * in a fixed order: first the seconds per sixteenth, beat and pulse; then one exact sixteenth grid
 * that feeds the whole-frame lengths, each line's note grid, the notify point and the roll
 * spacings. The small helpers above it take only plain numbers. Each call builds a fresh value
 * from its inputs and keeps no state between calls.
 */
#include "engine/TempoTiming.h"

#include <algorithm>

namespace tickora::engine {

SixteenthGrid sixteenthGridForTempo(float tempo) {
    return SixteenthGrid::forTempo(double(tempo));
}

std::int64_t framesPerSixteenthForTempo(float tempo) {
    return sixteenthGridForTempo(tempo).startOf(1);
}

// The floor of 1 BPM catches small or negative sums: whole 0 with suffix 0.5 at multiplier 1 gives
// 0.5, which returns as 1.
float tempoForHolder(std::int64_t wholeBpm, float decimalSuffix, float multiplierType) {
    const float x = (decimalSuffix + float(wholeBpm)) * multiplierType;
    return std::max(x, 1.0f);
}

std::int64_t graceDelayFramesForLatency(std::int64_t latencyLevel) {
    switch (latencyLevel) {
        case 1:
            return kGraceLevel1Frames;
        case 3:
            return kGraceLevel3Frames;
        case 4:
            return kGraceLevel4Frames;
        // Level 2, level 0 and any other level land here, so they get no grace lead.
        default:
            return 0;
    }
}

namespace {

LineTiming lineTiming(const StaticLoadedMetronome* line, const SixteenthGrid& grid,
                      std::int64_t sixteenthsPerBar) {
    LineTiming t;
    if (!line || line->numberOfNoteGroups <= 0) {
        // An empty line keeps one group holding a single entry 0, so that any
        // stray read finds a grid; the callback skips the line anyway.
        t.groupNoteOffsets = {{0}};
        t.groupNoteValues = {{0}};
        t.groupNoteRates = {1};
        return t;
    }
    t.isEmpty = false;
    t.hasNoAccents = !line->containsAccents;
    t.sixteenthsInPattern = line->numberOf16thsInPatternValue;
    t.patternFrames = grid.startOf(t.sixteenthsInPattern);
    t.barFrames = grid.startOf(sixteenthsPerBar);
    const std::size_t groups = static_cast<std::size_t>(line->numberOfNoteGroups);
    t.groupNoteOffsets.resize(groups);
    t.groupNoteValues.resize(groups);
    t.groupNoteRates.resize(groups, 1);
    // Groups beyond the rate list keep no entries and rate 1, and a negative note count is taken
    // as 0.
    for (std::size_t g = 0; g < groups && g < line->rateList.size(); ++g) {
        const RateListEntry& entry = line->rateList[g];
        const std::int64_t n = std::max<std::int64_t>(entry.noteCount, 0);
        auto& offsets = t.groupNoteOffsets[g];
        auto& values = t.groupNoteValues[g];
        offsets.resize(static_cast<std::size_t>(n));
        values.resize(static_cast<std::size_t>(n));
        for (std::int64_t k = 0; k < n; ++k) {
            offsets[k] = grid.share(k, n);
            // A group without a value array, or with a short one, gives value 1 to each missing
            // entry.
            values[k] = entry.isArray && std::size_t(k) < entry.values.size() ? entry.values[k] : 1;
        }
        if (g < line->rateListNoteRates.size()) t.groupNoteRates[g] = line->rateListNoteRates[g];
        t.notesInPattern += n;
    }
    return t;
}

}  // namespace

HolderTiming computeHolderTiming(const TimingInputs& in) {
    HolderTiming t;
    t.tempo = in.tempo;
    t.previousTempo = in.previousTempo;
    t.tempoMultiplierType = in.tempoMultiplierType;

    // At 120 BPM this is 60 / 480 = 0.125 s a sixteenth.
    const double s = 60.0 / (double(in.tempo) * 4.0);
    t.secondsPerSixteenth = static_cast<float>(s);
    // Integer division of 16 by the barline bottom: 4 gives 4, 8 gives 2 and 3 gives 5, while a
    // bottom outside 1 to 16 gives 0.
    t.sixteenthsPerBeat =
        in.line0BarlineBottom > 0 && in.line0BarlineBottom <= 16 ? 16 / in.line0BarlineBottom : 0;
    // With sixteenth-note beats the pulse is the whole bar top, so 7/16 pulses every 7 sixteenths.
    t.sixteenthsPerPulse = t.sixteenthsPerBeat == 1 ? in.line0TimeSignatureTop : t.sixteenthsPerBeat;
    t.secondsPerPulse = t.secondsPerSixteenth * float(t.sixteenthsPerPulse);
    t.secondsPerBeat = t.secondsPerSixteenth * float(t.sixteenthsPerBeat);
    const SixteenthGrid grid = sixteenthGridForTempo(in.tempo);
    t.sixteenthLength = grid.length();
    t.framesPerSixteenth = grid.startOf(1);
    // A third of the grid's first four sixteenths, measured from frame 0.
    t.framesPerTriplet = framesInto(0, grid.share(4, 3));

    for (std::size_t line = 0; line < kLinesPerHolder; ++line)
        t.lines[line] = lineTiming(in.lines[line], grid, in.sixteenthsPerBar[line]);

    t.longestLine = t.lines[0].sixteenthsInPattern > t.lines[1].sixteenthsInPattern ? 0 : 1;
    const std::int64_t p = t.lines[std::size_t(t.longestLine)].patternFrames;
    // A pattern shorter than the cap notifies p - 1 frames before its end, so the point stays
    // inside the pattern.
    t.notifyFramesBeforeEnd = p < kMaxNotifyFramesBeforeEnd ? p - 1 : kMaxNotifyFramesBeforeEnd;
    // The seconds value sits 2,000 frames closer to the end than the frame count.
    t.secondsBeforeEndOfPatternToNotify = float(t.notifyFramesBeforeEnd - 2000) / float(kSampleRate);

    // A zero multiplier counts as 1, so the division below never divides by zero.
    const double m = in.tempoMultiplier != 0.0f ? double(in.tempoMultiplier) : 1.0;
    t.rollSpacingUnit = gridUnits(grid.frames() / m);
    t.rollSpacing1Frames = framesInto(0, 2 * t.rollSpacingUnit);
    t.rollSpacing2Frames = framesInto(0, t.rollSpacingUnit);
    // Integer halving of the unit drops an odd grid unit.
    t.rollSpacing3Frames = framesInto(0, t.rollSpacingUnit / 2);
    t.graceDelayFrames = graceDelayFramesForLatency(in.latencyLevel);
    t.graceNoteVolume = 0.6f;
    return t;
}

}  // namespace tickora::engine
