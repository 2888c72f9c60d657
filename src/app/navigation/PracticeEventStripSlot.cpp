// The installed maker of the practice-event strip; see the header.
#include "app/navigation/PracticeEventStripSlot.h"

#include "platform/ServiceCensus.h"

namespace tickora {

namespace {
PracticeEventStripSlot::Factory& factory() {
    static PracticeEventStripSlot::Factory installed;
    return installed;
}
}  // namespace

void PracticeEventStripSlot::install(Factory made) { factory() = std::move(made); }

const PracticeEventStripSlot::Factory& PracticeEventStripSlot::installed() { return factory(); }

// The one slot is the maker itself, so it is read by hand.
[[maybe_unused]] const bool kStripMakerCounted = ServiceCensus::declare("PracticeEventStripSlot", [] {
    return factory() ? std::vector<std::string>{} : std::vector<std::string>{"PracticeEventStripSlot::factory"};
});

}  // namespace tickora
