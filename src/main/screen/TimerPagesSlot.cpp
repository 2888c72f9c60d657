// The installed timer pages; see the header.
#include "main/screen/TimerPagesSlot.h"

namespace tickora {

namespace {
TimerPagesSlot& slot() {
    static TimerPagesSlot installed;
    return installed;
}
}  // namespace

void TimerPagesSlot::install(TimerPagesSlot given) { slot() = std::move(given); }

const TimerPagesSlot& TimerPagesSlot::installed() { return slot(); }

}  // namespace tickora
