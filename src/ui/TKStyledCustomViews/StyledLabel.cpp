/*
 * Implements the styled label: text and background colours resolved from the label's own colour,
 * then the theme's property, then a default, with attributed text kept beside QLabel's plain text.
 * Plain-text setters drop the attributes; the attributed setter stores them before passing the
 * string to QLabel, so the two stay matched. Painting goes in turn through the layer's background,
 * then attributed runs, a pixmap, or plain text drawn in the resolved colour. applyTextColor
 * copies the resolved colour into the palette whenever a colour source or the style changes.
 */
#include "ui/TKStyledCustomViews/StyledLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {

StyledLabel::StyledLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    ViewLayer::of(this)->setPaintedByView(true);
    // Puts the default text colour into the palette from the start, before any theme or screen
    // colour arrives.
    applyTextColor();
}

void StyledLabel::setText(const std::string& text) {
    setText(QString::fromStdString(text));
}

void StyledLabel::setText(const QString& text) {
    // Plain text drops the attributes, so attributedText no longer offers runs for the old string.
    attributed_.reset();
    QLabel::setText(text);
    textDidChange();
}

QColor StyledLabel::textColor() const {
    // The platform's label colour is used when neither the label nor the theme gave one.
    return text_.resolve(Color::label());
}

void StyledLabel::setTextColor(const QColor& color) {
    text_.setOwn(color);
    applyTextColor();
}

void StyledLabel::setTextColor(const ColorResource& asset) {
    registerAssetCatalogue();
    text_.setOwnAsset(asset.name());
    applyTextColor();
}

void StyledLabel::setBackgroundColor(const QColor& color) {
    background_.setOwn(color);
    update();
}

void StyledLabel::setBackgroundColor(const ColorResource& asset) {
    registerAssetCatalogue();
    background_.setOwnAsset(asset.name());
    update();
}

void StyledLabel::setAppearanceTextColor(const QColor& color) {
    text_.setTheme(color);
    applyTextColor();
}

void StyledLabel::setAppearanceBackgroundColor(const QColor& color) {
    background_.setTheme(color);
    update();
}

std::optional<AttributedString> StyledLabel::attributedText() const {
    // An empty label has no attributed text at all.
    if (text().isEmpty()) return std::nullopt;
    // Text set through QLabel directly leaves older attributes behind; they no longer apply.
    if (attributed_ && attributed_->string() == text()) return attributed_;
    // Otherwise a fresh attributed string built from the plain text.
    return AttributedString(text());
}

void StyledLabel::setAttributedText(const AttributedString& text) {
    // Stored before calling QLabel::setText, which bypasses this class's setter, so the attributes
    // survive and attributedText finds the strings equal.
    attributed_ = text;
    QLabel::setText(text.string());
    update();
    textDidChange();
}

void StyledLabel::applyTextColor() {
    // A re-entry guard: a nested call made while the palette is being set returns at once.
    if (applyingColor_) return;
    applyingColor_ = true;
    QPalette colors = palette();
    const QColor color = textColor();
    // Both text roles are set, and setPalette is called only when the colour really changed, which
    // avoids a palette change on every repaint request.
    if (colors.color(QPalette::WindowText) != color) {
        colors.setColor(QPalette::WindowText, color);
        colors.setColor(QPalette::Text, color);
        setPalette(colors);
    }
    applyingColor_ = false;
    update();
}

void StyledLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new theme or appearance: colour assets may read differently now.
    if (event->type() == QEvent::StyleChange) applyTextColor();
}

void StyledLabel::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        ViewLayer::of(this)->paintLook(painter, QRectF(rect()), backgroundColor());
    }
    const auto attributed = attributedText();
    // Attributed runs take priority; a pixmap comes next, and plain text is drawn last.
    if (attributed && !attributed->runs().empty()) {
        QPainter painter(this);
        paintAttributed(painter);
        return;
    }
    if (!pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // The text is drawn here rather than by QLabel, whose palette a style sheet
    // may replace when it polishes the label; our colour is the resolved one.
    QPainter painter(this);
    painter.setPen(textColor());
    painter.setFont(font());
    // Alignment and word wrap are passed to drawText together, matching what QLabel would do.
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    painter.drawText(textRect(), flags, text());
}

void StyledLabel::paintAttributed(QPainter& painter) {
    const QRect area = textRect();
    QTextLayout layout(attributed_->string(), font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(attributed_->formats());
    layout.beginLayout();
    double height = 0;
    // Lays out lines one below another at the text area's width, adding up their heights to find
    // the block's total height.
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // Vertical alignment uses the block's height. Example: a 40-high area and 20 of text with
    // AlignVCenter start 10 below the top.
    double top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - height;
    // The pen gives the resolved colour to any run whose format sets no colour of its own.
    painter.setPen(textColor());
    layout.draw(&painter, QPointF(area.left(), top));
}

}  // namespace tickora
