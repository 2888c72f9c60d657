/*
 * Holds a countdown length in seconds along with its hour, minute and second parts, and keeps the
 * picker's wheels in step with it through the Port. When the user stops a wheel, that part
 * changes, the length is rebuilt and the change is reported. When code sets a length, it is split
 * into parts and the wheels turn to match, with no report. Reports go to a weakly held delegate
 * and are skipped once it is gone.
 */
#include "ui/TKStyledCustomViews/TimePickerMinsAndSecondsModel.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

bool TimePickerMinsAndSecondsModel::setMinuteInterval(std::int64_t minutes) {
    // The zero test runs first, so `60 % minutes` never divides by zero; 7 is refused because 60 %
    // 7 = 4.
    if (minutes < 1 || minutes > 60 || 60 % minutes != 0) {
        DevLog::write("minuteInterval " + std::to_string(minutes) + " does not divide an hour; kept " +
                      std::to_string(minuteInterval_));
        return false;
    }
    minuteInterval_ = minutes;
    return true;
}

int TimePickerMinsAndSecondsModel::numberOfRows(Wheel wheel) const {
    switch (wheel) {
        case Wheel::hours:
            return int(std::max<std::int64_t>(1, maxHours_));
        case Wheel::minutes:
        case Wheel::seconds:
            return kEndlessRows;
        case Wheel::other:
            return 1;
    }
    return 1;
}

std::string TimePickerMinsAndSecondsModel::titleForRow(Wheel wheel, int row) const {
    switch (wheel) {
        case Wheel::hours:
            return std::to_string(row);
        case Wheel::minutes:
            // One cycle has 60 / minuteInterval_ values, so with an interval of 15 row 6 gives 6 %
            // 4 = 2 and the title 30.
            return std::to_string(minuteInterval_ * (row % (60 / minuteInterval_)));
        case Wheel::seconds:
            return std::to_string(row % 60);
        case Wheel::other:
            return "??";
    }
    return "??";
}

void TimePickerMinsAndSecondsModel::didSelectRow(Wheel wheel, int row) {
    switch (wheel) {
        case Wheel::hours:
            hours_ = row;
            break;
        case Wheel::minutes:
            minutes_ = minuteInterval_ * (row % (60 / minuteInterval_));
            break;
        case Wheel::seconds:
            seconds_ = row % 60;
            break;
        case Wheel::other:
            DevLog::write("??");
            break;
    }
    // The length is rebuilt from all three parts, so turning one wheel keeps the others' values; a
    // Wheel::other row still rebuilds and reports.
    length_ = hours_ * 3600 + minutes_ * 60 + seconds_;
    reportChange();
    port_.showLengthText(hideSeconds ? timeHelperFunctions::timeFormattedHoursAndMins(length_)
                                     : timeHelperFunctions::timeFormatted(length_));
}

void TimePickerMinsAndSecondsModel::setCountDownDuration(std::int64_t seconds) {
    showLength(seconds);
}

void TimePickerMinsAndSecondsModel::showLength(std::int64_t length) {
    length_ = length;
    seconds_ = length % 60;
    minutes_ = (length / 60) % 60;
    hours_ = length / 3600;
    // The hours wheel has maxHours rows: a longer length shows on its last row.
    const int hoursRow = int(std::clamp<std::int64_t>(hours_, 0, numberOfRows(Wheel::hours) - 1));
    // The minute row is the minute count divided by the interval, truncated: 7 minutes with an
    // interval of 5 turns to row 1, showing 5.
    port_.selectRows(hoursRow, int(minutes_ / minuteInterval_), int(seconds_), true);
    port_.showLengthText(timeHelperFunctions::timeFormatted(length));
}

void TimePickerMinsAndSecondsModel::setMaxHours(std::int64_t hours) {
    maxHours_ = std::max<std::int64_t>(1, hours);
    port_.reloadHours();
    // With maxHours 3 the wheel offers hours 0 to 2, so a length of 4 hours (14400) becomes 7200
    // and is reported.
    if (length_ / 3600 > maxHours_ - 1) {
        showLength((maxHours_ - 1) * 3600);
        reportChange();
    }
}

void TimePickerMinsAndSecondsModel::done() {
    // The two delegate calls take callerId and the length in opposite orders.
    if (auto listener = delegate.lock()) listener->timePickerMinsAndSecondsIsDone(callerId, length_);
}

void TimePickerMinsAndSecondsModel::clearTimer() {
    showLength(0);
    reportChange();
    done();
}

void TimePickerMinsAndSecondsModel::reportChange() {
    if (auto listener = delegate.lock()) listener->timePickerMinsAndSecondsDidSetTime(length_, callerId);
}

}  // namespace tickora
