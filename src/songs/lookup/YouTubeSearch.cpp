/*
 * Builds GET requests to the video data API, sends them through the injected HttpClient and turns
 * the decoded answers into YouTubeResult rows. search first treats the text as a video link: when
 * an id can be read from it and a details request can be made, the single video found becomes the
 * only result, and any failure or empty answer falls back to the plain keyword search in
 * searchText. Every request passes through request(), which needs a non-empty key and an address
 * that parses, built on a root shared by all instances and guarded by a mutex. Thumbnail addresses
 * are kept only when they are https.
 */
#include "songs/lookup/YouTubeSearch.h"

#include <mutex>

#include "app/shell/URLHelper.h"
#include "platform/DevLog.h"
#include "platform/URLComponents.h"
#include "platform/net/Credentials.h"
#include "platform/net/FormEncoding.h"
#include "songs/lookup/CompleteLater.h"

namespace tickora {

namespace {

// Guards gRoot, so that apiRoot and setAPIRoot, both static, never read and write the shared root
// at the same time.
std::mutex gRootMutex;
// One root for the whole process, used by every YouTubeSearch instance; it starts at the default
// and goes back to it when an empty root is set.
std::string gRoot = YouTubeSearch::kDefaultAPIRoot;

// Thumbnails are fetched through HttpClient, which only speaks https; any other
// address is dropped here so the row simply shows none.
std::string httpsAddressOrEmpty(const std::string& text) {
    // A text that does not parse, an http address, or one with an empty host all give an empty
    // string.
    const auto parsed = URLComponents::parse(text);
    return parsed && parsed->scheme == "https" && !parsed->host.empty() ? text : std::string();
}

}  // namespace

// The error code is the enum's integer, so invalidRequest gives code 1 and invalidResponse gives
// code 2. Any value other than invalidRequest gets the "no video" message.
Error makeError(YouTubeSearchError error) {
    return Error(kYouTubeSearchErrorDomain, static_cast<std::int64_t>(error),
                 error == YouTubeSearchError::invalidRequest ? "The video search request could not be made."
                                                             : "The video site's answer had no video.");
}

// Only thumbnails.default.url is read; the other sizes in the answer are ignored.
YouTubeThumbnails YouTubeThumbnails::decode(const JsonNode& node) {
    return {node.member("default").decode<std::string>("url")};
}

// The fields are taken in Item's member order: id.videoId, then the snippet's title, channelTitle
// and thumbnails.
YouTubeSearchResponse::Item YouTubeSearchResponse::Item::decode(const JsonNode& node) {
    const JsonNode snippet = node.member("snippet");
    return {node.member("id").decode<std::string>("videoId"), snippet.decode<std::string>("title"),
            snippet.decode<std::string>("channelTitle"), snippet.decode<YouTubeThumbnails>("thumbnails")};
}

YouTubeSearchResponse YouTubeSearchResponse::decode(const JsonNode& node) {
    return {node.decode<std::vector<Item>>("items")};
}

VideoDetailsResponse::VideoSnippet VideoDetailsResponse::VideoSnippet::decode(const JsonNode& node) {
    return {node.decode<std::string>("title"), node.decode<std::string>("description"),
            node.decode<YouTubeThumbnails>("thumbnails")};
}

// Each item contributes only its "snippet". The contentDetails and statistics parts asked for by
// videoDetailsRequest are never read.
VideoDetailsResponse VideoDetailsResponse::decode(const JsonNode& node) {
    VideoDetailsResponse response;
    for (const JsonNode& item : node.member("items").elements())
        response.items.push_back(item.decode<VideoSnippet>("snippet"));
    return response;
}

// Only a pointer to the session is kept, so the HttpClient must outlive this client and every copy
// of it, including the copy that search captures.
YouTubeSearch::YouTubeSearch(std::optional<std::string> apiKey, HttpClient& session)
    : apiKey_(std::move(apiKey)), session_(&session) {}

// When the credential lookup finds no key, the client is still made, but each operation later
// fails with invalidRequest.
YouTubeSearch YouTubeSearch::makeDefault() {
    return YouTubeSearch(Credentials::lookup(kYouTubeAPIKeyCredential), HttpClient::shared());
}

// Returns a copy taken under the lock, so callers can build addresses without holding it.
std::string YouTubeSearch::apiRoot() {
    std::lock_guard lock(gRootMutex);
    return gRoot;
}

void YouTubeSearch::setAPIRoot(std::string root) {
    std::lock_guard lock(gRootMutex);
    gRoot = root.empty() ? kDefaultAPIRoot : std::move(root);
}

// The key is checked first, so without one no address is even built. For example, the default root
// plus "/youtube/v3/search" plus "?" plus the form-encoded fields gives the search address. An
// address that does not parse also yields nullopt.
std::optional<HttpRequest> YouTubeSearch::request(const std::string& path, const FormFields& items) const {
    if (!apiKey_ || apiKey_->empty()) return std::nullopt;
    const std::string url = apiRoot() + path + "?" + formURLEncodedBody(items);
    if (!URLComponents::parse(url)) return std::nullopt;
    auto request = HttpRequest::get(url);
    request.timeoutInterval = kTimeout;
    return request;
}

std::optional<HttpRequest> YouTubeSearch::searchRequest(const std::string& text) const {
    // value_or("") is reached only when a key exists; with no key, request() returns nullopt
    // before the empty value is used.
    return request("/youtube/v3/search", {{"part", "snippet"},
                                          {"maxResults", std::to_string(kMaxResults)},
                                          {"q", text},
                                          {"key", apiKey_.value_or("")},
                                          {"type", "video"}});
}

std::optional<HttpRequest> YouTubeSearch::videoDetailsRequest(const std::string& text) const {
    // Accepts a full video link, not a bare id; a bare id goes to descriptionRequest instead.
    const auto videoId = URLHelper::youtubeIDWithUrlString(text);
    if (!videoId) {
        DevLog::write("Invalid YouTube URL");
        return std::nullopt;
    }
    return request(
        "/youtube/v3/videos",
        {{"part", "snippet,contentDetails,statistics"}, {"id", *videoId}, {"key", apiKey_.value_or("")}});
}

std::optional<HttpRequest> YouTubeSearch::descriptionRequest(const std::string& videoId) const {
    return request("/youtube/v3/videos",
                   {{"part", "snippet"}, {"id", videoId}, {"key", apiKey_.value_or("")}});
}

void YouTubeSearch::search(const std::string& text, Completion<std::vector<YouTubeResult>> completion) {
    const auto videoId = URLHelper::youtubeIDWithUrlString(text);
    // details is empty when the text is not a video link or when no request can be formed, for
    // example with no key. Either way the keyword search takes over, and it reports invalidRequest
    // itself when there is no key.
    auto details = videoId ? videoDetailsRequest(text) : std::nullopt;
    if (!details) return searchText(text, std::move(completion));
    // The fall-back search runs on a copy, so that the client may go before its answer.
    session_->send(std::move(*details), [client = *this, text, videoId = *videoId,
                                         completion](Result<HttpResponse> response) mutable {
        // A transport failure becomes the answer's error, so it falls back along the same path as
        // a decoding failure.
        auto answer = response.ok() ? JsonDecoder().decode<VideoDetailsResponse>(response->body)
                                    : Result<VideoDetailsResponse>(response.error());
        // Only the first item is used. Its id and videoId both come from the link, and
        // channelTitle stays empty because the details snippet's channel is not read.
        if (answer.ok() && !answer->items.empty()) {
            const auto& snippet = answer->items.front();
            return completion(std::vector<YouTubeResult>{
                {videoId, videoId, snippet.title, "", httpsAddressOrEmpty(snippet.thumbnails.defaultURL)}});
        }
        // When the answer decoded but had no items, the failure is reported as invalidResponse. In
        // every failure case the original text, which may be the link itself, is then run as a
        // keyword search.
        const Error failure = answer.ok() ? makeError(YouTubeSearchError::invalidResponse) : answer.error();
        DevLog::write("Failed to fetch video details: " + failure.localizedDescription);
        // completion is copied, not moved, because this lambda holds its captures by copy.
        client.searchText(text, completion);
    });
}

void YouTubeSearch::searchText(const std::string& text, Completion<std::vector<YouTubeResult>> completion) {
    auto request = searchRequest(text);
    // Nothing is sent; the caller still receives its answer through a completion rather than a
    // return value.
    if (!request) return completeLater(std::move(completion), makeError(YouTubeSearchError::invalidRequest));
    session_->send(std::move(*request), [completion = std::move(completion)](Result<HttpResponse> response) {
        // A transport error is passed through unchanged.
        if (!response.ok()) return completion(response.error());
        auto answer = JsonDecoder().decode<YouTubeSearchResponse>(response->body);
        if (!answer.ok()) return completion(answer.error());
        std::vector<YouTubeResult> results;
        // The rows keep the order of the answer, and thumbnails that are not https come out empty.
        for (const auto& item : answer->items)
            results.push_back({item.videoId, item.videoId, item.title, item.channelTitle,
                               httpsAddressOrEmpty(item.thumbnails.defaultURL)});
        completion(std::move(results));
    });
}

void YouTubeSearch::fetchVideoDescription(const std::string& videoId, Completion<std::string> completion) {
    auto request = descriptionRequest(videoId);
    if (!request) return completeLater(std::move(completion), makeError(YouTubeSearchError::invalidRequest));
    session_->send(std::move(*request), [completion = std::move(completion)](Result<HttpResponse> response) {
        if (!response.ok()) return completion(response.error());
        // A refusal (quota, bad key, removed video) is no description: its body
        // must not be read as "Unknown description" and reported as found.
        if (!response->isSuccess()) return completion(makeError(YouTubeSearchError::invalidResponse));
        auto answer = JsonDecoder().decode<VideoDetailsResponse>(response->body);
        // A 2xx body that does not decode still succeeds, with the placeholder text "Unknown
        // description". An empty item list, by contrast, is an error.
        if (!answer.ok()) return completion(std::string("Unknown description"));
        if (answer->items.empty()) return completion(makeError(YouTubeSearchError::invalidResponse));
        // Only the first item's description is returned.
        completion(answer->items.front().description);
    });
}

}  // namespace tickora
