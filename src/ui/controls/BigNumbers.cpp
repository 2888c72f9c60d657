/*
 * Drives two alternating number labels with keyframe animations and paints each one centred and
 * scaled about the widget's centre, in the largest font size that fits. bounceNumber uses the
 * parity of currentItemInPair_ to pick the outgoing label and animates it out. It then flips the
 * parity and pops the other label in with the next number. Each animation's callback rewrites its
 * label's look and repaints. Fitted font sizes are cached per text and dropped on every resize.
 */
#include "ui/controls/BigNumbers.h"

#include <QPainter>

#include "platform/assets/Assets.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {

std::vector<BigNumbersBounceOptions> allBigNumbersBounceOptions() {
    return {BigNumbersBounceOptions::plain, BigNumbersBounceOptions::bounce};
}

BigNumbersBounceOptions advance(BigNumbersBounceOptions option) {
    return option == BigNumbersBounceOptions::plain ? BigNumbersBounceOptions::bounce
                                                    : BigNumbersBounceOptions::plain;
}

namespace {

constexpr double kFirstShrink = 0.98;
constexpr double kSecondShrink = 0.6;
constexpr double kSettleSeconds = 0.1;

}  // namespace

BigNumbers::BigNumbers(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    font_ = assets::font("HelveticaNeue-Light", kMaximumFontSize);
    // Both labels start as "1". Label 1 is then shrunk and faded over 0.1 s, which leaves label 0
    // as the one visible at rest.
    labels_[0].text = labels_[1].text = "1";
    // Only the first number shows at rest.
    runShrinkAndFade(labels_[1], kSettleSeconds);
}

void BigNumbers::numberColor(const QColor& color) {
    color_ = color;
    update();
}

void BigNumbers::setText(NumberLabel& label, const QString& text) {
    label.text = text;
    update();
}

void BigNumbers::runKeyframes(NumberLabel& label, double seconds, NumberLook (*look)(double, NumberLook)) {
    // The start is captured before the old animation stops, so the new keyframes begin from
    // wherever the look stands now. Stopping first keeps two animations from writing the same
    // look.
    const NumberLook start = label.look;
    label.animation.stop();
    label.animation = Animator::animate(
        seconds,
        [this, &label, start, look](double fraction) {
            // The label is captured by reference, which stays valid because it is an element of
            // this widget's own labels_ array.
            label.look = look(fraction, start);
            update();
        },
        {}, AnimationCurve::Linear, this);
}

void BigNumbers::runShrinkAndFade(NumberLabel& label, double seconds) {
    runKeyframes(label, seconds, [](double fraction, NumberLook start) {
        return BeatKeyframes::shrinkAndFade(fraction, start, kFirstShrink, kSecondShrink);
    });
}

void BigNumbers::runPopIn(NumberLabel& label, double seconds) {
    runKeyframes(label, seconds, &BeatKeyframes::popIn);
}

void BigNumbers::bounceNumber(int number) {
    // For example, with currentItemInPair_ 0, label 0 shows `number` and fades out while label 1
    // pops in with the next number. On the next beat the roles swap.
    NumberLabel& outgoing = labels_[currentItemInPair_ % 2];
    setText(outgoing, QString::number(number));
    // Opacity is reset so the fade starts from fully visible, even when this label was faded
    // before.
    outgoing.look.alpha = 1;
    runShrinkAndFade(outgoing, timePerNumber_);
    currentNumber_ = number;
    ++currentItemInPair_;
    NumberLabel& incoming = labels_[currentItemInPair_ % 2];
    runPopIn(incoming, timePerNumber_);
    // Wraps around: with maxNumber_ 4, bouncing 4 readies "1".
    setText(incoming, QString::number(number + 1 <= maxNumber_ ? number + 1 : 1));
}

void BigNumbers::displayNumber(int number) {
    // Both animations are stopped so that no pending callback overwrites the opacities set below.
    labels_[0].animation.stop();
    labels_[1].animation.stop();
    setText(labels_[0], QString::number(number));
    labels_[0].look.alpha = 1;
    labels_[1].look.alpha = 0;
    update();
}

void BigNumbers::reset() {
    setText(labels_[0], "1");
    runPopIn(labels_[0], kSettleSeconds);
    runShrinkAndFade(labels_[1], kSettleSeconds);
    // Parity 0 makes the next bounce start from label 0, which is the label popping in here.
    currentItemInPair_ = 0;
}

QString BigNumbers::visibleText() const {
    for (const auto& label : labels_) {
        // A label counts only at full opacity and full scale, so a label partway through its
        // animation is skipped.
        if (label.look.alpha >= 1 && label.look.scale >= 1) return label.text;
    }
    return {};
}

void BigNumbers::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Fitted sizes depend on the widget's size, so they go stale on any resize.
    fittedSizes_.clear();
}

double BigNumbers::fontSizeFor(const QString& text) {
    auto found = fittedSizes_.constFind(text);
    if (found != fittedSizes_.constEnd()) return *found;
    const double fitted = LabelFontSearch::largestFittingSize(
        font_, text, QSizeF(size()), kMaximumFontSize * kMinimumFontScale, kMaximumFontSize);
    fittedSizes_.insert(text, fitted);
    return fitted;
}

void BigNumbers::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF bounds(rect());
    for (auto& label : labels_) {
        if (label.look.alpha <= 0 || label.text.isEmpty()) continue;
        QFont font = font_;
        // Keeps the point size at 0.5 or more, even when the fitted size comes back smaller.
        font.setPointSizeF(std::max(fontSizeFor(label.text), 0.5));
        painter.save();
        painter.setOpacity(label.look.alpha);
        // Scaling between the two translations scales about the centre rather than about the
        // top-left corner.
        painter.translate(bounds.center());
        painter.scale(label.look.scale, label.look.scale);
        painter.translate(-bounds.center());
        painter.setFont(font);
        painter.setPen(color_);
        painter.drawText(bounds, Qt::AlignCenter | Qt::TextWordWrap, label.text);
        painter.restore();
    }
}

}  // namespace tickora
