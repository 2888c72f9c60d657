/*
 * Schedules the launch and activation prompts on the main queue and decides, from dates and
 * counters in the user settings, whether a review may be requested. It also shows one-time tips
 * and the copied-preset notice. A launch records the first-launch date, then waits 0.1 s for
 * didFinishLaunchingAlerts, which waits 2 s more before askForReview. askForReview stores the
 * last-asked date, which shouldAskForReview reads back to space the requests.
 */
#include "main/state/LaunchPrompts.h"

#include <cmath>

#include "main/state/HeadsUpDisplays.h"
#include "main/state/MainLayoutModel.h"
#include "main/state/MainScreenHelpPages.h"
#include "main/state/TKState.h"
#include "main/state/ToolTips.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kPresetCopiedDelay = 0.1;
constexpr double kPresetCopiedSeconds = 0.6;

// Scheduler::timeSinceLastSetKey: seconds since the date under the key; none
// when nothing is stored, storing now first when asked to.
std::optional<double> secondsSinceDateUnder(const std::string& key, bool setToNowIfNoExist) {
    auto& defaults = UserDefaults::standardUserDefaults();
    const auto stored = defaults.objectForKey(key).toDate();
    // When no date is stored, now is stored if asked, yet none is still returned, so the caller
    // sees "never" on this first call.
    if (!stored) {
        if (setToNowIfNoExist) defaults.setObject(Value(Date::now()), key);
        return std::nullopt;
    }
    return Date::now().timeIntervalSince(*stored);
}

}  // namespace

// ---------------------------------------------------------------- launch and activation

void LaunchPrompts::showDidFinishLaunchingWithNoOptionsAlerts() {
    secondsSinceDateUnder(kUserFirstLaunchDate, true);
    c_.work.after(kLaunchAlertsDelay, [this] { didFinishLaunchingAlerts(); });
}

void LaunchPrompts::didFinishLaunchingAlerts() {
    c_.work.after(kReviewDelay, [this] { askForReview(); });
}

void LaunchPrompts::showDidBecomeActiveAlerts() {
    c_.work.after(kBecameActiveDelay, [] { AppData::data().remindAboutTickoraNotifications(); });
}

bool LaunchPrompts::shouldAskForReview(std::int64_t daysSinceFirstLaunch, std::int64_t activations,
                                       std::optional<double> secondsSinceLastAsked,
                                       std::int64_t daysBetweenAsking) {
    // Both thresholds are inclusive: 22 days and 31 activations already qualify.
    if (daysSinceFirstLaunch < kDaysBeforeReview || activations < kActivationsBeforeReview) return false;
    if (!secondsSinceLastAsked || *secondsSinceLastAsked == 0) return true;
    // Example: with daysBetweenAsking 10, 950,000 s since the last ask is 10.99 days, truncated to
    // 10, so no request; 11 whole days are needed.
    const auto wholeDays =
        static_cast<std::int64_t>(static_cast<float>(*secondsSinceLastAsked) / kSecondsPerDay);
    return daysBetweenAsking < wholeDays;
}

bool LaunchPrompts::askForReview() {
    auto& defaults = UserDefaults::standardUserDefaults();
    const std::int64_t daysBetween = defaults.integerForKey(kDaysBetweenShowingReview);
    devlog("REVIEW: daysBetweenAsking = %lld. Reviews Active = %lld", static_cast<long long>(daysBetween),
           static_cast<long long>(defaults.boolForKey(kReviewsActive)));
    // Each check below returns before anything is written, so a refused call leaves the last-asked
    // date untouched.
    if (defaults.boolForKey(kDefault_RatingDoneDoNotAsk)) return false;
    const auto services = AppDataServices::current();
    const std::int64_t version = services->importerVersionInteger ? services->importerVersionInteger() : 0;
    // The isNumber test keeps a missing key from ever matching, even when the version falls back
    // to 0.
    if (defaults.objectForKey(LaunchPrompts::kRatingDoneForVersionKey).isNumber() &&
        defaults.integerForKey(LaunchPrompts::kRatingDoneForVersionKey) == version)
        return false;
    const std::int64_t days = c_.app().daysSinceFirstLaunch;
    const std::int64_t activations =
        AppDataServices::timesShown(LaunchPrompts::kAppBecameActiveCountKey, false);
    const auto sinceAsked = secondsSinceDateUnder(kDefault_AppRatingDateLastAsked, false);
    if (!shouldAskForReview(days, activations, sinceAsked, daysBetween)) return false;
    // The date is stored before the request runs, whether or not one is installed, so the next ask
    // waits for more than daysBetweenAsking whole days.
    defaults.setObject(Value(Date::now()), kDefault_AppRatingDateLastAsked);
    // No application store on this platform: the request is recorded and,
    // unless the shell gives one, nothing is shown.
    if (requestReview_) requestReview_();
    return true;
}

bool LaunchPrompts::showGettingStarted() {
    if (!TKState::canShowAlerts()) return false;
    AppData& app = c_.app();
    // A user who already finished the rhythm tip gets no getting-started flow at all.
    if (app.userHasCompletedActionForKey(kDefault_tipAboutChangingRhythm)) return false;
    TKState::temporarilyDisableShowingOfLaunchAlerts();
    // Launch alerts stay held back even when this tip is skipped, and true is still returned.
    if (app.userHasCompletedActionForKey(kViewedTipsDialog)) showTipAboutChangingRhythm();
    return true;
}

// ---------------------------------------------------------------- tips

std::string LaunchPrompts::mixerAnchor() const {
    // The mixer fader tips point at the mixer itself when it is on screen, otherwise at its
    // button.
    return c_.view->hasControl("volumeMixer") ? "volumeMixer" : "mixerButton";
}

void LaunchPrompts::showTipAboutEditingSeq2() {
    c_.tips->showToolTipWithText("Tap to modify Rhythm 2", "invisibleMet1SeqMenuButton", kTipSeconds,
                                 kDefault_tipAboutEditingSeq2, 4, false);
}

void LaunchPrompts::showTipAboutChangingRhythm() {
    // On a layout other than tablet, nothing is shown while the library page is visible.
    if (!MainScreenContext::tablet() && MainScreenServices::isLibraryPageVisible()) return;
    c_.tips->showToolTipWithText(
        "Tap the Rhythm menu & choose 'Edit Rhythm' to modify the rhythm and add sounds.",
        "invisibleMet0SeqMenuButton", kTipSeconds, kDefault_tipAboutChangingRhythm, 4, false);
}

void LaunchPrompts::showTipAboutAccentFader() {
    c_.tips->showToolTipWithText(
        "Now you have assigned Accents to your Rhythm, you can change the amount of "
        "accenting with the new '>' fader in the Mixer.",
        mixerAnchor(), kTipSeconds, kDefault_AccentFaderHint, 2, false);
}

void LaunchPrompts::showTipAboutRLKHFaders() {
    c_.tips->showToolTipWithText(
        "Now you have assigned sounds to your Rhythm, you'll see new faders in the mixer "
        "to control their volume, and a speaker button to change their sound.",
        mixerAnchor(), kTipSeconds, kDefault_RLKHFaderHint, 2, false);
}

void LaunchPrompts::showSequencerTip(std::int64_t tip, const std::string& anchor) {
    // The layout and the sequencer page must both be ready, and a tip source must be installed;
    // otherwise nothing is shown.
    if (!c_.layout.didSetGenericConstraints || !MainScreenServices::isSequencerPageVisible()) return;
    const auto services = c_.services();
    if (!services->tip) return;
    // The anchor is captured by value, so it stays valid even if the source calls back later.
    services->tip(tip, kSequencerTipTimes, [this, anchor](const std::string& text) {
        c_.tips->showToolTipWithText(text, anchor, kSequencerTipSeconds);
    });
}

void LaunchPrompts::showTipAboutCopiedPreset() {
    AppData& app = c_.app();
    // After "Don't Show Again", each copy gets only a brief heads-up, shown 0.1 s later for 0.6 s
    // without an OK button.
    if (app.userHasCompletedActionForKey(kCopyPasteHelp)) {
        c_.huds->showInfoHUDwithTitle("Preset Copied", "", kPresetCopiedSeconds, kPresetCopiedDelay, false,
                                      false);
        return;
    }
    AlertRequest alert;
    alert.title = "Copied";
    alert.message =
        "Prest has been copied to the Tickora clipboard. Use Paste Attributes to paste into other Presets";
    // Of the three buttons, only the second records the choice; learning more or pressing OK lets
    // the alert come back on the next copy.
    alert.buttons.push_back(AlertButton::plain(
        "Learn About Copy and Paste", [] { MainScreenHelpPages::openHelpPageWithPage(kHelpCopyPaste); }));
    alert.buttons.push_back(AlertButton::plain(
        "Don't Show Again", [] { AppData::data().markThatUserHasCompletedActionForKey(kCopyPasteHelp); }));
    alert.buttons.push_back(AlertButton::cancel("OK"));
    c_.view->presentAlert(alert);
}

}  // namespace tickora
