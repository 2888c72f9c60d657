// The day key "yyyyMMdd" under which practice events and goal records are kept.
// It is compared as text, so it is pinned to the Gregorian calendar with ASCII
// digits whatever the user's calendar and locale (a device set to another
// calendar would otherwise split one day's events under two keys, or record a
// day's goals twice); the day is the one in the user's time zone.
#pragma once

#include <string>

#include "platform/Date.h"

namespace tickora {

std::string dayKeyForDate(Date date);

}  // namespace tickora
