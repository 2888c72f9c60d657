/*
 * Puts the share manager's menus, alerts, share panel and QR screen on screen for one calling
 * screen, and wires sharing into the screen registry, the library services and the website client.
 * A presenter holds the calling screen and its bar button only weakly. Each method that needs the
 * calling screen locks it first and does nothing, or returns false, once it is gone. When the bar
 * button is still alive it is the anchor; otherwise the stored rectangle on the calling screen's
 * view is. The static showShareOptionsForSetlists builds a fresh presenter for each request and
 * hands it to ShareManager, which calls back into these methods.
 */
#include "exchange/share/views/ShareManagerPresenter.h"

#include "app/navigation/AlertRequestPresenter.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "backup/views/ShareSheetView.h"
#include "exchange/share/ShareManager.h"
#include "exchange/share/TickoraWebsiteUploadAndAPI.h"
#include "exchange/share/views/QuickShareQRView.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/views/LibraryShareOptions.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PresentationController.h"
#include "platform/ui/Window.h"
#include "ui/controls/ProgressDisplays.h"
#include "ui/controls/ViewControllerUtilities.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

// A null callingVC leaves an empty weak pointer, so every later lock fails and this presenter
// shows nothing. Under C++17, weak_from_this also gives an empty pointer for a screen that no
// shared_ptr owns.
ShareManagerPresenter::ShareManagerPresenter(ViewController* callingVC, BarButtonItemPtr barButtonItem,
                                             QRect sourceRect)
    : callingVC_(callingVC ? callingVC->weak_from_this() : std::weak_ptr<ViewController>()),
      barButtonItem_(barButtonItem),
      sourceRect_(sourceRect) {}

// Only the tablet idiom counts; every other idiom reads as not a pad.
bool ShareManagerPresenter::isPad() const {
    return DeviceInfo::idiom() == DeviceInfo::Idiom::Tablet;
}

// An empty request title is passed as no title at all. Each AlertButton becomes one action, in the
// request's order.
void ShareManagerPresenter::presentOptions(const AlertRequest& request, bool asActionSheet) {
    auto calling = callingVC_.lock();
    if (!calling) return;
    auto options = AlertController::alertControllerWithTitle(
        request.title.empty() ? std::nullopt : std::optional<std::string>(request.title), std::nullopt,
        asActionSheet ? AlertController::Style::ActionSheet : AlertController::Style::Alert);
    for (const AlertButton& button : request.buttons)
        options->addAction(AlertAction::actionWithTitle(button.title,
                                                        AlertRequestPresenter::styleOf(button.style),
                                                        [handler = button.handler](AlertAction&) {
                                                            // Buttons may come without a handler; the check
                                                            // keeps such a button from calling an empty
                                                            // std::function, which would throw
                                                            // bad_function_call.
                                                            if (handler) handler({});
                                                        }));
    if (asActionSheet) {
        // With no popover controller the sheet is presented with no anchor.
        if (auto* popover = options->popoverPresentationController()) {
            // The bar button wins when it is still alive; otherwise the sheet points at
            // sourceRect_ in the calling screen's view.
            if (auto item = barButtonItem_.lock()) {
                popover->setBarButtonItem(item);
            } else {
                popover->setSourceView(calling->view());
                popover->setSourceRect(sourceRect_);
            }
        }
    }
    calling->present(options, true);
}

// The front screen of the key window comes first and the calling screen is the fallback. The
// result is false only when neither exists, so the caller can tell that no alert appeared.
bool ShareManagerPresenter::presentOnKeyWindow(const AlertRequest& request) {
    // The window's front screen; while the window is not in front (a test, or
    // focus elsewhere) the screen the user started sharing from.
    auto root = ViewControllerHelper::getKeyViewController();
    if (!root) root = callingVC_.lock();
    if (!root) return false;
    AlertRequestPresenter::presentAlertOver(*root, request);
    return true;
}

// If the calling screen is gone, no panel is shown. Example: with no bar button and QRect(),
// pointsAtARect is false, so the panel gets the view but no rectangle. With no bar button and
// QRect(10, 10, 40, 30), it points at that rectangle. With a live bar button it gets no source
// view and points at the button.
void ShareManagerPresenter::presentShareSheet(const std::filesystem::path& file, const std::string& subject) {
    auto calling = callingVC_.lock();
    if (!calling) return;
    auto item = barButtonItem_.lock();
    // A caller with no control to point at (an empty rectangle) gets the panel
    // in the middle of its screen, not a popover pointing at its corner.
    const bool pointsAtARect = !item && !sourceRect_.isEmpty();
    ShareController::present({ShareItem::fileItem(file)}, calling.get(), subject,
                             item ? nullptr : calling->view(),
                             pointsAtARect ? std::optional<QRect>(sourceRect_) : std::nullopt, item, true);
}

// Goes through the shared coordinator and never touches the calling screen, so it works even after
// that screen is gone.
void ShareManagerPresenter::showQRcode(const std::string& stringToEncode, const std::string& shortURL,
                                       const std::string& messageText, const std::string& title) {
    Coordinator::shared().showQRcode(stringToEncode, shortURL, false, messageText, title);
}

// Like showQRcode, this is routed through the coordinator, not the calling screen.
void ShareManagerPresenter::openPublicLibraryUpload(const std::string& fileURL, const std::string& title,
                                                    const std::string& fileDescription) {
    Coordinator::shared().openPublicLibraryUploadWithFileURL(fileURL, title, fileDescription);
}

void ShareManagerPresenter::showShareOptionsForSetlists(const std::vector<std::shared_ptr<Setlist>>& setlists,
                                                        const std::vector<std::shared_ptr<Preset>>& presets,
                                                        ViewController* callingVC,
                                                        BarButtonItemPtr barButtonItem, QRect sourceRect,
                                                        std::function<void()> completion) {
    // The presenter is handed to ShareManager as a shared_ptr, so it lives as long as ShareManager
    // keeps it, not just for this call.
    ShareManager::showShareOptionsForSetlists(
        setlists, presets,
        std::make_shared<ShareManagerPresenter>(callingVC, std::move(barButtonItem), sourceRect),
        std::move(completion));
}

namespace sharescreens {

void install() {
    // A missing text parameter reads as an empty string; a missing allowGenerate reads as false.
    ScreenRegistry::registerScreen(screens::kQuickShareQR, [](const ScreenRequest& request) {
        auto text = [&](const char* key) {
            const auto found = request.parameters.find(key);
            return found == request.parameters.end() ? std::string() : found->second.toString();
        };
        const auto generate = request.parameters.find("allowGenerate");
        const bool allowGenerate = generate != request.parameters.end() && generate->second.toBool();
        return QuickShareQRInterface::makeQuickShareQRView(request.dismiss, text("stringToEncode"),
                                                           text("shortURL"), allowGenerate,
                                                           text("messageText"), text("title"));
    });
    // The library's share entry gets this static function, so each share from the library builds
    // its own presenter.
    LibraryShareOptions::install(&ShareManagerPresenter::showShareOptionsForSetlists);
    // The library's models ask with a rectangle of the library's view; the
    // options come up over the screen of the window the library is in. Sharing
    // is always chosen there, so it does not wait for the window to be in
    // front: the program's life cycle can say "inactive" while a menu is used.
    LibraryScreenServices library = *LibraryScreenServices::current();
    // The rectangle is x, y, width, height in the library's view. int() truncates, so {10.7, 20.2,
    // 40.9, 30.0} becomes QRect(10, 20, 40, 30).
    library.showShareOptionsForSetlists = [](const std::vector<std::shared_ptr<Setlist>>& setlists,
                                             const std::vector<std::shared_ptr<Preset>>& presets,
                                             std::array<double, 4> rect, std::function<void()> completion) {
        Window* window = Window::keyWindow();
        auto front = window ? window->rootViewController() : nullptr;
        // With no key window or no root screen, the completion still runs, so the caller is never
        // left waiting for a menu that will not come.
        if (!front) {
            if (completion) completion();
            return;
        }
        // No bar button is passed, so the rectangle is the only anchor.
        ShareManagerPresenter::showShareOptionsForSetlists(
            setlists, presets, front.get(), nullptr,
            QRect(int(rect[0]), int(rect[1]), int(rect[2]), int(rect[3])), std::move(completion));
    };
    LibraryScreenServices::install(std::move(library));
    // The website client's progress display shows a global HUD with the given title and dismisses
    // it again.
    TickoraWebsiteUploadAndAPI::setProgressDisplay(
        {[](const std::string& title) { GlobalProgressHUD::showGlobalProgressHUDWithTitle(title); },
         [] { GlobalProgressHUD::dismissGlobalHUD(); }});
}

}  // namespace sharescreens

}  // namespace tickora
