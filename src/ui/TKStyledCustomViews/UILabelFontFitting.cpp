/*
 * Fits a label's text by searching font sizes with LabelFontSearch, once the font family is known
 * to be installed; those lookups are cached. The colour, font and underline calls each build a
 * single attribute and apply it to a range of a StyledLabel's attributed text. The "after
 * occurrence" calls work out that range from the plain text first.
 */
#include "ui/TKStyledCustomViews/UILabelFontFitting.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <map>
#include <mutex>
#include <optional>

#include "ui/TKStyledCustomViews/StyledLabel.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {
namespace {

// Families do not come and go while the program runs (ours are registered at
// start), so each name is looked up once.
bool fontExists(const QString& family) {
    // The mutex guards the shared cache, so lookups from different threads do not race on the map.
    static std::mutex mutex;
    static std::map<QString, bool> known;
    std::lock_guard lock(mutex);
    if (auto it = known.find(family); it != known.end()) return it->second;
    // The database is searched without regard to case, but the cache key is the exact string, so
    // differently cased names each get one lookup.
    const bool exists = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    known.emplace(family, exists);
    return exists;
}

QFont fontNamed(const QString& family, double size) {
    QFont font(family);
    font.setPointSizeF(size);
    return font;
}

void applyAttributes(StyledLabel& label, const TextAttributes& attributes, UILabel::Range range) {
    auto attributed = label.attributedText();
    if (!attributed) return;
    // A range with a negative part, or one ending past the text, leaves the label unchanged; a
    // range that ends exactly at the text's end is accepted.
    if (range.location < 0 || range.length < 0 || attributed->length() < range.location + range.length)
        return;
    attributed->addAttributes(attributes, range.location, range.length);
    label.setAttributedText(*attributed);
}

std::optional<UILabel::Range> afterOccurrence(const StyledLabel& label, const QString& search) {
    const QString text = label.text();
    if (text.isEmpty()) return std::nullopt;
    const qsizetype at = text.indexOf(search, 0, Qt::CaseSensitive);
    if (at < 0) return std::nullopt;
    // For "Time: 5 min" and ": ", the match is at 4, so the range starts at 6 and has length 11 −
    // 6 = 5.
    const int start = int(at + search.size());
    return UILabel::Range{start, int(text.size()) - start};
}

}  // namespace

bool UILabel::isFontSizeTooLargeFor(double size, const QString& text, const QString& fontName, QSizeF box) {
    // A family that is not installed counts as too large at every size.
    return !fontExists(fontName) || !LabelFontSearch::fits(fontNamed(fontName, size), text, box);
}

double UILabel::binarySearchFontSizeForText(const QString& text, const QString& fontName, QSizeF box) {
    // With no such family, the search is skipped and the minimum size is returned.
    if (!fontExists(fontName)) return minimumFontSize();
    return LabelFontSearch::largestFittingSize(fontNamed(fontName, minimumFontSize()), text, box);
}

QFont UILabel::appropriateFontFor(const QLabel& label, const QString& text, QSizeF box) {
    // The family the label actually draws with (a generic name resolves to one);
    // measured in the label's own font, so a bold label is measured bold.
    const QFont current = label.font();
    // When the box is at least 1 × 1 and the label's resolved family is not installed, the font is
    // left as it is; otherwise the search runs.
    if (box.width() >= 1 && box.height() >= 1 && !fontExists(QFontInfo(current).family())) return current;
    return LabelFontSearch::fittedFont(current, text, box);
}

void UILabel::adjustFontSizeToFit(QLabel& label, QSizeF box, const QString& text) {
    label.setFont(appropriateFontFor(label, text, box));
}

QSizeF UILabel::adjustFontSizeIfNeededFrom(QLabel& label, QSizeF previous, const QString& text) {
    const QSizeF now = label.size();
    // Comparing with the caller's stored size limits searches to actual size changes, such as
    // resizes.
    if (now != previous) adjustFontSizeToFit(label, now, text);
    return now;
}

void UILabel::setTextColor(StyledLabel& label, const QColor& color, Range range) {
    TextAttributes attributes;
    attributes.foregroundColor = color;
    applyAttributes(label, attributes, range);
}

void UILabel::setFont(StyledLabel& label, const QFont& font, Range range) {
    TextAttributes attributes;
    attributes.font = font;
    applyAttributes(label, attributes, range);
}

void UILabel::setBackgroundColor(StyledLabel& label, const QColor& color, Range range) {
    TextAttributes attributes;
    attributes.underline = true;
    attributes.underlineColor = color;
    applyAttributes(label, attributes, range);
}

void UILabel::setTextColorAfterOccurrenceOfString(StyledLabel& label, const QColor& color,
                                                  const QString& search) {
    if (auto range = afterOccurrence(label, search)) setTextColor(label, color, *range);
}

void UILabel::setFontAfterOccurrenceOfString(StyledLabel& label, const QFont& font, const QString& search) {
    if (auto range = afterOccurrence(label, search)) setFont(label, font, *range);
}

}  // namespace tickora
