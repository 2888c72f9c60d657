// The logic of the embedded hours, minutes and seconds picker, without Qt: the
// wheels' rows and titles, the picked length and its parts, and the reports to
// the delegate. The screen draws what the model tells its port.
//
// The minutes and seconds wheels have 10,000 rows whose values repeat every
// 60 ÷ minuteInterval and every 60 rows, so they seem to turn for ever; setting
// a length puts them in their first repetition.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tickora {

class TimePickerMinsAndSecondsDelegate {
  public:
    virtual ~TimePickerMinsAndSecondsDelegate() = default;
    virtual void timePickerMinsAndSecondsDidSetTime(std::int64_t seconds, std::int64_t callerId) = 0;
    virtual void timePickerMinsAndSecondsIsDone(std::int64_t callerId, std::int64_t totalTime) = 0;
};

class TimePickerMinsAndSecondsModel {
  public:
    enum class Wheel { hours, minutes, seconds, other };

    class Port {
      public:
        virtual ~Port() = default;
        virtual void selectRows(int hoursRow, int minutesRow, int secondsRow, bool animated) = 0;
        virtual void reloadHours() = 0;
        virtual void showLengthText(const std::string& text) = 0;
    };

    static constexpr int kEndlessRows = 10000;

    explicit TimePickerMinsAndSecondsModel(Port& port) : port_(port) {}

    std::weak_ptr<TimePickerMinsAndSecondsDelegate> delegate;
    std::int64_t callerId = 0;
    bool hideTimeLabel = false;
    bool hideSeconds = false;
    bool shouldHideToolbar = false;
    bool showTitleArea = false;

    std::int64_t minuteInterval() const { return minuteInterval_; }
    // Only a divisor of 60 makes the minute values repeat evenly; any other step is
    // refused and the interval stays.
    bool setMinuteInterval(std::int64_t minutes);
    std::int64_t maxHours() const { return maxHours_; }
    // Reloads the hours and, when the length has more hours than the wheel now
    // offers, sets it to the last hour's start and reports that.
    void setMaxHours(std::int64_t hours);

    std::int64_t countDownDuration() const { return length_; }
    std::int64_t hours() const { return hours_; }
    std::int64_t minutes() const { return minutes_; }
    std::int64_t seconds() const { return seconds_; }
    // Sets the length and turns the wheels to it; reports nothing.
    void setCountDownDuration(std::int64_t seconds);
    void setTime(std::int64_t seconds) { setCountDownDuration(seconds); }
    void countDownTime(std::int64_t seconds) { setCountDownDuration(seconds); }

    int numberOfRows(Wheel wheel) const;
    std::string titleForRow(Wheel wheel, int row) const;
    // The user brought a wheel to rest on `row`.
    void didSelectRow(Wheel wheel, int row);

    void done();
    void clearTimer();

  private:
    void showLength(std::int64_t seconds);
    void reportChange();

    Port& port_;
    std::int64_t minuteInterval_ = 1;
    std::int64_t maxHours_ = 9;
    std::int64_t length_ = 0, hours_ = 0, minutes_ = 0, seconds_ = 0;
};

}  // namespace tickora
