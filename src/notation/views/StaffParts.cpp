/*
 * Computes staff, bar-line and tuplet-bracket geometry from a font size or a staff height alone. A
 * bar line is reduced to a left-to-right list of thin, thick and dot parts. Both width() and
 * items() walk that list with the same part sizes and a 0.06 staff-height gap between parts. Every
 * item uses the foreground colour.
 */
#include "notation/views/StaffParts.h"

#include <algorithm>
#include <vector>

#include "notation/views/MusicMetrics.h"

namespace tickora::notation {

double StaffView::boxHeight() const {
    return 4 * MusicMetrics::staffSpace(fontSize);
}

DrawItems StaffView::items(double width) const {
    DrawItems items;
    const int lines = std::max(0, numberOfLines);
    // A negative line count is treated as zero and draws nothing.
    if (lines == 0) return items;
    const double s = MusicMetrics::staffSpace(fontSize);
    // The column of lines is centred in the box by its centres.
    const double firstCenter = boxHeight() / 2 - s * (lines - 1) / 2;
    for (int i = 0; i < lines; ++i) {
        items.push_back(DrawItem::rect({0, firstCenter + i * s - thickness / 2, width, thickness}, ItemColor::foreground));
    }
    return items;
}

DrawItems RepeatDotsView::items(double x) const {
    const double d = 0.1 * staffHeight;
    const double mid = staffHeight / 2;
    // The two dots leave a gap of one dot height across the middle.
    return {DrawItem::circle({x, mid - 1.5 * d, d, d}, ItemColor::foreground),
            DrawItem::circle({x, mid + 0.5 * d, d, d}, ItemColor::foreground)};
}

namespace {

enum class BarPart { thin, thick, dots };

// Parts are listed left to right. A hidden bar line has no parts, so it is zero wide and draws
// nothing.
std::vector<BarPart> partsOf(const BarLineType& type) {
    using Kind = BarLineType::Kind;
    switch (type.kind) {
        case Kind::hidden:
            return {};
        case Kind::single:
            return {BarPart::thin};
        case Kind::double_:
            return {BarPart::thin, BarPart::thin};
        case Kind::endBar:
            return {BarPart::thin, BarPart::thick};
        case Kind::startRepeat:
            return {BarPart::thick, BarPart::thin, BarPart::dots};
        case Kind::endRepeat:
            return {BarPart::dots, BarPart::thin, BarPart::thick};
    }
    return {};
}

}  // namespace

std::string BarLineView::repeatCountText(const BarLineType& type) {
    // Playing twice is what a repeat sign says on its own.
    if (type.kind != BarLineType::Kind::endRepeat || type.reps < 3) return {};
    return "x" + std::to_string(type.reps);
}

double BarLineView::width() const {
    const auto parts = partsOf(type);
    double w = 0;
    for (auto part : parts) {
        w += part == BarPart::thick ? 0.06 * staffHeight : part == BarPart::thin ? 0.03 * staffHeight : 0.1 * staffHeight;
    }
    // Example, an end repeat: dots, thin and thick take 0.1 + 0.03 + 0.06 = 0.19 of the staff. Two
    // gaps of 0.06 bring the width to 0.31 staff heights.
    if (parts.size() > 1) w += 0.06 * staffHeight * double(parts.size() - 1);
    return w;
}

DrawItems BarLineView::items() const {
    DrawItems items;
    const double sh = staffHeight;
    double x = 0;
    double thickCenter = 0;
    for (auto part : partsOf(type)) {
        if (part == BarPart::dots) {
            RepeatDotsView dots{sh};
            for (auto& item : dots.items(x)) items.push_back(item);
            x += dots.width();
        } else {
            const double w = part == BarPart::thick ? 0.06 * sh : 0.03 * sh;
            items.push_back(DrawItem::rect({x, 0, w, sh}, ItemColor::foreground));
            if (part == BarPart::thick) thickCenter = x + w / 2;
            x += w;
        }
        x += 0.06 * sh;
    }
    // Only end repeats produce count text, and they always include a thick line, so the count is
    // placed from that line's centre.
    const std::string count = repeatCountText(type);
    if (!count.empty()) {
        items.push_back(DrawItem::text(count, {thickCenter + 0.26 * sh, sh / 2}, 0.4 * sh, ItemColor::foreground));
    }
    if (barNumber) {
        // Its top edge lies 0.3 of the staff above the lines.
        DrawItem number = DrawItem::text(std::to_string(*barNumber), {width() / 2, -0.3 * sh}, 0.2 * sh,
                                         ItemColor::foreground);
        number.topAnchored = true;
        items.push_back(number);
    }
    return items;
}

double TupletView::height(double fontSize) {
    // The number's line: a third of the font size and its leading.
    return 0.4 * fontSize;
}

std::string TupletView::label() const {
    // Without a tuplet, or without its label, the bracket shows 3.
    if (tuplet && tuplet->label()) return *tuplet->label();
    return "3";
}

DrawItems TupletView::items(double width) const {
    const double F = fontSize;
    const double cy = height(F) / 2;
    const double line = 0.03 * F;
    const double gap = F * kGapMultiplier;
    // Each half runs from one end toward the middle, leaving a gap of 0.3 F for the number. With a
    // width of 2 F, each half is 0.85 F. A width under 0.3 F leaves no line, only the hooks and
    // the number.
    const double half = std::max(0.0, (width - gap) / 2);
    DrawItems items{
        DrawItem::rect({0, cy - line / 2, half, line}, ItemColor::foreground),
        DrawItem::rect({width - half, cy - line / 2, half, line}, ItemColor::foreground),
        // The hooks hang down from the line.
        DrawItem::rect({0, cy, line, 0.13 * F}, ItemColor::foreground),
        DrawItem::rect({width - line, cy, line, 0.13 * F}, ItemColor::foreground),
        DrawItem::text(label(), {width / 2, cy}, F / 3, ItemColor::foreground),
    };
    return items;
}

}  // namespace tickora::notation
