#include "app/SharedControlsLink.h"

#include "ui/TKStyledCustomViews/SharedControlsPort.h"
#include "ui/controls/TKIconFactory.h"
#include "ui/controls/TimePickers.h"
#include "ui/controls/ViewControllerUtilities.h"

namespace tickora {

namespace {

// The sizes the styled views draw these images at: the transport's symbols and
// a looked-up symbol fill a large square, the title's chevron is 20 points at
// twice the density.
constexpr int kLargeSymbolPixels = 96;
constexpr int kTitleChevronPixels = 40;

}  // namespace

void linkSharedControls() {
    SharedControlsPort::Services services;
    services.keyViewController = [] { return ViewControllerHelper::getKeyViewController().get(); };
    services.downIconForPresetName = [](const QColor& navBarColor, const QColor& chevronColor) {
        return TKIconFactory::downIconForPresetNameWithNavBarColor(navBarColor, chevronColor)
            ->pixmap(kTitleChevronPixels);
    };
    services.playButtonImage = [] { return TKIconFactory::playButtonImage()->pixmap(kLargeSymbolPixels); };
    services.stopButtonImage = [] { return TKIconFactory::stopButtonImage()->pixmap(kLargeSymbolPixels); };
    services.systemImageNamed = [](const std::string& name) {
        return TKIconFactory::systemImageNamed(name)->pixmap(kLargeSymbolPixels);
    };
    services.hoursMinsSecsPicker = [](std::int64_t maximumDuration, Binding<std::int64_t> hours,
                                      Binding<std::int64_t> minutes,
                                      Binding<std::int64_t> seconds) -> QWidget* {
        return new HoursMinsSecsPicker(maximumDuration, std::nullopt, std::nullopt, {}, hours, minutes,
                                       seconds);
    };
    // The font fitting stays the port's own: it is the program's one font search.
    SharedControlsPort::registerServices(services);
}

}  // namespace tickora
