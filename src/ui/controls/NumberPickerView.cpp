/*
 * Draws each keypad key as a custom button and places the twelve keys, the display label and the
 * display's rounded outline inside the view. Clicks and hardware keys both go through press, which
 * feeds NumberKeypad, copies its text into the display and calls the completion callback when DONE
 * answers a number. relayout runs at construction and on every resize, and takes the key side from
 * NumberKeypad::keySize for the whole view.
 */
#include "ui/controls/NumberPickerView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

// Row by row, three to a row: 1 2 3 / 4 5 6 / 7 8 9 / delete 0 DONE.
constexpr std::int64_t kKeys[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, NumberKeypad::kDelete, 0, NumberKeypad::kDone};
constexpr double kPickerGap = NumberKeypad::kGap;
constexpr double kDisplayMinimumWidth = 250;
constexpr double kDisplayCornerRadius = 20;

QFont lightFont(double pointSize) {
    QFont font;
    // The size is clamped at 1 point, because tiny keys would otherwise ask for a zero or negative
    // font size.
    font.setPointSizeF(std::max(pointSize, 1.0));
    font.setWeight(QFont::Light);
    return font;
}

}  // namespace

NumberButton::NumberButton(std::int64_t value, std::function<void(std::int64_t)> action, double size,
                           QWidget* parent)
    : QAbstractButton(parent), value_(value), size_(size) {
    // The accessible name is DONE, the delete symbol's name, or the digit itself.
    setAccessibleName(value == NumberKeypad::kDone     ? "DONE"
                      : value == NumberKeypad::kDelete ? "delete.left"
                                                       : QString::number(value));
    // The action receives the button's own value; without an action, a click does nothing.
    connect(this, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
        if (action) action(value_);
    });
}

void NumberButton::setKeySize(double size) {
    size_ = size;
    // Rounds to whole pixels, so a side of 94.4 gives a 94×94 button.
    setFixedSize(QSize(int(std::lround(size)), int(std::lround(size))));
    update();
}

QSize NumberButton::sizeHint() const {
    return {int(std::lround(size_)), int(std::lround(size_))};
}

void NumberButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A key that is held down draws in the selected colour.
    const QColor color = isDown() ? ControlColors::buttonSelected() : ControlColors::main();
    if (value_ == NumberKeypad::kDelete) {
        // The symbol is 40% of the key side and centred in the button.
        const double side = size_ / 2.5;
        const QRectF target(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
        const QPixmap pixmap =
            Image::systemPixmap("delete.left", int(std::ceil(side * devicePixelRatioF())), color);
        painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
        return;
    }
    if (value_ == NumberKeypad::kDone) {
        // The large-title size, shrinking to half of it at most to fit one line.
        QFont font;
        font.setPointSizeF(26);
        font.setBold(true);
        // If DONE is 100 wide at 26 points on an 80-wide key, fits is 72/100 = 0.72 and the font
        // becomes about 18.7 points; a ratio below 0.5 still gives 13 points.
        const double fits = width() * 0.9 / std::max(1.0, QFontMetricsF(font).horizontalAdvance("DONE"));
        font.setPointSizeF(26 * std::clamp(fits, 0.5, 1.0));
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(rect(), Qt::AlignCenter, tr("DONE"));
        return;
    }
    // Digits use a light font at 40% of the key side.
    painter.setFont(lightFont(size_ / 2.5));
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(value_));
}

NumberPickerView::NumberPickerView(const std::string& input, std::function<void(std::int64_t)> onCompletion,
                                   bool isFirstPress, QWidget* parent)
    : QWidget(parent), keypad_(input, isFirstPress), onCompletion_(std::move(onCompletion)) {
    // Strong focus lets the view receive keyboard digits, backspace and return through
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    display_ = new QLabel(QString::fromStdString(keypad_.input()), this);
    display_->setObjectName("keypadDisplay");
    display_->setAlignment(Qt::AlignCenter);
    // Plain text format keeps whatever input is passed in from being read as markup.
    display_->setTextFormat(Qt::PlainText);
    setLabelTextColor(display_, ControlColors::main());
    // Keys are created in kKeys order, and relayout places index i at column i % 3 and row i / 3.
    for (std::int64_t value : kKeys) {
        auto* key = new NumberButton(
            value, [this](std::int64_t pressed) { press(pressed); }, keySize_, this);
        keys_.push_back(key);
    }
    relayout();
}

NumberButton* NumberPickerView::key(std::int64_t value) const {
    // A linear search over the twelve keys; a value without a key gives nullptr.
    for (NumberButton* key : keys_)
        if (key->value() == value) return key;
    return nullptr;
}

void NumberPickerView::press(std::int64_t key) {
    const auto done = keypad_.press(key);
    // The display is updated after every key, including DONE, which empties it.
    display_->setText(QString::fromStdString(keypad_.input()));
    // The callback runs only when DONE answered a number.
    if (done && onCompletion_) onCompletion_(*done);
}

void NumberPickerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void NumberPickerView::relayout() {
    // A margin of 5 on every side.
    const QRectF area = QRectF(rect()).adjusted(kPickerGap, kPickerGap, -kPickerGap, -kPickerGap);
    // The key size comes from the full view, while positions use the area inset by 5.
    keySize_ = NumberKeypad::keySize(width(), height());
    const double size = keySize_;
    for (NumberButton* key : keys_) key->setKeySize(size);
    display_->setFont(lightFont(size / 2.5));

    const bool landscape = NumberKeypad::isLandscape(width(), height());
    const double gridWidth = landscape ? area.width() / 2 : area.width();
    // The column width is at least 10, so the grid keeps some width in a very narrow view.
    const double columnWidth = std::max(10.0, gridWidth / 3);
    // Four rows of keys with three gaps between them: for keys of 94, that is 376 + 15 = 391.
    const double gridHeight = 4 * size + 3 * kPickerGap;
    // The display is at least 250 wide, or three keys wide once keys are larger than about 83.
    const double displayWidth = std::max(kDisplayMinimumWidth, size * 3);
    const double displayHeight = size;

    double gridTop = 0;
    QRectF displayRect;
    if (landscape) {
        // The keypad at the top left; the display centred in the space beside it.
        gridTop = area.top();
        // This is where the space beside the keypad begins: one gap to the right of the grid.
        const double right = area.left() + gridWidth + kPickerGap;
        displayRect = QRectF(right + (area.right() - right - displayWidth) / 2,
                             area.top() + (area.height() - displayHeight) / 2, displayWidth, displayHeight);
    } else {
        // A centred column: space, the display, the keypad at the bottom.
        gridTop = area.bottom() - gridHeight;
        // The display sits one gap above the grid's top row.
        displayRect = QRectF(area.center().x() - displayWidth / 2, gridTop - kPickerGap - displayHeight,
                             displayWidth, displayHeight);
    }
    display_->setGeometry(displayRect.toRect());
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const double column = double(i % 3);
        const double row = double(i / 3);
        // Each key is centred in its column; a column width of 110 and a key of 94 shift it right
        // by 8.
        const double x = area.left() + column * columnWidth + (columnWidth - size) / 2;
        const double y = gridTop + row * (size + kPickerGap);
        keys_[i]->move(int(std::lround(x)), int(std::lround(y)));
    }
    update();
}

void NumberPickerView::paintEvent(QPaintEvent*) {
    // The display's outline: a rounded rectangle in the main colour.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ControlColors::main(), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1-pixel outline inside the display's rectangle.
    painter.drawRoundedRect(QRectF(display_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), kDisplayCornerRadius,
                            kDisplayCornerRadius);
}

void NumberPickerView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Qt's digit key codes are consecutive, so the offset from Key_0 is the digit.
        press(key - Qt::Key_0);
    } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        press(NumberKeypad::kDelete);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        press(NumberKeypad::kDone);
    } else {
        // Other keys are passed to QWidget, which lets them propagate to the parent.
        QWidget::keyPressEvent(event);
    }
}

}  // namespace tickora
