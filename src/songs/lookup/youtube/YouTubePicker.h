// Asks the user for one video of the video site: presents the search sheet from
// a view controller and hands the chosen video's id to its completion handler.
// Making a picker presents the sheet at once. The sheet refers to the picker
// weakly, so the caller keeps the picker while the sheet may answer; a picker
// that has gone, or a presenter that has, answers nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tickora {

class ViewController;

class YouTubePicker : public std::enable_shared_from_this<YouTubePicker> {
  public:
    using CompletionHandler = std::function<void(const std::optional<std::string>& videoId)>;

    static std::shared_ptr<YouTubePicker> initWithCallingVC(std::weak_ptr<ViewController> callingVC,
                                                            CompletionHandler completionHandler);
    // Presents a new, empty search sheet.
    void presentYouTubeSearch();

    std::weak_ptr<ViewController> callingVC;
    CompletionHandler completionHandler;

  private:
    YouTubePicker() = default;
};

// Registers the search sheet with the coordinator (screens::kYouTubeSearch).
void registerYouTubeSearchScreen();

}  // namespace tickora
