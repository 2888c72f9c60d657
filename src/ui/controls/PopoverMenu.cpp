/*
 * Sends a short text menu to one of two presentations. The glyph picker goes to whichever
 * presenter is registered; the action sheet is presented by the calling screen itself. A choice
 * comes back to `done` as its zero-based position in `items`, and the sheet's cancel button does
 * not reach `done`. The presenter lives in a function-local static, so a presenter set once is
 * used by every later glyph menu.
 */
#include "ui/controls/PopoverMenu.h"

#include <QPointer>

#include "platform/DispatchQueue.h"
#include "platform/assets/Assets.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/HostingController.h"
#include "ui/controls/HostedPicker.h"

namespace tickora {

namespace {

// Until the coordinator registers its own: a popover at the sender, presented by
// the calling screen on the next turn of the main queue, as the coordinator does.
void presentAsPopover(std::shared_ptr<ViewController> controller, const AppropriatePresentation& how) {
    // With no presenting screen nothing is shown and `done` is never called.
    if (!how.fromViewController) return;
    controller->setModalPresentationStyle(ModalPresentationStyle::Popover);
    controller->setPreferredContentSize(how.size);
    // The anchor and arrow settings are applied only when a popover controller exists.
    if (auto* popover = controller->popoverPresentationController()) {
        popover->setSourceView(how.sourceViewForPopover);
        if (!how.sourceRect.isNull()) popover->setSourceRect(how.sourceRect);
        popover->setPermittedArrowDirections(how.permittedArrowDirections);
    }
    // The presenting screen is held weakly, so if it is gone when the queued block runs, nothing
    // is presented; the block's own copy keeps the menu controller alive until then.
    auto from = how.fromViewController->sharedFromThis();
    std::weak_ptr<ViewController> weakFrom = from;
    DispatchQueue::main().async([weakFrom, controller] {
        if (auto presenter = weakFrom.lock()) presenter->present(controller, true);
    });
}

AppropriatePresenter& appropriatePresenter() {
    // The static is built on first use, so a presenter set before the first menu still replaces
    // the default.
    static AppropriatePresenter presenter = presentAsPopover;
    return presenter;
}

}  // namespace

void MyPopoverMenu::setAppropriatePresenter(AppropriatePresenter presenter) {
    // Calling an empty std::function throws, so a null presenter falls back to presentAsPopover.
    appropriatePresenter() = presenter ? std::move(presenter) : AppropriatePresenter(presentAsPopover);
}

void MyPopoverMenu::showForSenderWithCalledFromVC(ViewController& calledFrom, QWidget* sender, int menuStyle,
                                                  const std::vector<std::string>& items, Done done) {
    // Only style 1 gets the glyph picker; every other value, negatives included, gets an action
    // sheet anchored at the sender with no rectangle.
    if (menuStyle == kGlyphMenuStyle) {
        showGlyphPicker(calledFrom, sender, items, std::move(done));
    } else {
        showActionSheet(calledFrom, sender, QRect(), items, std::move(done));
    }
}

void MyPopoverMenu::showForEventWithCalledFromVC(ViewController& calledFrom, QWidget* touchedView, int,
                                                 const std::vector<std::string>& items, Done done) {
    showActionSheet(calledFrom, touchedView, QRect(), items, std::move(done));
}

void MyPopoverMenu::showFromSenderFrameWithCalledFromVC(ViewController& calledFrom, QRect senderFrame, int,
                                                        const std::vector<std::string>& items, Done done) {
    showActionSheet(calledFrom, nullptr, senderFrame, items, std::move(done));
}

void MyPopoverMenu::showActionSheet(ViewController& calledFrom, QWidget* anchorView, QRect anchorRect,
                                    const std::vector<std::string>& items, Done done) {
    // With neither a view nor a rectangle to anchor to, nothing is shown; a null rectangle such as
    // QRect() counts as none.
    if (!anchorView && anchorRect.isNull()) return;
    auto sheet = AlertController::alertControllerWithTitle(std::nullopt, std::nullopt,
                                                           AlertController::Style::ActionSheet);
    for (std::size_t i = 0; i < items.size(); ++i) {
        sheet->addAction(
            AlertAction::actionWithTitle(items[i], AlertAction::Style::Default, [done, i](AlertAction&) {
                if (done) done(std::int64_t(i));
            }));
    }
    sheet->addAction(AlertAction::actionWithTitle("cancel", AlertAction::Style::Cancel));
    if (auto* popover = sheet->popoverPresentationController()) {
        // With no anchor view, the rectangle is read in the calling screen's view.
        popover->setSourceView(anchorView ? anchorView : calledFrom.view());
        if (!anchorRect.isNull()) popover->setSourceRect(anchorRect);
    }
    calledFrom.present(sheet, true);
}

void MyPopoverMenu::showGlyphPicker(ViewController& calledFrom, QWidget* sender,
                                    const std::vector<std::string>& items, Done done) {
    std::weak_ptr<ViewController> weakFrom = calledFrom.sharedFromThis();
    // The dismissal holds the calling screen only weakly, and it dismisses only while that screen
    // exists and still has something presented.
    auto dismiss = [weakFrom] {
        if (auto from = weakFrom.lock()) {
            if (from->presentedViewController()) from->dismiss(true);
        }
    };
    auto* picker = new HostedPicker(items, assets::font("Rhythms", kGlyphFontSize), std::move(done), dismiss);
    auto hosting = std::make_shared<HostingController>(picker);
    AppropriatePresentation how;
    how.title = "";
    // The box is 90 by 400 however many items there are.
    how.size = QSize(90, 400);
    how.preferPopover = true;
    how.presentationStyle = ModalPresentationStyle::Popover;
    how.sourceViewForPopover = sender;
    how.forcePopoverOnPhone = true;
    how.permittedArrowDirections = 15;
    how.forceEmbedInNavigationController = false;
    how.fromViewController = &calledFrom;
    // With the default presenter, the popover appears on a later turn of the main queue, after
    // this call has returned.
    appropriatePresenter()(hosting, how);
}

}  // namespace tickora
