/*
 * Builds the accent-editing panel as Qt widgets: a row of four mark buttons, and a tool row with
 * cursor arrows, a reset, a help button and two swapping groups for detaching and re-attaching
 * accents. Each tap reaches the delegate only if one is set when the tap happens, and help goes to
 * the openHelp_ handler. loadView must run before viewDidLoad, which fills the mark buttons from
 * the palette and applies the stored detached flag; setAccentsDetached may be called at any time
 * and touches the widgets only once they exist.
 */
#include "rhythm/lines/views/AccentEditViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/DevLog.h"

namespace tickora {

// Returns a new controller each call; its widgets are built later by loadView.
std::shared_ptr<AccentEditViewController> AccentEditViewController::instantiateFromStoryboard() {
    return std::make_shared<AccentEditViewController>();
}

MultiElementButton* AccentEditViewController::makeButton(const AccentPaletteButton& kind, QWidget* parent) {
    // The button is parented to the widget passed in, so Qt deletes it with that parent; the
    // palette name becomes its object name.
    auto* button = new MultiElementButton(parent);
    button->setObjectName(kind.name);
    button->setMinimumHeight(kButtonHeight);
    // Fixed height but expanding width, so the stretch factors below decide how the row is shared.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

PushButton* AccentEditViewController::makePlainButton(const char* name, const char* title, QWidget* parent) {
    auto* button = new PushButton(parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setMinimumHeight(44);
    return button;
}

void AccentEditViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("accentEditView");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);

    auto* marks = new QHBoxLayout();
    marks->setSpacing(10);
    accent_ = makeButton(AccentEditPalette::accentButton(), root);
    tie_ = makeButton(AccentEditPalette::tieButton(), root);
    diddle_ = makeButton(AccentEditPalette::diddleButton(), root);
    flamDrag_ = makeButton(AccentEditPalette::flamDragButton(), root);
    // Stretch 3, 1, 4, 4 splits the row's spare width in twelfths: a quarter to accent, a twelfth
    // to tie and a third each to diddle and flamDrag.
    marks->addWidget(accent_, 3);
    marks->addWidget(tie_, 1);
    marks->addWidget(diddle_, 4);
    marks->addWidget(flamDrag_, 4);
    column->addLayout(marks);

    auto* tools = new QHBoxLayout();
    tools->setSpacing(10);
    left_ = makePlainButton("leftArrow", "\u25C0", root);
    right_ = makePlainButton("rightArrow", "\u25B6", root);
    reset_ = makePlainButton("accentResetButton", "Reset", root);
    auto* help = makePlainButton("detachAccentsHelp", "?", root);
    tools->addWidget(left_);
    tools->addWidget(right_);
    tools->addWidget(reset_);

    attachedView_ = new QWidget(root);
    attachedView_->setObjectName("accentsAttachedView");
    auto* attached = new QHBoxLayout(attachedView_);
    attached->setContentsMargins(0, 0, 0, 0);
    auto* detach = makePlainButton("detachAccentsButton", "Detach Accents", attachedView_);
    attached->addWidget(detach);

    detachedView_ = new QWidget(root);
    detachedView_->setObjectName("accentsDetachedView");
    auto* detachedRow = new QHBoxLayout(detachedView_);
    detachedRow->setContentsMargins(0, 0, 0, 0);
    nonAccent_ = makePlainButton("nonAccentButton", "No Articulation", detachedView_);
    nonAccent_->setTag(0);
    auto* reattach = makePlainButton("reAttachButton", "Re-attach Accents", detachedView_);
    detachedRow->addWidget(nonAccent_);
    detachedRow->addWidget(reattach);

    // The attached and detached groups share the row with equal stretch; setAccentsDetached hides
    // one so only the other takes the space.
    tools->addWidget(attachedView_, 1);
    tools->addWidget(detachedView_, 1);
    tools->addWidget(help);
    column->addLayout(tools);
    column->addStretch(1);

    // send turns a delegate call into a tap action that reads delegate_ at tap time, so a delegate
    // set after loadView still gets taps and a null one drops them.
    const auto send = [this](auto message) {
        return [this, message] {
            if (delegate_) message(*delegate_);
        };
    };
    accent_->addAction(PushButton::ControlEvent::TouchUpInside,
                       send([](AccentEditViewControllerDelegate& d) { d.accentButtonTouched(); }));
    tie_->addAction(PushButton::ControlEvent::TouchUpInside,
                    send([](AccentEditViewControllerDelegate& d) { d.tieButtonTouched(); }));
    diddle_->addAction(PushButton::ControlEvent::TouchUpInside,
                       send([](AccentEditViewControllerDelegate& d) { d.diddleButtonTouched(); }));
    flamDrag_->addAction(PushButton::ControlEvent::TouchUpInside,
                         send([](AccentEditViewControllerDelegate& d) { d.flamDragButtonTouched(); }));
    left_->addAction(PushButton::ControlEvent::TouchUpInside,
                     send([](AccentEditViewControllerDelegate& d) { d.moveCursorByAmount(-1); }));
    right_->addAction(PushButton::ControlEvent::TouchUpInside,
                      send([](AccentEditViewControllerDelegate& d) { d.moveCursorByAmount(1); }));
    // Written out rather than through send because it also logs, and the log line is written even
    // with no delegate.
    reset_->addAction(PushButton::ControlEvent::TouchUpInside, [this] {
        DevLog::write(AccentEditPalette::kResetLog);
        if (delegate_) delegate_->accentResetButtonTouched();
    });
    detach->addAction(PushButton::ControlEvent::TouchUpInside,
                      send([](AccentEditViewControllerDelegate& d) { d.detachAccentSetTo(true); }));
    reattach->addAction(PushButton::ControlEvent::TouchUpInside,
                        send([](AccentEditViewControllerDelegate& d) { d.detachAccentSetTo(false); }));
    nonAccent_->addAction(PushButton::ControlEvent::TouchUpInside, [this] {
        // The tag is read at tap time, so a later setTag changes what is reported.
        if (delegate_) delegate_->accentButtonClickedWithAccent(nonAccent_->tag());
    });
    help->addAction(PushButton::ControlEvent::TouchUpInside, [this] {
        if (openHelp_) openHelp_(AccentEditPalette::kHelpPageKey);
    });
    setView(root);
}

void AccentEditViewController::viewDidLoad() {
    // The four pointers are used unchecked, so loadView must already have run.
    for (auto [button, kind] : {std::pair{accent_, &AccentEditPalette::accentButton()},
                                std::pair{tie_, &AccentEditPalette::tieButton()},
                                std::pair{diddle_, &AccentEditPalette::diddleButton()},
                                std::pair{flamDrag_, &AccentEditPalette::flamDragButton()}}) {
        button->setElements(kind->elements, std::string(AccentEditPalette::kFontName), kind->fontSize);
    }
    // Reapplies a flag set before the widgets existed.
    setAccentsDetached(accentsDetached_);
}

void AccentEditViewController::setAccentsDetached(bool detached) {
    accentsDetached_ = detached;
    // Before loadView only the flag is stored; both groups are created together, so checking one
    // covers the other.
    if (!attachedView_) return;
    attachedView_->setHidden(detached);
    detachedView_->setHidden(!detached);
}

}  // namespace tickora
