// The main screen's answers to the engine's musical events. The render callback
// does on the audio thread what must land on a frame (a waiting tempo installed
// at the cycle start, the rewind and holder switch at the end of an item that
// auto-advances, the end of sequencing at the end of one that does not); the
// events reach these handlers afterwards, on the main queue, for the screen, the
// playlist transport, the alarm and the full stop.
#pragma once

#include "engine/MusicalEvent.h"
#include "main/state/MainViewContext.h"

namespace tickora {

class TimerAlarm;
class TimingAndRepeats;
class Transport;

class CycleEvents : public engine::EngineEventHandler {
  public:
    CycleEvents(MainViewContext& context, Transport& transport, TimerAlarm& alarm, TimingAndRepeats& timing)
        : c_(context), transport_(transport), alarm_(alarm), timing_(timing) {}

    void aboutToReachEndOfOneCycle() override;
    void newCycleStarted() override;
    void finalBarBeforeEndOfLastPattern() override;
    void aboutToReachEndOfRatesList() override;
    // The engine ended the item: it has rewound into the next one when the
    // playlist continues, else it has stopped sequencing.
    void stopAtEndOfCountOff() override;
    void flashScreen() override;
    void flashLEDfor16thPartial(std::int64_t partial) override;
    void newMetCycleStartedForMet(std::int64_t line) override;

    // The count-down label reached zero: the item ends now, from the main thread.
    void stopAtEndOfCountOffNow();

  private:
    void continueWithNextItem(bool engineRewound);
    void finishItem();

    MainViewContext& c_;
    Transport& transport_;
    TimerAlarm& alarm_;
    TimingAndRepeats& timing_;
};

}  // namespace tickora
