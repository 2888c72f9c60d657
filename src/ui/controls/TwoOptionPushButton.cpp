/*
 * Builds a button that shows two captions instead of its own title and lights the one that matches
 * its state. Both constructors run setUpLabels, which creates the captions and places them.
 * placeLabels runs again on every resize, layout request and show, so the captions follow the
 * button's size and their own text. setIsActive only records the state and recolours the captions,
 * and the recolouring itself is done by setLabelLit, which works on any label.
 */
#include "ui/controls/TwoOptionPushButton.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>

#include "ui/controls/ControlColors.h"

namespace tickora {

void setLabelLit(QLabel* label, bool lit) {
    const QColor color = lit ? ControlColors::buttonSelected() : ControlColors::main();
    setLabelTextColor(label, color);
    // Each call replaces the label's effect, and Qt deletes the one it had, so lighting a label
    // again never stacks glows.
    if (lit) {
        // A shadow in the same colour, radius 4, opacity 0.9, no offset.
        auto* glow = new QGraphicsDropShadowEffect(label);
        QColor shadow = color;
        shadow.setAlphaF(0.9);
        glow->setColor(shadow);
        glow->setBlurRadius(8);
        glow->setOffset(0, 0);
        label->setGraphicsEffect(glow);
    } else {
        label->setGraphicsEffect(nullptr);
    }
}

TwoOptionPushButton::TwoOptionPushButton(QWidget* parent) : PushButton(parent) {
    setUpLabels();
}

TwoOptionPushButton::TwoOptionPushButton(int tag, QWidget* parent) : PushButton(tag, parent) {
    setUpLabels();
}

void TwoOptionPushButton::setUpLabels() {
    configureShape(int(ButtonShape::rounded));
    // The inherited title is emptied so only the two captions show text.
    setTitle("");
    for (QLabel** label : {&offLabel_, &onLabel_}) {
        *label = new QLabel(this);
        (*label)->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font = (*label)->font();
        font.setPointSizeF(16);
        (*label)->setFont(font);
        (*label)->setAlignment(Qt::AlignCenter);
    }
    offLabel_->setObjectName("offStateLabel");
    onLabel_->setObjectName("onStateLabel");
    placeLabels();
}

void TwoOptionPushButton::setIsActive(bool active) {
    isOn_ = active;
    // Lighting the chosen caption and dimming the other in one call leaves exactly one caption lit
    // after any call.
    setLabelLit(active ? onLabel_ : offLabel_, true);
    setLabelLit(active ? offLabel_ : onLabel_, false);
}

void TwoOptionPushButton::verticalLabels() {
    vertical_ = true;
    placeLabels();
}

void TwoOptionPushButton::horizontalLabels() {
    vertical_ = false;
    placeLabels();
}

void TwoOptionPushButton::resizeEvent(QResizeEvent* event) {
    PushButton::resizeEvent(event);
    placeLabels();
}

bool TwoOptionPushButton::event(QEvent* event) {
    // A caption's new text changes its size hint and posts a layout request here; on show, the
    // button's final size is known.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) placeLabels();
    return PushButton::event(event);
}

void TwoOptionPushButton::placeLabels() {
    const int pad = int(kLabelPadding);
    const QSize off = offLabel_->sizeHint();
    const QSize on = onLabel_->sizeHint();
    if (vertical_) {
        // Each caption is centred across the width, so a width of 80 and a caption hint 30 wide
        // give x = (80 − 30) / 2 = 25. The on caption sits pad above the bottom edge, so a height
        // of 64, a hint 20 high and a pad of 4 give y = 40.
        offLabel_->setGeometry((width() - off.width()) / 2, pad, off.width(), off.height());
        onLabel_->setGeometry((width() - on.width()) / 2, height() - pad - on.height(), on.width(),
                              on.height());
    } else {
        onLabel_->setGeometry(pad, (height() - on.height()) / 2, on.width(), on.height());
        offLabel_->setGeometry(width() - pad - off.width(), (height() - off.height()) / 2, off.width(),
                               off.height());
    }
}

}  // namespace tickora
