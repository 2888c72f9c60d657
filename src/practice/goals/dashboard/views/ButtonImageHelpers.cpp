/*
 * Sets a QAbstractButton's per-state images by adding pixmaps to the matching mode and check state
 * of its QIcon, and stores a tint on the button as a dynamic property. Every image a setter adds
 * goes through setImage, which copies the icon, adds one pixmap and sets the copy back, so images
 * for other states survive later calls. setSymbolImageNamed draws system symbols, while the
 * toolbar helpers take ready-made pixmaps and build the disabled look by recolouring. tintOf and
 * imageFor read back what the setters stored.
 */
#include "practice/goals/dashboard/views/ButtonImageHelpers.h"

#include <QPainter>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace tickora {

namespace {

// Name of the dynamic property that holds the last tint; setSymbolImageNamed writes it and tintOf
// reads it.
constexpr const char* kTintProperty = "tickoraTint";

// Returns the asset colour of that name, or fallback when there is none; for example, "main" falls
// back to systemBlue.
QColor named(const char* name, const QColor& fallback) {
    return Color::hasNamed(name) ? Color::named(name) : fallback;
}

// The icon mode and check state that stand for a state.
std::pair<QIcon::Mode, QIcon::State> modeOf(ButtonImageHelpers::State state) {
    switch (state) {
        case ButtonImageHelpers::State::disabled:
            return {QIcon::Disabled, QIcon::Off};
        case ButtonImageHelpers::State::selected:
            return {QIcon::Normal, QIcon::On};
        case ButtonImageHelpers::State::normal:
            break;
    }
    // Reached for normal, and for any value the switch does not list.
    return {QIcon::Normal, QIcon::Off};
}

// QIcon is held by value, so a copy is changed and set back. addPixmap adds an image for this mode
// and check state and leaves the images of other states in place.
void setImage(QAbstractButton& button, const QPixmap& image, ButtonImageHelpers::State state) {
    QIcon icon = button.icon();
    const auto [mode, checked] = modeOf(state);
    icon.addPixmap(image, mode, checked);
    button.setIcon(icon);
}

// Draws the image, then fills the whole pixmap in SourceIn mode, so colour lands only where the
// image has alpha: the shape stays and its visible pixels take the colour. Copying the device
// pixel ratio keeps the result at the source's logical size.
QPixmap tinted(const QPixmap& image, const QColor& colour) {
    QPixmap out(image.size());
    out.setDevicePixelRatio(image.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawPixmap(0, 0, image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), colour);
    return out;
}

}  // namespace

void ButtonImageHelpers::setSymbolImageNamed(QAbstractButton& button, const std::string& symbol,
                                             const QColor& tint, const std::vector<State>& states,
                                             int pointSize) {
    // For an unknown symbol, no image or icon size changes, but the tint property is still written
    // below.
    if (Image::hasSystemName(symbol)) {
        const QPixmap image = Image::systemPixmap(symbol, pointSize, tint);
        for (const State state : states) setImage(button, image, state);
        // The icon is a square of pointSize, so 20 gives 20×20.
        button.setIconSize(QSize(pointSize, pointSize));
    }
    button.setProperty(kTintProperty, tint);
}

void ButtonImageHelpers::setImagesWithDefaultImageName(QAbstractButton& button,
                                                       const std::string& defaultSymbol,
                                                       const std::string& selectedSymbol) {
    // Every call writes the tint property, and the last call here uses main, so tintOf afterwards
    // returns main and not the disabled colour.
    const QColor main = named("main", Color::systemBlue());
    setSymbolImageNamed(button, defaultSymbol, main, {State::normal}, 20);
    setSymbolImageNamed(button, defaultSymbol, named("buttonDisabled", Color::systemGray()),
                        {State::disabled}, 20);
    setSymbolImageNamed(button, selectedSymbol, main, {State::selected}, 20);
}

void ButtonImageHelpers::turnIntoMultiSelectButton(QAbstractButton& button) {
    const QColor main = named("main", Color::systemBlue());
    setSymbolImageNamed(button, "checkmark.circle", main, {State::normal, State::disabled}, 22);
    setSymbolImageNamed(button, "checkmark.circle", main, {State::disabled}, 22);
    setSymbolImageNamed(button, "checkmark", main, {State::selected}, 22);
}

void ButtonImageHelpers::turnIntoToolBarIconWithImage(QAbstractButton& button, const QPixmap& image) {
    turnIntoToolBarIconWithDefaultImage(button, image, image);
}

void ButtonImageHelpers::turnIntoToolBarIconWithDefaultImage(QAbstractButton& button,
                                                             const QPixmap& defaultImage,
                                                             const QPixmap& selectedImage) {
    // No tint property is written here, so tintOf keeps whatever an earlier call stored.
    setImage(button, defaultImage, State::normal);
    setImage(button, selectedImage, State::selected);
    // Drawn in its own colours, never recoloured as a template.
    setImage(button, tinted(selectedImage, QColor(0x63, 0x63, 0x66)), State::disabled);
}

// If no tint was ever set, the variant is invalid and this returns a default-constructed, invalid
// QColor.
QColor ButtonImageHelpers::tintOf(const QAbstractButton& button) {
    return button.property(kTintProperty).value<QColor>();
}

// Maps state through modeOf, the same mapping setImage uses, so it asks the icon for the pair that
// was filled.
QPixmap ButtonImageHelpers::imageFor(const QAbstractButton& button, State state, int size) {
    const auto [mode, checked] = modeOf(state);
    return button.icon().pixmap(QSize(size, size), mode, checked);
}

}  // namespace tickora
