/*
 * Builds the notice's column (an optional white symbol, then the text) and paints its dark plate.
 * show() centres the notice and scales it in. Each showEvent schedules the timer that clears the
 * flag and, for notices marked by show(), fades and deletes them. The destructor cancels that
 * timer, so a notice deleted first never touches its flag.
 */
#include "ui/TKStyledCustomViews/FloatingNotice.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {

FloatingNotice::FloatingNotice(Binding<bool> showingNotice, std::string text, std::string systemImageName,
                               double secsTillHide, QWidget* parent)
    : QWidget(parent),
      showingNotice_(std::move(showingNotice)),
      text_(std::move(text)),
      secsTillHide_(secsTillHide) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);
    column->setContentsMargins(0, 0, 0, 0);
    if (!systemImageName.empty()) {
        symbol_ = new QLabel(this);
        symbol_->setObjectName("noticeSymbol");
        symbol_->setPixmap(Image::systemPixmap(systemImageName, 48, Qt::white));
        symbol_->setAlignment(Qt::AlignCenter);
        symbol_->setContentsMargins(5, 20, 5, 5);
        column->addWidget(symbol_, 0, Qt::AlignHCenter);
    }
    label_ = new QLabel(this);
    label_->setObjectName("noticeText");
    // Plain text, so the message is never read as rich text.
    label_->setTextFormat(Qt::PlainText);
    label_->setText(QString::fromStdString(text_));
    label_->setAlignment(Qt::AlignCenter);
    // With a symbol above, the symbol's own margins space the pair, so the text drops its top
    // margin.
    label_->setContentsMargins(10, symbol_ ? 0 : 5, 10, 5);
    QFont callout = label_->font();
    callout.setPixelSize(16);
    label_->setFont(callout);
    QPalette white = label_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label_->setPalette(white);
    column->addWidget(label_, 0, Qt::AlignHCenter);
}

FloatingNotice::~FloatingNotice() {
    hideTimer_.cancel();
}

FloatingNotice* FloatingNotice::show(QWidget* parent, Binding<bool> showingNotice, std::string text,
                                     std::string systemImageName, double secsTillHide) {
    auto* notice =
        new FloatingNotice(showingNotice, std::move(text), std::move(systemImageName), secsTillHide, parent);
    // Sizes the notice to its content first, so the centring below uses real sizes: a 200 by 100
    // notice over a 400 by 300 parent lands at (100, 100).
    notice->adjustSize();
    if (parent)
        notice->move((parent->width() - notice->width()) / 2, (parent->height() - notice->height()) / 2);
    // Scales in; the parent decides when it goes, and it fades out then.
    ViewLayer::of(notice)->setScale(0.01);
    Animator::animateProperty(ViewLayer::of(notice), "scale", 1.0, 0.25);
    // This mark is what lets the timer fade and delete the notice; one built with the constructor
    // alone only clears its flag.
    notice->setProperty("tickoraNoticeHides", true);
    notice->QWidget::show();
    return notice;
}

void FloatingNotice::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Binding<bool> flag = showingNotice_;
    QPointer<FloatingNotice> self(this);
    // The flag is copied and the notice is held through a QPointer, so the block checks that the
    // notice still exists before using it.
    hideTimer_ = asyncAfterCancellable(DispatchQueue::main(), secsTillHide_, [flag, self] {
        if (flag) flag.set(false);
        // A notice shown through show() goes with its flag.
        if (self && self->property("tickoraNoticeHides").toBool()) {
            Animator::animateProperty(ViewLayer::of(self), "opacity", 0.0, 0.25, [self](bool) {
                if (self) self->deleteLater();
            });
        }
    });
}

void FloatingNotice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 5, 5);
    // Black at alpha int(0.75 * 255) = 191, on a plate rounded by 5 pixels.
    painter.fillPath(plate, QColor(0, 0, 0, int(0.75 * 255)));
}

}  // namespace tickora
