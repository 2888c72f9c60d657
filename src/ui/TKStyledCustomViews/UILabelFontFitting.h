// Label operations: fitting a text into a box with the largest font size of the
// label's family that still fits (the one search, LabelFontSearch, between 10 and
// 100 points, not rounded, so sizes may be fractional), and colouring, re-fonting or underlining
// part of a label's text. Ranges count UTF-16 units, as QString does.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QSizeF>
#include <QString>

#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {

class StyledLabel;

class UILabel {
  public:
    struct Range {
        int location = 0;
        int length = 0;
    };

    static constexpr double minimumFontSize() { return LabelFontSearch::kMinimumFontSize; }
    static constexpr double maxFontSize() { return LabelFontSearch::kMaxFontSize; }

    // The label's font family at the largest size at which `text` fits `box`; the
    // current font at 10 points for a box under 1 point either way.
    static QFont appropriateFontFor(const QLabel& label, const QString& text, QSizeF box);
    static void adjustFontSizeToFit(QLabel& label, QSizeF box, const QString& text);
    // Refits only when the label's size differs from `previous`; returns the size
    // now, which the caller keeps for the next call.
    static QSizeF adjustFontSizeIfNeededFrom(QLabel& label, QSizeF previous, const QString& text);
    // The largest size (10 when none fits) in the font named `fontName`.
    static double binarySearchFontSizeForText(const QString& text, const QString& fontName, QSizeF box);
    // True when the text does not fit at `size`, or no font has that name.
    static bool isFontSizeTooLargeFor(double size, const QString& text, const QString& fontName, QSizeF box);

    // Attributes over a range of the label's text; nothing when the label has no
    // text or the range ends past it.
    static void setTextColor(StyledLabel& label, const QColor& color, Range range);
    static void setFont(StyledLabel& label, const QFont& font, Range range);
    // Underlines the range in `color` (the name is the one callers know it by).
    static void setBackgroundColor(StyledLabel& label, const QColor& color, Range range);
    // The same, from just after the first occurrence of `search` to the end.
    static void setTextColorAfterOccurrenceOfString(StyledLabel& label, const QColor& color,
                                                    const QString& search);
    static void setFontAfterOccurrenceOfString(StyledLabel& label, const QFont& font, const QString& search);
};

}  // namespace tickora
