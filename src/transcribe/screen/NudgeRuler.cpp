// The nudge ruler's geometry and its one action.
#include "transcribe/screen/NudgeRuler.h"

#include <cmath>

#include "engine/Haptics.h"
#include "ui/helpers/NumberHelpers.h"

namespace tickora {

std::vector<Unit::Line> Unit::path(double x, double y, double width, double height) const {
    std::vector<Line> lines;
    // An empty column draws nothing and avoids dividing by zero below.
    if (ticks.empty()) return lines;
    // For a width of 60 and 10 ticks, the lines fall at x, x+6 … x+54; the right edge belongs to
    // the next column's first tick.
    const double spacing = width / static_cast<double>(ticks.size());
    const double bottom = y + height;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const double at = x + spacing * static_cast<double>(i);
        switch (ticks[i]) {
            case Tick::major:
                lines.push_back({at, y, bottom});
                break;
            case Tick::mid:
                lines.push_back({at, bottom - kMidTickHeight, bottom});
                break;
            case Tick::minor:
                lines.push_back({at, bottom - kMinorTickHeight, bottom});
                break;
        }
    }
    return lines;
}

double fractionalPart(double x) {
    return x - std::trunc(x);
}

NudgeRulerLayout NudgeRulerLayout::make(const Marker& thisBar, const std::optional<Marker>& previousBar,
                                        const std::optional<Marker>& nextBar, double width, double secWidth,
                                        double minBarDuration) {
    NudgeRulerLayout r;
    r.L = thisBar.location;
    r.W = width;
    r.s = secWidth;
    r.hasPrevious = previousBar.has_value();
    r.hasNext = nextBar.has_value();
    // With no previous bar, the previous block reaches back to the song start, so its duration is
    // L.
    r.previousBarDuration = previousBar ? r.L - previousBar->location : r.L;
    // With no next bar, 1000 s stands in as the next location: L = 990 gives 10.
    r.nextDuration = (nextBar ? nextBar->location : 1000.0) - r.L;
    r.xThisBar = width / 2;
    // An absent pre-nudge location counts as time 0, so it lands on xSongStart.
    r.xBeforeNudge = width / 2 + (thisBar.locationBeforeNudge.value_or(0.0) - r.L) * secWidth;
    r.xSongStart = width / 2 - r.L * secWidth;
    r.previousWidth = r.previousBarDuration * secWidth;
    r.xPreviousBar = width / 2 - r.previousWidth;
    r.thisBarWidth = r.nextDuration * secWidth;
    // For L 9.84, W 300 and s 50: W/(2s) is 3, the inner value is 0.84+1-3 = -1.16, its fractional
    // part is -0.16, and the shift is -50+8 = -42. Columns then start at -42 and 8, and x 8 is
    // time 7.
    r.stripShift = -secWidth - secWidth * fractionalPart(fractionalPart(r.L) + 1 - width / (2 * secWidth));
    // Written as "not longer than" so that a length that is not a number also warns.
    r.previousTooShort = !(r.previousBarDuration > minBarDuration);
    r.thisTooShort = !(r.nextDuration > minBarDuration);
    // Earlier bars show only when the previous bar's left edge is on screen and that bar is not
    // bar 1.
    r.showsEarlierBars = previousBar && r.xPreviousBar > 0 && previousBar->barNumber != 1;
    // Backward is disabled only when a previous bar exists; forward is checked even without a next
    // bar.
    r.backwardDisabled = previousBar && r.previousTooShort;
    r.forwardDisabled = r.thisTooShort;
    return r;
}

std::string NudgeRulerLayout::columnLabel(int i) const {
    // With the example above, i = 0 gives 6.84; a negative time yields no label.
    const double t = L - (W * 0.5) / s + i;
    return t >= 0 ? formatMinutesSecondsHundredths(t, true) : std::string();
}

NudgeButton nudgeButton(int index, bool isPlaying) {
    switch (index) {
        case 0:
            return {"backward.fill", -0.1};
        case 1:
            return {"backward.frame.fill", -0.01};
        case 2:
            return {isPlaying ? "pause.fill" : "play.fill", 0.0};
        case 3:
            return {"forward.frame.fill", 0.01};
        // Any index other than 0 to 3 gives the large forward step.
        default:
            return {"forward.fill", 0.1};
    }
}

void nudgeBar(const Binding<Marker>& thisBar, const std::function<double(double, double)>& modifyValue,
              double change) {
    // Without a handler there is no haptic either.
    if (!modifyValue) return;
    engine::Haptics::shared().softImpact();
    // The whole marker is copied, only its location is replaced, and it is set back through the
    // binding.
    Marker bar = thisBar();
    bar.location = modifyValue(bar.location, change);
    thisBar.set(bar);
}

}  // namespace tickora
