// The active-days panel: two rows of buttons over the picker's model.
#include "practice/goals/model/views/DayOfWeekPicker.h"

#include <QGridLayout>

#include "platform/DevLog.h"
#include "ui/controls/PopoverMenu.h"

namespace tickora {

// A seven-column grid. Row 0 spans Every Day over columns 0–2, Every X Days over 3–4 and Paused
// over 5–6; row 1 holds one weekday per column.
void DayOfWeekPicker::loadView() {
    auto* root = new QWidget();
    auto* grid = new QGridLayout(root);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setSpacing(6);
    // Each button is created as a child of root, so the panel owns it.
    auto make = [root](const std::string& title) {
        auto* button = new ButtonShowsBGWhenSelected(root);
        button->setTitle(title);
        button->setMinimumHeight(32);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return button;
    };
    buttonPaused = make("Paused");
    buttonEveryXDays = make("Every X Days");
    buttonEveryDay = make("Every Day");
    grid->addWidget(buttonEveryDay, 0, 0, 1, 3);
    grid->addWidget(buttonEveryXDays, 0, 3, 1, 2);
    grid->addWidget(buttonPaused, 0, 5, 1, 2);
    static const char* const kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 7; ++i) {
        weekdays[std::size_t(i)] = make(kDayNames[i]);
        grid->addWidget(weekdays[std::size_t(i)], 1, i);
        // i is captured by value, so each button reports its own tag, i + 1 (Sunday is 1).
        weekdays[std::size_t(i)]->addAction([this, i] { dayButtonTouched(i + 1); });
    }
    buttonEveryDay->addAction([this] { dayButtonTouched(DayOfWeekPickerModel::kEveryDayTag); });
    buttonPaused->addAction([this] { pauseButtonTouched(); });
    buttonEveryXDays->addAction([this] { everyXDaysButtonTouched(); });
    dayButtons = {buttonPaused, buttonEveryXDays, buttonEveryDay};
    dayButtons.insert(dayButtons.end(), weekdays.begin(), weekdays.end());
    setView(root);
}

void DayOfWeekPicker::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    updateButtonStates();
}

void DayOfWeekPicker::updateButtonStates() {
    // view() is touched first because every button pointer stays null until loadView has built it.
    view();
    // Every button is cleared first, then each one takes its state from the model, so no earlier
    // selection lingers.
    for (auto* button : dayButtons) button->setSelected(false);
    buttonEveryDay->setSelected(model_.isDayButtonSelected(DayOfWeekPickerModel::kEveryDayTag));
    for (int i = 0; i < 7; ++i) weekdays[std::size_t(i)]->setSelected(model_.isDayButtonSelected(i + 1));
    buttonPaused->setSelected(model_.isPausedSelected());
    buttonEveryXDays->setSelected(model_.isEveryXDaysSelected());
    buttonEveryXDays->setTitle(model_.everyXDaysTitle());
}

void DayOfWeekPicker::dayButtonTouched(int tag) {
    devlog("dayButtonTouched %d", tag);
    model_.dayButtonTouched(tag);
    updateButtonStates();
    updateDelegate();
}

void DayOfWeekPicker::pauseButtonTouched() {
    model_.pauseButtonTouched();
    updateButtonStates();
    updateDelegate();
}

void DayOfWeekPicker::everyXDaysButtonTouched() {
    // The menu reports its choice later. The weak pointer lets that callback skip the picker once
    // it is gone, before this is used.
    const std::weak_ptr<ViewController> self = sharedFromThis();
    MyPopoverMenu::showForSenderWithCalledFromVC(*this, buttonEveryXDays, 0,
                                                 DayOfWeekPickerModel::everyXDaysMenuTitles(),
                                                 [this, self](std::int64_t index) {
                                                     if (!self.expired()) everyXDaysChosen(index);
                                                 });
}

void DayOfWeekPicker::everyXDaysChosen(std::int64_t index) {
    devlog("every X days: chose index %lld", static_cast<long long>(index));
    // A negative index changes nothing and sends nothing to the delegate.
    if (index < 0) return;
    model_.everyXDaysChosen(int(index));
    updateButtonStates();
    updateDelegate();
}

void DayOfWeekPicker::updateDelegate() {
    // The delegate is optional and not owned; with none, touches only update the model and the
    // buttons.
    if (delegate) delegate->DayOfWeekPickerDidSetActiveDays(model_.activeDays);
}

}  // namespace tickora
