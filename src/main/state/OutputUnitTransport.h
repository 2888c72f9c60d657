// Running the output unit for the transport. After a stop the unit usually keeps
// running silent, so the next start has no start-up delay; when it is to stop,
// it waits until the ringing samples have finished, asking again every 2 s.
// A start in the meantime cancels that wait. Main thread.
#pragma once

#include "main/state/MainViewContext.h"
#include "platform/DispatchTimer.h"

namespace tickora {

class TKAudiobus;

class OutputUnitTransport {
  public:
    static constexpr double kStopRetrySeconds = 2.0;

    explicit OutputUnitTransport(MainViewContext& context) : c_(context) {}
    ~OutputUnitTransport() { pendingStop_.cancel(); }

    // Activates the session and starts the unit; answers whether it runs.
    bool audioUnitSystemStart();
    void pauseAudioUnit();
    // Unless paused: starts the unit and offers it to the inter-app audio wrapper.
    void startAudioUnit(TKAudiobus* wrapper);
    void audioUnitSystemStopWhenSamplesFinished();
    void stopAudioUnitImmediately();
    // Every voice silent.
    void clearAudioBuffers();

  private:
    MainViewContext& c_;
    CancelToken pendingStop_;
};

}  // namespace tickora
