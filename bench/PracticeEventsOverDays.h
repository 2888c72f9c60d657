// The practice history the large benchmark stores share: `count` five-minute
// events spread evenly over `days` days from `firstDay`, several a day at
// staggered times between 08:00 and 12:30, at tempos cycling 40–239.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/objectstore/ManagedObjectContext.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"

namespace tickora::bench {

// `presetFor(i)` names the preset event i was practised on; `finish`, when
// given, adds what a benchmark needs of an event beyond that (a note, say).
inline void addPracticeEventsOverDays(ManagedObjectContext& context, Date firstDay, int days, int count,
                                      const std::function<const Preset::Ptr&(int)>& presetFor,
                                      const std::function<void(PracticeEvent&, int)>& finish = {}) {
    constexpr double kDay = 86400;
    for (int i = 0; i < count; ++i) {
        const int day = static_cast<int>(static_cast<long long>(i) * days / count);
        const Date start = firstDay.addingTimeInterval(day * kDay + 8 * 3600 + (i % 27) * 600);
        const Preset::Ptr& preset = presetFor(i);
        auto e = PracticeEvent::newInstanceInManagedObjectContext(context);
        e->setTimeStamp(start);
        e->setTimeStampEnd(start.addingTimeInterval(300));
        e->setSecondsValue(300);
        e->setBpmValue(static_cast<std::int16_t>(40 + i % 200));
        e->setPresetName(preset->name());
        if (finish) finish(*e, i);
        e->setPreset(preset);
    }
}

}  // namespace tickora::bench
