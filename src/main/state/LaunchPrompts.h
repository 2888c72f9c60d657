// The prompts that follow a launch or an activation (the review request, the
// notification reminder, the getting-started tip) and the one-time tool tips
// that point at the main screen's controls.
//
// The review request keeps its counters and rules; on Linux there is no store
// to review in, so where it would ask the store it only records that it asked
// (the shell may install a request that shows something).
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "main/state/MenusContext.h"

namespace tickora {

inline constexpr const char* kUserFirstLaunchDate = "UserFirstLaunchDate";
inline constexpr const char* kDaysBetweenShowingReview = "daysBetweenShowingReview";
inline constexpr const char* kReviewsActive = "reviewsActive";
inline constexpr const char* kDefault_RatingDoneDoNotAsk = "kDefault_RatingDoneDoNotAsk";
inline constexpr const char* kDefault_AppRatingDateLastAsked = "kDefault_AppRatingDateLastAsked";
inline constexpr const char* kDefault_tipAboutEditingSeq2 = "kDefault_tipAboutEditingSeq2";
inline constexpr const char* kDefault_tipAboutChangingRhythm = "kDefault_tipAboutChangingRhythm";
inline constexpr const char* kDefault_AccentFaderHint = "kDefault_AccentFaderHint";
inline constexpr const char* kDefault_RLKHFaderHint = "kDefault_RLKHFaderHint";
inline constexpr const char* kCopyPasteHelp = "copyPasteHelp";
inline constexpr const char* kViewedTipsDialog = "viewedTipsDialog";

class LaunchPrompts {
  public:
    // Keys the shell names too, at its own level: it counts the activations and
    // records a rating given.
    static constexpr const char* kAppBecameActiveCountKey = "kDefault_AppBecameActiveCount";
    static constexpr const char* kRatingDoneForVersionKey = "RatingDoneForVersion";
    static constexpr double kLaunchAlertsDelay = 0.1;
    static constexpr double kReviewDelay = 2.0;
    static constexpr double kBecameActiveDelay = 0.5;
    static constexpr std::int64_t kDaysBeforeReview = 22;
    static constexpr std::int64_t kActivationsBeforeReview = 31;
    static constexpr double kTipSeconds = 20.0;
    static constexpr double kSequencerTipSeconds = 6.0;
    static constexpr std::int64_t kSequencerTipTimes = 5;

    explicit LaunchPrompts(MenusContext& context) : c_(context) {}

    // Where the shell asks the store for a review; none on Linux.
    void setReviewRequest(std::function<void()> request) { requestReview_ = std::move(request); }

    // ------------------------------------------------------------ launch and activation
    void showDidFinishLaunchingWithNoOptionsAlerts();
    void didFinishLaunchingAlerts();
    void showDidBecomeActiveAlerts();
    // Returns whether a review was asked for.
    bool askForReview();
    // Days since the first launch, activations counted, seconds since the last
    // request (none: never asked), and the days to wait between requests.
    static bool shouldAskForReview(std::int64_t daysSinceFirstLaunch, std::int64_t activations,
                                   std::optional<double> secondsSinceLastAsked,
                                   std::int64_t daysBetweenAsking);
    bool showGettingStarted();

    // ------------------------------------------------------------ tips
    void showTipAboutEditingSeq2();
    void showTipAboutChangingRhythm();
    void showTipAboutAccentFader();
    void showTipAboutRLKHFaders();
    void showSequencerTip(std::int64_t tip, const std::string& anchor);
    void showTipAboutPolyrhythmButton() { showSequencerTip(7, "polyrhythmSettingsButton"); }
    void showTipAboutQuickMetronomeButton() { showSequencerTip(8, "metronomeSettingsButton"); }
    void showTipAboutCopiedPreset();

  private:
    std::string mixerAnchor() const;

    MenusContext& c_;
    std::function<void()> requestReview_;
};

}  // namespace tickora
