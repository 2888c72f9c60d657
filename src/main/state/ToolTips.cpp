#include "main/state/ToolTips.h"

namespace tickora {

void ToolTips::showToolTipWithText(const std::string& text, const std::string& anchor, double dismissAfter,
                                   const std::string& key, std::int64_t maxTimesToShow, bool forceOverride) {
    c_.work.after(kKeyedTipDelay, [=, this] {
        if (showing_ && !forceOverride) return;
        if (!key.empty()) {
            if (MenusContext::app().userHasCompletedActionForKey(key)) return;
            if (AppDataServices::timesShown(key, true) > maxTimesToShow) return;
        }
        showToolTipWithText(text, anchor, dismissAfter);
    });
}

void ToolTips::showToolTipWithText(const std::string& text, const std::string& anchor, double dismissAfter) {
    hideToolTip();
    showing_ = true;
    const std::uint64_t tip = ++generation_;
    c_.view->showToolTip({text, anchor, dismissAfter});
    // The bubble closes itself; the tip is then no longer on screen, so the
    // next keyed tip is not held back by one nobody can see.
    if (dismissAfter > 0) {
        c_.work.after(dismissAfter, [this, tip] {
            if (tip != generation_ || !showing_) return;
            showing_ = false;
            c_.view->hideToolTip();
        });
    }
}

void ToolTips::hideToolTip() {
    if (showing_) c_.view->hideToolTip();
    showing_ = false;
}

}  // namespace tickora
