#include "ui/TKStyledCustomViews/StartStopButtonView.h"

#include <QPainter>

#include <cmath>

#include "platform/DispatchQueue.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutAnchors.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {
namespace {

// The whole-area touch target: it draws nothing and fires on the press itself.
class TouchTarget : public QAbstractButton {
  public:
    using QAbstractButton::QAbstractButton;

  protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

AspectFitImageView::AspectFitImageView(const QPixmap& image, QWidget* parent)
    : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The picture is scaled once per size and then copied as it is: the start
// button's picture lies under the beat flash, which repaints it on every frame
// of its fade, and a scaled draw is many times the cost of a copy.
void AspectFitImageView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (fitted * ratio).toSize();
    if (pixels.isEmpty()) return;
    if (fitted_.size() != pixels || fittedRatio_ != ratio) {
        fitted_ = image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        fitted_.setDevicePixelRatio(ratio);
        fittedRatio_ = ratio;
    }
    QPainter painter(this);
    const QPoint at(int(std::lround((width() - fitted.width()) / 2)), int(std::lround((height() - fitted.height()) / 2)));
    painter.drawPixmap(at, fitted_);
}

StartStopButtonView::StartStopButtonView(QWidget* parent) : StyledView(parent) {
    setUp();
}

StartStopButtonView::StartStopButtonView(QRect frame, QWidget* parent) : StyledView(parent) {
    setGeometry(frame);
    setUp();
}

void StartStopButtonView::setUp() {
    actionButton_ = new TouchTarget(this);
    actionButton_->setObjectName("actionButton");
    connect(actionButton_, &QAbstractButton::pressed, this, [this] { actionButtonTouched(); });

    startImg_ = new AspectFitImageView(SharedControlsPort::playButtonImage(), this);
    startImg_->setObjectName("startImg");
    stopImg_ = new AspectFitImageView(SharedControlsPort::stopButtonImage(), this);
    stopImg_->setObjectName("stopImg");

    screenFlashView_ = new StyledView(this);
    screenFlashView_->setObjectName("screenFlashView");
    screenFlashView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // It fades at every beat: a plain fill, so it fades in its own painting.
    screenFlashView_->layer()->setOpacityInLook(true);
    UIView::setAlpha(screenFlashView_, 0);
    screenFlashView_->setBackgroundColor(ColorResource::main());
    layer()->setMasksToBounds(true);
    setBackgroundColor(QColor(Qt::transparent));
    stopImg_->hide();
    configurePauseButton();
    updateConstraints();
}

void StartStopButtonView::configurePauseButton() {
    pauseButton_ = new StyledButton(this);
    pauseButton_->setObjectName("pauseButton");
    pauseButton_->addAction([this] { pauseButtonTouched(); });
    pauseButton_->hide();
    // The warning symbol stands in when the pause symbol is missing.
    pauseButton_->setImage(Image::hasSystemName("pause.fill") ? "pause.fill"
                                                              : "exclamationmark.triangle.fill");
    pauseButton_->raise();
}

void StartStopButtonView::updateConstraints() {
    if (didSetGenericConstraints_) return;
    didSetGenericConstraints_ = true;
    LayoutAnchors::pinEdges(actionButton_, this);
    LayoutAnchors::pin(pauseButton_, Anchor::Left, actionButton_, Anchor::Left, 10);
    LayoutAnchors::pin(pauseButton_, Anchor::CenterY, actionButton_, Anchor::CenterY);
    LayoutAnchors::pinWidth(pauseButton_, 30);
    LayoutAnchors::pinEdges(startImg_, this, QMargins(50, 8, 50, 8));
    LayoutAnchors::pinEdges(stopImg_, this, QMargins(50, 8, 50, 8));
    LayoutAnchors::pinEdges(screenFlashView_, this);
}

void StartStopButtonView::setIsPlaying(bool playing) {
    isPlaying_ = playing;
    std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main().async([this, alive] {
        if (alive.expired()) return;
        // The value in force when the queue gets here, so the last of a burst shows.
        startImg_->setHidden(isPlaying_);
        stopImg_->setVisible(isPlaying_);
        pauseButton_->setVisible(isPlaying_);
    });
}

void StartStopButtonView::setRecordEnabled(bool enabled) {
    recordEnabled_ = enabled;
    std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main().async([this, alive] {
        if (alive.expired()) return;
        UIView::setAlpha(screenFlashView_, recordEnabled_ ? 0.5 : 0.0);
        screenFlashView_->setBackgroundColor(recordEnabled_ ? ColorResource::overridden()
                                                            : ColorResource::main());
    });
}

// Each change of the flash's strength repaints the whole button with its
// picture, and at sixty frames a second most frames of a fade would change it
// by less than the eye can tell: the fade goes down in six steps of 0.15,
// six repaints of the button on each beat.
void StartStopButtonView::flashButtonWithDecay(double decay) {
    constexpr double kFlashStrength = 0.9;
    constexpr double kFadeStep = 0.15;
    ViewLayer* overlay = ViewLayer::of(screenFlashView_);
    flash_.stop();
    overlay->setOpacity(kFlashStrength);
    flash_ = Animator::animate(
        decay,
        [overlay](double fraction) {
            const double strength = std::round(kFlashStrength * (1.0 - fraction) / kFadeStep) * kFadeStep;
            if (std::abs(strength - overlay->opacity()) > 1e-9) overlay->setOpacity(strength);
        },
        {}, AnimationCurve::EaseInOut, overlay);
}

void StartStopButtonView::actionButtonTouched() {
    if (auto listener = delegate.lock()) listener->playButtonTouched();
}

void StartStopButtonView::pauseButtonTouched() {
    if (auto listener = delegate.lock()) listener->pauseButtonTouched();
}

}  // namespace tickora
