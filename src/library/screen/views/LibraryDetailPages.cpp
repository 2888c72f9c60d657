/*
 * Builds the two bottom tabs of a preset's or playlist item's details: a settings page and the
 * practice log filtered to the preset. The settings page is the item editor when an item was given
 * and the preset editor otherwise, so an item wins even when a preset is also passed. Both pages
 * are made by the screen registry from a request, added as children, and placed in the tabs.
 */
#include "library/screen/views/LibraryDetailPages.h"

#include <QTabWidget>

#include "app/navigation/ScreenRegistry.h"
#include "app/shell/TickoraPage.h"
#include "library/screen/LibraryItemRequests.h"

namespace tickora {

LibraryDetailPages::LibraryDetailPages(Preset::Ptr preset, SetlistSong::Ptr item,
                                       std::function<void()> didFinish)
    : preset_(std::move(preset)), item_(std::move(item)), didFinish_(std::move(didFinish)) {
    // The page title is the preset's name, or empty when there is no preset.
    setTitle(preset_ ? preset_->name() : std::string());
}

// This is static, so it can build the item editor without a detail page. The item and its finish
// callback travel inside the request, and the title is set only when the item has a preset.
std::shared_ptr<ViewController> LibraryDetailPages::editSetlistSongController(
    const SetlistSong::Ptr& item, std::function<void()> didFinish) {
    ScreenRequest request;
    request.subject = LibraryItemEditorRequest{item, std::move(didFinish)};
    auto page = ScreenRegistry::makeScreen(screens::kEditSetlistSong, request);
    if (auto preset = item ? item->preset() : nullptr) page->setTitle(preset->name());
    return page;
}

void LibraryDetailPages::loadView() {
    auto* tabs = new QTabWidget;
    tabs->setObjectName("libraryDetailPages");
    tabs->setTabPosition(QTabWidget::South);
    std::shared_ptr<ViewController> settings;
    if (item_) {
        settings = editSetlistSongController(item_, didFinish_);
    } else {
        ScreenRequest request;
        request.subject = preset_;
        settings = ScreenRegistry::makeScreen(screens::kEditPreset, request);
    }
    ScreenRequest log;
    log.subject = preset_;
    // The filter holds kPresetFilterType together with `preset_` as the subject, which limits the
    // log to this one preset.
    log.parameters["filterType"] = Value(kPresetFilterType);
    log.parameters["disableSplashScreen"] = Value(true);
    auto practiceLog = ScreenRegistry::makePage(TickoraPage::PracticeLog, log);
    practiceLog->setTitle("Practice Log");
    addChildViewController(settings);
    addChildViewController(practiceLog);
    tabs->addTab(settings->view(), "Settings");
    tabs->addTab(practiceLog->view(), "Practice Log");
    setView(tabs);
}

}  // namespace tickora
