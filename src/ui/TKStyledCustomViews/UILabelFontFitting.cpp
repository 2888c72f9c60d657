#include "ui/TKStyledCustomViews/UILabelFontFitting.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <map>
#include <mutex>
#include <optional>

#include "ui/TKStyledCustomViews/StyledLabel.h"

namespace tickora {
namespace {

// Families do not come and go while the program runs (ours are registered at
// start), so each name is looked up once.
bool fontExists(const QString& family) {
    static std::mutex mutex;
    static std::map<QString, bool> known;
    std::lock_guard lock(mutex);
    if (auto it = known.find(family); it != known.end()) return it->second;
    const bool exists = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    known.emplace(family, exists);
    return exists;
}

QFont fontNamed(const QString& family, double size) {
    QFont font(family);
    font.setPointSizeF(size);
    return font;
}

// Fits when the text's size with the font alone is within the box both ways.
bool fits(const QFont& font, const QString& text, QSizeF box) {
    const QSizeF measured = QFontMetricsF(font).size(0, text);
    return measured.width() <= box.width() && measured.height() <= box.height();
}

void applyAttributes(StyledLabel& label, const TextAttributes& attributes, UILabel::Range range) {
    auto attributed = label.attributedText();
    if (!attributed) return;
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
    const int start = int(at + search.size());
    return UILabel::Range{start, int(text.size()) - start};
}

}  // namespace

bool UILabel::isFontSizeTooLargeFor(double size, const QString& text, const QString& fontName, QSizeF box) {
    if (!fontExists(fontName)) return true;
    return !fits(fontNamed(fontName, size), text, box);
}

double UILabel::binarySearchFontSizeForText(const QString& text, const QString& fontName, QSizeF box) {
    double low = minimumFontSize(), high = maxFontSize(), best = minimumFontSize();
    const bool exists = fontExists(fontName);
    while (low <= high) {
        const double mid = (low + high) / 2;
        if (exists && fits(fontNamed(fontName, mid), text, box)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

QFont UILabel::appropriateFontFor(const QLabel& label, const QString& text, QSizeF box) {
    QFont current = label.font();
    if (box.width() < 1 || box.height() < 1) {
        current.setPointSizeF(minimumFontSize());
        return current;
    }
    // The family the label actually draws with (a generic name resolves to one).
    const QString family = QFontInfo(current).family();
    if (!fontExists(family)) return current;
    QFont fitted = current;
    fitted.setPointSizeF(binarySearchFontSizeForText(text, family, box));
    return fitted;
}

void UILabel::adjustFontSizeToFit(QLabel& label, QSizeF box, const QString& text) {
    label.setFont(appropriateFontFor(label, text, box));
}

QSizeF UILabel::adjustFontSizeIfNeededFrom(QLabel& label, QSizeF previous, const QString& text) {
    const QSizeF now = label.size();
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
