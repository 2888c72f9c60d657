// The library's "Add forScore chart: …" action: with the forScore menu
// setting on and a chart name or link on the clipboard, choosing it stores
// the chart link as the preset's website link and shows "Chart added as
// External Link". The banner is the messaging subsystem's, installed at launch.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Menu.h"

namespace tickora {

class Preset;

class ForScoreHelpers {
  public:
    static constexpr const char* kActionTitlePrefix = "Add forScore chart: ";
    static constexpr const char* kActionImage = "f.cursive.circle";
    static constexpr const char* kChartAdded = "Chart added as External Link";

    struct Banner {
        std::string title;
        std::string subtitle;
        std::string systemImageName = "checkmark.circle.fill";
        double delayShowing = 0.1;
        double autoDismissAfter = 3.0;
    };

    // None when the setting is off or the clipboard holds no chart.
    static MenuActionPtr optionalForScoreFromClipboardActionFor(const std::shared_ptr<Preset>& preset);

    static void setBannerPresenter(std::function<void(const Banner&)> presenter);
};

}  // namespace tickora
