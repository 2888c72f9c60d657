// The main screen's heads-up displays: brief text overlays with an optional
// subtitle and OK button that confirm an action or say that a change waits for
// the next cycle. The model keeps which are on screen; the widget draws them.
// A display ends by its time, by its OK button (which hides the topmost one),
// or with the others through `hideHUDs` — except one made to stay around,
// which `hideHUDs` never reaches. Timers run on the main queue.
// Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/state/MenusContext.h"

namespace tickora {

class HeadsUpDisplays {
  public:
    explicit HeadsUpDisplays(MenusContext& context) : c_(context) {}

    // Whether the engine plays; the transport's flag until the owner says otherwise.
    void setEngineIsPlaying(std::function<bool()> playing) { enginePlaying_ = std::move(playing); }

    // A display that stays until hidden; unless untracked it is one of `visibleHUDs`.
    HeadsUpId showHUDWithTitle(const std::string& title, const std::optional<std::string>& subtitle,
                               bool untracked = false);
    HeadsUpId showHUDWithTitle(const std::string& title) { return showHUDWithTitle(title, std::nullopt); }
    // Only while the engine plays: "Waiting for new cycle", "<name> will load when new cycle starts".
    void showWaitingForNewCycleHUDWithPresetName(const std::string& name);
    void showWaitingForNewCycleHUD() { showWaitingForNewCycleHUDWithPresetName(""); }
    // Without OK button it hides itself after `displayTime`; with one it stays
    // until pressed. One that sticks around is not tracked.
    void showInfoHUDwithTitle(const std::string& title, const std::string& description, double displayTime,
                              bool withOkButton, bool stickAround);
    void showInfoHUDwithTitle(const std::string& title, const std::string& description, double displayTime,
                              double afterDelay, bool withOkButton, bool stickAround);
    // The topmost display (what an OK button does).
    void hideCurrentHud();
    void hideHUDs();

    const std::vector<HeadsUpId>& visibleHUDs() const { return visible_; }
    std::optional<HeadsUpId> waitingForNextCycleHUD;

    struct Shown {
        HeadsUpId id;
        HeadsUpRequest request;
    };
    // On screen now, oldest first.
    const std::vector<Shown>& onScreen() const { return onScreen_; }
    bool isShowing(const std::string& title) const;

  private:
    HeadsUpId show(HeadsUpRequest request, bool tracked);
    void hide(HeadsUpId id);

    MenusContext& c_;
    std::function<bool()> enginePlaying_;
    std::vector<HeadsUpId> visible_;
    std::vector<Shown> onScreen_;
    HeadsUpId nextId_ = 1;
};

}  // namespace tickora
