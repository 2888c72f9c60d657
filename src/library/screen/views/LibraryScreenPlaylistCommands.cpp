// The library screen's side of the playlist commands: the item adder page as a
// 400 × 650 popover at the insert button (the button that asks for it), closing
// it when the page asks, and the playlist's PDF pushed as a reader page. The
// commands' rules are the Qt-free models' (LibraryPlaylistCommands).
#include "app/navigation/Coordinator.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "ui/TKStyledCustomViews/PdfReaderViewController.h"

namespace tickora {

void LibraryScreenViewController::setupPlaylistCommands() {
    model_->playlistCommands().setView(this);
}

void LibraryScreenViewController::presentItemAdder(const std::shared_ptr<ViewController>& page, double width,
                                                   double height) {
    if (!page) return;
    itemAdder_ = page;
    Coordinator::AppropriateWay way;
    way.size = QSize(int(width), int(height));
    QWidget* anchor = anchorView(LibraryTipAnchor::insertPlaylistItemButton);
    way.sourceView = anchor ? anchor : view();
    way.preferPopover = true;
    way.forcePopoverOniPhone = true;
    way.style = ModalPresentationStyle::Popover;
    way.fromViewController = this;
    Coordinator::shared().pushViewControllerInAppropriateWay(page, way);
}

void LibraryScreenViewController::dismissPresented() {
    if (auto page = std::exchange(itemAdder_, nullptr)) page->dismiss(true);
}

bool LibraryScreenViewController::showPdfDocument(const std::string& path) {
    if (!PdfReaderViewController::canOpen(path)) return false;
    auto reader = std::make_shared<PdfReaderViewController>(
        path, [] { Coordinator::shared().popToRoot(); }, "setlistPdfReader");
    reader->setTitle("Setlist");
    Coordinator::shared().pushWithViewController(reader);
    return true;
}

}  // namespace tickora
