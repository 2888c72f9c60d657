/*
 * Keeps the list of heads-up displays on screen and asks the view to show and hide them by id.
 * Every shown display is in onScreen_. Only tracked ones also sit in visible_, which hideHUDs
 * clears, so untracked and stick-around displays survive that call. Ids come from an increasing
 * counter.
 */
#include "main/state/HeadsUpDisplays.h"

#include <algorithm>

#include "main/state/TKState.h"

namespace tickora {

HeadsUpId HeadsUpDisplays::show(HeadsUpRequest request, bool tracked) {
    const HeadsUpId id = nextId_++;
    onScreen_.push_back({id, request});
    if (tracked) visible_.push_back(id);
    c_.view->showHeadsUp(id, request);
    return id;
}

void HeadsUpDisplays::hide(HeadsUpId id) {
    const auto shown =
        std::find_if(onScreen_.begin(), onScreen_.end(), [id](const Shown& s) { return s.id == id; });
    // An unknown or already hidden id does nothing, so a timed hide after a manual one has no
    // effect.
    if (shown == onScreen_.end()) return;
    onScreen_.erase(shown);
    std::erase(visible_, id);
    if (waitingForNextCycleHUD == id) waitingForNextCycleHUD.reset();
    c_.view->hideHeadsUp(id);
}

HeadsUpId HeadsUpDisplays::showHUDWithTitle(const std::string& title,
                                            const std::optional<std::string>& subtitle, bool untracked) {
    HeadsUpRequest request;
    request.title = title;
    request.subtitle = subtitle;
    return show(std::move(request), !untracked);
}

void HeadsUpDisplays::showWaitingForNewCycleHUDWithPresetName(const std::string& name) {
    // The engine query, when set, takes precedence over the global playing flag; when stopped, no
    // notice shows.
    const bool playing = enginePlaying_ ? enginePlaying_() : TKState::isPlaying();
    if (!playing) return;
    const std::string subject = name.empty() ? "Preset" : name;
    waitingForNextCycleHUD =
        showHUDWithTitle("Waiting for new cycle", subject + " will load when new cycle starts");
}

void HeadsUpDisplays::showInfoHUDwithTitle(const std::string& title, const std::string& description,
                                           double displayTime, bool withOkButton, bool stickAround) {
    HeadsUpRequest request;
    request.title = title;
    request.subtitle = description;
    request.withOkButton = withOkButton;
    request.infoStyle = true;
    const HeadsUpId id = show(std::move(request), !stickAround);
    // Without an OK button the display hides itself after displayTime; with one it stays until it
    // is hidden.
    if (!withOkButton) c_.work.after(displayTime, [this, id] { hide(id); });
}

void HeadsUpDisplays::showInfoHUDwithTitle(const std::string& title, const std::string& description,
                                           double displayTime, double afterDelay, bool withOkButton,
                                           bool stickAround) {
    // The texts are copied into the delayed call, which also captures this, so the instance must
    // outlive the delay.
    c_.work.after(afterDelay, [=, this] {
        showInfoHUDwithTitle(title, description, displayTime, withOkButton, stickAround);
    });
}

void HeadsUpDisplays::hideCurrentHud() {
    if (!onScreen_.empty()) hide(onScreen_.back().id);
}

void HeadsUpDisplays::hideHUDs() {
    // A copy is taken because hide erases from visible_ while the loop runs.
    const std::vector<HeadsUpId> tracked = visible_;
    for (HeadsUpId id : tracked) hide(id);
}

bool HeadsUpDisplays::isShowing(const std::string& title) const {
    return std::any_of(onScreen_.begin(), onScreen_.end(),
                       [&](const Shown& s) { return s.request.title == title; });
}

}  // namespace tickora
