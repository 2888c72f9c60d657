#include "ui/TKStyledCustomViews/MyPopTipView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <set>

#include "platform/DevLog.h"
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

QSize MyPopTipView::sizeHint() const { return sizeForWidth(kMaxWidth); }

QSize MyPopTipView::sizeForWidth(int maxWidth) const {
    // Rounded up: a text measured at a fractional width must not wrap at the whole one.
    const QSize content = bubbleContentSize(std::max(1, maxWidth - 2 * kPadding));
    return QSize(content.width() + 1 + 2 * kPadding, content.height() + 2 * kPadding + kPointerSize);
}

std::optional<QRect> MyPopTipView::anchorInContainer(QWidget* target, QWidget* container) {
    if (!target || !container) return std::nullopt;
    // The target may sit outside the container (a bar button above the pane the
    // bubble shows in): both are mapped through their window, never from one to
    // the other, which only works for a parent and its children.
    QWidget* window = container->window();
    if (target->window() != window || !target->isVisibleTo(window)) return std::nullopt;
    const QPoint inWindow = target == window ? QPoint(0, 0) : target->mapTo(window, QPoint(0, 0));
    const QPoint topLeft = container == window ? inWindow : container->mapFrom(window, inWindow);
    return QRect(topLeft, target->size());
}

bool MyPopTipView::presentPointingAtView(QWidget* target, QWidget* container, bool animated) {
    (void)animated;  // the bubble pops in; there is nothing to wait for
    const std::optional<QRect> found = anchorInContainer(target, container);
    if (!found) {
        logNotShownOnce(target, container);
        // A bubble pointing at nothing the user sees would only confuse: it goes.
        ++dismissGeneration_;
        qApp->removeEventFilter(this);
        hide();
        deleteLater();
        return false;
    }
    setParent(container);
    // A narrow container wraps the text onto more lines rather than cutting it.
    const QSize size = sizeForWidth(std::min(kMaxWidth, container->width()));
    const QRect anchor = *found;
    pointsDown_ = anchor.top() - size.height() >= 0;
    const int y = std::clamp(pointsDown_ ? anchor.top() - size.height() : anchor.bottom() + 1, 0,
                             std::max(0, container->height() - size.height()));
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
    return true;
}

// Once per kind of view: a tip asked for again and again (each tap of a button)
// would otherwise fill the log with the same line.
void MyPopTipView::logNotShownOnce(QWidget* target, QWidget* container) {
    static std::set<std::string> logged;
    std::string which = target ? target->metaObject()->className() : "no view";
    if (target && !target->objectName().isEmpty()) which += " " + target->objectName().toStdString();
    if (!logged.insert(which).second) return;
    const char* why = !target || !container                   ? "there is no view to point at"
                      : target->window() != container->window() ? "its view is in another window"
                                                                : "its view is not visible";
    DevLog::write("Tip \"" + message_ + "\" not shown: " + why + " (" + which + ")");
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

// The bubble's body, without its pointer, inside the frame's half-pixel border.
static QRectF bubbleBody(const QRect& frame, bool pointsDown) {
    return QRectF(frame).adjusted(0.5, pointsDown ? 0.5 : kPointerSize + 0.5, -0.5,
                                  pointsDown ? -kPointerSize - 0.5 : -0.5);
}

// The padding inside the frame, as the size was measured: the body's half-pixel
// border rounded away would take a pixel from the width and wrap a text that
// was measured to fit on one line.
QRect MyPopTipView::textArea() const {
    const int top = pointsDown_ ? 0 : kPointerSize;
    return QRect(kPadding, top + kPadding, width() - 2 * kPadding, height() - kPointerSize - 2 * kPadding);
}

QRect MyPopTipView::messageRect() const {
    QRect area = textArea();
    if (!title_.empty())
        area.setTop(QFontMetrics(titleFont_)
                        .boundingRect(area, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop,
                                      QString::fromStdString(title_))
                        .bottom() +
                    4);
    return area;
}

void MyPopTipView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bubble = bubbleBody(rect(), pointsDown_);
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
    if (!title_.empty()) {
        painter.setFont(titleFont_);
        painter.setPen(titleColor_);
        painter.drawText(textArea(), Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(title_));
    }
    painter.setFont(textFont_);
    painter.setPen(textColor_);
    painter.drawText(messageRect(), Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(message_));
}

}  // namespace tickora
