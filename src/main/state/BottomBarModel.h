// The bottom message strip of the main screen: a one-line message that slides in
// at the bottom, offers one action and can be closed for the current
// application version. Two messages use it: what's new in this version, and
// the rating request, which stays away once closed until the version changes.
// Also the once-per-version automatic what's-new sheet after the first layout.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "main/state/MainScreenContext.h"
#include "main/state/MainViewNotifications.h"

namespace tickora {

class MainLayoutModel;

inline constexpr const char* kNewFeaturesBarClosedKey = "newFeaturesBarClosedByUserForThisVersion";
inline constexpr const char* kRateBarClosedKey = "bottomBarForRateClosedByUserForThisVersion";
inline constexpr const char* kNewFeaturesBarText = "\u2728See What's New in this version!\u2728";
inline constexpr const char* kRateBarText = "\u263A\uFE0F Like Tickora? Tap to rate it!";

class BottomBarModel {
  public:
    enum class Action { none, showNewFeatures, rating };
    static constexpr double kHeight = 40;
    static constexpr double kAnimationSeconds = 0.2;
    static constexpr double kNewFeaturesCheckDelay = 2.0;

    BottomBarModel(MainScreenContext& context, MainLayoutModel& layout);

    void setupBottomBarWithText(const std::string& text, Action action);
    void showBottomBar();
    void hideBottomBar();
    void bottomBarCloseButtonTouched();
    // A tap on the bar runs the action it was set up with.
    void bottomBarTouched();
    void showBottomBarAsNewFeatures();
    void showBottomBarAsRateTickora();
    void showNewFeaturesBarTouched();
    void ratingBarTouched();
    void rateTickoraTouched();
    void testBottomBar();
    void testToggleBottomBar();
    void showNewFeaturesOrYearlyWrapUpIfAppropriate();

    const std::optional<std::string>& mBottomBarShowingForKey() const { return showingForKey_; }
    Action action() const { return action_; }
    bool isShown() const { return shown_; }

  private:
    MainScreenContext& c_;
    MainLayoutModel& layout_;
    std::optional<std::string> showingForKey_;
    Action action_ = Action::none;
    bool shown_ = false;
    inline static std::int64_t testCounter_ = 0;
};

}  // namespace tickora
