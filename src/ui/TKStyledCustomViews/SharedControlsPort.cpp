/*
 * Routes each shared-control request through a table of std::function services guarded by a mutex,
 * falling back to local implementations built on the interface layer when a slot is empty.
 * registerServices fills only the slots a caller sets, and reset empties them all. Each accessor
 * copies its slot under the lock and calls it after the lock is released, so a service can itself
 * query or register without deadlocking.
 */
#include "ui/TKStyledCustomViews/SharedControlsPort.h"

#include <QApplication>
#include <QPainter>

#include <cmath>
#include <mutex>

#include "platform/ServiceCensus.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/DurationWheels.h"
#include "ui/helpers/UIColor.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {
namespace {

// Symbols from the accessors below are rendered at 96 pixels square, whatever size they are later
// shown at.
constexpr int kSymbolPixels = 96;
constexpr int kIconPixels = 40;  // the 20-point chevron, drawn at twice its size

// --- The stand-ins ---

ViewController* standInKeyViewController() {
    // Not while the application is in the background (its window minimised or
    // hidden): a desktop window out of focus still shows what it presents.
    if (Application* app = Application::sharedApplication();
        app && app->applicationState() == ApplicationState::Background)
        return nullptr;
    Window* window = Window::keyWindow();
    // No screen when there is no key window, when it is hidden or minimised, or when it has no
    // root.
    if (!window || !window->isVisible() || window->isMinimized() || !window->rootViewController())
        return nullptr;
    // The screen in front: a prompt asked from a sheet is shown over that sheet,
    // where the root, already presenting it, would refuse to show it.
    ViewController* front = window->rootViewController().get();
    while (auto shown = front->presentedViewController()) {
        // Stops below a screen being dismissed, so a prompt goes over the screen it uncovers
        // rather than one on its way out.
        if (shown->isBeingDismissed()) break;
        front = shown.get();
    }
    return front;
}

// The one font search between maximum × scale and maximum.
double standInFontSizeThatFits(QLabel& label, const QString& text, double maxFontSize, double minFontScale) {
    // Empty text keeps the label's current size, with no search.
    if (text.isEmpty()) return label.font().pointSizeF();
    const double maximum = std::isnan(maxFontSize) ? LabelFontSearch::kMaxFontSize : maxFontSize;
    // NaN selects the defaults. Otherwise, for example, a maximum of 40 with scale 0.5 searches 20
    // to 40 points within the label's contents rectangle.
    const double scale = std::isnan(minFontScale) ? 0.1 : minFontScale;
    return LabelFontSearch::fittedFont(label.font(), text, label.contentsRect().size(), maximum * scale,
                                       maximum)
        .pointSizeF();
}

QPixmap standInDownIcon(const QColor& navBarColor, const QColor& chevronColor) {
    // A chevron on a disc of the bar's colour lightened by a tenth (purple
    // when that cannot be made), as the symbol's palette draws it.
    const UIColor base{navBarColor.redF(), navBarColor.greenF(), navBarColor.blueF(), navBarColor.alphaF()};
    const UIColor light = base.adjustedByPercentage(10).value_or(UIColor{0.5, 0, 0.5, 1});
    // Only red, green and blue are carried over, so the disc is opaque even over a translucent
    // bar.
    const QColor disc = QColor::fromRgbF(float(light.red), float(light.green), float(light.blue));
    // Without either symbol, the whole icon is the warning triangle in the disc colour.
    if (!Image::hasSystemName("circle.fill") || !Image::hasSystemName("chevron.down"))
        return Image::systemPixmap("exclamationmark.triangle", kIconPixels, disc);
    QPixmap icon(kIconPixels, kIconPixels);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawPixmap(0, 0, Image::systemPixmap("circle.fill", kIconPixels, disc));
    const int inner = kIconPixels * 5 / 8;
    const int at = (kIconPixels - inner) / 2;
    // The chevron is 25 of the 40 pixels, at offset 7 (7.5 rounded down) and one pixel lower.
    painter.drawPixmap(at, at + 1, Image::systemPixmap("chevron.down", inner, chevronColor));
    return icon;
}

std::mutex gSharedControlsMutex;
SharedControlsPort::Services& sharedControlsServices() {
    // A function-local static, so the table exists on first use, before any registration, whatever
    // the order of static initialisation.
    static SharedControlsPort::Services current;
    return current;
}
TICKORA_SERVICE_SLOTS(SharedControlsPortServices, sharedControlsServices());

template <class F>
F get(F SharedControlsPort::Services::*member) {
    std::lock_guard lock(gSharedControlsMutex);
    // Returns a copy of one slot, taken under the lock, so the caller runs it unlocked and a
    // concurrent registerServices cannot change it mid-call.
    return sharedControlsServices().*member;
}

}  // namespace

void SharedControlsPort::registerServices(const Services& replacement) {
    std::lock_guard lock(gSharedControlsMutex);
    Services& current = sharedControlsServices();
    // A slot is replaced only when the replacement sets it: an empty slot never clears a
    // registered one, and a later call keeps whatever an earlier call set in slots it leaves
    // empty.
    if (replacement.keyViewController) current.keyViewController = replacement.keyViewController;
    if (replacement.fontSizeThatFits) current.fontSizeThatFits = replacement.fontSizeThatFits;
    if (replacement.downIconForPresetName) current.downIconForPresetName = replacement.downIconForPresetName;
    if (replacement.playButtonImage) current.playButtonImage = replacement.playButtonImage;
    if (replacement.stopButtonImage) current.stopButtonImage = replacement.stopButtonImage;
    if (replacement.systemImageNamed) current.systemImageNamed = replacement.systemImageNamed;
    if (replacement.hoursMinsSecsPicker) current.hoursMinsSecsPicker = replacement.hoursMinsSecsPicker;
}

void SharedControlsPort::reset() {
    std::lock_guard lock(gSharedControlsMutex);
    // Assigning an empty table clears every slot, so each accessor falls back to the local
    // implementation again.
    sharedControlsServices() = Services{};
}

ViewController* SharedControlsPort::keyViewController() {
    auto service = get(&Services::keyViewController);
    // A registered service that returns null passes null on; the fallback runs only when no
    // service is set.
    return service ? service() : standInKeyViewController();
}

double SharedControlsPort::fontSizeThatFits(QLabel& label, const QString& text, double maxFontSize,
                                            double minFontScale) {
    auto service = get(&Services::fontSizeThatFits);
    return service ? service(label, text, maxFontSize, minFontScale)
                   : standInFontSizeThatFits(label, text, maxFontSize, minFontScale);
}

QPixmap SharedControlsPort::downIconForPresetName(const QColor& navBarColor, const QColor& chevronColor) {
    auto service = get(&Services::downIconForPresetName);
    return service ? service(navBarColor, chevronColor) : standInDownIcon(navBarColor, chevronColor);
}

QPixmap SharedControlsPort::playButtonImage() {
    auto service = get(&Services::playButtonImage);
    // The fallback draws the symbol in the theme's main colour.
    return service ? service() : Image::systemPixmap("play.fill", kSymbolPixels, ColorResource::main());
}

QPixmap SharedControlsPort::stopButtonImage() {
    auto service = get(&Services::stopButtonImage);
    return service ? service() : Image::systemPixmap("stop.fill", kSymbolPixels, ColorResource::main());
}

QPixmap SharedControlsPort::systemImageNamed(const std::string& systemName) {
    auto service = get(&Services::systemImageNamed);
    if (service) return service(systemName);
    // Unknown names get the filled warning triangle, where the down icon uses the unfilled one.
    return Image::systemPixmap(
        Image::hasSystemName(systemName) ? systemName : "exclamationmark.triangle.fill", kSymbolPixels,
        ColorResource::main());
}

QWidget* SharedControlsPort::hoursMinsSecsPicker(std::int64_t maximumDuration, Binding<std::int64_t> hours,
                                                 Binding<std::int64_t> minutes,
                                                 Binding<std::int64_t> seconds) {
    auto service = get(&Services::hoursMinsSecsPicker);
    if (service) return service(maximumDuration, hours, minutes, seconds);
    // Created with no parent passed here, so the caller must place it under one or delete it.
    return new DurationWheels(maximumDuration, hours, minutes, seconds);
}

}  // namespace tickora
