// The installed timer pages; see the header.
#include "app/navigation/TimerPagesSlot.h"

#include "platform/ServiceCensus.h"

namespace tickora {

namespace {
TimerPagesSlot& slot() {
    static TimerPagesSlot installed;
    return installed;
}
}  // namespace

void TimerPagesSlot::install(TimerPagesSlot given) { slot() = std::move(given); }

const TimerPagesSlot& TimerPagesSlot::installed() { return slot(); }

TICKORA_SERVICE_SLOTS(TimerPagesSlot, TimerPagesSlot::installed());

}  // namespace tickora
