/*
 * Keeps the search sheet's state and runs each search through a shared YouTubeSearch. A shared
 * flag lets an answer that arrives after the model is gone be dropped. Thumbnails are fetched
 * directly through the shared HttpClient, and each fetch is limited in size.
 */
#include "songs/lookup/YouTubeSearchViewModel.h"

#include "songs/lookup/CompleteLater.h"

namespace tickora {

YouTubeSearchViewModel::YouTubeSearchViewModel()
    : YouTubeSearchViewModel(std::make_shared<YouTubeSearch>(YouTubeSearch::makeDefault())) {}

YouTubeSearchViewModel::YouTubeSearchViewModel(std::shared_ptr<YouTubeSearch> youTubeSearch)
    : youTubeSearch_(std::move(youTubeSearch)) {}

// Pending completions hold only a weak pointer, which no longer locks once alive_ is freed. The
// false value covers any holder that still shares the flag.
YouTubeSearchViewModel::~YouTubeSearchViewModel() {
    *alive_ = false;
}

void YouTubeSearchViewModel::search() {
    isLoading = true;
    // The pointer is weak so that a pending search keeps neither the flag nor the model alive.
    std::weak_ptr<bool> alive = alive_;
    youTubeSearch_->search(searchQuery(), [this, alive](Result<std::vector<YouTubeResult>> results) {
        const auto stillThere = alive.lock();
        if (!stillThere || !*stillThere) return;
        // A failure leaves the earlier results in place but still stops the spinner.
        if (results.ok()) searchResults = std::move(results.value());
        isLoading = false;
    });
}

void YouTubeSearchViewModel::loadThumbnail(const std::string& thumbnailURL,
                                           std::function<void(Result<std::string>)> completion) {
    if (thumbnailURL.empty())
        return completeLater(std::move(completion), makeError(YouTubeSearchError::invalidRequest));
    // The address is used exactly as given. It was already limited to https when the result rows
    // were built.
    auto request = HttpRequest::get(thumbnailURL);
    request.timeoutInterval = YouTubeSearch::kTimeout;
    request.maximumResponseBytes = kMaximumThumbnailBytes;
    HttpClient::shared().send(
        std::move(request), [completion = std::move(completion)](Result<HttpResponse> response) {
            if (!response.ok()) return completion(response.error());
            // Only status 200 counts as success. Any other status becomes the error code, so a 404
            // gives an error with code 404 and the text "No thumbnail".
            if (response->statusCode != 200)
                return completion(Error(kYouTubeSearchErrorDomain, response->statusCode, "No thumbnail"));
            completion(std::move(response->body));
        });
}

}  // namespace tickora
