// The client of the video site's data API: finds videos for a search text or a
// pasted video link, and reads a video's description (for chapter markers).
//
// Every request is a GET over HTTPS to the API host with the API key as the
// query item "key". The key is the user's own (credential kYouTubeAPIKeyCredential,
// from the keychain or the 0600 credentials file); there is none built in, and
// without one no request can be formed, so the operations fail with
// invalidRequest and nothing is sent. The key never reaches a log: HttpClient
// cuts logged addresses before their query.
//
// Answers are read strictly (every field named here is required) and completions
// run on the main queue.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/JsonDecoder.h"

namespace tickora {

inline constexpr const char* kYouTubeAPIKeyCredential = "youTubeDataAPIKey";
inline constexpr const char* kYouTubeSearchErrorDomain = "YouTubeSearchError";

enum class YouTubeSearchError : std::int64_t {
    invalidRequest = 1,   // no request address could be formed (no key, bad host)
    invalidResponse = 2,  // a video-details answer without items
};
Error makeError(YouTubeSearchError error);

struct YouTubeResult {
    std::string id;  // always videoId
    std::string videoId;
    std::string title;
    std::string channelTitle;  // empty for a result made from a video link
    // An https address, or empty when the answer's was not one.
    std::string thumbnailURL;
    friend bool operator==(const YouTubeResult&, const YouTubeResult&) = default;
};

struct YouTubeThumbnails {
    std::string defaultURL;
    static YouTubeThumbnails decode(const JsonNode& node);
};

struct YouTubeSearchResponse {
    struct Item {
        std::string videoId;
        std::string title;
        std::string channelTitle;
        YouTubeThumbnails thumbnails;
        static Item decode(const JsonNode& node);
    };
    std::vector<Item> items;
    static YouTubeSearchResponse decode(const JsonNode& node);
};

struct VideoDetailsResponse {
    struct VideoSnippet {
        std::string title;
        std::string description;
        YouTubeThumbnails thumbnails;
        static VideoSnippet decode(const JsonNode& node);
    };
    std::vector<VideoSnippet> items;  // each item's "snippet"
    static VideoDetailsResponse decode(const JsonNode& node);
};

class YouTubeSearch {
  public:
    template <typename T>
    using Completion = std::function<void(Result<T>)>;
    static constexpr double kTimeout = 60.0;
    static constexpr int kMaxResults = 25;
    static constexpr const char* kDefaultAPIRoot = "https://www.googleapis.com";

    // The key (none when the user has not given one) and the session to send through.
    YouTubeSearch(std::optional<std::string> apiKey, HttpClient& session);
    virtual ~YouTubeSearch() = default;
    // A client with the user's key and the shared session.
    static YouTubeSearch makeDefault();

    virtual void search(const std::string& text, Completion<std::vector<YouTubeResult>> completion);
    virtual std::optional<HttpRequest> searchRequest(const std::string& text) const;
    virtual std::optional<HttpRequest> videoDetailsRequest(const std::string& text) const;
    // Fails with invalidResponse on an answer that is not 2xx or has no items.
    void fetchVideoDescription(const std::string& videoId, Completion<std::string> completion);
    std::optional<HttpRequest> descriptionRequest(const std::string& videoId) const;

    // "https://host[:port]" of the data API; tests point it at a loopback server.
    static std::string apiRoot();
    static void setAPIRoot(std::string root);

  private:
    std::optional<HttpRequest> request(const std::string& path,
                                       const std::vector<std::pair<std::string, std::string>>& items) const;
    void searchText(const std::string& text, Completion<std::vector<YouTubeResult>> completion);

    std::optional<std::string> apiKey_;
    HttpClient* session_;
};

}  // namespace tickora
