/*
 * Draws the tempo display as labels and a pulsing hand on a mouse-transparent content view, and
 * turns mouse drags, wheel turns and keys into calls on model_. The model's change callback calls
 * refresh, which reads the tempo text, the classical name and the hand flag back out of the model.
 * Resizing lays out the children in proportion to the height and refits the fonts. A press starts
 * a touch; moving past kDragThreshold turns it into a pan, fed with vertical velocity and
 * translation; release ends both. TempoWordCell is a separate holder for one centred label.
 */
#include "ui/controls/TempoControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "ui/controls/ControlColors.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {

namespace {

// The tap-tempo hand: a symbol drawn at a scale that pulses between 1 and 0.9.
class PulsingSymbol : public QWidget {
  public:
    PulsingSymbol(std::string symbol, QWidget* parent) : QWidget(parent), symbol_(std::move(symbol)) {
        // Transparent to the mouse, like the labels, so presses fall through to TempoControl.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setScale(double scale) {
        scale_ = scale;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // At scale 0.9 in a 24-point box, the symbol is 21.6 points wide and centred with 1.2
        // points on each side.
        const double side = std::min(width(), height()) * scale_;
        const QRectF target(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
        // Rasterised at device resolution, rounded up plus one pixel, then scaled into the target
        // rectangle.
        const QPixmap pixmap = Image::systemPixmap(symbol_, int(std::ceil(side * devicePixelRatioF())) + 1,
                                                   ControlColors::main());
        painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    }

  private:
    std::string symbol_;
    double scale_ = 1.0;
};

QLabel* makeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

TempoControl::TempoControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::StrongFocus);
    contentView_ = new ButtonGroupView(this);
    // Transparent to the mouse so that TempoControl's own handlers receive every press.
    contentView_->setAttribute(Qt::WA_TransparentForMouseEvents);

    tempoLabel_ = makeLabel(contentView_);
    tempoLabel_->setObjectName("tempoLabel");
    tempoLabel_->setFont(assets::font("HelveticaNeue-Light", 60));
    setLabelTextColor(tempoLabel_, ControlColors::main());

    classicalName_ = makeLabel(contentView_);
    classicalName_->setObjectName("tempoClassicalName");
    classicalName_->setFont(assets::font("HelveticaNeue", 14));
    setLabelTextColor(classicalName_, ControlColors::labelSecondary());

    multiplier_ = makeLabel(contentView_);
    multiplier_->setObjectName("tempoMultiplier");
    multiplier_->setFont(assets::font("Rhythms", 17));
    multiplier_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setLabelTextColor(multiplier_, ControlColors::main());

    handIcon_ = new PulsingSymbol("hand.tap", contentView_);
    handIcon_->setObjectName("tapHandIcon");
    handIcon_->hide();

    // Set before the first refresh so that every later model change updates the labels too.
    model_.setOnChange([this] { refresh(); });
    refresh();
}

void TempoControl::updateTempoLabel() {
    tempoLabel_->setText(QString::fromStdString(model_.tempoText()));
}

void TempoControl::setMultiplierText(const std::string& text) {
    multiplier_->setText(QString::fromStdString(text));
}

void TempoControl::refresh() {
    const QString previousTempo = tempoLabel_->text();
    updateTempoLabel();
    const QString word = QString::fromStdString(model_.classicalNameText());
    const bool wordChanged = classicalName_->text() != word;
    if (wordChanged) classicalName_->setText(word);
    // Refits only when the word changes or the tempo's length does. For example, 99 to 100 refits,
    // but 120 to 121 does not.
    if (wordChanged || previousTempo.size() != tempoLabel_->text().size()) fitFonts();
    setHandIconVisible(model_.isHandIconVisible());
}

void TempoControl::setHandIconVisible(bool visible) {
    // Returns early when already in the wanted state, so a running pulse does not restart.
    if (handIcon_->isVisibleTo(this) == visible) return;
    auto* icon = static_cast<PulsingSymbol*>(handIcon_);
    if (!visible) {
        if (handPulse_) handPulse_->stop();
        handIcon_->hide();
        return;
    }
    icon->setScale(1.0);
    handIcon_->show();
    // With animations off, the hand shows at full scale and stays still.
    if (!Animator::areAnimationsEnabled()) return;
    // The animation is made once and reused: it is stopped on hide and started again on show.
    if (!handPulse_) {
        handPulse_ = new QVariantAnimation(this);
        handPulse_->setKeyValueAt(0, 1.0);
        handPulse_->setKeyValueAt(0.5, 0.9);
        handPulse_->setKeyValueAt(1, 1.0);
        handPulse_->setDuration(1000);  // 0.5 s to 0.9 and 0.5 s back
        handPulse_->setLoopCount(-1);
        connect(handPulse_, &QVariantAnimation::valueChanged, this,
                [icon](const QVariant& value) { icon->setScale(value.toDouble()); });
    }
    handPulse_->start();
}

void TempoControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

void TempoControl::layoutContent() {
    contentView_->setGeometry(rect());
    // The content view always tracks the bounds, but unchanged bounds skip the child layout and
    // font fitting.
    if (rect() == previousBounds_) return;
    previousBounds_ = rect();
    const int w = width();
    const int h = height();
    // Example at 200 × 120: margin 6 and word height 20. The tempo label is 188 × 88 at (6, 6),
    // the name 188 × 20 at (6, 94), the multiplier 94 × 24 at (100, 6), and the hand 24 × 24.
    const int margin = std::max(4, h / 20);
    const int wordHeight = std::max(14, h / 6);
    tempoLabel_->setGeometry(margin, margin, w - 2 * margin, h - 2 * margin - wordHeight);
    classicalName_->setGeometry(margin, h - margin - wordHeight, w - 2 * margin, wordHeight);
    multiplier_->setGeometry(w / 2, margin, w / 2 - margin, std::max(20, h / 5));
    const int hand = std::max(16, h / 5);
    handIcon_->setGeometry(margin, margin, hand, hand);
    fitFonts();
}

void TempoControl::fitFonts() {
    // The tempo is sized for three digits, so it does not jump as the tempo
    // changes; a tempo with a decimal part gets the size that fits it whole.
    const QString tempo = tempoLabel_->text();
    tempoLabel_->setFont(LabelFontSearch::fittedFont(tempoLabel_->font(),
                                                     tempo.size() > 3 ? tempo : QStringLiteral("222"),
                                                     QSizeF(tempoLabel_->contentsRect().size())));
    if (!classicalName_->text().isEmpty())
        classicalName_->setFont(LabelFontSearch::fittedFont(classicalName_->font(), classicalName_->text(),
                                                            QSizeF(classicalName_->contentsRect().size())));
}

void TempoControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    panning_ = false;
    pressPosition_ = translationOrigin_ = event->position();
    velocity_.reset();
    velocity_.addSample(event->position(), qint64(event->timestamp()));
    model_.touchDown();
}

void TempoControl::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    velocity_.addSample(event->position(), qint64(event->timestamp()));
    if (!panning_) {
        const QPointF moved = event->position() - pressPosition_;
        // Movement under the threshold on both axes stays a touch, not a pan.
        if (std::abs(moved.x()) < kDragThreshold && std::abs(moved.y()) < kDragThreshold) return;
        panning_ = true;
        model_.panBegan();
    }
    const double translation = event->position().y() - translationOrigin_.y();
    // Translation is measured from translationOrigin_, which moves to the cursor only when
    // panChanged returns true. Movement the model has not yet acted on keeps adding up.
    if (model_.panChanged(velocity_.velocity().y(), translation)) translationOrigin_ = event->position();
}

void TempoControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    // panEnded is called only for a pan, but touchUp is called for every left press.
    if (panning_) model_.panEnded();
    panning_ = false;
    model_.touchUp();
}

void TempoControl::wheelEvent(QWheelEvent* event) {
    // One step per notch (120 eighths of a degree); touchpads send smaller parts.
    wheelRemainder_ += event->angleDelta().y() / 120.0;
    // Truncation toward zero keeps the sign. Touchpad parts of 40 give a step on the third event;
    // −180 gives one step down and keeps −0.5.
    const auto steps = static_cast<std::int64_t>(std::trunc(wheelRemainder_));
    wheelRemainder_ -= double(steps);
    if (steps != 0) model_.stepBy(steps);
    event->accept();
}

void TempoControl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            model_.stepBy(1);
            break;
        case Qt::Key_Down:
            model_.stepBy(-1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Return, Enter and Space stand in for a long press.
            model_.doLongPressAction();
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

TempoWordCell::TempoWordCell(QWidget* parent) : QWidget(parent) {
    // The label fills the cell through a layout with zero margins.
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
}

}  // namespace tickora
