/*
 * A navigation-bar title button made of three labels side by side: an empty zero-width slot, a
 * sideways-scrolling name, and a 30-point chevron label at the right. The chevron image is built
 * from two colours, a disc matching the button's background (or the given colour, red by default)
 * and the name label's text colour, and the pair used is kept so that paintEvent and style or
 * palette changes rebuild it when either colour has moved. setTitle and updateTitle only change
 * the scrolling label.
 */
#include "ui/TKStyledCustomViews/PresetTitleScrollButton.h"

#include <QEvent>
#include <QPainter>

#include "platform/ui/Color.h"
#include "platform/ui/LayoutAnchors.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"

namespace tickora {
namespace {
// The point size of the name and the slot, and the base of the chevron's square.
constexpr double kFontSize = 18;
}

PresetTitleScrollButton::PresetTitleScrollButton(QRect frame, QWidget* parent)
    : StyledButton(parent), color_(Color::systemRed()) {
    setGeometry(frame);
    setUp();
}

PresetTitleScrollButton::PresetTitleScrollButton(const QColor& color, QWidget* parent)
    : PresetTitleScrollButton(QRect(), parent) {
    // setUp has already run through the delegated constructor, so this redraws the chevron in the
    // given colour.
    setColor(color);
}

void PresetTitleScrollButton::setColor(const QColor& color) {
    color_ = color;
    buildArrow();
}

std::pair<QColor, QColor> PresetTitleScrollButton::arrowColours() const {
    const QColor background = backgroundColor();
    const QColor disc =
        background.isValid() && background.alpha() > 0 ? background : color_.value_or(Color::systemRed());
    return {disc, scrollLabel_ ? scrollLabel_->textColor() : QColor(Qt::white)};
}

void PresetTitleScrollButton::buildArrow() {
    // Nothing to draw into before setUp has created the label.
    if (!arrow_) return;
    arrowBuiltFor_ = arrowColours();
    // A blank, then the chevron, on the 18-point line of the name.
    const QPixmap icon =
        SharedControlsPort::downIconForPresetName(arrowBuiltFor_.first, arrowBuiltFor_.second);
    // int(18 × 1.1) gives a 19-point square; the image is 6 points wider, so it is 25 by 19 with
    // the chevron drawn from x 6.
    const int side = int(kFontSize * 1.1);
    QPixmap line(side + 6, side);
    line.fill(Qt::transparent);
    QPainter painter(&line);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(6, 0, side, side), icon);
    painter.end();
    arrow_->setPixmap(line);
}

void PresetTitleScrollButton::setUp() {
    // Clears the base button's own title so only the labels show text.
    StyledButton::setTitle("");
    arrow_ = new QLabel(this);
    arrow_->setObjectName("titleArrow");
    arrow_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The chevron and the slot let clicks pass through to the button.
    arrow_->setAttribute(Qt::WA_TransparentForMouseEvents);

    playlistImage_ = new QLabel(this);
    playlistImage_->setObjectName("playlistImage");
    playlistImage_->setTextFormat(Qt::PlainText);
    playlistImage_->setText(" ");
    QFont slot = playlistImage_->font();
    slot.setPointSizeF(kFontSize);
    playlistImage_->setFont(slot);
    playlistImage_->setAttribute(Qt::WA_TransparentForMouseEvents);

    scrollLabel_ = new MarqueeLabel(QRect(), 10, this);
    scrollLabel_->setObjectName("titleScrollLabel");
    scrollLabel_->setType(MarqueeLabel::MarqueeType::leftAndBack);
    scrollLabel_->setScrollDuration(2.0);
    scrollLabel_->setTextColor(Qt::white);
    QFont name = scrollLabel_->font();
    name.setPointSizeF(kFontSize);
    scrollLabel_->setFont(name);
    // Built after the name's colour is set, so the first chevron is white on the disc.
    buildArrow();

    // Left to right: the slot (no width), the name, the 30-point arrow.
    LayoutAnchors::pin(playlistImage_, Anchor::Left, this);
    LayoutAnchors::pinWidth(playlistImage_, 0);
    LayoutAnchors::pin(playlistImage_, Anchor::Top, this);
    LayoutAnchors::pin(playlistImage_, Anchor::Bottom, this);
    LayoutAnchors::pin(arrow_, Anchor::Right, this);
    LayoutAnchors::pinWidth(arrow_, kArrowWidth);
    LayoutAnchors::pin(arrow_, Anchor::Top, this);
    LayoutAnchors::pin(arrow_, Anchor::Bottom, this);
    LayoutAnchors::pin(scrollLabel_, Anchor::Left, playlistImage_, Anchor::Right);
    LayoutAnchors::pin(scrollLabel_, Anchor::Right, arrow_, Anchor::Left);
    LayoutAnchors::pin(scrollLabel_, Anchor::Top, this);
    LayoutAnchors::pin(scrollLabel_, Anchor::Bottom, this);
}

void PresetTitleScrollButton::updateTitle(const std::string& title) {
    scrollLabel_->setText(title);
}

void PresetTitleScrollButton::changeEvent(QEvent* event) {
    StyledButton::changeEvent(event);
    // Style or palette changes can alter the background the disc copies, so the chevron is
    // rebuilt.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) buildArrow();
}

void PresetTitleScrollButton::paintEvent(QPaintEvent*) {
    // A background or title colour set since the chevron was drawn (a new
    // appearance, the screen's own colours) draws it again.
    if (arrowColours() != arrowBuiltFor_) buildArrow();
    // Everything visible is in the three labels.
    QPainter painter(this);
    // The button's look is painted with its background colour; the labels draw on top of it.
    ViewLayer::of(this)->paintLook(painter, QRectF(rect()), backgroundColor());
}

}  // namespace tickora
