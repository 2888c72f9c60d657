/*
 * Wraps transcribe sheet content for presentation: makeTranscribeSheet puts the content in a
 * hosting controller, titles it, and hides the navigation bar when the title is empty. The
 * controller presents as a page sheet and calls its dismissal callback after it disappears through
 * a dismissal.
 */
#include "transcribe/screen/views/TranscribeSheet.h"

namespace tickora {

TranscribeSheetController::TranscribeSheetController(std::shared_ptr<HostingController> root,
                                                     std::function<void()> onDismissed)
    : NavigationController(root), hosting_(std::move(root)), onDismissed_(std::move(onDismissed)) {
    setModalPresentationStyle(ModalPresentationStyle::PageSheet);
}

void TranscribeSheetController::viewDidDisappear(bool animated) {
    NavigationController::viewDidDisappear(animated);
    // A disappearance that is not a dismissal keeps the callback for later. Exchanging it out
    // before the call means it runs at most once.
    if (!isBeingDismissed() || !onDismissed_) return;
    auto done = std::exchange(onDismissed_, nullptr);
    done();
}

std::shared_ptr<TranscribeSheetController> makeTranscribeSheet(QWidget* content, const std::string& title,
                                                               std::function<void()> onDismissed) {
    auto hosting = std::make_shared<HostingController>(content);
    hosting->setTitle(title);
    auto sheet = std::make_shared<TranscribeSheetController>(hosting, std::move(onDismissed));
    if (title.empty()) sheet->setNavigationBarHidden(true);
    return sheet;
}

}  // namespace tickora
