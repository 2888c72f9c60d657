#include "ui/helpers/views/LabelFontSearch.h"

#include <QFontMetricsF>

#include <algorithm>
#include <limits>

#include <map>
#include <mutex>
#include <tuple>

namespace tickora {

bool LabelFontSearch::fits(const QFont& font, const QString& text, QSizeF box) {
    const QSizeF measured = QFontMetricsF(font).size(0, text);
    return measured.width() <= box.width() && measured.height() <= box.height();
}

namespace {

// Each probe of the search measures the text at a new size, which makes Qt
// load the face at that size; the same labels ask again at every relayout, so
// an answer is kept by everything it depends on.
struct FittingQuestion {
    QString font;
    QString text;
    double width, height, minimum, maximum;
    bool operator<(const FittingQuestion& o) const {
        return std::tie(font, text, width, height, minimum, maximum) <
               std::tie(o.font, o.text, o.width, o.height, o.minimum, o.maximum);
    }
};

}  // namespace

double LabelFontSearch::largestFittingSize(const QFont& font, const QString& text, QSizeF box, double minimum,
                                           double maximum) {
    static std::mutex mutex;
    static std::map<FittingQuestion, double> answers;
    constexpr std::size_t kMostRemembered = 512;
    FittingQuestion question{font.key(), text, box.width(), box.height(), minimum, maximum};
    {
        std::lock_guard lock(mutex);
        if (auto found = answers.find(question); found != answers.end()) return found->second;
    }
    const double best = searchFittingSize(font, text, box, minimum, maximum);
    std::lock_guard lock(mutex);
    if (answers.size() >= kMostRemembered) answers.clear();
    answers.emplace(std::move(question), best);
    return best;
}

// Each size probed makes Qt load the face at that size, and each load asks
// fontconfig for the face's rendering settings (about two million
// instructions): the halving's seven probes for each of the main screen's
// fitted labels were a fifth of a start. A text's measured size grows in
// proportion to the font's, near enough, so one measure at the font's own
// size (mostly loaded already) tells where the answer lies. The halving runs
// as it always did, but a size well below that estimate is taken to fit and
// one well above it to not fit, without a probe; only the sizes near the
// estimate are measured. The margin is wider than hinting and rounding ever
// move a text's size from proportion, so the answer stays the halving's own.
double LabelFontSearch::searchFittingSize(const QFont& font, const QString& text, QSizeF box, double minimum,
                                          double maximum) {
    constexpr double kProportionMargin = 0.15;  // of the estimate
    constexpr double kPointsMargin = 1.5;
    double surelyFits = -1, surelyTooLarge = std::numeric_limits<double>::infinity();
    const double reference = font.pointSizeF();
    const QSizeF measured = QFontMetricsF(font).size(0, text);
    if (reference > 0 && measured.width() > 0 && measured.height() > 0) {
        const double estimate =
            reference * std::min(box.width() / measured.width(), box.height() / measured.height());
        surelyFits = estimate * (1 - kProportionMargin) - kPointsMargin;
        surelyTooLarge = estimate * (1 + kProportionMargin) + kPointsMargin;
    }

    double low = minimum, high = maximum, best = minimum;
    QFont trial = font;
    while (low <= high) {
        const double mid = (low + high) / 2;
        bool fitting;
        if (mid <= surelyFits) {
            fitting = true;
        } else if (mid >= surelyTooLarge) {
            fitting = false;
        } else {
            trial.setPointSizeF(mid);
            fitting = fits(trial, text, box);
        }
        if (fitting) {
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
