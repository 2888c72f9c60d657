// The rules of the nudge ruler, the strip of the marker editor with which a bar
// line is moved by tenths and hundredths of a second. The bar being moved stays
// in the middle; a time t lies at X(t) = W/2 + (t - L)·s across an area W wide,
// with L the bar's location and s the points per second. Everything is worked
// out again from the inputs at each redraw: the ruler keeps no state.
//
// The bar lengths only warn: a bar at or below `minBarDuration` turns red and
// disables the buttons that would shorten it further, but a press is never
// stopped in advance; the nudge handler's clamp to the song is the only clamp.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "songs/model/Marker.h"

namespace tickora {

enum class Tick { major, mid, minor };

// One one-second column of the tick strip.
struct Unit {
    struct Line {
        double x, top, bottom;
    };
    static constexpr double kMidTickHeight = 16.0;
    static constexpr double kMinorTickHeight = 8.0;

    int num = 0;
    std::vector<Tick> ticks;

    // The column's tick lines in the rectangle (x, y, width, height): the first
    // at its left edge, the others one width ÷ count apart; major ones full
    // height, mid and minor ones rising from the bottom.
    std::vector<Line> path(double x, double y, double width, double height) const;
};

// x minus x truncated toward zero: keeps the sign (-1.16 gives -0.16).
double fractionalPart(double x);

struct NudgeRulerLayout {
    double L = 0, W = 0, s = 0;
    bool hasPrevious = false, hasNext = false;
    double previousBarDuration = 0;
    double nextDuration = 0;
    double xThisBar = 0;
    double xBeforeNudge = 0;
    double xSongStart = 0;
    double previousWidth = 0;
    double xPreviousBar = 0;
    double thisBarWidth = 0;
    // Shift of the tick strip that puts every column's first tick on a whole second.
    double stripShift = 0;
    bool previousTooShort = false;  // the previous block (and earlier bars) red
    bool thisTooShort = false;      // this bar's block red
    bool showsEarlierBars = false;
    bool backwardDisabled = false;
    bool forwardDisabled = false;

    static NudgeRulerLayout make(const Marker& thisBar, const std::optional<Marker>& previousBar,
                                 const std::optional<Marker>& nextBar, double width, double secWidth,
                                 double minBarDuration);

    double x(double t) const { return W / 2 + (t - L) * s; }
    // The song time at i·s across the area, as "0:09.84"; empty before the song.
    std::string columnLabel(int i) const;
};

// The five buttons, left to right, with the change each passes.
struct NudgeButton {
    const char* symbol;
    double change;
};
NudgeButton nudgeButton(int index, bool isPlaying);
inline constexpr int kNudgeButtonCount = 5;

// A press: nothing without a handler; otherwise a soft haptic and the bar
// takes the handler's answer for (its location, change).
void nudgeBar(const Binding<Marker>& thisBar, const std::function<double(double, double)>& modifyValue,
              double change);

}  // namespace tickora
