/*
 * Routes a queued engine event to the handler method of the same name. Only the new-met-cycle and
 * LED events pass their argument on. An event type outside the listed cases calls nothing.
 */
#include "engine/MusicalEvent.h"

namespace tickora::engine {

void dispatchMusicalEvent(const MusicalEvent& event, EngineEventHandler& handler) {
    switch (event.type) {
        case MusicalEventType::finalBarBeforeEndOfLastPattern:
            handler.finalBarBeforeEndOfLastPattern();
            break;
        case MusicalEventType::aboutToReachEndOfOneCycle:
            handler.aboutToReachEndOfOneCycle();
            break;
        case MusicalEventType::aboutToReachEndOfRatesList:
            handler.aboutToReachEndOfRatesList();
            break;
        case MusicalEventType::newMetCycleStarted:
            // The argument is the line's index within its holder, 0 or 1, as sent at that line's
            // cycle start.
            handler.newMetCycleStartedForMet(event.argument);
            break;
        case MusicalEventType::newCycleStarted:
            handler.newCycleStarted();
            break;
        case MusicalEventType::stopAtEndOfCountOff:
            handler.stopAtEndOfCountOff();
            break;
        case MusicalEventType::flashScreen:
            handler.flashScreen();
            break;
        case MusicalEventType::flashLEDfor16thPartial:
            // The argument is the line's sixteenth counter, from which the handler works out the
            // beat and the pulse.
            handler.flashLEDfor16thPartial(event.argument);
            break;
    }
}

}  // namespace tickora::engine
