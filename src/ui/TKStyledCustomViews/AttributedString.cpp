/*
 * Stores attribute runs in the order they are added, without splitting or merging them, and
 * settles overlaps only when they are read. attributesAt folds every run that covers an index, so
 * later runs win, and formats hands all runs to the text layout as possibly overlapping ranges.
 */
#include "ui/TKStyledCustomViews/AttributedString.h"

#include <cassert>

namespace tickora {

void AttributedString::addAttributes(const TextAttributes& attributes, int location, int length) {
    // The check runs only in builds without NDEBUG; otherwise the range is stored as given.
    assert(location >= 0 && length >= 0 && location + length <= this->length());
    // Zero-length runs are dropped, so runs() never holds an empty entry.
    if (length == 0) return;
    runs_.push_back(Run{location, length, attributes});
}

TextAttributes AttributedString::attributesAt(int index) const {
    TextAttributes merged;
    for (const Run& run : runs_) {
        // Runs cover [location, location + length): a run at 2 with length 3 covers indices 2, 3
        // and 4.
        if (index < run.location || index >= run.location + run.length) continue;
        const TextAttributes& a = run.attributes;
        if (a.foregroundColor) merged.foregroundColor = a.foregroundColor;
        if (a.font) merged.font = a.font;
        // Underline can only be switched on: a later run with underline false does not clear an
        // earlier one.
        if (a.underline) merged.underline = true;
        if (a.underlineColor) merged.underlineColor = a.underlineColor;
    }
    return merged;
}

QList<QTextLayout::FormatRange> AttributedString::formats() const {
    QList<QTextLayout::FormatRange> formats;
    for (const Run& run : runs_) {
        QTextLayout::FormatRange range;
        range.start = run.location;
        range.length = run.length;
        const TextAttributes& a = run.attributes;
        if (a.foregroundColor) range.format.setForeground(*a.foregroundColor);
        if (a.font) range.format.setFont(*a.font);
        // An underline colour is applied only on a run that also turns underline on.
        if (a.underline) {
            range.format.setFontUnderline(true);
            if (a.underlineColor) range.format.setUnderlineColor(*a.underlineColor);
        }
        formats.push_back(range);
    }
    return formats;
}

}  // namespace tickora
