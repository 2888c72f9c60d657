/*
 * Opens the song lookup from older screens. makeViewController wraps a SongLookupView in a hosting
 * controller inside a navigation stack with a Done button. presentSongLookup builds a model over
 * the Spotify search vendor and presents that stack as a page sheet from the topmost presented
 * screen. install registers a presenting function with SongLookupServices, and viewIn finds the
 * view again inside what makeViewController returned.
 */
#include "songs/lookup/views/SongLookupInterface.h"

#include "library/manage/views/ScreenPromptPresenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Window.h"
#include "songs/lookup/SpotifySearchVendor.h"
#include "songs/lookup/views/SongLookupView.h"

namespace tickora {

std::shared_ptr<NavigationController> SongLookupInterface::makeViewController(std::shared_ptr<SongLookupModel> model) {
    auto* view = new SongLookupView(model, std::nullopt, {});
    auto hosting = std::make_shared<HostingController>(view);
    hosting->setTitle(SongLookupView::kTitle);
    auto navigation = std::make_shared<NavigationController>(hosting);
    std::weak_ptr<NavigationController> weak = navigation;
    // The screen's dismiss closes the presented stack; it holds it weakly, as the
    // stack owns the screen.
    view->setHost(hosting);
    auto dismiss = [weak] {
        if (auto stack = weak.lock()) stack->dismiss(true);
    };
    view->setDismiss(dismiss);
    hosting->navigationItem().setRightBarButtonItem(
        BarButtonItem::withTitle("Done", BarButtonItem::Style::Done, [view] { view->done(); }));
    return navigation;
}

std::shared_ptr<NavigationController> SongLookupInterface::presentSongLookup(
    const std::shared_ptr<ViewController>& presenter, bool addingToPlaylist,
    SongLookupModel::CreatePresetHandler createPreset, std::function<void()> done) {
    std::shared_ptr<ViewController> from = presenter;
    // With no presenter, it falls back to the key window's root; with no key window either,
    // nothing is presented and null is returned.
    if (!from) {
        Window* window = Window::keyWindow();
        from = window ? window->rootViewController() : nullptr;
    }
    if (!from) return nullptr;
    while (auto above = from->presentedViewController()) from = above;
    auto model = SongLookupModel::init(SpotifySearchVendor::init(), addingToPlaylist, std::move(createPreset),
                                       std::move(done));
    auto screen = makeViewController(std::move(model));
    screen->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    from->present(screen, true);
    return screen;
}

SongLookupView* SongLookupInterface::viewIn(const std::shared_ptr<ViewController>& made) {
    auto* navigation = dynamic_cast<NavigationController*>(made.get());
    // Accepts either a navigation stack, whose first controller is used, or a bare controller. An
    // empty stack is checked itself, and anything not hosting a SongLookupView gives null.
    const auto root = navigation && !navigation->viewControllers().empty() ? navigation->viewControllers().front() : made;
    auto* hosting = dynamic_cast<HostingController*>(root.get());
    return hosting ? qobject_cast<SongLookupView*>(hosting->rootView()) : nullptr;
}

void SongLookupInterface::install() {
    SongLookupServices services;
    services.presentSongLookup = [](const std::shared_ptr<PresetPromptPresenter>& caller, bool addingToPlaylist,
                                    std::function<void(const OnlineSongLookUpReturnData&)> createPreset,
                                    std::function<void()> done) {
        std::shared_ptr<ViewController> presenter;
        // Only a ScreenPromptPresenter caller gives a screen. Any other caller leaves the
        // presenter null, so presentSongLookup falls back to the key window.
        if (auto screen = std::dynamic_pointer_cast<ScreenPromptPresenter>(caller)) presenter = screen->screen();
        presentSongLookup(presenter, addingToPlaylist, std::move(createPreset), std::move(done));
    };
    SongLookupServices::install(std::move(services));
}

}  // namespace tickora
