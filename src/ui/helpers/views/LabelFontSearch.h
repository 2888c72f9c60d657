// The one search for the largest font size at which a text fits a box, used by
// every label and painted number that sizes its font to its frame. A size fits
// when the text's measured size with that font alone is within the box both
// ways, so a word's descenders and a number's height count as much as its width.
// The search halves [minimum, maximum] without rounding, stepping a point past
// each probe, so with the usual bounds of 10 and 100 a text that fits at every
// size gets 99.5625 and one that fits at none gets 10 (and is clipped).
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace tickora {

struct LabelFontSearch {
    static constexpr double kMinimumFontSize = 10;
    static constexpr double kMaxFontSize = 100;

    static bool fits(const QFont& font, const QString& text, QSizeF box);
    // The largest fitting size of `font`'s face between the bounds; `minimum`
    // when none fits.
    static double largestFittingSize(const QFont& font, const QString& text, QSizeF box,
                                     double minimum = kMinimumFontSize, double maximum = kMaxFontSize);
    // The search itself, without the remembered answers.
    static double searchFittingSize(const QFont& font, const QString& text, QSizeF box, double minimum,
                                    double maximum);
    // `font` at the largest fitting size; at the minimum, without a search, for a
    // box under one point either way.
    static QFont fittedFont(QFont font, const QString& text, QSizeF box, double minimum = kMinimumFontSize,
                            double maximum = kMaxFontSize);
};

}  // namespace tickora
