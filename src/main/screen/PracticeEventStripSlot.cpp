// The installed maker of the practice-event strip; see the header.
#include "main/screen/PracticeEventStripSlot.h"

namespace tickora {

namespace {
PracticeEventStripSlot::Factory& factory() {
    static PracticeEventStripSlot::Factory installed;
    return installed;
}
}  // namespace

void PracticeEventStripSlot::install(Factory made) { factory() = std::move(made); }

const PracticeEventStripSlot::Factory& PracticeEventStripSlot::installed() { return factory(); }

}  // namespace tickora
