/*
 * Wraps the bisecting search of FontSizeSearch around a Qt measurement. textFits sets a trial
 * point size and measures the text's bounding box. The label helpers choose the box, the wrap mode
 * and the size range, then apply the result to the label's font.
 */
#include "ui/controls/LabelFontFitting.h"

#include <QFontMetricsF>

#include <algorithm>
#include <limits>

#include "ui/controls/FontSizeSearch.h"

namespace tickora {

namespace {

constexpr double kUnlimited = 1e6;

bool textFits(const QFont& font, double size, const QString& text, QSizeF box, bool singleLine) {
    QFont trial = font;
    // Qt ignores point sizes that are not positive, so tiny probes are clamped to 0.01.
    trial.setPointSizeF(std::max(size, 0.01));
    const QFontMetricsF metrics(trial);
    if (singleLine) {
        const QRectF bounds =
            metrics.boundingRect(QRectF(0, 0, kUnlimited, box.height()), Qt::TextSingleLine, text);
        return bounds.width() <= box.width();
    }
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, box.width(), kUnlimited), Qt::TextWordWrap, text);
    // Width is checked too, since a word longer than the box's width still overflows it when
    // wrapped.
    return bounds.height() <= box.height() && bounds.width() <= box.width();
}

}  // namespace

double LabelFontFitting::fittingPointSize(const QFont& font, const QString& text, QSizeF box, bool singleLine,
                                          double maximumFontSize, double minimumFontScale) {
    return FontSizeSearch::largestFittingSize(maximumFontSize, minimumFontScale, [&](double size) {
        return textFits(font, size, text, box, singleLine);
    });
}

double LabelFontFitting::fontSizeThatFits(const QLabel& label, const QString& text, double maximumFontSize,
                                          double minimumFontScale, QSizeF size, bool useLabelBounds) {
    if (text.isEmpty()) return label.font().pointSizeF();
    const QSizeF box = useLabelBounds ? QSizeF(label.size()) : size;
    const bool singleLine = !label.wordWrap();
    return fittingPointSize(label.font(), text, box, singleLine, maximumFontSize, minimumFontScale);
}

void LabelFontFitting::fitFontSize(QLabel& label, double maximumFontSize, double minimumFontScale,
                                   QSizeF size, bool useLabelBounds) {
    if (label.text().isEmpty()) return;
    QFont font = label.font();
    font.setPointSizeF(
        fontSizeThatFits(label, label.text(), maximumFontSize, minimumFontScale, size, useLabelBounds));
    label.setFont(font);
}

void LabelFontFitting::adjustFontSizeToFit(QLabel& label, QSizeF size, const QString& sampleText) {
    if (size.isEmpty() || sampleText.isEmpty()) return;
    // No size beyond the box's height could fit, whatever the text.
    const double maximum = std::max(size.height(), 1.0);
    QFont font = label.font();
    // The search runs from 1% of the box height up to the height itself: a 200 by 30 box searches
    // 0.3 to 30 points, and any result below 1 becomes 1.
    font.setPointSizeF(std::max(fittingPointSize(font, sampleText, size, true, maximum, 0.01), 1.0));
    label.setFont(font);
}

}  // namespace tickora
