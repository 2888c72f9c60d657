/*
 * Drives the main screen's bottom message strip. Each show path first records which settings key a
 * close should write and which action a tap runs, then sets the view's text and slides the bar in
 * through the layout model. Closing writes the importer version under the recorded key, and
 * tapping dispatches on the stored action to services that may be absent. A separate path queues
 * the automatic what's-new sheet behind the window's other greetings and marks it shown for this
 * version.
 */
#include "main/state/BottomBarModel.h"

#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainLayoutModel.h"
#include "main/state/TKState.h"
#include "platform/GreetingQueue.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

BottomBarModel::BottomBarModel(MainScreenContext& context, MainLayoutModel& layout)
    : c_(context), layout_(layout) {}

// Setup always ends hidden, whatever the bar showed before, so the new text appears only when a
// showBottomBar call follows.
void BottomBarModel::setupBottomBarWithText(const std::string& text, Action action) {
    action_ = action;
    c_.view->setUpBottomBar(text);
    hideBottomBar();
}

// The scrolling area ends at the bar's top, so the content above gives the bar
// its 40 points while it shows.
void BottomBarModel::showBottomBar() {
    // The layout model's flag is set before relayout, so the scrolling area is sized for the bar's
    // new state before the bar animates.
    shown_ = true;
    layout_.bottomBarShown = true;
    layout_.relayout(true);
    c_.view->animateBottomBar(true);
}

void BottomBarModel::hideBottomBar() {
    shown_ = false;
    layout_.bottomBarShown = false;
    layout_.relayout(true);
    c_.view->animateBottomBar(false);
}

void BottomBarModel::bottomBarCloseButtonTouched() {
    hideBottomBar();
    // A bar set up directly, without one of the two show paths, has no key, so closing it is not
    // remembered.
    if (!showingForKey_) return;
    auto services = AppDataServices::current();
    // Without a version provider the key is written with 0.
    const std::int64_t version = services->importerVersionInteger ? services->importerVersionInteger() : 0;
    UserDefaults::standardUserDefaults().setInteger(version, *showingForKey_);
}

void BottomBarModel::bottomBarTouched() {
    switch (action_) {
        case Action::showNewFeatures:
            return showNewFeaturesBarTouched();
        case Action::rating:
            return ratingBarTouched();
        // The none action ignores the tap.
        case Action::none:
            return;
    }
}

void BottomBarModel::showBottomBarAsNewFeatures() {
    showingForKey_ = kNewFeaturesBarClosedKey;
    setupBottomBarWithText(kNewFeaturesBarText, Action::showNewFeatures);
    showBottomBar();
}

void BottomBarModel::showBottomBarAsRateTickora() {
    // No rating to offer where nothing answers the bar's tap (no store page).
    if (!MainScreenServices::current()->rateTickora) return;
    // Once AppData reports the key already set for the current version, the rating bar does not
    // come back.
    if (AppData::data().currentVersionAlreadySetKey(kRateBarClosedKey)) return;
    showingForKey_ = kRateBarClosedKey;
    setupBottomBarWithText(kRateBarText, Action::rating);
    showBottomBar();
}

void BottomBarModel::showNewFeaturesBarTouched() {
    auto services = MainScreenServices::current();
    if (services->showNewFeatures) services->showNewFeatures();
}

void BottomBarModel::ratingBarTouched() {
    // A tap hides the rating bar but writes no key, unlike the close button, so the bar can
    // return.
    hideBottomBar();
    rateTickoraTouched();
}

void BottomBarModel::rateTickoraTouched() {
    auto services = MainScreenServices::current();
    if (services->rateTickora) services->rateTickora();
}

void BottomBarModel::testBottomBar() {
    // The counter runs 1, 2, 0, 1, and so on: the first call shows nothing, the second the
    // what's-new bar, the third the rating bar. The counter is static, so every model shares it.
    testCounter_ = (testCounter_ + 1) % 3;
    if (testCounter_ == 2) showBottomBarAsNewFeatures();
    if (testCounter_ == 0) showBottomBarAsRateTickora();
}

void BottomBarModel::testToggleBottomBar() {
    // This decides by the view's alpha, not by shown_, so a bar counts as showing as soon as its
    // alpha leaves 0.
    if (c_.view->bottomBarAlpha() > 0)
        hideBottomBar();
    else
        showBottomBar();
}

void BottomBarModel::showNewFeaturesOrYearlyWrapUpIfAppropriate() {
    auto services = MainScreenServices::current();
    // When the yearly wrap-up service returns true, nothing else happens here and the version is
    // not marked.
    if (services->autoDisplayYearlyWrap && services->autoDisplayYearlyWrap()) return;
    if (services->newFeaturesAlreadyAutoShownForVersion && services->newFeaturesAlreadyAutoShownForVersion())
        return;
    if (!TKState::canShowAlerts()) return;
    // It opens by itself, so it waits for whatever the window shows.
    if (services->showNewFeatures) GreetingQueue::shared().enqueue("What's New", services->showNewFeatures);
    // The version is marked even when no showNewFeatures service exists, so the check does not
    // repeat for this version.
    if (services->markNewFeaturesShownForThisVersion) services->markNewFeaturesShownForThisVersion();
}

}  // namespace tickora
