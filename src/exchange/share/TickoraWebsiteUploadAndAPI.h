// The application's only client of the maker's website scripts: uploading a
// library file, asking for a short link to an uploaded file, registering an
// uploaded file with an Instagram post, and the two links built on the device
// (the download page and the application's own scheme). The share manager is
// its caller.
//
// Every operation is a class operation; each network one shows the shared
// progress display while it runs and calls its completion exactly once, on the
// main queue. Failures reach the caller as fixed values (456, the fallback
// link, the empty string), never as errors: the caller decides what to show.
//
// Answers are outside input. Beyond decoding them strictly, an upload's
// "fileURL" must be a plain relative path (no scheme, "..", "?" or "#"), and a
// short link must be an https address, or the answer counts as failed; titles
// and video ids are percent-encoded into links so they cannot add parameters.
// Without a site root (MakerWebsite) nothing is requested and the links are empty.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace tickora {

// The global progress display the network operations drive; the screens
// install the heads-up view. Uninstalled, nothing shows.
struct WebsiteProgressDisplay {
    std::function<void(const std::string& title)> show;
    std::function<void()> dismiss;
};

class TickoraWebsiteUploadAndAPI {
  public:
    static constexpr const char* kShortLinkPath = "/tickoraAppAdmin/libraryLinkShortener.php";
    static constexpr const char* kInstagramPath = "/tickoraAppAdmin/instagramLinkAdder.php";
    static constexpr const char* kUserUploadPath = "/tickoraAppAdmin/tickoraUserUpload_v255.php";
    static constexpr const char* kDemoUploadPath = "/default_tickora_install/tickoraDemoUpload255.php";
    // The folder an upload's returned path is relative to.
    static constexpr const char* kUploadFolderPath = "/tickoraAppAdmin/";
    static constexpr const char* kDownloadPagePath = "/d/index.php";

    static constexpr const char* kRetrievingURL = "Retrieving URL...";
    static constexpr const char* kWaitingForServer = "Waiting for server...";
    static constexpr const char* kShortLinkError = "ShortLink Error. Could be Sucuri blocking IP";
    static constexpr const char* kUploadContentType = "application/zef";
    static constexpr double kUploadDelaySeconds = 0.2;
    static constexpr std::int64_t kUploadSucceeded = 200;
    static constexpr std::int64_t kUploadFailed = 456;

    using LinkCompletion = std::function<void(const std::string& link)>;
    using UploadCompletion = std::function<void(std::int64_t status, const std::string& fileURL)>;
    using MessageCompletion = std::function<void(const std::string& message)>;

    // The short link, or the expiring download-page link when the website
    // gives none (logged as kShortLinkError to the crash-report log).
    static void shortLinkForFileURL(const std::string& fileURL, const std::string& title,
                                    const std::optional<std::string>& youtubeVideoID, LinkCompletion completion);
    // After 0.2 s, POSTs the bytes; (200, stored path) or (456, "").
    static void uploadToTickoraServer(const Data& data, const std::string& destinationURL,
                                      UploadCompletion completion);
    // The website's message, or "" on failure.
    static void addToInstagramLinks(const std::string& fileURL, const std::string& title,
                                    const std::optional<std::string>& instagramVideoURL, MessageCompletion completion);

    // "<root>/d/index.php?e=1|0&t=<title>&f=<file>[&yt=<id>]"; "" without a root.
    static std::string downloadPageLink(const std::string& fileURL, const std::string& title, bool expires,
                                        const std::optional<std::string>& youtubeVideoID);
    // The file address with braces escaped and "https://" turned into "tickora://".
    static std::string directTickoraUrlForFileUrl(const std::string& fileURL);
    // Developer aid: the bytes pretty-printed as JSON to the developer log.
    static void printJsonData(const Data& data);

    // The display's text for an upload's fraction completed (0 to 1).
    static std::string uploadProgressTitle(double fractionCompleted);
    // The title as the short-link script expects it, before the form encoding.
    static std::string percentEncodedTitle(const std::string& title);
    // Whether an upload's answer names a stored file we may link to.
    static bool isAcceptableUploadedFilePath(const std::string& fileURL);

    static void setProgressDisplay(WebsiteProgressDisplay display);
};

}  // namespace tickora
