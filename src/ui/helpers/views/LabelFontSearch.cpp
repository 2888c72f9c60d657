#include "ui/helpers/views/LabelFontSearch.h"

#include <QFontMetricsF>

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

double LabelFontSearch::searchFittingSize(const QFont& font, const QString& text, QSizeF box, double minimum,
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
