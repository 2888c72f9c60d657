/*
 * Holds the main screen's layout state and runs its layout passes. input() gathers the window
 * size, insets, stored preferences and page state into one MainLayoutInput. relayout turns that
 * input into frames, caches them, hands them to the view and announces the change. The pass
 * itself, constraintLayoutWithOrientationIsPortrait, waits until the library screen exists.
 * recalcSizeAfterChange runs that pass after a resize and then makes the page or screen layout fit
 * the new width.
 */
#include "main/state/MainLayoutModel.h"

#include "main/state/PageNavigation.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

MainLayoutModel::MainLayoutModel(MainScreenContext& context, PageNavigation& navigation)
    : c_(context), navigation_(navigation) {}

bool MainLayoutModel::isPortrait() const {
    return c_.view->windowWidth() < c_.view->windowHeight();
}

MainLayoutInput MainLayoutModel::input() const {
    MainLayoutInput in;
    in.width = c_.view->windowWidth();
    in.height = c_.view->windowHeight();
    in.safeArea = c_.view->safeAreaInsets();
    in.navBarHeight = c_.view->navBarHeight();
    in.tablet = MainScreenContext::tablet();
    in.screenLayout = MainScreenServices::layout();
    in.libraryPercentage = PageNavigation::libraryPercentage();
    in.page = navigation_.currentPage();
    in.bigNumbersPosition = mBigNumbersPreferredPosition;
    in.practiceEventEditorShown = practiceEventEditorShown;
    in.bottomBarShown = bottomBarShown;
    // Quick look counts only on tablets; phones place it over the library page instead.
    in.quickLookShown = navigation_.quickLookShown && in.tablet;
    in.transportControlsHeight = transportControlsHeight;
    return in;
}

double MainLayoutModel::anchorWidth() const {
    // Before the first pass, the cached frames are still the defaults, so a layout is computed
    // from the current input instead.
    return laidOut_ ? frames_.anchor.width : layoutMainScreen(input()).anchor.width;
}

void MainLayoutModel::relayout(bool animated) {
    frames_ = layoutMainScreen(input());
    laidOut_ = true;
    c_.view->applyLayout(frames_, animated);
    // Whether rhythm 2 shows settles with the layout; the panels measure afterwards.
    c_.work.async([this] { c_.view->layoutChanged(); });
    // Posted on every pass, whether or not the library's size actually changed.
    NotificationCenter::defaultCenter().post(kNC_LibraryDimensionsChanged);
}

void MainLayoutModel::constraintLayoutWithOrientationIsPortrait(bool portrait) {
    // Without the library screen, nothing runs: no one-time layout, no relayout and no mixer.
    if (!c_.view->libraryScreenExists()) return;
    c_.view->libraryConstraintLayout(portrait);
    installGenericConstraints();
    const bool tablet = MainScreenContext::tablet();
    if (portrait || tablet) {
        // A tablet's first pass sets the library to half the screen, and only that first pass
        // does.
        if (tablet && !didSetIPadConstraints) {
            didSetIPadConstraints = true;
            navigation_.iPadLayoutLibraryHalfScreen();
        }
        mLayoutIsTall = true;
    } else {
        mLayoutIsTall = false;
    }
    relayout();
    // The mixer loads once, after the first full layout.
    if (!didInitialiseMixer) {
        c_.view->loadMixer();
        didInitialiseMixer = true;
    }
}

void MainLayoutModel::installGenericConstraints() {
    if (didSetGenericConstraints || !c_.view->libraryScreenExists()) return;
    // The cover fades 0.4 s later, on the work queue.
    c_.work.after(kFadeCoverAllViewDelay, [this] { c_.view->fadeCoverAllView(); });
    // The hook's first full-screen call runs before the flag is set, so it always
    // puts the rhythm panels into their regular hosts.
    if (onGeneric_) onGeneric_();
    didSetGenericConstraints = true;
}

void MainLayoutModel::recalcSizeAfterChange() {
    const bool portrait = isPortrait();
    // Portrait stores status-bar orientation 1 and landscape stores 3, so the mask becomes 2 or 8.
    storeCurrentOrientation(portrait ? 1 : 3);
    constraintLayoutWithOrientationIsPortrait(portrait);
    if (c_.view->mixerButtonIsOn()) c_.view->loadMixer();

    if (MainScreenContext::tablet()) {
        const std::int64_t layout = MainScreenServices::layout();
        if (layout == kScreenLayoutSplit) {
            // Too narrow to split: the library alone (its page is the scroll start;
            // the split layout itself never scrolls).
            if (!navigation_.wideEnoughToDisplayLibraryAndMetronome())
                navigation_.showLayout(kScreenLayoutLibrary);
        } else if (layout == kScreenLayoutMetronome && navigation_.currentPage() == 0) {
            DevLog::write("They were viewing rhythm, but the offset has been set to 0 by system");
            navigation_.setPage(1);
        }
    } else {
        // Phones set their current page again so that it fits the new anchor width.
        navigation_.setPage(navigation_.currentPage());
    }

    c_.view->layoutChanged();
    // A hidden practice-event strip is only flagged for relayout, to be laid out once it shows.
    if (c_.view->practiceEventEditorAlpha() > 0)
        c_.view->practiceEventEditorLayoutChanged();
    else
        mEventEditorNeedsReLayout = true;
}

void MainLayoutModel::playlistTransportControlsSizeChanged(double transportHeight) {
    // The height feeds the phone's quick-look frame through input().
    transportControlsHeight = transportHeight;
    relayout();
}

void MainLayoutModel::setBigNumbersPositionTo(std::int64_t position) {
    mBigNumbersPreferredPosition = position;
    // The position is also saved to user defaults before the relayout.
    UserDefaults::standardUserDefaults().setInteger(position, kDefault_BigNumbersiPadPosition);
    layoutBigNumbers();
}

void MainLayoutModel::storeCurrentOrientation(std::int64_t interfaceOrientation) {
    // Orientations 1-4 map to one bit each (1 becomes 2 and 4 becomes 16); any other value gives
    // 30, the four bits together.
    kCurrentOrientationDirection = interfaceOrientation >= 1 && interfaceOrientation <= 4
                                       ? std::uint64_t{1} << interfaceOrientation
                                       : kAllOrientations;
}

std::uint64_t MainLayoutModel::currentLayoutMask() const {
    std::uint64_t mask = 0;
    if (MainScreenContext::tablet()) {
        auto services = MainScreenServices::current();
        // Without a split-ratio source the ratio reads 1.0, which sets none of the ratio bits. A
        // ratio of exactly 0.45, or one from 0.55 to 0.65, also sets none.
        const double ratio = services->splitScreenRatio ? services->splitScreenRatio() : 1.0;
        mask |= 1;
        if (ratio > 0.2 && ratio < 0.45) mask |= 32;
        if (ratio > 0.45 && ratio < 0.55) mask |= 64;
        if (ratio > 0.65 && ratio < 0.8) mask |= 128;
        if (MainScreenServices::isLibraryPageVisible()) mask |= 2;
    }
    if (isPortrait()) mask |= 4;
    if (c_.view->mixerButtonIsOn()) mask |= 8;
    if (c_.view->practiceEventPopOutButtonIsOn()) mask |= 16;
    // Example: a tablet in portrait at ratio 0.5, with the library hidden and both buttons off,
    // gives 1|64|4 = 69.
    return mask;
}

}  // namespace tickora
