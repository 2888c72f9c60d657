// The notation drawings that hold no note: staff lines, bar lines with their
// repeat dots, count and bar number, and the tuplet bracket. Each is sized from
// a font size or a staff height alone; items() gives what to draw in the
// view's own box (y growing downwards).
#pragma once

#include <optional>
#include <string>

#include "notation/BarRepeatInfo.h"
#include "notation/TupletUI.h"
#include "notation/views/DrawItem.h"

namespace tickora::notation {

// Lines s = 0.252 F apart (centre to centre), centred in a box 4 s high that
// takes the whole width; with five lines the outer ones lie on its edges.
struct StaffView {
    int numberOfLines = 5;
    double fontSize = 0;
    double thickness = 1;

    double boxHeight() const;
    DrawItems items(double width) const;
};

// Two dots, 0.1 of the staff high, one above the other about the middle.
struct RepeatDotsView {
    double staffHeight = 0;

    double width() const { return 0.1 * staffHeight; }
    DrawItems items(double x) const;
};

// A bar line of any kind, items side by side 0.06 of the staff apart, the
// lines as tall as the staff. The repeat count ("x3") shows from three repeats.
struct BarLineView {
    BarLineType type;
    std::optional<int> barNumber;
    double staffHeight = 0;

    static std::string repeatCountText(const BarLineType& type);
    double width() const;
    // Lines and dots from x = 0; texts may reach above and to the right.
    DrawItems items() const;
};

// The bracket over a tuplet: a line broken by the number, with hooks hanging
// from both ends. Without a tuplet it keeps its place but is not drawn.
struct TupletView {
    const TupletUI* tuplet = nullptr;
    double fontSize = 0;
    static constexpr double kGapMultiplier = 0.3;

    static double height(double fontSize);
    std::string label() const;
    bool isVisible() const { return tuplet != nullptr; }
    DrawItems items(double width) const;
};

}  // namespace tickora::notation
