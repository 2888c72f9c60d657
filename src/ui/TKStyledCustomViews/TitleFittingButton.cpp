#include "ui/TKStyledCustomViews/TitleFittingButton.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {
namespace {

// The padding of the button's style sheet, and the gap between icon and title.
constexpr int kPaddingX = 6, kPaddingY = 4, kIconGap = 4;

// The title on two lines, broken at the space nearest its middle; itself without a space.
QString twoLines(const QString& title) {
    int best = -1;
    for (int i = 0; i < title.size(); ++i)
        if (title[i] == ' ' && (best < 0 || std::abs(i - title.size() / 2) < std::abs(best - title.size() / 2)))
            best = i;
    if (best < 0) return title;
    QString broken = title;
    broken[best] = '\n';
    return broken;
}

}  // namespace

TitleFittingButton::TitleFittingButton(const std::string& title, QWidget* parent) : Button(title, parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

TitleFittingButton::Fitted TitleFittingButton::fit(const QString& title, const QFont& font, int textWidth,
                                                   int textHeight) {
    const QSizeF box(textWidth, textHeight);
    if (title.isEmpty() || LabelFontSearch::fits(font, title, box)) return {title, font};
    const QString broken = twoLines(title);
    if (LabelFontSearch::fits(font, broken, box)) return {broken, font};
    return {broken, LabelFontSearch::fittedFont(font, broken, box, kMinimumPointSize, QFontInfo(font).pointSizeF())};
}

QRect TitleFittingButton::textRect() const {
    QRect content = rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
    if (!icon().isNull()) content.setLeft(content.left() + iconSize().width() + kIconGap);
    return content;
}

TitleFittingButton::Fitted TitleFittingButton::fittedTitle() const {
    const QRect box = textRect();
    return fit(text(), font(), box.width(), box.height());
}

QSize TitleFittingButton::minimumSizeHint() const {
    // Down to the two lines in the smallest font.
    QFont smallest = font();
    smallest.setPointSizeF(kMinimumPointSize);
    const QSize narrowest = QFontMetrics(smallest).size(0, twoLines(text()));
    const int beside = icon().isNull() ? 0 : iconSize().width() + kIconGap;
    return {2 * kPaddingX + beside + narrowest.width(), Button::minimumSizeHint().height()};
}

// Drawn here rather than by the style: the style sheet's font would override
// the fitted one, and the style elides what it thinks is too wide.
void TitleFittingButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect content = rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
    const Fitted fitted = fittedTitle();
    const QSize text = QFontMetrics(fitted.font).size(0, fitted.text);
    const int beside = icon().isNull() ? 0 : iconSize().width() + kIconGap;
    // Icon and title together, centred in the button as the style would.
    const int left = content.left() + std::max(0, (content.width() - beside - text.width()) / 2);
    if (!icon().isNull()) {
        const QRect iconBox(left, content.center().y() - iconSize().height() / 2 + 1, iconSize().width(),
                            iconSize().height());
        icon().paint(&painter, iconBox, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    QColor colour = tintColor().isValid() ? tintColor() : palette().color(QPalette::ButtonText);
    if (!isEnabled()) colour = palette().color(QPalette::Disabled, QPalette::ButtonText);
    if (isDown()) colour.setAlphaF(0.5);
    painter.setPen(colour);
    painter.setFont(fitted.font);
    painter.drawText(QRect(left + beside, content.top(), content.right() - left - beside + 1, content.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, fitted.text);
}

}  // namespace tickora
