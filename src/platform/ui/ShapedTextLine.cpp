#include "platform/ui/ShapedTextLine.h"

#include <QPainter>
#include <QTextOption>

namespace tickora {

void ShapedTextLine::set(const QString& text, const QFont& font) {
    if (layout_ && text == text_ && font == font_) return;
    text_ = text;
    font_ = font;
    layout_ = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    QTextLine line = layout_->createLine();
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    layout_->endLayout();
}

double ShapedTextLine::width() const {
    return layout_ && layout_->lineCount() > 0 ? layout_->lineAt(0).naturalTextWidth() : 0.0;
}

double ShapedTextLine::ascent() const {
    return layout_ && layout_->lineCount() > 0 ? layout_->lineAt(0).ascent() : 0.0;
}

double ShapedTextLine::descent() const {
    return layout_ && layout_->lineCount() > 0 ? layout_->lineAt(0).descent() : 0.0;
}

void ShapedTextLine::draw(QPainter& painter, QPointF baselineLeft) const {
    if (!layout_ || layout_->lineCount() == 0) return;
    layout_->draw(&painter, QPointF(baselineLeft.x(), baselineLeft.y() - ascent()));
}

}  // namespace tickora
