/*
 * Builds the factory's symbol images as shared, immutable SymbolImage values. Each builder checks
 * the name with Image::hasSystemName. It then either wraps a fresh description through make or
 * returns the fallback. Toolbar and transport images go through configured, which fixes size,
 * weight and colour. The X-macro at the end turns every plain entry into a call to the
 * one-argument systemImageNamed. Only errorImage hands out one shared object; every other call
 * allocates a new one.
 */
#include "ui/controls/TKIconFactory.h"

#include <algorithm>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

// Wraps a description in a pointer to const, so every holder of an image can share it but none can
// change it.
SymbolImagePtr make(SymbolImage image) {
    return std::make_shared<const SymbolImage>(std::move(image));
}

// A fixed symbol with its own configuration. Those symbols are ours and always
// present; should one ever go missing, the fallback stands in.
SymbolImagePtr configured(const std::string& name, std::optional<double> pointSize,
                          std::optional<SymbolWeight> weight, const QColor& color = {}) {
    // A missing name gets the one shared fallback, not a fallback in the requested size, weight or
    // colour.
    if (!Image::hasSystemName(name)) return TKIconFactory::errorImage();
    return make({name, false, pointSize, weight, color, {}});
}

// Toolbar images are kToolbarPointSize (23) at light weight and have no colour of their own.
SymbolImagePtr toolbarImage(const std::string& name) {
    return configured(name, TKIconFactory::kToolbarPointSize, SymbolWeight::Light);
}

// Transport images keep the default point size and are drawn ultra-light in the main control
// colour.
SymbolImagePtr transportImage(const std::string& name) {
    return configured(name, std::nullopt, SymbolWeight::UltraLight, ControlColors::main());
}

}  // namespace

SymbolImagePtr TKIconFactory::errorImage() {
    // Built once, on first use; function-local statics are initialised only once, even across
    // threads. Every caller of errorImage then gets the same pointer.
    static const SymbolImagePtr fallback = make({kFallbackSymbol, false, std::nullopt, std::nullopt, {}, {}});
    return fallback;
}

SymbolImage TKIconFactory::toolbarConfig() {
    // This is a configuration only: the name is left empty, no colour is set, and the result is
    // returned by value rather than as a shared pointer.
    return {"", false, kToolbarPointSize, SymbolWeight::Light, {}, {}};
}

SymbolImagePtr TKIconFactory::systemImageNamed(const std::string& name) {
    if (!Image::hasSystemName(name)) return errorImage();
    return make({name, false, std::nullopt, std::nullopt, {}, {}});
}

SymbolImagePtr TKIconFactory::systemImageNamed(const std::string& name, const QColor& color) {
    // Unlike the other overloads, this one swaps the fallback symbol into a new image, so the
    // caller's colour still applies.
    const std::string drawn = Image::hasSystemName(name) ? name : kFallbackSymbol;
    return make({drawn, false, std::nullopt, std::nullopt, color, {}});
}

SymbolImagePtr TKIconFactory::systemImageNamed(const std::string& name, double pointSize) {
    if (!Image::hasSystemName(name)) return errorImage();
    return make({name, false, pointSize, std::nullopt, {}, {}});
}

SymbolImagePtr TKIconFactory::systemImageNamed(const std::string& name, const QColor& color,
                                               double pointSize) {
    if (!Image::hasSystemName(name)) return errorImage();
    return make({name, false, pointSize, std::nullopt, color, {}});
}

SymbolImagePtr TKIconFactory::polyrhythmMenuImage() {
    // This is the only image here built without the hasSystemName check and with the second field
    // set to true.
    return make({"polyrhythmIcon", true, std::nullopt, std::nullopt, {}, {}});
}

SymbolImagePtr TKIconFactory::searchImage() {
    return toolbarImage("magnifyingglass");
}
SymbolImagePtr TKIconFactory::plusImage() {
    return toolbarImage("plus");
}
SymbolImagePtr TKIconFactory::basicEllipsesCircleImage() {
    return toolbarImage("ellipsis.circle");
}
// It has the same symbol and configuration as basicEllipsesCircleImage, but each call still
// returns its own object.
SymbolImagePtr TKIconFactory::ellipsisCircleImage() {
    return toolbarImage("ellipsis.circle");
}
SymbolImagePtr TKIconFactory::multiSelectImage() {
    return toolbarImage("checkmark.circle");
}

SymbolImagePtr TKIconFactory::playButtonImage() {
    return transportImage("play.fill");
}
SymbolImagePtr TKIconFactory::stopButtonImage() {
    return transportImage("stop.fill");
}
SymbolImagePtr TKIconFactory::nextButtonImage() {
    return transportImage("forward.end.alt.fill");
}
SymbolImagePtr TKIconFactory::previousButtonImage() {
    return transportImage("backward.end.alt.fill");
}

SymbolImagePtr TKIconFactory::playPauseButtonWithIsPlaying(bool isPlaying) {
    // isPlaying true shows the pause symbol and false shows the play symbol, at 50 points, light,
    // in the main colour.
    return configured(isPlaying ? "pause.fill" : "play.fill", 50.0, SymbolWeight::Light,
                      ControlColors::main());
}

SymbolImagePtr TKIconFactory::journalEntryButtonWithIsEditing(bool isEditing) {
    // Editing shows the keyboard chevron symbol and otherwise the square-and-pencil symbol, at 40
    // points, light, in the main colour.
    return configured(isEditing ? "keyboard.chevron.compact.down" : "square.and.pencil", 40.0,
                      SymbolWeight::Light, ControlColors::main());
}

SymbolImagePtr TKIconFactory::hamburgerMenuImage() {
    // Drawn white at 20 points with black weight. configured checks the name first, like the other
    // configured images.
    return configured("line.3.horizontal", 20.0, SymbolWeight::Black, Qt::white);
}

SymbolImagePtr TKIconFactory::chevronDisclosureIcon() {
    // Goes through the coloured, sized overload, so a missing name yields the shared fallback with
    // no colour.
    return systemImageNamed("chevron.right.circle", ControlColors::main(), accessoryIconSize());
}

SymbolImagePtr TKIconFactory::backChevronImageWithMainColor(const QColor&, double pointSize) {
    // Only pointSize is passed on. No colour reaches configured, so the image carries a default,
    // invalid QColor.
    return configured("chevron.left", pointSize, SymbolWeight::Regular);
}

SymbolImagePtr TKIconFactory::downIconForPresetNameWithNavBarColor(const QColor& navBarColor,
                                                                   const QColor& chevronColor) {
    // adjustedByPercentage can return no colour; in that case the accent falls back to the named
    // system purple.
    const QColor accent =
        ControlColors::adjustedByPercentage(10, navBarColor).value_or(Color::named("systemPurple"));
    const std::string name = "chevron.down.circle.fill";
    // A missing symbol falls back to the outline triangle through systemImageNamed. If that symbol
    // is missing too, the result is errorImage.
    if (!Image::hasSystemName(name)) return systemImageNamed("exclamationmark.triangle");
    // No single colour is set. Instead there is a three-colour list: the chevron colour,
    // transparent, then the accent. With the defaults that is white, transparent, and the adjusted
    // bar colour.
    return make({name, false, 20.0, SymbolWeight::Regular, {}, {chevronColor, Qt::transparent, accent}});
}

SymbolImagePtr TKIconFactory::practiceLogImageWithColor(const QColor& color) {
    // Uses the same name as the practiceLogImage entry, but draws it in the given colour.
    return systemImageNamed(practiceLogImageName(), color);
}

SymbolImagePtr TKIconFactory::practiceLogImageWithSize(double pointSize, const QColor& color) {
    // The argument order differs from the builder's: size comes first here, colour comes first
    // there.
    return systemImageNamed(practiceLogImageName(), color, pointSize);
}

SymbolImagePtr TKIconFactory::playlistImageWithSize(double pointSize, const QColor& color) {
    return systemImageNamed(playlistImageName(), color, pointSize);
}

// Each plain entry becomes a method returning systemImageNamed(symbol), so a missing symbol gives
// the shared fallback.
#define TICKORA_DEFINE_PLAIN_IMAGE(operation, symbol) \
    SymbolImagePtr TKIconFactory::operation() {       \
        return systemImageNamed(symbol);              \
    }
// Expands to one definition per entry, in the same list the header uses for the declarations.
TICKORA_PLAIN_SYMBOL_IMAGES(TICKORA_DEFINE_PLAIN_IMAGE)
#undef TICKORA_DEFINE_PLAIN_IMAGE

}  // namespace tickora
