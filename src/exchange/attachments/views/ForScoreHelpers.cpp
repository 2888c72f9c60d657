/*
 * Builds the forScore clipboard action for a preset and keeps the banner callback it uses after a
 * chart is added.
 */
#include "exchange/attachments/views/ForScoreHelpers.h"

#include "exchange/attachments/ForScoreChartLink.h"
#include "main/state/AppData.h"
#include "platform/Pasteboard.h"
#include "platform/ui/Image.h"
#include "preferences/Prefs.h"
#include "store/Preset.h"

namespace tickora {

namespace {

// There is one callback for the whole program; until setBannerPresenter installs one, choosing the
// action shows no banner.
std::function<void(const ForScoreHelpers::Banner&)>& bannerPresenter() {
    static std::function<void(const ForScoreHelpers::Banner&)> presenter;
    return presenter;
}

}  // namespace

void ForScoreHelpers::setBannerPresenter(std::function<void(const Banner&)> presenter) {
    bannerPresenter() = std::move(presenter);
}

MenuActionPtr ForScoreHelpers::optionalForScoreFromClipboardActionFor(const std::shared_ptr<Preset>& preset) {
    if (!preset || !Prefs::forScoreMode()) return nullptr;
    // The clipboard is read when the action is built, and the link found then is the one stored
    // when the action is chosen.
    const auto chart = ForScoreChartLink::fromClipboardText(Pasteboard::generalPasteboard().pastedString());
    if (!chart) return nullptr;
    const std::string image = Image::hasSystemName(kActionImage) ? kActionImage : "exclamationmark.triangle.fill";
    std::weak_ptr<Preset> weak = preset;
    // A chart with no title reads "Add forScore chart: " followed by its link. The preset is held
    // weakly, so if it is gone when the action is chosen, nothing is stored or saved.
    return MenuAction::actionWithTitle(kActionTitlePrefix + chart->title.value_or(chart->link), image,
                                       [weak, link = chart->link](MenuAction&) {
                                           auto target = weak.lock();
                                           if (!target) return;
                                           target->updateExtraInfoWebsiteURLto(link);
                                           AppData::data().saveMoc();
                                           if (auto& show = bannerPresenter()) show(Banner{kChartAdded, ""});
                                       });
}

}  // namespace tickora
