// Fitting a label's font to its box: the largest size at which its text fits,
// measured with the label's own font. A one-line label is measured on one line
// as wide as it needs; any other label wraps at the box's width. Painted
// controls use the same measure for the texts they draw.
#pragma once

#include <QFont>
#include <QLabel>
#include <QSizeF>
#include <QString>

namespace tickora {

class LabelFontFitting {
  public:
    // The label's current size when `text` is empty.
    static double fontSizeThatFits(const QLabel& label, const QString& text, double maximumFontSize,
                                   double minimumFontScale, QSizeF size, bool useLabelBounds);
    // Sets the label's font to its size that fits; nothing for a label without text.
    static void fitFontSize(QLabel& label, double maximumFontSize, double minimumFontScale, QSizeF size,
                            bool useLabelBounds);
    // Sizes the font so that `sampleText` just fits `size` (a control sizes its
    // font once for the widest text it will show).
    static void adjustFontSizeToFit(QLabel& label, QSizeF size, const QString& sampleText);

    // The measure behind them, for painted text.
    static double fittingPointSize(const QFont& font, const QString& text, QSizeF box, bool singleLine,
                                   double maximumFontSize, double minimumFontScale);
};

}  // namespace tickora
