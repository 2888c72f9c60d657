#include "platform/ui/PresentationLayer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "platform/ui/Color.h"
#include "platform/ui/SoftShadow.h"
#include "platform/ui/ViewController.h"

namespace tickora {
namespace {

constexpr int kSheetMargin = 30;
constexpr int kPageSheetMaxWidth = 704;
constexpr QSize kFormSheetSize(540, 620);
constexpr QSize kPopoverDefaultSize(320, 380);
constexpr int kPopoverGap = 8;
// Where the frame's shadow falls: a little below it.
constexpr QPoint kShadowOffset(0, 4);

}  // namespace

PresentationLayer::PresentationLayer(QWidget* window, ViewController* presented, ModalPresentationStyle style)
    : QWidget(window), presented_(presented), style_(style) {
    alert_ = presented->presentsAsAlert();
    setObjectName("presentationLayer");
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());

    container_ = new QFrame(this);
    container_->setObjectName("presentedContainer");
    auto* layout = new QVBoxLayout(container_);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* view = presented->view();
    layout->addWidget(view);
    view->show();

    const bool rounded =
        style_ != ModalPresentationStyle::FullScreen && style_ != ModalPresentationStyle::OverFullScreen;
    const QColor background = alert_ ? Color::secondarySystemBackground() : Color::systemBackground();
    // Over full screen the presenting screen stays in sight under the presented one.
    const std::string fill =
        style_ == ModalPresentationStyle::OverFullScreen ? std::string("transparent") : styleSheetColor(background);
    container_->setStyleSheet(QString::fromStdString(
        "#presentedContainer { background: " + fill +
        "; border-radius: " + std::to_string(rounded ? (alert_ ? 14 : 12) : 0) + "px; }"));
    // The frame's shadow is painted by this layer beneath it (paintEvent).
    if (rounded) {
        shadowShape_.cornerRadius = alert_ ? 14 : 12;
        shadowShape_.blurRadius = style_ == ModalPresentationStyle::Popover ? 24 : 40;
        shadowShape_.color = QColor(0, 0, 0, 90);
    }
    layoutContent();
}

PresentationLayer::~PresentationLayer() {
    letGoBeneath();
}

// An alert asks for an answer before anything else, and its dimming covers the
// whole window; the screens beneath it hold still until it goes. Every beat's
// light, flash and pendulum step would otherwise repaint the dimming over it
// and the alert's own texts wherever they overlap, sixty times a second, for a
// picture behind a notice. The layer paints a picture of the window beneath,
// dimmed, and declares itself opaque: Qt paints no widget beneath an opaque
// one, so the views there go on as they are and repaint whole when the alert
// goes. A picture rather than views whose updates are turned off, because views
// not painted yet would show whatever the window's backing store held. The
// picture is taken anew when much of the window asks for a repaint (the first
// paint, a resize, a pane filled in beneath), never for a beat's lights.
bool PresentationLayer::holdsStillWhileShown() const {
    return alert_ && style_ != ModalPresentationStyle::Popover && parentWidget();
}

void PresentationLayer::holdStillBeneath() {
    if (!holdsStillWhileShown()) return;
    holdingStill_ = true;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

namespace {
// Set while a layer renders the window beneath it into its picture. A layer
// lower down that is rendered then paints the picture it has: taking its own
// anew would render the layers beneath it again, each of them likewise, twice
// the work for every alert stacked.
bool gTakingStillPicture = false;
}  // namespace

void PresentationLayer::takeStillPicture() {
    QWidget* window = parentWidget();
    const bool outer = !std::exchange(gTakingStillPicture, true);
    const qreal ratio = window->devicePixelRatioF();
    QPixmap picture(window->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(window->palette().color(window->backgroundRole()));
    {
        QPainter painter(&picture);
        for (QObject* child : window->children()) {
            if (child == this) break;  // what comes later lies above the alert
            auto* view = qobject_cast<QWidget*>(child);
            if (!view || view->isWindow() || !view->isVisible()) continue;
            painter.save();
            painter.translate(view->pos());
            view->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
            painter.restore();
        }
        if (!dimmedBeneath()) painter.fillRect(QRect(QPoint(), window->size()), Color::named("dimming"));
    }
    stillPicture_ = picture;
    if (outer) gTakingStillPicture = false;
}

void PresentationLayer::letGoBeneath() {
    if (!holdingStill_) return;
    holdingStill_ = false;
    stillPicture_ = QPixmap();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PresentationLayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    holdStillBeneath();
}

void PresentationLayer::hideEvent(QHideEvent* event) {
    letGoBeneath();
    QWidget::hideEvent(event);
}

bool PresentationLayer::dims() const {
    return alert_ || style_ == ModalPresentationStyle::PageSheet ||
           style_ == ModalPresentationStyle::FormSheet || style_ == ModalPresentationStyle::Automatic;
}

// One dimming is enough: a screen presented over a dimmed one (an alert asked
// from an alert) leaves the window as dim as it is, where each would darken it
// again until a dozen turned it black.
bool PresentationLayer::dimmedBeneath() const {
    const QWidget* window = parentWidget();
    if (!window) return false;
    for (const QObject* child : window->children()) {
        if (child == this) break;
        const auto* layer = qobject_cast<const PresentationLayer*>(child);
        if (layer && layer->isVisible() && layer->dims()) return true;
    }
    return false;
}

QRect PresentationLayer::popoverRect(QSize size) const {
    auto* popover = dynamic_cast<PopoverPresentationController*>(presented_->presentationController());
    const QRect bounds = rect().adjusted(kPopoverGap, kPopoverGap, -kPopoverGap, -kPopoverGap);
    size = size.boundedTo(bounds.size());
    QRect anchor = popover ? popover->anchorRect(parentWidget()) : QRect();
    if (anchor.isNull()) anchor = QRect(rect().center(), QSize(1, 1));
    const unsigned arrows =
        popover ? popover->permittedArrowDirections() : PopoverPresentationController::Any;
    QRect placed(QPoint(anchor.center().x() - size.width() / 2, 0), size);
    // Below the anchor (arrow up) where it fits, else above, else beside it.
    if ((arrows & PopoverPresentationController::Up) &&
        anchor.bottom() + kPopoverGap + size.height() <= bounds.bottom()) {
        placed.moveTop(anchor.bottom() + kPopoverGap);
    } else if ((arrows & PopoverPresentationController::Down) &&
               anchor.top() - kPopoverGap - size.height() >= bounds.top()) {
        placed.moveBottom(anchor.top() - kPopoverGap);
    } else {
        placed.moveTop(anchor.center().y() - size.height() / 2);
        if (anchor.right() + kPopoverGap + size.width() <= bounds.right())
            placed.moveLeft(anchor.right() + kPopoverGap);
        else
            placed.moveRight(anchor.left() - kPopoverGap);
    }
    placed.moveLeft(
        std::clamp(placed.left(), bounds.left(), std::max(bounds.left(), bounds.right() - size.width())));
    placed.moveTop(
        std::clamp(placed.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - size.height())));
    return placed;
}

QRect PresentationLayer::contentRect() const {
    const QRect area = rect();
    const QSize preferred = presented_->preferredContentSize();
    if (alert_ && style_ != ModalPresentationStyle::Popover) {
        QSize size = container_->sizeHint().expandedTo(QSize(280, 80)).boundedTo(area.size() - QSize(40, 40));
        size.setWidth(std::max(size.width(), std::min(300, area.width() - 40)));
        return QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
    }
    switch (style_) {
        case ModalPresentationStyle::FullScreen:
        case ModalPresentationStyle::OverFullScreen:
        case ModalPresentationStyle::None:
            return area;
        case ModalPresentationStyle::Popover: {
            QSize size = preferred.isValid() && !preferred.isEmpty() ? preferred
                         : alert_ ? container_->sizeHint().expandedTo(QSize(260, 60))
                                  : kPopoverDefaultSize;
            return popoverRect(size);
        }
        case ModalPresentationStyle::FormSheet: {
            QSize size = preferred.isValid() && !preferred.isEmpty() ? preferred : kFormSheetSize;
            size = size.boundedTo(area.size() - QSize(2 * kSheetMargin, 2 * kSheetMargin));
            return QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
        }
        case ModalPresentationStyle::Automatic:
        case ModalPresentationStyle::PageSheet: {
            // Narrow windows get the whole width, as a phone's sheet does.
            const int width =
                area.width() < kPageSheetMaxWidth + 2 * kSheetMargin ? area.width() : kPageSheetMaxWidth;
            const int height = std::max(0, area.height() - kSheetMargin);
            return QRect((area.width() - width) / 2, kSheetMargin, width, height);
        }
    }
    return area;
}

void PresentationLayer::layoutContent() {
    container_->setGeometry(contentRect());
}

void PresentationLayer::releaseContent() {
    if (QWidget* view = presented_->view_) {
        container_->layout()->removeWidget(view);
        view->hide();
        view->setParent(nullptr);
    }
}

void PresentationLayer::paintEvent(QPaintEvent* event) {
    const bool shadowed = shadowShape_.color.isValid() && !container_->size().isEmpty();
    if (!dims() && !shadowed && !holdingStill_) return;
    if (holdingStill_) {
        const QSize pictureSize = stillPicture_.deviceIndependentSize().toSize();
        qint64 asked = 0;
        for (const QRect& part : event->region()) asked += qint64(part.width()) * part.height();
        if (!gTakingStillPicture &&
            (stillPicture_.isNull() || pictureSize != size() || 3 * asked >= qint64(width()) * height()))
            takeStillPicture();
    }
    QPainter painter(this);
    if (holdingStill_ && !stillPicture_.isNull()) {
        // Only what the frame asked for: a light beneath repaints a small rect.
        const qreal ratio = stillPicture_.devicePixelRatio();
        for (const QRect& area : event->region())
            painter.drawPixmap(area, stillPicture_, QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
    } else if (dims() && !dimmedBeneath()) {
        painter.fillRect(rect(), Color::named("dimming"));
    }
    if (!shadowed) return;
    SoftShadowShape shape = shadowShape_;
    shape.size = container_->size();
    if (!(shape == shadowMadeFor_) || shadow_.isNull()) {
        shadow_ = softShadowImage(shape);
        shadowMadeFor_ = shape;
    }
    painter.drawImage(container_->pos() + kShadowOffset - QPoint(shape.blurRadius, shape.blurRadius), shadow_);
}

void PresentationLayer::mousePressEvent(QMouseEvent* event) {
    if (!container_->geometry().contains(event->position().toPoint())) {
        presented_->userRequestedDismiss();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PresentationLayer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        presented_->userRequestedDismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PresentationLayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

}  // namespace tickora
