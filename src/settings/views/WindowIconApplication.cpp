/*
 * Switches alternate icons by setting the application's window icon from an SVG on disk and
 * keeping the chosen name under kAlternateIconNameKey. setAlternateIconName() validates the name,
 * stores or clears it, applies it, and reports on the main queue. alternateIconName() rereads the
 * stored value and validates it again, and applyStoredIcon() applies that value at launch.
 */
#include "settings/views/WindowIconApplication.h"

#include <QApplication>
#include <QIcon>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"

namespace tickora {
namespace {

// A name counts only when it parses as an AppIcon other than light, which stands for the primary.
bool isAlternate(const std::string& name) {
    const auto icon = appIconFromRawValue(name);
    return icon && *icon != AppIcon::light;
}

void setApplicationIcon(const std::optional<std::string>& name) {
    if (!qApp) return;
    const QIcon icon(QString::fromStdString(WindowIconApplication::iconPath(name)));
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

}  // namespace

std::string WindowIconApplication::iconPath(const std::optional<std::string>& name) {
    if (!name) return (Paths::resources() / "desktop" / "tickora.svg").string();
    // For example, the name "x" gives <resources>/appicons/x.svg; no name gives the desktop SVG.
    return (Paths::resources() / "appicons" / (*name + ".svg")).string();
}

void WindowIconApplication::setAlternateIconName(const std::optional<std::string>& name,
                                                 std::function<void(bool error)> completion) {
    // nullopt means the primary and is always accepted. Only a present name that fails isAlternate
    // is refused, and then nothing is stored or applied.
    const bool refused = name && !isAlternate(*name);
    if (!refused) {
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        if (name)
            defaults.setObject(Value(*name), kAlternateIconNameKey);
        else
            defaults.removeObjectForKey(kAlternateIconNameKey);
        setApplicationIcon(name);
    }
    // The completion is posted after both acceptance and refusal, so the caller hears back later
    // rather than inside this call. Its argument is true only when the name was refused.
    DispatchQueue::main().async([completion = std::move(completion), refused] {
        if (completion) completion(refused);
    });
}

std::optional<std::string> WindowIconApplication::alternateIconName() {
    // The stored name is outside input (a hand-edited or synced file): only one
    // of the five alternates counts.
    auto stored = UserDefaults::standardUserDefaults().stringForKey(kAlternateIconNameKey);
    if (stored && isAlternate(*stored)) return stored;
    return std::nullopt;
}

void WindowIconApplication::applyStoredIcon() {
    setApplicationIcon(alternateIconName());
}

}  // namespace tickora
