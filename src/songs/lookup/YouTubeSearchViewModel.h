// The video search sheet's state: the query, the found videos and whether a
// search runs. A failed search shows nothing: the spinner stops and the earlier
// results stay. When two searches overlap, the one that finishes last wins.
//
// Also the thumbnail fetch of a result row: through HttpClient, at most
// kMaximumThumbnailBytes, with no cache (a row that appears again fetches again).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "songs/lookup/YouTubeSearch.h"

namespace tickora {

class YouTubeSearchViewModel : public ObservableObject {
  public:
    static constexpr std::size_t kMaximumThumbnailBytes = 1024 * 1024;

    YouTubeSearchViewModel();
    explicit YouTubeSearchViewModel(std::shared_ptr<YouTubeSearch> youTubeSearch);
    ~YouTubeSearchViewModel() override;

    Published<std::string> searchQuery{this, ""};
    Published<std::vector<YouTubeResult>> searchResults{this, {}};
    Published<bool> isLoading{this, false};

    // Searches for searchQuery as it stands (an empty text too). Main thread.
    void search();

    // The bytes of a row's thumbnail, on the main queue; a failure or an empty
    // address ends in an error, which the row answers by showing none.
    static void loadThumbnail(const std::string& thumbnailURL,
                              std::function<void(Result<std::string>)> completion);

  private:
    std::shared_ptr<YouTubeSearch> youTubeSearch_;
    // Lets late answers find out that the model has gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
