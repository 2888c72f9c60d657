#include "engine/TempoTiming.h"

#include <algorithm>

namespace tickora::engine {

std::int64_t framesPerSixteenthForTempo(float tempo) {
    const double secondsPerSixteenth = 60.0 / (double(tempo) * 4.0);
    return static_cast<std::int64_t>(secondsPerSixteenth * double(kSampleRate) + 1.0);
}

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
        default:
            return 0;
    }
}

namespace {

LineTiming lineTiming(const StaticLoadedMetronome* line, std::int64_t framesPerSixteenth,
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
    t.patternFrames = framesPerSixteenth * t.sixteenthsInPattern;
    t.barFrames = framesPerSixteenth * sixteenthsPerBar;
    const std::size_t groups = static_cast<std::size_t>(line->numberOfNoteGroups);
    t.groupNoteOffsets.resize(groups);
    t.groupNoteValues.resize(groups);
    t.groupNoteRates.resize(groups, 1);
    for (std::size_t g = 0; g < groups && g < line->rateList.size(); ++g) {
        const RateListEntry& entry = line->rateList[g];
        const std::int64_t n = std::max<std::int64_t>(entry.noteCount, 0);
        auto& offsets = t.groupNoteOffsets[g];
        auto& values = t.groupNoteValues[g];
        offsets.resize(static_cast<std::size_t>(n));
        values.resize(static_cast<std::size_t>(n));
        for (std::int64_t k = 0; k < n; ++k) {
            offsets[k] = static_cast<std::int64_t>(double(k) / double(n) * double(framesPerSixteenth));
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

    const double s = 60.0 / (double(in.tempo) * 4.0);
    t.secondsPerSixteenth = static_cast<float>(s);
    t.sixteenthsPerBeat =
        in.line0BarlineBottom > 0 && in.line0BarlineBottom <= 16 ? 16 / in.line0BarlineBottom : 0;
    t.sixteenthsPerPulse = t.sixteenthsPerBeat == 1 ? in.line0TimeSignatureTop : t.sixteenthsPerBeat;
    t.secondsPerPulse = t.secondsPerSixteenth * float(t.sixteenthsPerPulse);
    t.secondsPerBeat = t.secondsPerSixteenth * float(t.sixteenthsPerBeat);
    t.framesPerSixteenth = static_cast<std::int64_t>(s * double(kSampleRate) + 1.0);
    t.framesPerTriplet = t.framesPerSixteenth * 4 / 3;

    for (std::size_t line = 0; line < kLinesPerHolder; ++line)
        t.lines[line] = lineTiming(in.lines[line], t.framesPerSixteenth, in.sixteenthsPerBar[line]);

    t.longestLine = t.lines[0].sixteenthsInPattern > t.lines[1].sixteenthsInPattern ? 0 : 1;
    const std::int64_t p = t.lines[std::size_t(t.longestLine)].patternFrames;
    t.notifyFramesBeforeEnd = p < kMaxNotifyFramesBeforeEnd ? p - 1 : kMaxNotifyFramesBeforeEnd;
    t.secondsBeforeEndOfPatternToNotify = float(t.notifyFramesBeforeEnd - 2000) / float(kSampleRate);

    const float fps = float(t.framesPerSixteenth);
    const float m = in.tempoMultiplier != 0.0f ? in.tempoMultiplier : 1.0f;
    t.rollSpacing1Frames = static_cast<std::int64_t>((2.0f * fps) / m);
    t.rollSpacing2Frames = static_cast<std::int64_t>(fps / m);
    t.rollSpacing3Frames = static_cast<std::int64_t>(double(t.framesPerSixteenth) * 0.5 / double(m));
    t.graceDelayFrames = graceDelayFramesForLatency(in.latencyLevel);
    t.graceNoteVolume = 0.6f;
    return t;
}

}  // namespace tickora::engine
