/*
 * A round PushButton with a word-wrapped sound-name label near its top or bottom edge. placeLabel
 * recomputes the label's frame whenever the text, the side or the button's size changes. The label
 * takes 60% of the button's width and is centred horizontally, kLabelPadding in from the chosen
 * edge.
 */
#include "rhythm/tools/views/CirclePushButton.h"

#include <QFont>

#include <algorithm>

namespace tickora {

CirclePushButton::CirclePushButton(QWidget* parent) : PushButton(parent) {
    setUpCircle();
}

CirclePushButton::CirclePushButton(int tag, QWidget* parent) : PushButton(0, parent) {
    // The tag is set before setUpCircle, and setUpCircle's circle shape is configured last.
    setupWithShape(int(ButtonShape::rounded));
    setTag(tag);
    setUpCircle();
}

void CirclePushButton::setUpCircle() {
    configureShape(int(ButtonShape::circle));
    labelPadding_ = kLabelPadding;
    soundNameLabel_ = new ButtonLabel(this);
    soundNameLabel_->setObjectName("soundNameLabel");
    soundNameLabel_->setAlignment(Qt::AlignCenter);
    soundNameLabel_->setWordWrap(true);
    // Taps on the label reach the button instead of being taken by the label.
    soundNameLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = soundNameLabel_->font();
    font.setPointSizeF(kLabelPointSize);
    soundNameLabel_->setFont(font);
    // The label starts on top.
    putLabelOnTop();
}

void CirclePushButton::updateSoundName(const std::string& name) {
    soundNameLabel_->setText(QString::fromStdString(name));
    placeLabel();
}

std::string CirclePushButton::soundName() const {
    return soundNameLabel_->text().toStdString();
}

void CirclePushButton::putLabelOnBottom() {
    labelOnTop_ = false;
    placeLabel();
}

void CirclePushButton::putLabelOnTop() {
    labelOnTop_ = true;
    placeLabel();
}

void CirclePushButton::resizeEvent(QResizeEvent* event) {
    PushButton::resizeEvent(event);
    placeLabel();
}

void CirclePushButton::placeLabel() {
    const int labelWidth = int(width() * kWidthMultiplier);
    // An empty name gets zero height, so it takes no space. For text, the wrapped height for the
    // label's width is used, and the max at the next line keeps a negative result at 0.
    const int labelHeight = soundNameLabel_->text().isEmpty() ? 0 : soundNameLabel_->heightForWidth(labelWidth);
    const int height = std::max(0, labelHeight);
    // The y value of a bottom label counts up from the bottom edge: a 100-high button with a
    // 20-high label puts it at 100 - 4 - 20 = 76.
    const int y = labelOnTop_ ? int(labelPadding_) : this->height() - int(labelPadding_) - height;
    soundNameLabel_->setGeometry((width() - labelWidth) / 2, y, labelWidth, height);
}

}  // namespace tickora
