// What the song lookup holds its search vendor as, and the result records both
// vendors return. The lookup loads further result pages through the interface;
// every other vendor operation it calls on the concrete vendor.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "songs/lookup/TrackInfo.h"

namespace tickora {

// One page of search results and the link of the page after it (none on the last).
struct SearchPage {
    std::vector<TrackInfo> tracks;
    std::optional<std::string> nextURL;
};

// What a playlist or song link gave: its title, the market where the vendor knows
// it, and the songs in the source's order.
struct PlaylistLookupResult {
    std::string title;
    std::optional<std::string> market;
    std::vector<TrackInfo> tracks;
};

class TrackSearchable {
  public:
    using PageCompletion = std::function<void(Result<SearchPage>)>;
    virtual ~TrackSearchable() = default;
    // The page behind a next-page link of an earlier answer. Completes on the main queue.
    virtual void fetchNextPage(const std::string& url, PageCompletion completion) = 0;
};

}  // namespace tickora
