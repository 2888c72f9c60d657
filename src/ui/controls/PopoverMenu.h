// A short list of texts offered where a full menu button would not fit; the
// choice comes back by position. Every style but 1 is an action sheet (one
// button per text, then "cancel"), a popover at the anchor on a tablet. Style 1,
// only from a sender, is the glyph picker: the texts in the "Rhythms" font in a
// narrow scrolling list, always a popover, handed to the navigation
// coordinator's presenter (registered at start-up; a popover from the calling
// screen until then).
#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PresentationController.h"
#include "platform/ui/ViewController.h"

namespace tickora {

// The navigation coordinator's "present in the appropriate way", as far as the
// popover menu needs it.
struct AppropriatePresentation {
    std::string title;
    QSize size;
    QRect sourceRect;  // null: none
    bool preferPopover = false;
    ModalPresentationStyle presentationStyle = ModalPresentationStyle::Popover;
    QWidget* sourceViewForPopover = nullptr;
    bool forcePopoverOnPhone = false;
    unsigned permittedArrowDirections = 15;
    bool forceEmbedInNavigationController = false;
    ViewController* fromViewController = nullptr;
};
using AppropriatePresenter =
    std::function<void(std::shared_ptr<ViewController> controller, const AppropriatePresentation& how)>;

class MyPopoverMenu {
  public:
    static constexpr int kGlyphMenuStyle = 1;
    static constexpr double kGlyphFontSize = 30;
    static constexpr bool alwaysUsePopover = false;

    using Done = std::function<void(std::int64_t index)>;

    // The coordinator registers its presenter at start-up; null restores the stand-in.
    static void setAppropriatePresenter(AppropriatePresenter presenter);

    static void showForSenderWithCalledFromVC(ViewController& calledFrom, QWidget* sender, int menuStyle,
                                              const std::vector<std::string>& items, Done done);
    // The touched view anchors the sheet; the style is not consulted.
    static void showForEventWithCalledFromVC(ViewController& calledFrom, QWidget* touchedView, int menuStyle,
                                             const std::vector<std::string>& items, Done done);
    // A rectangle in the calling screen's view; the style is not consulted.
    static void showFromSenderFrameWithCalledFromVC(ViewController& calledFrom, QRect senderFrame,
                                                    int menuStyle, const std::vector<std::string>& items,
                                                    Done done);

  private:
    static void showActionSheet(ViewController& calledFrom, QWidget* anchorView, QRect anchorRect,
                                const std::vector<std::string>& items, Done done);
    static void showGlyphPicker(ViewController& calledFrom, QWidget* sender,
                                const std::vector<std::string>& items, Done done);
};

}  // namespace tickora
