/*
 * Implements the fader widget. Four labels sit over the ends of the track, and paintEvent draws
 * the strip, its centre line and the knob from trackRect and knobOffset_. Mouse events drive a
 * small gesture state (Pressing, LongPress, Drag), whose outcomes go through FaderModel and then
 * changeTo, which reports to the delegate before moving the knob. Work posted to the main queue
 * captures a weak_ptr to alive_, so closures that run after the widget is destroyed do nothing.
 */
#include "ui/controls/FaderVolumeControl.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

#include "platform/DispatchQueue.h"
#include "platform/assets/Assets.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/FaderModel.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {

namespace {

const QColor kLabelGrey = QColor::fromRgbF(0.722f, 0.725f, 0.725f);
const QColor kActiveBlue = QColor::fromRgbF(0.573f, 0.824f, 0.906f);
constexpr double kDragStartDistance = 4;

}  // namespace

FaderVolumeControl::FaderVolumeControl(QWidget* parent) : QWidget(parent) {
    setUp();
}

void FaderVolumeControl::setUp() {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The labels ignore the mouse so every press reaches the fader. The auto-filled transparent
    // window colour lets faderLabelColor tint the bottom labels' background later.
    for (QLabel** label : {&titleTop_, &volumeTop_, &titleBottom_, &volumeBottom_}) {
        *label = new QLabel(this);
        (*label)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*label)->setAlignment(Qt::AlignCenter);
        (*label)->setFont(assets::font("M+ 2p", kVolumeFontSize));
        (*label)->setAutoFillBackground(true);
        QPalette palette = (*label)->palette();
        palette.setColor(QPalette::WindowText, kLabelGrey);
        palette.setColor(QPalette::Window, Qt::transparent);
        (*label)->setPalette(palette);
    }
    titleTop_->setObjectName("titleLabelTop");
    volumeTop_->setObjectName("volLabelTop");
    titleBottom_->setObjectName("titleLabelBottom");
    volumeBottom_->setObjectName("volLabelBottom");
    // The top volume label starts at opacity 0, leaving the title showing.
    Animator::fade(volumeTop_, 0, 0);
    updateFaderStripColor();
    placeLabels();
}

void FaderVolumeControl::topTitle(const std::string& top, const QFont* font, const std::string& bottom,
                                  bool showsVolume) {
    // Resets the text colour of all four labels to grey, undoing the blue that useActiveColors
    // gives the volume labels.
    for (QLabel* label : {titleTop_, volumeTop_, titleBottom_, volumeBottom_}) {
        setLabelTextColor(label, kLabelGrey);
        label->setAlignment(Qt::AlignCenter);
    }
    if (font) titleTop_->setFont(*font);
    titleTop_->setText(QString::fromStdString(top));
    titleBottom_->setText(QString::fromStdString(bottom));
    // This takes effect at the next value text; while it is off, the value never shows over the
    // title.
    showVolumeLabel_ = showsVolume;
}

void FaderVolumeControl::updateTopTitle(const std::string& title) {
    titleTop_->setText(QString::fromStdString(title));
}

void FaderVolumeControl::faderLabelColor(const QColor& color) {
    for (QLabel* label : {titleBottom_, volumeBottom_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, color);
        label->setPalette(palette);
    }
}

void FaderVolumeControl::faderStripColor(const QColor& color) {
    stripColor_ = color;
    update();
}

QRectF FaderVolumeControl::trackRect() const {
    // Example: a 260-high control gives a track from 17 to 245 (228 tall); a control shorter than
    // 32 gets a track of zero height.
    const double top = kLabelHeight + kTrackGap;
    const double bottom = std::max(top, double(height() - kLabelHeight));
    return QRectF(0, top, width(), bottom - top);
}

double FaderVolumeControl::freeTravel() const {
    // The knob is a square as wide as the control, so its bottom can travel the track height less
    // the width: 228 - 44 = 184 for a 44-wide control. The result is negative when the track is
    // shorter than the width.
    return trackRect().height() - width();
}

QRectF FaderVolumeControl::knobRect() const {
    const QRectF track = trackRect();
    const double side = width();
    return QRectF(0, track.bottom() - knobOffset_ - side, side, side);
}

// Example: a 44 x 260 control at volume 50 gives 245 - 92 - 22 = 131.
double FaderVolumeControl::knobCentreYForVolume(int volume) const {
    return trackRect().bottom() - freeTravel() * volume / 100.0 - width() / 2.0;
}

void FaderVolumeControl::setInitialVolume(int value) {
    std::weak_ptr<bool> alive = alive_;
    // Posted to run after the current event, with the value captured now.
    DispatchQueue::main().async([this, alive, value] {
        if (alive.lock()) moveFaderTo(value);
    });
}

void FaderVolumeControl::moveFaderTo(int value) {
    currentVol_ = value;
    // While hidden, only the value is stored; setVisible and resizeEvent place the knob later.
    if (isHidden()) return;
    placeKnob();
    scheduleVolumeText();
}

void FaderVolumeControl::placeKnob() {
    // Not clamped: a value a caller stored outside 0 to 100 shows as such.
    knobOffset_ = freeTravel() * currentVol_ / 100.0;
    update();
}

void FaderVolumeControl::scheduleVolumeText() {
    // Placing the same value again, as the recheck after showing does, does not restart the value
    // text; the first call always shows it.
    if (volLabelInitialized_ && currentVol_ == prevVol_) return;
    prevVol_ = currentVol_;
    updateVolLabelTo(currentVol_);
    volLabelInitialized_ = true;
}

void FaderVolumeControl::updateVolLabelTo(int value) {
    std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main().async([this, alive, value] {
        if (alive.lock()) showVolumeText(value);
    });
}

void FaderVolumeControl::showVolumeText(int value) {
    const QString text = QString::number(value) + "%";
    volumeTop_->setText(text);
    // Earlier fades are stopped so they cannot overwrite the new state.
    fadeTop_.stop();
    fadeTitle_.stop();
    if (showVolumeLabel_) {
        volumeBottom_->setText(text);
        // Zero-length fades put the value over the title, then 0.6 s fades swap the two back.
        Animator::fade(volumeTop_, 1, 0);
        Animator::fade(titleTop_, 0, 0);
        fadeTop_ = Animator::fade(volumeTop_, 0, kVolumeTextFadeSeconds);
        fadeTitle_ = Animator::fade(titleTop_, 1, kVolumeTextFadeSeconds);
    } else {
        Animator::fade(volumeTop_, 0, 0);
        Animator::fade(titleTop_, 1, 0);
    }
}

void FaderVolumeControl::checkFaderPosition() {
    std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main().asyncAfter(kRecheckSeconds, [this, alive] {
        // currentVol_ is read when the timer fires, so a value set during the 0.1 s is the one
        // placed.
        if (alive.lock()) moveFaderTo(currentVol_);
    });
}

void FaderVolumeControl::setVisible(bool visible) {
    QWidget::setVisible(visible);
    // The layout after showing settles first; then the knob is placed again.
    checkFaderPosition();
}

void FaderVolumeControl::setIsMixerLockOn(bool on) {
    isMixerLockOn_ = on;
    updateFaderStripColor();
}

void FaderVolumeControl::setHasmixerLockVolBeenSent(bool sent) {
    lockVolumeApplied_ = sent;
    updateFaderStripColor();
}

void FaderVolumeControl::setLocalMixerLockState(bool on) {
    // The applied mark is cleared before the lock changes, so a newly locked fader starts with the
    // dim red.
    setHasmixerLockVolBeenSent(false);
    setIsMixerLockOn(on);
}

void FaderVolumeControl::clearMixerLockVolumeApplied() {
    setHasmixerLockVolBeenSent(false);
}

void FaderVolumeControl::mixerLockVolWasApplied() {
    setHasmixerLockVolBeenSent(true);
}

QColor FaderVolumeControl::faderStripLineColor() const {
    // Unlocked gives near-black. Locked gives red at 0.3 alpha until the locked volume is marked
    // applied, then opaque red.
    if (!isMixerLockOn_) return QColor::fromRgbF(0.098f, 0.098f, 0.098f, 1.0f);
    return QColor::fromRgbF(0.884f, 0.131f, 0.0f, lockVolumeApplied_ ? 1.0f : 0.3f);
}

void FaderVolumeControl::updateFaderStripColor() {
    stripLine_ = faderStripLineColor();
    update();
}

void FaderVolumeControl::useActiveColors(bool active) {
    // Starting from the current line colour lets a reversal part-way continue from where the
    // colour stands. The previous colour animation is stopped first so that two animations never
    // fight, and turning off goes back to the lock colour.
    const QColor from = stripLine_;
    const QColor to = active ? kActiveBlue : faderStripLineColor();
    stripGlow_ = active;
    activeColors_.stop();
    activeColors_ = Animator::animate(
        active ? 0.05 : 0.1,
        [this, from, to](double fraction) {
            stripLine_ = Animator::interpolate(from, to, fraction).value<QColor>();
            update();
        },
        {}, AnimationCurve::EaseInOut, this);
    for (QLabel* label : {volumeTop_, volumeBottom_}) {
        setLabelTextColor(label, active ? kActiveBlue : kLabelGrey);
    }
}

void FaderVolumeControl::changeTo(int value) {
    currentVol_ = value;
    // The delegate hears the new value before the knob moves. Nothing is clamped here, so gestures
    // pass values that FaderModel has already clamped.
    if (delegate_) delegate_->volumeValueChangedTo(currentVol_, stickingTag_);
    moveFaderTo(currentVol_);
}

void FaderVolumeControl::tapped(double y) {
    const QRectF knob = knobRect();
    // A touch strictly inside the knob only tells the delegate and leaves the value unchanged.
    // Elsewhere, a touch above the knob's centre steps the value up and one below steps it down.
    if (y > knob.top() && y < knob.bottom()) {
        if (delegate_) delegate_->faderWasTapped(*this);
        return;
    }
    const bool above = y < knob.top() + knob.height() * 0.5;
    changeTo(FaderModel::tapTarget(currentVol_, above));
    if (delegate_) delegate_->volumeValueFinishedAt(currentVol_, stickingTag_);
}

void FaderVolumeControl::longPressBegan() {
    // A press that has become a drag, or was dropped by moving, does not fire. A long press
    // changes the value once and leaves the finish report to the release.
    if (gesture_ != Gesture::Pressing) return;
    gesture_ = Gesture::LongPress;
    const QRectF knob = knobRect();
    const bool above = pressPoint_.y() < knob.top() + knob.height() * 0.5;
    changeTo(FaderModel::longPressTarget(currentVol_, above, stickingTag_));
}

void FaderVolumeControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    gesture_ = Gesture::Pressing;
    pressPoint_ = event->position();
    const QRectF knob = knobRect();
    // The knob's edges count as on the knob here, while tapped tests strictly inside.
    pressOnKnob_ = pressPoint_.y() >= knob.top() && pressPoint_.y() <= knob.bottom();
    longPressTimer_.schedule(kLongPressSeconds, [this] { longPressBegan(); });
}

void FaderVolumeControl::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    if (gesture_ == Gesture::Pressing) {
        // A movement under 4 points keeps the press a tap candidate.
        if (std::hypot(point.x() - pressPoint_.x(), point.y() - pressPoint_.y()) < kDragStartDistance) return;
        longPressTimer_.invalidate();
        // A press off the knob that moves is dropped, so the release brings neither a tap nor a
        // finish report.
        if (!pressOnKnob_) {
            gesture_ = Gesture::None;  // a movement that is neither a tap nor a drag of the knob
            return;
        }
        gesture_ = Gesture::Drag;
        dragOrigin_ = pressPoint_.y();
        if (delegate_) {
            const std::string title = titleTop_->text().isEmpty() ? "??" : titleTop_->text().toStdString();
            delegate_->volumeWillChangeForFaderLabel(title, stickingTag_, titleTop_->font());
        }
        useActiveColors(true);
    }
    if (gesture_ != Gesture::Drag) return;
    const double dy = point.y() - dragOrigin_;
    // The translation starts again from here; the fraction of a step is dropped.
    dragOrigin_ = point.y();
    // Example: with a free travel of 184 and dy -4, -100 / 184 * -4 = 2.17, so the value rises by
    // 2. No target, and so no change, comes when the free travel is not positive.
    if (const auto target = FaderModel::dragTarget(currentVol_, dy, freeTravel())) changeTo(*target);
}

void FaderVolumeControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    longPressTimer_.invalidate();
    // The gesture is reset before any handler runs, so the next press starts from None.
    const Gesture ended = std::exchange(gesture_, Gesture::None);
    switch (ended) {
        case Gesture::Pressing:
            // A press that neither moved 4 points nor lasted 0.5 s is a tap at the release point.
            tapped(event->position().y());
            break;
        case Gesture::LongPress:
            if (delegate_) delegate_->volumeValueFinishedAt(currentVol_, stickingTag_);
            break;
        case Gesture::Drag:
            if (delegate_) delegate_->volumeValueFinishedAt(currentVol_, stickingTag_);
            useActiveColors(false);
            break;
        case Gesture::None:
            break;
    }
}

void FaderVolumeControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLabels();
    // The labels follow every resize; the knob follows only while shown, as in moveFaderTo.
    if (!isHidden()) placeKnob();
}

void FaderVolumeControl::placeLabels() {
    for (QLabel* label : {titleTop_, volumeTop_}) label->setGeometry(0, 0, width(), kLabelHeight);
    for (QLabel* label : {titleBottom_, volumeBottom_})
        label->setGeometry(0, height() - kLabelHeight, width(), kLabelHeight);
    // The widest volume, "100%", fits its fader's width and the label's height
    // with a point to spare each side, so neighbours never run together.
    const QSizeF box(std::max(1, width() - 2), kLabelHeight);
    const QFont fitted = LabelFontSearch::fittedFont(volumeTop_->font(), QStringLiteral("100%"), box,
                                                     kMinimumVolumeFontSize, kVolumeFontSize);
    for (QLabel* label : {volumeTop_, volumeBottom_}) label->setFont(fitted);
}

void FaderVolumeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    if (stripColor_.alpha() > 0) painter.fillRect(track, stripColor_);

    // The line down the middle of the track, a tenth of the control wide.
    const double lineWidth = std::max(2.0, width() / 10.0);
    const QRectF line(track.center().x() - lineWidth / 2, track.top(), lineWidth, track.height());
    // While dragging, a halo 3 points larger on each side, at 0.35 alpha, is drawn behind the
    // line.
    if (stripGlow_) {
        QColor glow = stripLine_;
        glow.setAlphaF(0.35f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawRoundedRect(line.adjusted(-3, -3, 3, 3), 5, 5);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(stripLine_);
    painter.drawRoundedRect(line, 3, 3);

    // The knob: a square cap with grip lines, as wide as the control.
    const QRectF knob = knobRect().adjusted(width() * 0.1, width() * 0.25, -width() * 0.1, -width() * 0.25);
    QLinearGradient cap(knob.topLeft(), knob.bottomLeft());
    cap.setColorAt(0, QColor(0x5A, 0x5E, 0x66));
    cap.setColorAt(1, QColor(0x26, 0x28, 0x2C));
    QPainterPath body;
    body.addRoundedRect(knob, 4, 4);
    painter.fillPath(body, cap);
    painter.setPen(QPen(QColor(0xD8, 0xDA, 0xDD), 1.5));
    painter.drawLine(QPointF(knob.left() + 3, knob.center().y()),
                     QPointF(knob.right() - 3, knob.center().y()));
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    // Two darker grip lines sit a quarter of the cap's height above and below the light centre
    // line.
    for (double dy : {-knob.height() / 4, knob.height() / 4})
        painter.drawLine(QPointF(knob.left() + 5, knob.center().y() + dy),
                         QPointF(knob.right() - 5, knob.center().y() + dy));
}

}  // namespace tickora
