// How a presented screen is shown, and who hears when the user closes it. A sheet
// or popover closed by Escape or a click outside asks the delegate first and tells
// it afterwards; closing from code tells nobody, as on the platform.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

namespace tickora {

class ViewController;
class BarButtonItem;

enum class ModalPresentationStyle {
    Automatic,  // a page sheet
    PageSheet,
    FormSheet,
    FullScreen,
    OverFullScreen,
    Popover,
    None,
};

class PresentationController;

class AdaptivePresentationControllerDelegate {
  public:
    virtual ~AdaptivePresentationControllerDelegate() = default;
    virtual bool presentationControllerShouldDismiss(PresentationController*) { return true; }
    virtual void presentationControllerWillDismiss(PresentationController*) {}
    virtual void presentationControllerDidDismiss(PresentationController*) {}
    // The user tried to close a screen that is modal in presentation or was refused.
    virtual void presentationControllerDidAttemptToDismiss(PresentationController*) {}
    // The desktop never adapts a style to a compact size, so this is only asked.
    virtual ModalPresentationStyle adaptivePresentationStyleForPresentationController(
        PresentationController*) {
        return ModalPresentationStyle::None;
    }
};

class PresentationController {
  public:
    explicit PresentationController(ViewController* presented) : presented_(presented) {}
    virtual ~PresentationController() = default;

    // Not owned: the delegate must outlive the presentation or clear itself.
    AdaptivePresentationControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(AdaptivePresentationControllerDelegate* delegate) { delegate_ = delegate; }

    ViewController* presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const;

  private:
    ViewController* presented_;
    AdaptivePresentationControllerDelegate* delegate_ = nullptr;
};

class PopoverPresentationController : public PresentationController {
  public:
    enum ArrowDirection : unsigned { Up = 1, Down = 2, Left = 4, Right = 8, Any = 15 };
    using PresentationController::PresentationController;

    // The anchor: a rectangle in sourceView's coordinates (the whole view when
    // null), or a bar button item.
    QWidget* sourceView() const { return sourceView_; }
    void setSourceView(QWidget* view) { sourceView_ = view; }
    QRect sourceRect() const { return sourceRect_; }
    void setSourceRect(QRect rect) { sourceRect_ = rect; }
    std::shared_ptr<BarButtonItem> barButtonItem() const { return barButtonItem_.lock(); }
    void setBarButtonItem(const std::shared_ptr<BarButtonItem>& item) { barButtonItem_ = item; }
    unsigned permittedArrowDirections() const { return arrows_; }
    void setPermittedArrowDirections(unsigned arrows) { arrows_ = arrows; }

    // The anchor rectangle in the coordinates of `window`; null without an anchor.
    QRect anchorRect(QWidget* window) const;

  private:
    QPointer<QWidget> sourceView_;
    QRect sourceRect_;
    std::weak_ptr<BarButtonItem> barButtonItem_;
    unsigned arrows_ = Any;
};

}  // namespace tickora
