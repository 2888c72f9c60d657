/*
 * Reads and writes the daily reminder's settings straight through the preferences it holds a
 * reference to; it keeps no state of its own. The reminder time is stored as a full date. Its hour
 * and minute are calendar fields read from that date, and setting the time rewrites only those
 * fields.
 */
#include "messaging/DailyReminderModel.h"

#include <algorithm>

#include "preferences/Preferences.h"
#include "ui/helpers/CalendarMath.h"

namespace tickora {

bool DailyReminderModel::reminderOn() const {
    return prefs_.isNotificationDailyReminderOn();
}

void DailyReminderModel::setReminderOn(bool on) {
    prefs_.isNotificationDailyReminderOn = on;
}

int DailyReminderModel::hour() const {
    return CalendarMath::fields(prefs_.notificationDailyReminderTime()).hour;
}

int DailyReminderModel::minute() const {
    return CalendarMath::fields(prefs_.notificationDailyReminderTime()).minute;
}

// Out-of-range input is clamped, not rejected: setTime(25, -5) stores 23:00. The seconds are
// zeroed.
void DailyReminderModel::setTime(int hour, int minute) {
    FieldChanges changes;
    changes.hour = std::clamp(hour, 0, 23);
    changes.minute = std::clamp(minute, 0, 59);
    changes.second = 0;
    prefs_.notificationDailyReminderTime =
        CalendarMath::settingFields(prefs_.notificationDailyReminderTime(), changes);
}

bool DailyReminderModel::goalDaysOnly() const {
    return prefs_.notificationReminderOnGoalDaysOnly();
}

void DailyReminderModel::setGoalDaysOnly(bool only) {
    prefs_.notificationReminderOnGoalDaysOnly = only;
}

}  // namespace tickora
