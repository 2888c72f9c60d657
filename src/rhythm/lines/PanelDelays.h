// The delayed steps of the line editor's input panels (a chain's syllables, a
// saved row's highlight, a scale's notes): run later on the main queue, or
// through the host's own scheduler, and skipped once the panel is gone.
#pragma once

#include <functional>
#include <memory>

#include "platform/DispatchQueue.h"

namespace tickora {

using PanelScheduler = std::function<void(double seconds, std::function<void()> task)>;

inline void runPanelStepAfter(const PanelScheduler& after, double seconds, const std::shared_ptr<bool>& owner,
                              std::function<void()> task) {
    std::weak_ptr<bool> alive = owner;
    auto guarded = [alive, task = std::move(task)] {
        if (alive.lock()) task();
    };
    if (after)
        after(seconds, std::move(guarded));
    else
        DispatchQueue::main().asyncAfter(seconds, std::move(guarded));
}

}  // namespace tickora
