#include "ui/TKStyledCustomViews/MyPopTipView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/DispatchQueue.h"
#include "platform/assets/Assets.h"

namespace tickora {
namespace {

constexpr int kPadding = 10;
constexpr int kPointerSize = 10;
constexpr int kMaxWidth = 260;

}  // namespace

MyPopTipView::MyPopTipView(const std::string& message, QWidget* parent) : QWidget(parent), message_(message) {
    applyHouseStyle();
}

MyPopTipView::MyPopTipView(const std::string& title, const std::string& message, QWidget* parent)
    : QWidget(parent), title_(title), message_(message) {
    applyHouseStyle();
    // With a title, both texts are white.
    titleFont_ = font();
    titleFont_.setPixelSize(16);
    titleFont_.setBold(true);
    titleColor_ = Qt::white;
    textFont_ = font();
    textFont_.setPixelSize(14);
    textColor_ = Qt::white;
}

MyPopTipView::MyPopTipView(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    applyHouseStyle();
    if (content_) content_->setParent(this);
}

void MyPopTipView::applyHouseStyle() {
    textFont_ = assets::font("HelveticaNeue", 14);
    textFont_.setPixelSize(14);
    textColor_ = Qt::darkGray;
    bubbleColor_ = Qt::white;
    borderColor_ = Qt::black;
    cornerRadius_ = 10;
    dismissTapAnywhere_ = false;
    hide();
}

QSize MyPopTipView::bubbleContentSize(int maxWidth) const {
    if (content_) return content_->sizeHint();
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter;
    QRect text = QFontMetrics(textFont_).boundingRect(QRect(0, 0, maxWidth, 10000), flags,
                                                      QString::fromStdString(message_));
    if (!title_.empty()) {
        const QRect title =
            QFontMetrics(titleFont_)
                .boundingRect(QRect(0, 0, maxWidth, 10000), flags, QString::fromStdString(title_));
        text = QRect(0, 0, std::max(text.width(), title.width()), text.height() + title.height() + 4);
    }
    return text.size();
}

QSize MyPopTipView::sizeHint() const {
    const QSize content = bubbleContentSize(kMaxWidth - 2 * kPadding);
    return QSize(content.width() + 2 * kPadding, content.height() + 2 * kPadding + kPointerSize);
}

void MyPopTipView::presentPointingAtView(QWidget* target, QWidget* container, bool animated) {
    (void)animated;  // the bubble pops in; there is nothing to wait for
    if (!target || !container) return;
    setParent(container);
    const QSize size = sizeHint();
    const QRect anchor(target->mapTo(container, QPoint(0, 0)), target->size());
    pointsDown_ = anchor.top() - size.height() >= 0;
    const int y = pointsDown_ ? anchor.top() - size.height() : anchor.bottom() + 1;
    const int x =
        std::clamp(anchor.center().x() - size.width() / 2, 0, std::max(0, container->width() - size.width()));
    setGeometry(x, y, size.width(), size.height());
    pointerX_ = std::clamp(anchor.center().x() - x, int(cornerRadius_) + kPointerSize,
                           size.width() - int(cornerRadius_) - kPointerSize);
    if (content_) {
        const int top = pointsDown_ ? kPadding : kPadding + kPointerSize;
        content_->setGeometry(kPadding, top, size.width() - 2 * kPadding,
                              size.height() - 2 * kPadding - kPointerSize);
    }
    raise();
    show();
}

void MyPopTipView::dismissAnimated(bool animated) {
    (void)animated;
    ++dismissGeneration_;
    qApp->removeEventFilter(this);
    hide();
    deleteLater();
}

void MyPopTipView::autoDismissAnimated(bool animated, double seconds) {
    const unsigned generation = ++dismissGeneration_;
    std::weak_ptr<bool> alive = alive_;
    QPointer<MyPopTipView> self(this);
    DispatchQueue::main().asyncAfter(seconds, [alive, self, generation, animated] {
        if (alive.expired() || !self || self->dismissGeneration_ != generation) return;
        self->dismissAnimated(animated);
    });
}

void MyPopTipView::setDismissTapAnywhere(bool dismiss) {
    dismissTapAnywhere_ = dismiss;
    if (dismiss)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void MyPopTipView::dismissByUser() {
    MyPopTipViewDelgate* delegate = delegate_;
    dismissAnimated(true);
    if (delegate) delegate->popTipViewWasDismissedByUser(this);
}

void MyPopTipView::mousePressEvent(QMouseEvent* event) {
    if (disableTapToDismiss_) {
        if (delegate_) delegate_->popTipBubbleWasTapped();
        QWidget::mousePressEvent(event);
        return;
    }
    dismissByUser();
}

bool MyPopTipView::eventFilter(QObject* watched, QEvent* event) {
    if (dismissTapAnywhere_ && isVisible() && event->type() == QEvent::MouseButtonPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget != this && !isAncestorOf(widget)) dismissByUser();
    }
    return QWidget::eventFilter(watched, event);
}

void MyPopTipView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bubble = QRectF(rect()).adjusted(0.5, pointsDown_ ? 0.5 : kPointerSize + 0.5, -0.5,
                                                  pointsDown_ ? -kPointerSize - 0.5 : -0.5);
    QPainterPath path;
    path.addRoundedRect(bubble, cornerRadius_, cornerRadius_);
    QPainterPath pointer;
    const double tipY = pointsDown_ ? height() - 0.5 : 0.5;
    const double baseY = pointsDown_ ? bubble.bottom() - 1 : bubble.top() + 1;
    pointer.moveTo(pointerX_ - kPointerSize, baseY);
    pointer.lineTo(pointerX_, tipY);
    pointer.lineTo(pointerX_ + kPointerSize, baseY);
    pointer.closeSubpath();
    path = path.united(pointer);
    painter.setPen(QPen(borderColor_, 1));
    painter.setBrush(bubbleColor_);
    painter.drawPath(path);
    if (content_) return;
    QRect area = bubble.toRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    if (!title_.empty()) {
        painter.setFont(titleFont_);
        painter.setPen(titleColor_);
        const QRect used = painter.boundingRect(area, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop,
                                                QString::fromStdString(title_));
        painter.drawText(area, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(title_));
        area.setTop(used.bottom() + 4);
    }
    painter.setFont(textFont_);
    painter.setPen(textColor_);
    painter.drawText(area, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(message_));
}

}  // namespace tickora
