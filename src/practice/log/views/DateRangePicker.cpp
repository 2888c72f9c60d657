/*
 * Builds the date-range page: a bold title, a Start and an End date editor that show only the day,
 * and Cancel and Done buttons. The editors hold days alone, so startDate and endDate put the
 * picked day back onto the Date the caller gave, keeping its time of day, and return that Date
 * untouched when its day was not moved. done hands both dates to the completion before it calls
 * dismiss, while cancel calls only dismiss. makeDateRangePickerWithStartDate paints a picker with
 * the main view background and wraps it in a HostingController.
 */
#include "practice/log/views/DateRangePicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/Locale.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/helpers/CalendarMath.h"

namespace tickora {

DateRangePicker::DateRangePicker(Date startDate, Date endDate, std::function<void()> dismiss,
                                 std::function<void(Date, Date)> completion, QWidget* parent)
    : QWidget(parent),
      initialStart_(startDate),
      initialEnd_(endDate),
      dismiss_(std::move(dismiss)),
      completion_(std::move(completion)) {
    setObjectName("dateRangePicker");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto* title = new QLabel("Date Range", this);
    QFont font = title->font();
    // The title is 1.6 times the default point size, and bold.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // Each row is a caption, a stretch and a day editor with a calendar popup, appended to the
    // column; the editor is returned so the caller can keep it.
    const auto row = [&](const char* caption, QDate day, const char* name) {
        auto* line = new QHBoxLayout();
        line->addWidget(new QLabel(caption, this));
        auto* edit = new QDateEdit(day, this);
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat("d MMM yyyy");
        line->addStretch(1);
        line->addWidget(edit);
        column->addLayout(line);
        return edit;
    };
    start_ = row("Start", dayOf(startDate), "startDatePicker");
    end_ = row("End", dayOf(endDate), "endDatePicker");
    auto* buttons = new QHBoxLayout();
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("cancelButton");
    auto* doneButton = new QPushButton("Done", this);
    doneButton->setObjectName("doneButton");
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    buttons->addWidget(doneButton);
    column->addLayout(buttons);
    column->addStretch(1);
}

QDate DateRangePicker::dayOf(Date date) {
    const CalendarFields f = CalendarMath::fields(date);
    return QDate(int(f.year), int(f.month), int(f.day));
}

Date DateRangePicker::withDay(Date original, QDate day) {
    // Example: given 3 May at 14:30 and a picked 5 May, settingFields changes only year, month and
    // day, which gives 5 May at 14:30.
    if (day == dayOf(original)) return original;  // untouched: exactly what was given
    return CalendarMath::settingFields(original,
                                       {.year = day.year(), .month = day.month(), .day = day.day()});
}

Date DateRangePicker::startDate() const {
    return withDay(initialStart_, start_->date());
}

Date DateRangePicker::endDate() const {
    return withDay(initialEnd_, end_->date());
}

void DateRangePicker::cancel() {
    if (dismiss_) dismiss_();
}

void DateRangePicker::done() {
    // The completion runs before dismiss, and either callback may be empty.
    if (completion_) completion_(startDate(), endDate());
    if (dismiss_) dismiss_();
}

std::shared_ptr<HostingController> DateRangePickerInterface::makeDateRangePickerWithStartDate(
    Date startDate, Date endDate, std::function<void()> dismiss, std::function<void(Date, Date)> completion) {
    auto* picker = new DateRangePicker(startDate, endDate, std::move(dismiss), std::move(completion));
    // Without auto-fill the palette's Window colour is not painted behind the picker.
    picker->setAutoFillBackground(true);
    QPalette palette = picker->palette();
    palette.setColor(QPalette::Window, ColorResource::mainViewBackground().color());
    picker->setPalette(palette);
    return std::make_shared<HostingController>(picker);
}

}  // namespace tickora
