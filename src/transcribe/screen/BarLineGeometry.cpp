#include "transcribe/screen/BarLineGeometry.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

namespace {

// (t − S) / (E − S) in single precision, as the time line computes it.
float fraction(float t, float start, float end) { return (t - start) / (end - start); }

// W · the fraction of `t`, or 0 for an empty window.
double offsetOf(float t, const BarLineInput& in) {
    if (in.end - in.start == 0.0f) return 0.0;
    return in.width * static_cast<double>(fraction(t, in.start, in.end));
}

// The width of the part of a to b inside the window: each end clamped into it,
// each position computed on its own and then subtracted.
double visibleWidth(float a, float b, const BarLineInput& in) {
    if (in.end - in.start == 0.0f) return 0.0;
    auto clamp = [&](float t) { return std::max(std::min(in.end, t), in.start); };
    return in.width * static_cast<double>(fraction(clamp(b), in.start, in.end)) -
           in.width * static_cast<double>(fraction(clamp(a), in.start, in.end));
}

}  // namespace

BarLineInput BarLineInput::fromModel(const TranscribeModel& model, double width, double height) {
    BarLineInput in;
    in.start = model.sliderStartLocation.get();
    in.end = model.sliderEndLocation.get();
    in.width = width;
    in.height = height;
    in.bars = model.bars.get();
    in.seekFraction = model.transcribeStartProgress();
    const auto& song = model.currentSong();
    in.isTrimmed = song.isTrimmed.value_or(false);
    in.hasTrimmedStart = model.hasSongStartTrim();
    in.hasTrimmedEnd = model.hasSongEndTrim();
    in.songStartLocation = song.songStartLocation;
    in.songEndLocation = song.songEndLocation;
    in.playerDuration = model.providerDuration();
    return in;
}

BarLineLayout BarLineLayout::make(const BarLineInput& in) {
    BarLineLayout out;
    const double midY = in.height / 2;
    for (const auto& marker : in.bars) {
        const float location = static_cast<float>(marker.location);
        if (location < in.start || location > in.end) continue;
        BarLine line;
        line.id = marker.id;
        line.isSection = marker.isSection;
        // An empty window has no place for a bar: it is drawn at the left edge.
        const double x = in.end - in.start == 0.0f ? 0.0 : in.width * static_cast<double>(fraction(location, in.start, in.end));
        if (marker.isSection) {
            line.rect = {x, midY, kSectionBarWidth, kSectionBarHeightFraction * in.height};
            line.color = marker.sectionColor.value_or(Marker::mainAccentColor());
        } else {
            line.rect = {x, midY, kBarWidth, kBarHeightFraction * in.height};
        }
        out.bars.push_back(std::move(line));
    }
    if (in.seekFraction) {
        out.seekLine = BarLineRect{in.width * static_cast<double>(*in.seekFraction), midY, kSeekLineWidth, in.height};
    }
    if (in.isTrimmed) return out;
    if (in.hasTrimmedStart && in.songStartLocation) {
        const double d = offsetOf(*in.songStartLocation, in);
        const double o = offsetOf(0.0f, in);
        // A window that begins far past the song start leaves nothing to shade.
        if (d + kShadeOverhang > 0) out.startShade = BarLineRect{d / 2 + o - kShadeOverhang, midY, d + kShadeOverhang, in.height};
    }
    if (in.hasTrimmedEnd && in.songEndLocation) {
        float total = kDurationWithoutPlayer;
        if (in.playerDuration) {
            total = static_cast<float>(*in.playerDuration);
        } else {
            DevLog::write("!! can't get duration from song");
        }
        const double g = visibleWidth(*in.songEndLocation, total, in);
        const double o = offsetOf(*in.songEndLocation, in);
        out.endShade = BarLineRect{g / 2 + o + kShadeOverhang, midY, g + kShadeOverhang, in.height};
    }
    return out;
}

}  // namespace tickora
