/*
 * Builds a picker that at once presents the video search sheet from its calling view controller
 * and forwards the chosen video id to its completion handler. It also registers the same sheet
 * with the screen registry, for requests that carry their callback as the subject.
 */
#include "songs/lookup/youtube/YouTubePicker.h"

#include "app/navigation/ScreenRegistry.h"
#include "platform/ui/ViewController.h"
#include "songs/lookup/youtube/YouTubeSearchView.h"

namespace tickora {

std::shared_ptr<YouTubePicker> YouTubePicker::initWithCallingVC(std::weak_ptr<ViewController> callingVC,
                                                                CompletionHandler completionHandler) {
    // The constructor is private, so the picker is made with new. It must be owned by a shared_ptr
    // before presentYouTubeSearch runs, or weak_from_this would be empty.
    std::shared_ptr<YouTubePicker> picker(new YouTubePicker());
    picker->callingVC = std::move(callingVC);
    picker->completionHandler = std::move(completionHandler);
    picker->presentYouTubeSearch();
    return picker;
}

void YouTubePicker::presentYouTubeSearch() {
    // The sheet holds the picker weakly, so once the caller drops the picker a selection reaches
    // no handler.
    std::weak_ptr<YouTubePicker> weak = weak_from_this();
    auto sheet = YouTubeSearchView::makeSheet([weak](const std::string& videoId) {
        if (auto picker = weak.lock(); picker && picker->completionHandler)
            picker->completionHandler(videoId);
    });
    // If the calling controller is gone, the sheet is not shown.
    if (auto presenter = callingVC.lock()) presenter->present(sheet, true);
}

void registerYouTubeSearchScreen() {
    ScreenRegistry::registerScreen(screens::kYouTubeSearch, [](const ScreenRequest& request) {
        std::function<void(const std::string&)> onSelected;
        // A subject of any other type leaves onSelected empty, so selections made in that sheet go
        // nowhere.
        if (const auto* handler = std::any_cast<std::function<void(const std::string&)>>(&request.subject))
            onSelected = *handler;
        return YouTubeSearchView::makeSheet(std::move(onSelected));
    });
}

}  // namespace tickora
