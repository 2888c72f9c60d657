#include "ui/helpers/views/LabelFontSearch.h"

#include <QFontMetricsF>

namespace tickora {

bool LabelFontSearch::fits(const QFont& font, const QString& text, QSizeF box) {
    const QSizeF measured = QFontMetricsF(font).size(0, text);
    return measured.width() <= box.width() && measured.height() <= box.height();
}

double LabelFontSearch::largestFittingSize(const QFont& font, const QString& text, QSizeF box, double minimum,
                                           double maximum) {
    double low = minimum, high = maximum, best = minimum;
    QFont trial = font;
    while (low <= high) {
        const double mid = (low + high) / 2;
        trial.setPointSizeF(mid);
        if (fits(trial, text, box)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

QFont LabelFontSearch::fittedFont(QFont font, const QString& text, QSizeF box, double minimum,
                                  double maximum) {
    font.setPointSizeF(box.width() < 1 || box.height() < 1
                           ? minimum
                           : largestFittingSize(font, text, box, minimum, maximum));
    return font;
}

}  // namespace tickora
