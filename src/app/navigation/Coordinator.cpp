/*
 * Keeps one lazily created coordinator that owns the main navigation controller and turns integer
 * transition codes into looks before pushing, popping, presenting or dismissing on it. The last
 * screen it presents is recorded only as a weak pointer. That record is cleared by the close
 * button, by dismiss calls and by the presentation delegate when a sheet is swiped away. Deferred
 * work captures a weak copy of alive_, so callbacks that fire after the coordinator is destroyed
 * do nothing. Addresses leaving the application go to an injected opener when set, else to the
 * application, and the practice-log round trip from a year wrap is remembered by year.
 */
#include "app/navigation/Coordinator.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/shell/DeepLinks.h"
#include "app/shell/NavigationNotifications.h"
#include "app/shell/URLHelper.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ServiceCensus.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

// A function-local static, so the holder exists on first use; shared() fills it lazily and
// releaseShared() empties it, after which the next shared() builds a new coordinator.
std::unique_ptr<Coordinator>& sharedCoordinator() {
    static std::unique_ptr<Coordinator> coordinator;
    return coordinator;
}

// Count of live coordinators: the constructor raises it and the destructor lowers it, so a new one
// made after release is not logged as a second.
int gInstances = 0;

// The look of a code on a navigation stack; codes without one are logged.
std::optional<Transition> navigationTransition(int code) {
    // Code 5 (kNoModalTransition), 2 and any other unknown code fall to the default, are logged
    // and yield nullopt, so addTransition then adds nothing.
    switch (code) {
        case Coordinator::kNoTransition:
            return Transition::None;
        case Coordinator::kFade:
            return Transition::Fade;
        case Coordinator::kFromRight:
            return Transition::PushFromRight;
        case Coordinator::kFromLeft:
            return Transition::PushFromLeft;
        default:
            devlog("No specified transition");
            return std::nullopt;
    }
}

// A null controller gives a null window, which makes addModalTransition skip the fade.
Window* windowOf(ViewController* controller) {
    return controller ? controller->window() : nullptr;
}

}  // namespace

// After releaseShared() the holder is empty again, so this call builds a fresh coordinator instead
// of handing out a dangling reference.
Coordinator& Coordinator::shared() {
    if (!sharedCoordinator()) sharedCoordinator() = std::make_unique<Coordinator>();
    return *sharedCoordinator();
}

void Coordinator::resetSharedForTesting() {
    releaseShared();
}

void Coordinator::releaseShared() {
    sharedCoordinator().reset();
}

// Posting kNC_dismissBecauseLoadingImports closes every presented layer through dismissToRoot.
Coordinator::Coordinator() {
    // One coordinator runs the application's navigation; a second is a mistake.
    if (gInstances != 0) devlog("A second coordinator was made");
    ++gInstances;
    dismissBecauseLoadingImports_ = observe(navigation::kNC_dismissBecauseLoadingImports,
                                            [this](const Notification&) { dismissToRoot(); });
}

Coordinator::~Coordinator() {
    --gInstances;
}

void Coordinator::setupWith(std::shared_ptr<NavigationController> navigationController) {
    navigationController_ = std::move(navigationController);
}

// An injected opener takes precedence over the application; with neither, the address is logged
// and false returned.
bool Coordinator::openOutside(const std::string& url) {
    if (urlOpener_) return urlOpener_(url);
    if (Application* application = Application::sharedApplication()) return application->openURL(url);
    devlog("No application to open %s", url.c_str());
    return false;
}

// --- Queries ---

bool Coordinator::isModalPresented() const {
    // False before setupWith, since there is no navigation to present from.
    return navigationController_ && navigationController_->presentedViewController() != nullptr;
}

// No navigation yet counts as the main page, and any presented screen means not. Otherwise it is
// true when the stack is empty or its top is the root: for a stack [root, detail] with detail on
// top it is false.
bool Coordinator::currentlyViewingMainPage() const {
    if (!navigationController_) return true;
    if (navigationController_->presentedViewController()) return false;
    const auto& stack = navigationController_->viewControllers();
    return stack.empty() || navigationController_->topViewController() == stack.front();
}

// Follows presentedViewController links from the main navigation to the end: if the navigation
// presents sheet A and A presents B, the result is B.
ViewController* Coordinator::currentlyViewing() const {
    ViewController* viewing = navigationController_.get();
    while (viewing && viewing->presentedViewController()) viewing = viewing->presentedViewController().get();
    if (viewing) devlog("Presented vc = %s", viewing->title().c_str());
    return viewing;
}

// Only a tablet can share its screen. The ratio is the window's frame width over the screen width,
// e.g. 600 / 1200 = 0.5. A missing application, window or screen, or a screen of zero width,
// yields 1.0, meaning full screen.
double Coordinator::splitScreenRatio() {
    if (!DeviceInfo::isIpad()) return 1.0;
    Application* application = Application::sharedApplication();
    Window* window = application && application->delegate() ? application->delegate()->window() : nullptr;
    if (!window) return 1.0;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || screen->geometry().width() <= 0) return 1.0;
    return double(window->frameGeometry().width()) / screen->geometry().width();
}

// A window as wide as the screen gives exactly 1.0, so it counts as not split.
bool Coordinator::isRunningInSplitScreen() {
    return splitScreenRatio() < 1.0;
}

// --- Push and pop ---

void Coordinator::addTransition(int transition, ViewController* controller) {
    // Unknown codes and kNoTransition add nothing. A navigation controller takes the look on
    // itself; any other controller takes it on its view.
    const auto look = navigationTransition(transition);
    if (!look || *look == Transition::None || !controller) return;
    if (auto* navigation = dynamic_cast<NavigationController*>(controller))
        navigation->addTransition(*look);
    else
        tickora::addTransition(controller->view(), *look);
}

// Only the fade applies to modal changes: other codes are logged and ignored, and the fade is put
// on the controller's window.
void Coordinator::addModalTransition(int transition, ViewController* controller) {
    if (transition != kFade) {
        devlog("No specified transition");
        return;
    }
    if (Window* window = windowOf(controller)) tickora::addTransition(window, Transition::Fade);
}

// The push is not animated because the added transition supplies the look; before setupWith the
// controller is simply dropped.
void Coordinator::pushWithViewController(std::shared_ptr<ViewController> controller, int transition) {
    devlog(">>>>>>Coordinater called push()");
    if (!navigationController_) return;
    addTransition(transition, navigationController_.get());
    navigationController_->pushViewController(std::move(controller), false);
}

void Coordinator::popVCWithTransition(int transition) {
    if (!navigationController_) return;
    addTransition(transition, navigationController_.get());
    navigationController_->popViewControllerAnimated(false);
}

// The tab highlight is posted even when there is no navigation to pop.
void Coordinator::popToRoot() {
    if (navigationController_) navigationController_->popToRootViewControllerAnimated(false);
    highlightTabOfLoadedLibraryPage();
}

// The tab comes from TKState, playlist if it is showing one and library otherwise, and is posted
// as the page's raw value.
void Coordinator::highlightTabOfLoadedLibraryPage() {
    const TickoraPage page = TKState::isShowingPlaylist() ? TickoraPage::Playlist : TickoraPage::Library;
    NotificationCenter::defaultCenter().post(navigation::kDidSelectTabNotification, nullptr,
                                             Value(pages::rawValue(page)));
}

// --- Presenting and dismissing ---

void Coordinator::presentVCWithViewController(std::shared_ptr<ViewController> controller, int transition) {
    // Code 5 skips the transition; other codes go to addModalTransition, which honours only the
    // fade.
    if (!navigationController_ || !controller) return;
    if (transition != kNoModalTransition) addModalTransition(transition, navigationController_.get());
    // Only the first presented layer is examined. The new screen is pushed into it when it is a
    // navigation controller, or into its own navigation, or else presented over it. These paths
    // leave currentlyPresented_ unchanged.
    if (auto presented = navigationController_->presentedViewController()) {
        if (auto* navigation = dynamic_cast<NavigationController*>(presented.get()))
            navigation->pushViewController(std::move(controller), true);
        else if (NavigationController* inner = presented->navigationController())
            inner->pushViewController(std::move(controller), true);
        else
            presented->present(std::move(controller), true);
        return;
    }
    // Held weakly, so the record never keeps the screen alive.
    currentlyPresented_ = controller;
    navigationController_->present(std::move(controller), true);
}

void Coordinator::clearCurrentlyPresented() {
    currentlyPresented_.reset();
    devlog("nullCurrentlyPresentedViewController: currentlyPresentedViewController = nil");
}

// The record is cleared even when nothing was presented.
void Coordinator::dismissModal() {
    // The presenter dismisses what it presents, with everything above it.
    if (isModalPresented()) navigationController_->dismiss(true);
    clearCurrentlyPresented();
}

// The fade is put on the window before the dismiss, and the record is cleared whether or not a
// modal is up.
void Coordinator::dismissPresentedWithTransition(int transition) {
    if (!navigationController_) return;
    addModalTransition(transition, navigationController_.get());
    clearCurrentlyPresented();
    if (isModalPresented()) navigationController_->dismiss(true);
}

// Unlike dismissModal, this leaves currentlyPresented_ as it is.
void Coordinator::dismissToRoot() {
    // Dismissing from the main navigation takes every presented layer along.
    if (isModalPresented()) navigationController_->dismiss(true);
}

// The closure captures this raw plus a weak copy of alive_; once the coordinator is destroyed
// alive_ has expired and the action does nothing.
std::function<void()> Coordinator::dismissAction() {
    return [alive = std::weak_ptr<bool>(alive_), this] {
        if (alive.lock()) dismissPresentedWithTransition(kFade);
    };
}

// Default options give the "xmark" button, no title, a page sheet and the topmost presented screen
// as presenter.
void Coordinator::presentModallyWrappedInNavControllerWithCloseButton(
    std::shared_ptr<ViewController> controller) {
    presentModallyWrappedInNavControllerWithCloseButton(std::move(controller), WrapOptions());
}

void Coordinator::presentModallyWrappedInNavControllerWithCloseButton(
    std::shared_ptr<ViewController> controller, WrapOptions options) {
    // The wrapper, the title and the close button are set up before the presenter checks, so an
    // early return leaves the controller's title changed but shows nothing.
    auto wrapper = std::make_shared<NavigationController>(controller);
    if (options.title) controller->setTitle(*options.title);
    auto close = [alive = std::weak_ptr<bool>(alive_), this] {
        if (alive.lock()) navCloseButtonTapped();
    };
    controller->navigationItem().setRightBarButtonItem(
        options.closeButtonTitle
            ? BarButtonItem::withTitle(*options.closeButtonTitle, BarButtonItem::Style::Plain, close)
            : BarButtonItem::withImage("xmark", BarButtonItem::Style::Plain, close));
    // The desktop's sheets have no detents: the medium one becomes a form sheet.
    wrapper->setModalPresentationStyle(options.useDetent ? ModalPresentationStyle::FormSheet
                                                         : ModalPresentationStyle::PageSheet);
    // With the coordinator as delegate, swiping the sheet away reaches
    // presentationControllerDidDismiss, and the adaptive style None keeps the chosen sheet style.
    wrapper->presentationController()->setDelegate(this);

    // Without a presenter named, the screen goes over whatever sheet is already
    // up (the playlists library's "View Practice Log"): the main navigation
    // cannot present a second screen, and closing this one returns to that sheet.
    ViewController* presenter = options.presenter ? options.presenter : navigationController_.get();
    // Walks up the presented chain, skipping a screen that is being dismissed. If the navigation
    // presents the playlists library sheet, the new screen goes over that sheet.
    if (!options.presenter)
        while (presenter && presenter->presentedViewController() &&
               !presenter->presentedViewController()->isBeingDismissed())
            presenter = presenter->presentedViewController().get();
    if (!presenter) {
        devlog("Error: presentingVC is nil or not in the view hierarchy.");
        return;
    }
    // A presenter whose view is not loaded or that has no window cannot present, so the request is
    // logged and dropped.
    if (!presenter->isViewLoaded() || !presenter->window()) {
        devlog("Error: presentingVC is not fully in the view hierarchy.");
        return;
    }
    // The wrapper is recorded rather than the inner controller, so navCloseButtonTapped dismisses
    // it through its presenter.
    currentlyPresented_ = wrapper;
    presenter->present(wrapper, true);
}

void Coordinator::presentModallyWrappedInNavController(std::shared_ptr<ViewController> controller,
                                                       std::optional<std::string> title, bool useDetent,
                                                       ViewController* presenter) {
    // This variant adds no close button and keeps no record; a null presenter shows nothing, and
    // the delegate is set only for a detent.
    if (!presenter) return;
    auto wrapper = std::make_shared<NavigationController>(controller);
    if (title) controller->setTitle(*title);
    if (useDetent) wrapper->presentationController()->setDelegate(this);
    presenter->present(wrapper, true);
}

// Dismissing from the recorded screen's presenter closes it together with anything above it. The
// record is then cleared, and the year wrap is reopened if the practice log came from it.
void Coordinator::navCloseButtonTapped() {
    if (auto presented = currentlyPresented_.lock()) {
        if (ViewController* presenting = presented->presentingViewController()) presenting->dismiss(true);
    }
    clearCurrentlyPresented();
    returnToYearWrapIfAppropriate();
}

void Coordinator::presentationControllerDidDismiss(PresentationController* controller) {
    auto presented = currentlyPresented_.lock();
    // The record is cleared when the dismissed screen is the recorded one or the record has
    // already expired; dismissing some other sheet leaves it in place.
    if (presented.get() == controller->presentedViewController() || !presented) clearCurrentlyPresented();
}

void Coordinator::pushViewControllerInAppropriateWay(std::shared_ptr<ViewController> controller,
                                                     AppropriateWay way) {
    // Runs 0.01 s later on the main queue; the alive_ check makes the call a no-op once the
    // coordinator is gone.
    DispatchQueue::main().asyncAfter(kAppropriateWayDelay, [alive = std::weak_ptr<bool>(alive_), this,
                                                            controller, way] {
        if (!alive.lock()) return;
        ViewController* from = way.fromViewController ? way.fromViewController : navigationController_.get();
        if (!from) return;
        // The same kind of screen on top already: it is showing.
        if (NavigationController* navigation = from->navigationController()) {
            const auto top = navigation->topViewController();
            const ViewController* topNow = top.get();
            const ViewController& shownNow = *controller;
            if (topNow && typeid(*topNow) == typeid(shownNow)) return;
        }
        // A popover when forced, or when preferred on a tablet; preferPopover on a phone gives a
        // sheet.
        const bool popover = way.forcePopoverOniPhone || (way.preferPopover && DeviceInfo::isIpad());
        std::shared_ptr<ViewController> shown = controller;
        // Sheets are always wrapped in a navigation controller; popovers are wrapped only when
        // forceEmbedInNavController is set.
        if (!popover || way.forceEmbedInNavController)
            shown = std::make_shared<NavigationController>(controller);
        if (!popover) {
            // A style of None is shown as Automatic.
            shown->setModalPresentationStyle(
                way.style == ModalPresentationStyle::None ? ModalPresentationStyle::Automatic : way.style);
            from->present(shown, true);
            return;
        }
        shown->setTitle(way.title);
        shown->setModalPresentationStyle(ModalPresentationStyle::Popover);
        shown->setPreferredContentSize(way.size);
        if (PopoverPresentationController* anchor = shown->popoverPresentationController()) {
            anchor->setSourceView(way.sourceView);
            // A null rectangle leaves the popover's own source rectangle.
            if (!way.sourceRect.isNull()) anchor->setSourceRect(way.sourceRect);
            anchor->setPermittedArrowDirections(way.permittedArrowDirections);
            // For a popover forced on a phone, the coordinator's adaptive answer of None keeps it
            // a popover.
            if (way.forcePopoverOniPhone && DeviceInfo::isIphone()) anchor->setDelegate(this);
        }
        from->present(shown, true);
    });
}

void Coordinator::popViewControllerInAppropriateWayWithViewController(
    std::shared_ptr<ViewController> controller) {
    // The screen is dismissed 0.2 s later. It is held weakly, so a screen that is already gone is
    // neither kept alive nor touched.
    DispatchQueue::main().asyncAfter(kAppropriateDismissDelay,
                                     [weak = std::weak_ptr<ViewController>(controller)] {
                                         if (auto screen = weak.lock()) screen->dismiss(true);
                                     });
}

// --- Addresses that leave the application ---

void Coordinator::openWebPageInSafariWithUrlString(const std::string& text) {
    // Text that URLHelper cannot turn into an address opens nothing.
    if (const auto url = URLHelper::getUrlFrom(text)) openOutside(*url);
}

void Coordinator::showPracticeLogFromYearWrapWithYear(int year) {
    // The year is kept so that closing the practice log with the close button reopens that year's
    // wrap.
    didShowPracticeLogFromYearWrap_ = year;
    openOutside(std::string(kTickoraLinkPrefix) + pages::deepLinkPath(TickoraPage::PracticeLog));
}

void Coordinator::returnToYearWrapIfAppropriate() {
    // A value below 1 means no round trip is pending; it is reset to 0 after opening, so the
    // return happens once.
    if (didShowPracticeLogFromYearWrap_ < 1) return;
    // The year goes as a query item, which the link handler hands on.
    openOutside(deeplinks::yearWrapLink(didShowPracticeLogFromYearWrap_));
    didShowPracticeLogFromYearWrap_ = 0;
}

TICKORA_SERVICE_SLOTS(CoordinatorServices, Coordinator::shared().services());

}  // namespace tickora
