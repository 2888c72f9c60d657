// The main screen's tool tips: one bubble at a time, pointing at a control.
// A keyed tip waits a second, then shows only when no tip is up (unless
// forced), the user has not done what it teaches, and it has been shown fewer
// than its limit; each showing counts. The bubble is on screen until it is
// tapped, replaced, hidden, or its time runs out.
// Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "main/state/MenusContext.h"

namespace tickora {

class ToolTips {
  public:
    static constexpr double kKeyedTipDelay = 1.0;

    explicit ToolTips(MenusContext& context) : c_(context) {}

    // The keyed request; `key` empty: no counting and no limit.
    void showToolTipWithText(const std::string& text, const std::string& anchor, double dismissAfter,
                             const std::string& key, std::int64_t maxTimesToShow, bool forceOverride);
    // The plain request: replaces any tip on screen at once.
    void showToolTipWithText(const std::string& text, const std::string& anchor, double dismissAfter);
    // The bubble's delegate: the user closed it.
    void popTipViewWasDismissedByUser() { showing_ = false; }
    void hideToolTip();
    bool isShowing() const { return showing_; }

  private:
    MenusContext& c_;
    bool showing_ = false;
    // Each tip's own time-out: a later tip is not closed by an earlier one's.
    std::uint64_t generation_ = 0;
};

}  // namespace tickora
