// The yearly wrap-up screen's model; see the header.
#include "practice/goals/stats/YearlyWrapModel.h"

#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"
#include "practice/goals/stats/YearlyStatsHelpers.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

// The year is known from the record; given one, the card is rendered at once.
YearlyWrapModel::YearlyWrapModel(std::optional<YearlyStats> stats, Renderer renderer, Saver saver)
    : stats_(std::move(stats)), renderer_(std::move(renderer)), saver_(std::move(saver)) {
    if (stats_) year = stats_->year;
    if (stats_) generateShareImage();
}

void YearlyWrapModel::setStats(YearlyStats stats) {
    stats_ = std::move(stats);
    // stats_ was just assigned, so it holds a value here.
    year = stats_->year;
    objectWillChange().send();
    generateShareImage();
}

void YearlyWrapModel::generateShareImage() {
    if (!stats_ || !renderer_) return;
    auto bytes = renderer_(*stats_);
    // On a failed render the previous image stays and no change is announced.
    if (bytes.empty()) {
        devlog("Year wrap: the card could not be rendered");
        return;
    }
    shareImage_ = std::move(bytes);
    objectWillChange().send();
}

void YearlyWrapModel::generateSampleStats() {
    // The sample is built for the model's current year, so `year` stays as it was.
    stats_ = YearlyStats::sample(year);
    objectWillChange().send();
    generateShareImage();
}

void YearlyWrapModel::saveToPhotos() {
    // Without an image or a saver nothing is written and no alert appears.
    if (shareImage_.empty() || !saver_) return;
    // The confirmation waits for the write: a refused or failed write says so.
    saver_(shareImage_, [this](std::optional<std::string> error) {
        alertItem = error ? AlertItem::make(kSaveFailedTitle, *error, "Ok")
                          : AlertItem::make(kSavedTitle, kSavedMessage, "Ok");
    });
}

void YearlyWrapModel::openWrapUp() {
    // autoDisplayYearlyWrap compares this key with the season's year, so once opened it never
    // shows by itself again that year.
    UserDefaults::standardUserDefaults().setInteger(year, YearlyStatsHelpers::kYearKey);
    showPreScreen = false;
    objectWillChange().send();
}

void YearlyWrapModel::notNow() {
    devlog("Year wrap: not now");
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setInteger(defaults.integerForKey(YearlyStatsHelpers::kNotNowTimesClickedKey) + 1,
                        YearlyStatsHelpers::kNotNowTimesClickedKey);
    const Date now = CurrentDate::now();
    // A missing date counts as 1970, so the first click always stores the current date.
    const Date stored = defaults.objectForKey(YearlyStatsHelpers::kNotNowDateClickedKey)
                            .toDate()
                            .value_or(Date::fromTimeIntervalSince1970(0));
    // The date is only replaced when the stored one is at least a day old, so several clicks
    // within a day keep the first one and the pause counts from it.
    if (now.timeIntervalSince(stored) >= kNotNowInterval)
        defaults.setObject(Value(now), YearlyStatsHelpers::kNotNowDateClickedKey);
    if (dismiss) dismiss();
}

std::string YearlyWrapModel::descriptionText(const std::string& raw) {
    // The limit applies to the raw byte count, before "\n" pairs shrink the text.
    if (raw.size() > kMaximumDescription) return kUnreadableDescription;
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Only a backslash followed by 'n' turns into a break; a lone trailing backslash is kept
        // as it is.
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += raw[i];
        }
    }
    return text;
}

}  // namespace tickora
