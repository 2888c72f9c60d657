/*
 * Copies the current main-screen services, sets their preview factory and installs the copy, so a
 * MainScreenServices must already be current. The factory builds an embedded, non-full-screen
 * preview inside the panel's widget. It passes the key window's root controller when there is a
 * key window.
 */
#include "exchange/attachments/views/AttachmentServices.h"

#include <QWidget>

#include "exchange/attachments/views/QuickLookPreview.h"
#include "main/state/MainScreenServices.h"
#include "platform/ui/Window.h"

namespace tickora {

void installAttachmentServices() {
    MainScreenServices services = *MainScreenServices::current();
    services.makeQuickLookPreview = [](QuickLookPanel& panel, std::function<void()> closeHandler,
                                       std::function<void()> onKeyCommandsRequested)
        -> std::shared_ptr<AttachedDocumentPreview> {
        // The screen's panel is its widget; the pencil's full-screen needs no screen here.
        auto* host = dynamic_cast<QWidget*>(&panel);
        // A panel that is not a widget gets no preview.
        if (!host) return nullptr;
        std::weak_ptr<ViewController> root;
        if (Window* window = Window::keyWindow()) root = window->rootViewController();
        return QuickLookPreview::make(std::nullopt, root, host, std::move(closeHandler), false,
                                      std::move(onKeyCommandsRequested));
    };
    MainScreenServices::install(std::move(services));
}

}  // namespace tickora
