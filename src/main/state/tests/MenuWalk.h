// A walk over every entry of a menu for the "no entry does nothing" tables:
// each entry is chosen on a freshly arranged state and freshly built menu, and
// an entry whose choice leaves the screen's trace unchanged is reported.
// Disabled entries carry their reason and are skipped; choosing the choice
// already ticked rightly changes nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/state/MenuDescription.h"

namespace tickora::testing {

struct MenuWalk {
    std::function<void()> arrange;
    // Everything an entry may touch, as one comparable text.
    std::function<std::string()> trace;
    // Before the trace is read (saves, pending work) and after the choice (time passing).
    std::function<void()> beforeChoosing;
    std::function<void()> afterChoosing;

    std::vector<std::string> silentEntries(const std::function<std::optional<MenuItem>()>& build) const {
        std::vector<std::string> silent;
        arrange();
        const auto first = build();
        if (!first) return silent;
        const std::size_t count = first->actions().size();
        for (std::size_t i = 0; i < count; ++i) {
            arrange();
            const auto menu = build();
            if (!menu) break;
            const auto entries = menu->actions();
            if (i >= entries.size()) break;
            const MenuItem& entry = *entries[i];
            if (entry.isDisabled()) continue;
            if (beforeChoosing) beforeChoosing();
            const std::string before = trace();
            entry.perform();
            if (afterChoosing) afterChoosing();
            if (trace() == before && !entry.checked) silent.push_back(entry.title);
        }
        return silent;
    }
};

}  // namespace tickora::testing
