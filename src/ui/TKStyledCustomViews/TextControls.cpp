/*
 * Implements the small text controls. A colour interpolation writes its result into a label or a
 * palette. A clear button keeps a line edit and a binding in step both ways. An on/off button
 * draws its title through a centred, glowing label. A tag is stored as a dynamic property on an
 * empty widget.
 */
#include "ui/TKStyledCustomViews/TextControls.h"

#include <QAction>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {

// --- ColorAnimation ---

ColorAnimation::ColorAnimation(const QColor& start, const QColor& end, double progress)
    : animatableData(progress) {
    // Each component is read from the RGB form so the four pairs line up: black to white gives (0,
    // 1) for red, green and blue and (1, 1) for alpha.
    const QColor a = start.toRgb(), b = end.toRgb();
    rgbaPair = {
        {a.redF(), b.redF()}, {a.greenF(), b.greenF()}, {a.blueF(), b.blueF()}, {a.alphaF(), b.alphaF()}};
}

QColor ColorAnimation::color() const {
    std::array<double, 4> c{};
    for (std::size_t i = 0; i < c.size() && i < rgbaPair.size(); ++i)
        c[i] = rgbaPair[i].first + (rgbaPair[i].second - rgbaPair[i].first) * animatableData;
    // Clamping keeps a progress outside 0 to 1 in range: red from 0 to 1 at progress 1.5 comes to
    // 1.5 and becomes 1.
    auto unit = [](double v) { return float(std::clamp(v, 0.0, 1.0)); };
    return QColor::fromRgbF(unit(c[0]), unit(c[1]), unit(c[2]), unit(c[3]));
}

void ColorAnimation::apply(QWidget* view) const {
    if (!view) return;
    if (auto* label = qobject_cast<StyledLabel*>(view)) {
        label->setTextColor(color());
        return;
    }
    QPalette colors = view->palette();
    colors.setColor(QPalette::WindowText, color());
    colors.setColor(QPalette::Text, color());
    view->setPalette(colors);
}

// --- TextFieldClearButton ---

QAction* TextFieldClearButton::body(QLineEdit* field) const {
    if (!field) return nullptr;
    auto* clear = field->addAction(Image::systemName("xmark.circle.fill", Color::named("separator")),
                                   QLineEdit::TrailingPosition);
    clear->setObjectName("clearText");
    // The lambdas take a copy of the binding and a guarded field, not the struct, so they do not
    // refer to this TextFieldClearButton after body returns.
    const Binding<std::string> bound = text;
    QPointer<QLineEdit> guarded(field);
    auto refresh = [clear, bound, guarded] {
        if (!guarded) return;
        const std::string now = bound();
        // Writing only on a difference leaves the field alone right after typing; setText does not
        // emit textEdited, so this write does not loop back into the binding.
        if (guarded->text().toStdString() != now) guarded->setText(QString::fromStdString(now));
        clear->setVisible(!now.empty());
    };
    QObject::connect(field, &QLineEdit::textEdited, clear, [bound, refresh](const QString& typed) {
        bound.set(typed.toStdString());
        refresh();
    });
    QObject::connect(clear, &QAction::triggered, clear, [bound, refresh] {
        bound.set("");
        refresh();
    });
    // Runs once straight away so the field starts with the bound text and the button is hidden
    // while that text is empty.
    refresh();
    return clear;
}

// --- CustomTextOnOffButton ---

CustomTextOnOffButton::CustomTextOnOffButton(const std::string& resourceTitle, QWidget* parent)
    : StyledButton(parent), initialTitle_(resourceTitle), myLabel_(new ButtonLabel(this)) {
    StyledButton::setTitle("");
    myLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    myLabel_->setAlignment(Qt::AlignCenter);
    updateAppearance();
}

void CustomTextOnOffButton::setTitle(const std::string& title) {
    title_ = title;
    initialTitle_ = title;
    updateAppearance();
}

void CustomTextOnOffButton::setIsActive(bool active) {
    isOn = active;
    updateAppearance();
}

void CustomTextOnOffButton::updateAppearance() {
    myLabel_->setText(initialTitle_ + ":" + (isOn ? "ON" : "OFF"));
    const ColorResource& color = isOn ? ColorResource::buttonSelected() : ColorResource::main();
    myLabel_->setTextColor(color);
    ViewLayer* glow = ViewLayer::of(myLabel_);
    glow->setShadowColor(color.color());
    glow->setShadowRadius(isOn ? 4 : 0);
    glow->setShadowOpacity(isOn ? 0.9 : 0);
    glow->setShadowOffset(QPointF(0, 0));
    glow->setMasksToBounds(false);
    myLabel_->adjustSize();
    // Centres the label: a 100-wide button with a 60-wide label puts the label at x 20.
    myLabel_->move((width() - myLabel_->width()) / 2, (height() - myLabel_->height()) / 2);
}

void CustomTextOnOffButton::resizeEvent(QResizeEvent* event) {
    StyledButton::resizeEvent(event);
    myLabel_->move((width() - myLabel_->width()) / 2, (height() - myLabel_->height()) / 2);
}

// --- TagHelper ---

QWidget* TagHelper::viewWithTag(long tag) {
    auto* view = new QWidget();
    view->setGeometry(0, 0, 0, 0);
    view->setProperty("tag", QVariant::fromValue(qint64(tag)));
    return view;
}

long TagHelper::tagOf(const QWidget* view) {
    // A view without the property also reads 0, the same as a null view or a tag of 0.
    return view ? long(view->property("tag").toLongLong()) : 0;
}

}  // namespace tickora
