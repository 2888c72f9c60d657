// The onboarding tip in progress: a tip link sets it, the page the link opens
// shows that tip and reports it completed.
#pragma once

#include "app/shell/DeepLinks.h"

namespace tickora {

class TKTipManager {
  public:
    static TKTipManager& shared();

    TickoraTip processingTip() const { return processingTip_; }
    void setProcessingTip(TickoraTip tip) { processingTip_ = tip; }
    void tipCompleted() { processingTip_ = TickoraTip::NoTip; }

  private:
    TickoraTip processingTip_ = TickoraTip::NoTip;
};

}  // namespace tickora
