/*
 * Applies the small modifiers to live widgets: it bounds a picker, hides its label and clips it
 * round, makes a list frameless and see-through, drives a bool binding from a button's press and
 * release, and adds the hosted screen as a pinned child once the wrapper's view loads. Each apply
 * method returns at once on a null widget.
 */
#include "ui/TKStyledCustomViews/ViewModifiers.h"

#include <QLabel>

#include "platform/DevLog.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"
#include "ui/controls/ViewControllerUtilities.h"

namespace tickora {

void ClippedPicker::apply(QWidget* picker) const {
    if (!picker) return;
    // The picker's own title (a label inside it) is not shown.
    for (QLabel* label : picker->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->objectName().endsWith("Label", Qt::CaseInsensitive)) label->hide();
    // Only the bounds that were given are set, and int() truncates them, so a 99.9 bound becomes
    // 99.
    if (maxWidth) picker->setMaximumWidth(int(*maxWidth));
    if (minHeight) picker->setMinimumHeight(int(*minHeight));
    if (maxHeight) picker->setMaximumHeight(int(*maxHeight));
    applyContinuousCornerRadius(picker, 5);
    ViewLayer::of(picker)->setMasksToBounds(true);
}

void ClearListBackgroundModifier::apply(QAbstractScrollArea* list) const {
    if (!list) return;
    list->setFrameShape(QFrame::NoFrame);
    list->setAutoFillBackground(false);
    list->viewport()->setAutoFillBackground(false);
    // The same transparent palette also goes on the viewport, so both widgets that can paint
    // behind the rows stay clear.
    QPalette colors = list->palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Window, Qt::transparent);
    list->setPalette(colors);
    list->viewport()->setPalette(colors);
}

void MenuStateTrackingButtonStyle::apply(QAbstractButton* button) const {
    if (!button) return;
    // The lambdas capture a copy of the binding, not this style object.
    const Binding<bool> open = menuOpen;
    auto changed = [open](bool pressed) {
        DevLog::write(std::string("isPressed changed to ") + (pressed ? "true" : "false"));
        // The log line is written on every change, but the binding is written only when it tests
        // true.
        if (open) open.set(pressed);
    };
    // With the button as the context object, both connections end when the button is destroyed.
    QObject::connect(button, &QAbstractButton::pressed, button, [changed] { changed(true); });
    QObject::connect(button, &QAbstractButton::released, button, [changed] { changed(false); });
}

void HostedViewControllerWrapper::viewDidLoad() {
    // The base class's loading runs first, so the wrapper's view exists before the child is added.
    ViewController::viewDidLoad();
    if (!contentView) return;
    // Its edges pinned to the wrapper's, so it follows the wrapper's size.
    addChild(contentView, true);
}

}  // namespace tickora
