/*
 * Draws the help card for the sound picker: a bold title, a two-line instruction with an arrow
 * icon in the main colour, and a "Got It" button. The widget paints its own rounded, translucent
 * black card rather than relying on a styled background. Pressing the button only runs the close
 * handler given at construction, so hiding or deleting the card is left to its owner.
 */
#include "sounds/views/SoundPickerHelpView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/controls/OutlineButtonStyle.h"

namespace tickora::sounds {

namespace {

QLabel* whiteLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet("color: white;");
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

SoundPickerHelpView::SoundPickerHelpView(std::function<void()> closeHandler, QWidget* parent)
    : QWidget(parent), closeHandler_(std::move(closeHandler)) {
    setObjectName("soundPickerHelpView");
    // Without a translucent background, the widget's square corners would show around the rounded
    // card painted in paintEvent.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    stack->setSpacing(kSpacing);
    stack->setAlignment(Qt::AlignCenter);

    auto* title = whiteLabel("Assigning Sounds", this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(22);
    titleFont.setBold(true);
    title->setFont(titleFont);
    stack->addWidget(title, 0, Qt::AlignHCenter);

    // "Tap → to assign," with the arrow in the main colour, then the second line.
    auto* lines = new QVBoxLayout();
    lines->setSpacing(4);
    auto* first = new QHBoxLayout();
    first->setSpacing(0);
    // Stretches on both sides centre the text, arrow and text as one line; spacing is zero because
    // the spaces are inside the label texts.
    first->addStretch();
    first->addWidget(whiteLabel("Tap ", this));
    auto* arrow = new QLabel(this);
    arrow->setObjectName("helpArrow");
    arrow->setPixmap(assets::symbolPixmap("arrow.right", QSize(16, 16), ColorResource::main().color()));
    first->addWidget(arrow);
    first->addWidget(whiteLabel(" to assign,", this));
    first->addStretch();
    lines->addLayout(first);
    lines->addWidget(whiteLabel("or tap and hold to drag", this));
    stack->addLayout(lines);

    auto* button = new OutlineButton("Got It", this);
    button->setObjectName("Got It");
    button->setFixedSize(kButtonSize);
    // Passing this as the context drops the connection when the view is destroyed; an empty
    // handler makes the press do nothing.
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (closeHandler_) closeHandler_();
    });
    gotIt_ = button;
    stack->addWidget(button, 0, Qt::AlignHCenter);
}

void SoundPickerHelpView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    // The alpha is int(0.8 * 255) = 204, giving black at 80% opacity.
    painter.fillPath(card, QColor(0, 0, 0, int(0.8 * 255)));
}

}  // namespace tickora::sounds
