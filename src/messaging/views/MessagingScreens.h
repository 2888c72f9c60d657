// Registers the messaging pages with the coordinator at start-up: the inbox,
// the daily reminder and the pending-notifications page, and the inbox's
// background check. Main thread, once.
#pragma once

namespace tickora {

class MessagingScreens {
  public:
    static void install();
};

}  // namespace tickora
