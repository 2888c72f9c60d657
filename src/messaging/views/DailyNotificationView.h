// The daily reminder page: the reminder's switch, its time of day and the
// goal-days choice, with "Remind Me" (switches it on and closes) and, when the
// page is offered unasked, "Nevermind". Closing in any way runs `myDismiss`,
// after which the coordinator plans and schedules the reminders. The rules are
// DailyReminderModel's; this is its widget.
#pragma once

#include <QPointer>
#include <QTimeEdit>

#include <functional>
#include <memory>

#include "messaging/DailyReminderModel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Switch.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class Preferences;

class DailyNotificationView : public ViewController {
  public:
    DailyNotificationView(Preferences& prefs, bool showNevermind, std::function<void()> myDismiss);
    // The page in a navigation bar, as the coordinator shows it.
    static std::shared_ptr<ViewController> makeController(Preferences& prefs, bool showNevermind,
                                                          std::function<void()> myDismiss);

    void loadView() override;

    DailyReminderModel& model() { return model_; }
    Switch* reminderSwitch() const { return reminder_; }
    Switch* goalDaysSwitch() const { return goalDays_; }
    QTimeEdit* timeEdit() const { return time_; }
    FormRow* remindMeRow() const { return remindMe_; }
    // Null when the page offers no way out but its bar.
    FormRow* nevermindRow() const { return nevermind_; }

  private:
    void close();

    DailyReminderModel model_;
    bool showNevermind_;
    std::function<void()> myDismiss_;
    QPointer<Switch> reminder_;
    QPointer<Switch> goalDays_;
    QPointer<QTimeEdit> time_;
    QPointer<FormRow> remindMe_;
    QPointer<FormRow> nevermind_;
};

}  // namespace tickora
