// Each network operation builds its request, hands it to the shared HTTP client
// (whose completion runs on the main queue), decodes the answer strictly and
// reports through its completion once. The progress display is global: a
// second operation replaces what the first shows, and the first to finish
// dismisses it.
#include "exchange/share/TickoraWebsiteUploadAndAPI.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/shell/MakerWebsite.h"
#include "app/shell/MyCrashReporter.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/URLComponents.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonDecoder.h"

namespace tickora {

namespace {

// Success is judged by the HTTP status and the file path check; the decoded status field is not
// consulted.
struct ZefUploadResponse {
    std::string fileURL;
    std::int64_t status = 0;
    static ZefUploadResponse decode(const JsonNode& node) {
        return {node.decode<std::string>("fileURL"), node.decode<std::int64_t>("status")};
    }
};

struct ZefShortlinkResponse {
    std::string shorturl;
    static ZefShortlinkResponse decode(const JsonNode& node) { return {node.decode<std::string>("shorturl")}; }
};

struct InstagramResponse {
    std::int64_t statusCode = 0;
    std::string message;
    static InstagramResponse decode(const JsonNode& node) {
        return {node.decode<std::int64_t>("statusCode"), node.decode<std::string>("message")};
    }
};

std::mutex gDisplayMutex;
WebsiteProgressDisplay gDisplay;

// The display is copied out under the lock and called after the lock is released, so a show or
// dismiss callback may itself set a new display without deadlocking.
WebsiteProgressDisplay display() {
    std::lock_guard lock(gDisplayMutex);
    return gDisplay;
}

void showProgress(const std::string& title) {
    if (auto shown = display(); shown.show) shown.show(title);
}

void dismissProgress() {
    if (auto shown = display(); shown.dismiss) shown.dismiss();
}

// A transport failure, a non-success HTTP status and an undecodable body all give nullopt, so
// callers cannot tell them apart.
template <typename Record>
std::optional<Record> decodedAnswer(const Result<HttpResponse>& result) {
    if (!result.ok() || !result.value().isSuccess()) return std::nullopt;
    auto record = JsonDecoder().decode<Record>(result.value().body);
    if (!record.ok()) return std::nullopt;
    return std::move(record).value();
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not rescanned.
std::string replacingAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The braces as the site has always had them ("%7b", lower case); "&" and "#"
// too, so that a stored path cannot end the value early or add a parameter.
std::string escapedFileURL(const std::string& fileURL) {
    // Percent signs are left as they are, so escapes already in the path pass through unchanged.
    std::string text = replacingAll(fileURL, "{", "%7b");
    text = replacingAll(std::move(text), "}", "%7d");
    text = replacingAll(std::move(text), "&", "%26");
    return replacingAll(std::move(text), "#", "%23");
}

// Requires an https scheme with an authority and a non-empty host; relative or schemeless text
// fails.
bool isHttpsLink(const std::string& text) {
    const auto link = URLComponents::parse(text);
    return link && link->scheme == "https" && link->hasAuthority && !link->host.empty();
}

}  // namespace

void TickoraWebsiteUploadAndAPI::setProgressDisplay(WebsiteProgressDisplay displayToUse) {
    std::lock_guard lock(gDisplayMutex);
    gDisplay = std::move(displayToUse);
}

std::string TickoraWebsiteUploadAndAPI::percentEncodedTitle(const std::string& title) {
    // The URL-query characters without ":#[]@!$&'()*+,;=": what stays is the
    // unreserved set, "/" and "?".
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Every other byte becomes an uppercase %XX escape, so a multi-byte character becomes several.
    // Example: "Rock & Roll" gives "Rock%20%26%20Roll".
    for (const unsigned char c : title) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/' || c == '?') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Accepts only a relative path that stays inside the upload folder.
bool TickoraWebsiteUploadAndAPI::isAcceptableUploadedFilePath(const std::string& fileURL) {
    if (fileURL.empty() || fileURL.front() == '/' || fileURL.front() == '\\') return false;
    if (fileURL.find_first_of("?#\\") != std::string::npos) return false;
    if (fileURL.find(':') != std::string::npos) return false;  // a scheme, or a drive
    for (unsigned char c : fileURL)
        if (c < 0x20 || c == 0x7F) return false;
    // Each slash-separated segment is checked after percent-decoding, so "a/%2E%2E/b" is refused
    // like "a/../b"; empty segments, as in "a//b", pass.
    std::size_t start = 0;
    // The <= lets the final segment after the last slash be checked, even an empty one; once end
    // reaches the size, start passes it and the loop stops.
    while (start <= fileURL.size()) {
        const std::size_t end = std::min(fileURL.find('/', start), fileURL.size());
        const std::string segment = URLComponents::percentDecode(fileURL.substr(start, end - start));
        if (segment == ".." || segment == ".") return false;
        start = end + 1;
    }
    return true;
}

std::string TickoraWebsiteUploadAndAPI::uploadProgressTitle(double fractionCompleted) {
    const double percent = std::isfinite(fractionCompleted) ? fractionCompleted * 100 : 0;
    const auto whole = static_cast<std::int64_t>(std::trunc(std::clamp(percent, 0.0, 100.0)));
    if (whole == 100) return kWaitingForServer;
    return "Uploading:" + std::to_string(whole) + "%";
}

// Empty when the site has no download page. The title is percent-encoded by URLComponents, not by
// percentEncodedTitle, and the yt parameter appears only with a video ID.
std::string TickoraWebsiteUploadAndAPI::downloadPageLink(const std::string& fileURL, const std::string& title,
                                                         bool expires,
                                                         const std::optional<std::string>& youtubeVideoID) {
    const auto page = MakerWebsite::urlForPath(kDownloadPagePath);
    if (!page) return {};
    std::string link = *page + "?e=" + (expires ? "1" : "0");
    link += "&t=" + URLComponents::percentEncode(title);
    link += "&f=" + escapedFileURL(fileURL);
    if (youtubeVideoID) link += "&yt=" + URLComponents::percentEncode(*youtubeVideoID);
    return link;
}

std::string TickoraWebsiteUploadAndAPI::directTickoraUrlForFileUrl(const std::string& fileURL) {
    std::string text = replacingAll(fileURL, "{", "%7b");
    text = replacingAll(std::move(text), "}", "%7d");
    return replacingAll(std::move(text), "https://", "tickora://");
}

// Parses without exceptions, and data that is not JSON logs nothing.
void TickoraWebsiteUploadAndAPI::printJsonData(const Data& data) {
    const auto json = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (json.is_discarded()) return;
    devlog("%s", json.dump(4).c_str());
}

void TickoraWebsiteUploadAndAPI::shortLinkForFileURL(const std::string& fileURL, const std::string& title,
                                                     const std::optional<std::string>& youtubeVideoID,
                                                     LinkCompletion completion) {
    const auto script = MakerWebsite::urlForPath(kShortLinkPath);
    // Without the script the completion still runs later on the main queue, with an empty link,
    // and never during this call.
    if (!script) {
        DispatchQueue::main().async([completion] {
            if (completion) completion({});
        });
        return;
    }
    // The progress title is shown on a later main-queue turn, so it may appear after the request
    // has already been sent.
    DispatchQueue::main().async([] { showProgress(kRetrievingURL); });
    const FormFields fields = {{"fileURL", fileURL},
                               {"title", percentEncodedTitle(title)},
                               {"youtubeVideoID", youtubeVideoID.value_or("")}};
    HttpClient::shared().send(HttpRequest::formPost(*script, fields), [fileURL, title, completion](
                                                                           Result<HttpResponse> result) {
        // The fallback is the expiring download page link without the video ID. After a crash log
        // entry, it replaces an answer that failed, could not be decoded or is not an https link.
        const std::string fallback = downloadPageLink(fileURL, title, true, std::nullopt);
        std::string link;
        const auto answer = decodedAnswer<ZefShortlinkResponse>(result);
        // An empty link passes on (the caller rejects it); anything else must be https.
        if (answer && (answer->shorturl.empty() || isHttpsLink(answer->shorturl))) {
            link = answer->shorturl;
        } else {
            MyCrashReporter::logCrash(kShortLinkError);
            link = fallback;
        }
        // The progress is dismissed and the link delivered together on a later main-queue turn.
        DispatchQueue::main().async([completion, link] {
            dismissProgress();
            if (completion) completion(link);
        });
    });
}

void TickoraWebsiteUploadAndAPI::uploadToTickoraServer(const Data& data, const std::string& destinationURL,
                                                       UploadCompletion completion) {
    // The bytes are copied into a shared buffer so the delayed closure owns them after the caller
    // returns.
    auto bytes = std::make_shared<const Data>(data);
    // The request is built only after kUploadDelaySeconds, on the main queue.
    DispatchQueue::main().asyncAfter(kUploadDelaySeconds, [bytes, destinationURL, completion] {
        // The client sends the byte count as "Content-Length".
        auto request = HttpRequest::post(destinationURL, *bytes, kUploadContentType);
        // The display reads the latest fraction on its own turn of the main queue;
        // an update still queued when the answer arrives must not bring the
        // display back after it was dismissed.
        struct Progress {
            double latest = 0;
            bool finished = false;
        };
        auto progressState = std::make_shared<Progress>();
        // Each progress report stores the newest fraction and queues a display refresh; several
        // queued refreshes all show whichever fraction is latest when they run.
        request.uploadProgress = [progressState](const UploadProgress& progress) {
            progressState->latest = progress.fractionCompleted();
            devlog("Upload Progress:%g%%", progressState->latest * 100);
            DispatchQueue::main().async([progressState] {
                if (!progressState->finished) showProgress(uploadProgressTitle(progressState->latest));
            });
        };
        HttpClient::shared().send(std::move(request), [completion, progressState](Result<HttpResponse> result) {
            progressState->finished = true;
            const auto answer = decodedAnswer<ZefUploadResponse>(result);
            // Success needs a decodable answer whose path passes isAcceptableUploadedFilePath;
            // otherwise kUploadFailed goes out with an empty path. Success dismisses the progress
            // before the completion, failure after it.
            if (answer && isAcceptableUploadedFilePath(answer->fileURL)) {
                dismissProgress();
                if (completion) completion(kUploadSucceeded, answer->fileURL);
                return;
            }
            if (answer) devlog("The upload's answer names no usable file path");
            if (completion) completion(kUploadFailed, "");
            dismissProgress();
        });
    });
}

void TickoraWebsiteUploadAndAPI::addToInstagramLinks(const std::string& fileURL, const std::string& title,
                                                     const std::optional<std::string>& instagramVideoURL,
                                                     MessageCompletion completion) {
    const auto script = MakerWebsite::urlForPath(kInstagramPath);
    if (!script) {
        DispatchQueue::main().async([completion] {
            if (completion) completion({});
        });
        return;
    }
    DispatchQueue::main().async([] { showProgress(kRetrievingURL); });
    const FormFields fields = {{"fileURL", directTickoraUrlForFileUrl(fileURL)},
                               {"title", title},
                               {"instagramURL", instagramVideoURL.value_or("")}};
    HttpClient::shared().send(HttpRequest::formPost(*script, fields), [completion](Result<HttpResponse> result) {
        const auto answer = decodedAnswer<InstagramResponse>(result);
        // Any decodable answer counts, and its message is passed on whatever statusCode says;
        // otherwise the message is empty, which addToInstagram reports as failure.
        if (answer) {
            dismissProgress();
            if (completion) completion(answer->message);
            return;
        }
        if (completion) completion({});
        dismissProgress();
    });
}

}  // namespace tickora
