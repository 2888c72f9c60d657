// One notification waiting to be handed to the desktop's notification service:
// what it says, when it is due, whether it plays a sound, what it opens when
// clicked, and the category that decides which clean-ups may withdraw it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Date.h"
#include "platform/Value.h"
#include "ui/helpers/CalendarMath.h"

namespace tickora {

// The wall-clock moment of a delivery in the calendar and zone current when it
// was planned, so a reminder set for 18:00 stays at 18:00 on the day it is due.
struct NotificationDateComponents {
    std::string calendar;  // the locale whose calendar the fields are read in
    std::string timeZone;
    CalendarFields fields;
};

struct TK_Notification {
    // In this order; stored plans and the settings screen count on it.
    enum class Category : std::int32_t { Inbox, PracticeReminders, AutoClearable, BackupReminder };

    std::string id;
    std::string title;
    std::string body;
    NotificationDateComponents datetime;
    // The same moment as `datetime`, for the scheduler's timer.
    Date fireDate;
    bool repeats = false;
    bool hasSound = false;
    std::string soundName;
    Dictionary userInfo;
    Category category = Category::Inbox;
};

}  // namespace tickora
