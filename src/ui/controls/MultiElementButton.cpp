/*
 * Lays a transparent child widget over the push button that holds one centred label per text,
 * arranged along the button's longer axis. A selected label is enlarged and drawn in the main
 * colour, and the others are dimmed. setElements rebuilds the labels and the font.
 * setSelectedIndex and setElements both end in applySelectionLook, which also decides whether
 * paintEvent fills the rounded selected background. resizeEvent keeps the stack inset on every
 * side and animates a change of axis.
 */
#include "ui/controls/MultiElementButton.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/assets/FontSubstitution.h"
#include "platform/ui/Animator.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

constexpr int kInset = 5;
constexpr int kSpacing = 2;

// The secondary label colour darkened by 0.3 in each component.
QColor unselectedColor() {
    // If the adjustment yields no colour, a default-constructed QColor is used.
    return ControlColors::adjustedByPercentage(-30, ControlColors::labelSecondary()).value_or(QColor());
}

}  // namespace

MultiElementButton::MultiElementButton(QWidget* parent) : PushButton(parent) {
    // Until setElements picks a font, elementFont() answers the widget's own font.
    elementFont_ = font();
}

void MultiElementButton::setElements(const std::vector<std::string>& elements,
                                     const std::optional<std::string>& fontName, double fontSize) {
    // Clears the button's own title so that only the labels show.
    setTitle("");
    // The labels are deleted before their parent stack, which removes them from it, so deleting
    // the stack does not reach them again.
    for (QLabel* label : labels_) delete label;
    labels_.clear();
    delete stack_;
    stack_ = nullptr;
    elements_ = elements;

    // A name counts as known when it has a substitution or the font database has the family;
    // otherwise a default QFont is used.
    const bool known = fontName && (assets::lookUpFontSubstitution(*fontName) ||
                                    QFontDatabase::hasFamily(QString::fromStdString(*fontName)));
    elementFont_ = known ? assets::font(*fontName, fontSize) : QFont();
    // The size is set again because the default-font path does not take fontSize.
    elementFont_.setPointSizeF(fontSize);

    stack_ = new QWidget(this);
    // Clicks pass through the stack to the button underneath.
    stack_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A 100×40 button lays the labels out left to right, and a 40×100 button lays them top to
    // bottom.
    stackLayout_ = new QBoxLayout(isHorizontal() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, stack_);
    stackLayout_->setContentsMargins(0, 0, 0, 0);
    stackLayout_->setSpacing(kSpacing);
    for (const auto& element : elements_) {
        auto* label = new QLabel(QString::fromStdString(element), stack_);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(elementFont_);
        // Ignoring the horizontal size hint keeps a long text from widening its label beyond its
        // equal share.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        stackLayout_->addWidget(label, 1);  // equal shares
        labels_.push_back(label);
    }
    // Puts the stack 5 inside each edge, so a 100×40 button gives a 90×30 stack at (5, 5).
    stack_->setGeometry(rect().adjusted(kInset, kInset, -kInset, -kInset));
    stack_->show();
    // Reapplies the stored index, so a selection that is still in range stays selected for the new
    // labels.
    applySelectionLook();
}

void MultiElementButton::setSelectedIndex(int index) {
    // Any value is stored; one outside the labels' range selects nothing and turns the background
    // off.
    selectedIndex_ = index;
    applySelectionLook();
}

void MultiElementButton::setElementFont(const QFont& font) {
    elementFont_ = font;
    // The labels take the font as given, so the selected label loses its 1.2 scale until
    // applySelectionLook runs again.
    for (QLabel* label : labels_) label->setFont(font);
}

bool MultiElementButton::isHorizontal() const {
    return width() >= height();
}

void MultiElementButton::applySelectionLook() {
    // The background is drawn only when the index names an existing label; -1 or an index past the
    // end gives none.
    selectedBackground_ = selectedIndex_ >= 0 && selectedIndex_ < int(labels_.size());
    const QColor dimmed = unselectedColor();
    for (int i = 0; i < int(labels_.size()); ++i) {
        // Each label starts from the base font, so a label that was enlarged before returns to the
        // normal size.
        QFont font = elementFont_;
        if (i == selectedIndex_) {
            // A 15-point base font gives the selected label 18 points.
            font.setPointSizeF(elementFont_.pointSizeF() * kSelectedScale);
            setLabelTextColor(labels_[std::size_t(i)], ControlColors::main());
        } else {
            setLabelTextColor(labels_[std::size_t(i)], dimmed);
        }
        labels_[std::size_t(i)]->setFont(font);
    }
    // Repaints so that paintEvent adds or removes the background.
    update();
}

void MultiElementButton::resizeEvent(QResizeEvent* event) {
    PushButton::resizeEvent(event);
    // There is nothing to position before the first setElements.
    if (!stack_) return;
    const auto direction = isHorizontal() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    const QRect target = rect().adjusted(kInset, kInset, -kInset, -kInset);
    // When the axis stays the same, the stack follows the new size at once.
    if (stackLayout_->direction() == direction) {
        stack_->setGeometry(target);
        return;
    }
    // A turn of the axis is animated over 0.2 s.
    stackLayout_->setDirection(direction);
    const QRect from = stack_->geometry();
    Animator::animate(
        0.2,
        [this, from, target](double fraction) {
            // Reads stack_ at every step, so the animation moves whichever stack is current and
            // does nothing while there is none.
            if (stack_) stack_->setGeometry(Animator::interpolate(from, target, fraction).toRect());
        },
        {}, AnimationCurve::EaseInOut, this);
}

void MultiElementButton::paintEvent(QPaintEvent* event) {
    PushButton::paintEvent(event);
    if (!selectedBackground_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ViewLayer* layer = ViewLayer::existing(this);
    // Without a layer, the fill has square corners.
    const double radius = layer ? layer->cornerRadius() : 0.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(path, ControlColors::buttonSelected());
}

}  // namespace tickora
