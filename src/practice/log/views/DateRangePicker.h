// A small page for choosing a start and an end date (no time of day): "Cancel"
// only asks to be dismissed; "Done" hands both dates back, then asks to be
// dismissed. The dates are not checked against each other: that is the caller's.
#pragma once

#include <QDateEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/Date.h"
#include "platform/ui/HostingController.h"

namespace tickora {

class DateRangePicker : public QWidget {
  public:
    DateRangePicker(Date startDate, Date endDate, std::function<void()> dismiss,
                    std::function<void(Date, Date)> completion, QWidget* parent = nullptr);
    QDateEdit* startPicker() const { return start_; }
    QDateEdit* endPicker() const { return end_; }
    // The picked day at the time of day the caller gave.
    Date startDate() const;
    Date endDate() const;
    void cancel();
    void done();

  private:
    static QDate dayOf(Date date);
    static Date withDay(Date original, QDate day);

    Date initialStart_, initialEnd_;
    QDateEdit* start_;
    QDateEdit* end_;
    std::function<void()> dismiss_;
    std::function<void(Date, Date)> completion_;
};

class DateRangePickerInterface {
  public:
    std::shared_ptr<HostingController> makeDateRangePickerWithStartDate(
        Date startDate, Date endDate, std::function<void()> dismiss,
        std::function<void(Date, Date)> completion);
};

}  // namespace tickora
