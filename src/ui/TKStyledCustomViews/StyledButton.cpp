/*
 * Lays out and draws a themed button: an optional leading system icon, the title and an optional
 * trailing symbol, centred over the background the view's layer paints. The title colour is chosen
 * per state by currentState, then taken from the button's own colour, the theme's style-sheet
 * property or the state's default. Setters store their value and repaint, and also call
 * updateGeometry when the content's size can change. Touch-down and tap actions are kept in two
 * lists and run in the order they were added, from the pressed and clicked signals.
 */
#include "ui/TKStyledCustomViews/StyledButton.h"

#include <QPainter>

#include "platform/ui/Image.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {
namespace {

// The fallback used only when neither the button nor the theme set a colour for the state;
// highlighted and selected share one colour.
const ColorResource& defaultTitleColor(StyledButton::State state) {
    switch (state) {
        case StyledButton::State::normal:
            return ColorResource::main();
        case StyledButton::State::highlighted:
        case StyledButton::State::selected:
            return ColorResource::buttonSelected();
        case StyledButton::State::disabled:
            return ColorResource::buttonDisabled();
    }
    return ColorResource::main();
}

}  // namespace

// Every styled button starts with a pointing-hand cursor and a 15-pixel title font, which setFont
// may replace later.
StyledButton::StyledButton(QWidget* parent) : QAbstractButton(parent) {
    ViewLayer::of(this)->setPaintedByView(true);
    setCursor(Qt::PointingHandCursor);
    QFont titleFont = font();
    titleFont.setPixelSize(15);
    setFont(titleFont);
    connect(this, &QAbstractButton::pressed, this, [this] {
        // Runs a copy, so an action that adds another action to this button does not grow the
        // vector being walked; the new action runs from the next press.
        auto actions = touchDownActions_;
        for (auto& action : actions) action();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy for the same reason as for touch-down.
        auto actions = tapActions_;
        for (auto& action : actions) action();
    });
}

void StyledButton::setTitle(const std::string& title) {
    setText(QString::fromStdString(title));
    // The title's width feeds sizeHint, so the layout is asked to measure again before the
    // repaint.
    updateGeometry();
    update();
}

void StyledButton::setImage(const std::string& systemName) {
    imageName_ = systemName;
    updateGeometry();
    update();
}

void StyledButton::setTitleSymbol(const std::string& systemName, const QColor& color) {
    titleSymbol_ = systemName;
    titleSymbolColor_ = color;
    updateGeometry();
    update();
}

void StyledButton::setContentInsets(QMargins insets) {
    insets_ = insets;
    updateGeometry();
    update();
}

void StyledButton::setSelected(bool selected) {
    // Selection changes only the colour, not the size, so no new geometry is needed.
    selected_ = selected;
    update();
}

// The order decides which state wins: disabled beats pressed, and pressed beats selected, so a
// selected button being held down draws its highlighted colour.
StyledButton::State StyledButton::currentState() const {
    if (!isEnabled()) return State::disabled;
    if (isDown()) return State::highlighted;
    if (selected_) return State::selected;
    return State::normal;
}

QColor StyledButton::titleColor(State state) const {
    // colors_ is indexed by the State's value, so the enum's order (normal, highlighted, selected,
    // disabled) must match the array's slots and the appearance properties' indices.
    const StyledColor& color = colors_[int(state)];
    // Either an own colour or a theme colour counts as set; only when both are missing does the
    // per-state default apply.
    return color.isSet() ? color.resolve() : defaultTitleColor(state).color();
}

void StyledButton::setTitleColor(const QColor& color, State state) {
    colors_[int(state)].setOwn(color);
    update();
}

void StyledButton::setTitleColor(const ColorResource& asset, State state) {
    registerAssetCatalogue();
    colors_[int(state)].setOwnAsset(asset.name());
    update();
}

void StyledButton::setBackgroundColor(const QColor& color) {
    background_.setOwn(color);
    update();
}

void StyledButton::setBackgroundColor(const ColorResource& asset) {
    registerAssetCatalogue();
    background_.setOwnAsset(asset.name());
    update();
}

void StyledButton::setAppearanceBackgroundColor(const QColor& color) {
    background_.setTheme(color);
    update();
}

// Writes only the theme slot, so a colour a screen gave the button through setTitleColor still
// wins.
void StyledButton::setThemeColor(int state, const QColor& color) {
    colors_[state].setTheme(color);
    update();
}

void StyledButton::addActionFor(ControlEvent event, std::function<void()> action) {
    // An empty function is dropped rather than stored, so the action loops never call an empty
    // function.
    if (!action) return;
    (event == ControlEvent::touchDown ? touchDownActions_ : tapActions_).push_back(std::move(action));
}

// Sums the content widths as paintContent lays them out. Example: a 40-pixel title with an image
// gives 40 + 22 + 6 + 16 padding = 84 wide; with an 18-pixel font the height is max(18, 22) + 12 =
// 34, plus the insets.
QSize StyledButton::sizeHint() const {
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(text());
    if (!imageName_.empty()) width += 22 + (text().isEmpty() ? 0 : 6);
    if (!titleSymbol_.empty()) width += metrics.height() + 4;
    return QSize(width + 16 + insets_.left() + insets_.right(),
                 std::max(metrics.height(), 22) + 12 + insets_.top() + insets_.bottom());
}

void StyledButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The layer paints the background and rounded look first; the content then goes inside the
    // insets, which may be negative.
    ViewLayer::of(this)->paintLook(painter, QRectF(rect()), backgroundColor());
    paintContent(painter, rect().marginsRemoved(insets_));
}

void StyledButton::paintContent(QPainter& painter, const QRect& rect) {
    const QColor color = titleColor(currentState());
    const QFontMetrics metrics(font());
    // The icon is 22 pixels square, or the rect's height when that is smaller.
    const int iconSize = imageName_.empty() ? 0 : std::min(22, rect.height());
    const int symbolSize = titleSymbol_.empty() ? 0 : metrics.height();
    // The 6-pixel gap appears only when something follows the icon.
    const int gap = iconSize > 0 && (!text().isEmpty() || symbolSize > 0) ? 6 : 0;
    const int symbolGap = symbolSize > 0 && !text().isEmpty() ? 4 : 0;
    // The title gets whatever width is left after the icon, symbol and gaps. Example: a 100-wide
    // rect with a 22 icon and a 90-pixel title gives min(90, 100 - 22 - 6) = 72.
    const int textWidth = text().isEmpty()
                              ? 0
                              : std::min(metrics.horizontalAdvance(text()),
                                         std::max(0, rect.width() - iconSize - gap - symbolSize - symbolGap));
    // Centres the whole row; in the example above (100 - 22 - 6 - 72) / 2 = 0, so the icon starts
    // at the left edge.
    int x = rect.left() + (rect.width() - iconSize - gap - textWidth - symbolGap - symbolSize) / 2;
    if (iconSize > 0) {
        // The icon takes the state's title colour, so it dims and highlights with the text.
        const QPixmap icon = Image::systemPixmap(imageName_, iconSize, color);
        painter.drawPixmap(QRect(x, rect.top() + (rect.height() - iconSize) / 2, iconSize, iconSize), icon);
        x += iconSize + gap;
    }
    if (!text().isEmpty()) {
        painter.setPen(color);
        painter.setFont(font());
        // Elided only when it really does not fit (whole-pixel widths round down).
        const QString shown = metrics.horizontalAdvance(text()) <= textWidth
                                  ? text()
                                  : metrics.elidedText(text(), Qt::ElideRight, textWidth);
        painter.drawText(QRect(x, rect.top(), textWidth + 2, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         shown);
        // Advances past the title and the gap before the symbol, if there is one.
        x += textWidth + symbolGap;
    }
    if (symbolSize > 0) {
        // Centred on the text line, like an image attached to the title.
        const QPixmap symbol = Image::systemPixmap(titleSymbol_, symbolSize, titleSymbolColor_);
        painter.drawPixmap(QRect(x, rect.top() + (rect.height() - symbolSize) / 2, symbolSize, symbolSize),
                           symbol);
    }
}

}  // namespace tickora
