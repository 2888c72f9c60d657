/*
 * Builds the daily reminder page as a form over DailyReminderModel. Each control starts from the
 * model's current value and writes back to it on every change, so the preferences change at once
 * with no save step. Remind Me, Nevermind and Done all go through close(), which only runs the
 * dismiss callback; the page never dismisses itself. makeController wraps the page in a
 * NavigationController.
 */
#include "messaging/views/DailyNotificationView.h"

#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Form.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

DailyNotificationView::DailyNotificationView(Preferences& prefs, bool showNevermind,
                                             std::function<void()> myDismiss)
    : model_(prefs), showNevermind_(showNevermind), myDismiss_(std::move(myDismiss)) {
    // The title is set at construction, so it is present before the view is loaded.
    setTitle(DailyReminderModel::kTitle);
}

std::shared_ptr<ViewController> DailyNotificationView::makeController(Preferences& prefs, bool showNevermind,
                                                                      std::function<void()> myDismiss) {
    return std::make_shared<NavigationController>(
        std::make_shared<DailyNotificationView>(prefs, showNevermind, std::move(myDismiss)));
}

void DailyNotificationView::close() {
    // With no callback, closing does nothing and the page stays up.
    if (myDismiss_) myDismiss_();
}

void DailyNotificationView::loadView() {
    auto* page = new QWidget;
    page->setObjectName("DailyNotificationView");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(page);
    layout->addWidget(form);

    FormSection* intro = form->addSection();
    intro->setHeader(DailyReminderModel::kHeadline);
    intro->setFooter(DailyReminderModel::kMessage);
    FormRow* on = intro->addRow(DailyReminderModel::kReminderSwitch);
    on->setImage("timer");
    reminder_ = new Switch();
    reminder_->setObjectName(DailyReminderModel::kReminderSwitch);
    reminder_->setOnTintColor(ControlColors::main());
    reminder_->setOn(model_.reminderOn());
    // Each toggle writes straight to the model; nothing is kept on the page.
    reminder_->addAction([this](Switch& s) { model_.setReminderOn(s.isOn()); });
    on->setAccessoryWidget(reminder_);

    FormRow* when = intro->addRow(DailyReminderModel::kTimeRow);
    time_ = new QTimeEdit(QTime(model_.hour(), model_.minute()));
    time_->setObjectName(DailyReminderModel::kTimeRow);
    time_->setDisplayFormat("HH:mm");
    // The editor is the connection's context, so the lambda is dropped with it; each change writes
    // both hour and minute.
    QObject::connect(time_, &QTimeEdit::timeChanged, time_,
                     [this](QTime t) { model_.setTime(t.hour(), t.minute()); });
    when->setAccessoryWidget(time_);

    FormRow* goals = intro->addRow(DailyReminderModel::kGoalDaysSwitch);
    goalDays_ = new Switch();
    goalDays_->setObjectName(DailyReminderModel::kGoalDaysSwitch);
    goalDays_->setOnTintColor(ControlColors::main());
    goalDays_->setOn(model_.goalDaysOnly());
    goalDays_->addAction([this](Switch& s) { model_.setGoalDaysOnly(s.isOn()); });
    goals->setAccessoryWidget(goalDays_);

    FormSection* choices = form->addSection();
    remindMe_ = choices->addRow(DailyReminderModel::kRemindMe);
    remindMe_->setObjectName(DailyReminderModel::kRemindMe);
    remindMe_->setImage("bell.fill");
    // The model does not push its changes back to the widgets, so the reminder switch is set by
    // hand; the QPointer check covers a switch that no longer exists.
    remindMe_->setOnTap([this] {
        model_.remindMe();
        if (reminder_) reminder_->setOn(true);
        close();
    });
    // Without the flag, no Nevermind row is made and nevermind_ stays null.
    if (showNevermind_) {
        nevermind_ = choices->addRow(DailyReminderModel::kNevermind);
        nevermind_->setObjectName(DailyReminderModel::kNevermind);
        nevermind_->setOnTap([this] { close(); });
    }
    setView(page);

    // Done closes without changing any setting.
    navigationItem().setRightBarButtonItem(
        BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Done, [this] { close(); }));
}

}  // namespace tickora
