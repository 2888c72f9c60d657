// The daily practice reminder's page without widgets: whether the reminder is
// on, the time of day it comes, and whether it comes only on days with goals,
// each read from and written to the preferences the goals' planner reads.
// "Remind Me" switches the reminder on; closing the page (whatever way) has
// the coordinator plan and schedule it. Main thread.
#pragma once

namespace tickora {

class Preferences;

class DailyReminderModel {
  public:
    static constexpr const char* kTitle = "Daily Reminder";
    static constexpr const char* kHeadline = "Practice a little every day";
    static constexpr const char* kMessage =
        "Tickora can remind you at the same time each day. Reminders are shown while Tickora is running.";
    static constexpr const char* kRemindMe = "Remind Me";
    static constexpr const char* kNevermind = "Nevermind";
    static constexpr const char* kReminderSwitch = "Daily Reminder";
    static constexpr const char* kTimeRow = "Time";
    static constexpr const char* kGoalDaysSwitch = "Only on Goal Days";

    explicit DailyReminderModel(Preferences& prefs) : prefs_(prefs) {}

    bool reminderOn() const;
    void setReminderOn(bool on);
    // The reminder's time of day, in the current time zone.
    int hour() const;
    int minute() const;
    // Keeps the stored date's day; only the time of day matters to the planner.
    void setTime(int hour, int minute);
    bool goalDaysOnly() const;
    void setGoalDaysOnly(bool only);

    void remindMe() { setReminderOn(true); }

  private:
    Preferences& prefs_;
};

}  // namespace tickora
