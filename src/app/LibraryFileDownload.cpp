/*
 * Checks that a link may be fetched, asks the shared HTTP client for it with a per-request timeout
 * and size cap, and writes the body into the temporary folder under a single-component name; the
 * completion then gets a file URL string, or nothing. The completion sits in a shared slot that
 * the response handler empties on its first run, so that handler passes it on at most once.
 * Separately, a main-queue timer cancels the task once kDeadline has passed, whatever its
 * progress.
 */
#include "app/LibraryFileDownload.h"

#include <QUrl>

#include <fstream>
#include <memory>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/URLComponents.h"
#include "platform/net/HttpClient.h"

namespace tickora {

bool LibraryFileDownload::isDownloadable(const std::string& url) {
    const auto link = URLComponents::parse(url);
    return link && link->scheme == "https" && link->hasAuthority && !link->host.empty();
}

std::string LibraryFileDownload::fileNameFor(const std::string& url) {
    const auto link = URLComponents::parse(url);
    std::string name = link ? link->path.substr(link->path.find_last_of('/') + 1) : std::string();
    // Backslashes and control characters become '_', so the name can't act as a separator or hide
    // characters.
    for (char& c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    // A path ending in '/' leaves an empty name; "." and ".." would name the folder itself or its
    // parent.
    if (name.empty() || name == "." || name == "..") name = "download.zef";
    return name;
}

void LibraryFileDownload::start(const std::string& url,
                                std::function<void(std::optional<std::string>)> completion) {
    // A refused link gets its answer right away, before start returns.
    if (!isDownloadable(url)) {
        devlog("Refused to download %s: only https addresses are downloaded", url.c_str());
        completion(std::nullopt);
        return;
    }
    auto request = HttpRequest::get(url);
    request.timeoutInterval = kTimeout;
    request.maximumResponseBytes = kMaximumBytes;
    // Each copy of the handler shares this slot. Moving the completion out and nulling the slot
    // makes any later run of the handler return early.
    auto done = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(completion));
    const std::string name = fileNameFor(url);
    HttpTask task = HttpClient::shared().send(std::move(request), [done, name](Result<HttpResponse> result) {
        if (!*done) return;
        auto finish = std::move(*done);
        *done = nullptr;
        // Only status 200 counts. Any other status, a redirect among them, is logged and treated
        // as a failure.
        if (!result.ok() || result.value().statusCode != 200) {
            devlog("The library file could not be downloaded: %s",
                   result.ok() ? ("status " + std::to_string(result.value().statusCode)).c_str()
                               : result.error().localizedDescription.c_str());
            finish(std::nullopt);
            return;
        }
        const auto path = Paths::safeChild(Paths::temporary(), name);
        // Truncation overwrites an earlier download that was kept under the same name.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << result.value().body;
        // A file that could not be opened also fails here, because the write into it fails.
        if (!out.good()) {
            devlog("The downloaded library file could not be kept");
            finish(std::nullopt);
            return;
        }
        finish(QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString());
    });
    // kTimeout covers only time without progress, so this timer bounds the whole download at
    // kDeadline seconds.
    DispatchQueue::main().asyncAfter(kDeadline, [task]() mutable { task.cancel(); });
}

}  // namespace tickora
