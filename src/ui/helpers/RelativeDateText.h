// A date relative to now as people say it, in the device's language and full
// units, the largest unit that fits: "1 day ago", "3 weeks ago", "in 2 hours".
// The menu's last-backup line and the backup list's rows use it.
#pragma once

#include <string>

#include "platform/Date.h"

namespace tickora {

class RelativeDateText {
  public:
    // Empty when the text cannot be formed. The formatter is made once per thread.
    static std::string relativeText(Date date, Date now);
};

}  // namespace tickora
