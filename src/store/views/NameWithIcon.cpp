/*
 * Builds the rich-text names that stored presets and playlists show: a symbol, then the name in
 * the button colour and a 16-point font. addNameViews fills the store and playlist service hooks
 * with these builders. They turn each name into a rich-text string whenever a name is asked for.
 */
#include "store/views/NameWithIcon.h"

#include <QGuiApplication>

#include "platform/ui/Color.h"
#include "ui/helpers/views/StringUtilities.h"

namespace tickora::storeviews {

namespace {
constexpr const char* kButtonPrimaryColor = "buttonPrimaryColor";
}

QColor buttonPrimaryColor() {
    // Checked on every call, so a colour the theme registers later is used from the next name on.
    return Color::hasNamed(kButtonPrimaryColor) ? Color::named(kButtonPrimaryColor) : Color::tint();
}

QFont nameFont() {
    QFont font = QGuiApplication::font();
    // Changes only the size of the application font, keeping its family.
    font.setPointSizeF(16);
    return font;
}

AttributedString nameWithIcon(const std::string& name, const std::string& symbolName) {
    return StringUtilities::attributedText(name, buttonPrimaryColor(), symbolName, std::nullopt, nameFont());
}

AttributedString presetNameWithIcon(const std::string& name) {
    return nameWithIcon(name, "doc.fill");
}

AttributedString setlistNameWithIcon(const std::string& name) {
    return nameWithIcon(name, "folder.fill");
}

void addNameViews(StoreServices& services) {
    services.presetNameWithIcon = [](const std::string& name) {
        // The services deal in std::string, so the attributed text goes out as rich-text markup,
        // built anew for each name.
        return presetNameWithIcon(name).richText().toStdString();
    };
}

void addNameViews(PlaylistServices& services) {
    services.setlistNameWithIcon = [](const std::string& name) {
        return setlistNameWithIcon(name).richText().toStdString();
    };
}

}  // namespace tickora::storeviews
