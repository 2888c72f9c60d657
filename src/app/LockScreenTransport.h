// The lock-screen transport of the desktop: the MPRIS player offered while the
// audio session does not mix with other programs (the session's set-up begins
// and ends receiving its events), its commands turned into the notifications the
// main screen answers, and its state and title kept current.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/NotificationCenter.h"

namespace tickora {

class MainViewController;
class MprisService;
class Window;

class LockScreenTransport {
  public:
    LockScreenTransport(MainViewController& mainViewController, std::function<Window*()> window);
    ~LockScreenTransport();
    LockScreenTransport(const LockScreenTransport&) = delete;
    LockScreenTransport& operator=(const LockScreenTransport&) = delete;

    void beginReceivingEvents();
    void endReceivingEvents();
    void nowPlaying(const std::string& name, bool isInPlaylist);

  private:
    std::unique_ptr<MprisService> mpris_;
    std::vector<ScopedObserver> observers_;
};

}  // namespace tickora
