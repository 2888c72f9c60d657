// Fetching a preview into the private temporary folder and playing it there.
#include "songs/lookup/SongPreviewPlayer.h"

#include <atomic>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/URLComponents.h"
#include "platform/media/MediaPlayer.h"
#include "platform/net/HttpClient.h"

namespace tickora {
namespace {

// Every error made here uses this domain: code 1 for a refused address, code 2 for a file that
// could not be written, and the status code for an unsuccessful HTTP answer.
inline constexpr const char* kPreviewErrorDomain = "SongPreview";

std::filesystem::path newPreviewFile() {
    // A fresh name per player: two previews never share a file, and nothing of
    // the outside address reaches the path.
    static std::atomic<unsigned> counter{0};
    // The process id and a counter make each name unique; for example, the third player made in
    // process 812 writes "song-preview-812-2.audio".
    return Paths::temporary() / ("song-preview-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter.fetch_add(1)) + ".audio");
}

}  // namespace

std::shared_ptr<SongPreviewPlayer> SongPreviewPlayer::make(const std::string& url) {
    // No `fetched` callback is given, so a failure made this way shows only in the developer log.
    auto player = std::make_shared<DownloadedPreviewPlayer>(url);
    player->start();
    return player;
}

DownloadedPreviewPlayer::~DownloadedPreviewPlayer() {
    // The media player is dropped before its file is removed, so nothing still has the file open.
    // An empty path means no body was ever saved, and a failed removal is ignored rather than
    // thrown.
    media_.reset();
    if (!file_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }
}

Status DownloadedPreviewPlayer::checkAddress(const std::string& url) {
    const auto link = URLComponents::parse(url);
    // An address that does not parse, uses any other scheme (plain http included), or has no host
    // is refused before anything is sent.
    if (!link || link->scheme != "https" || link->host.empty())
        return Error(kPreviewErrorDomain, 1, "A preview is fetched only from an https address.");
    return {};
}

void DownloadedPreviewPlayer::start(std::function<void(Status)> fetched) {
    // `finish` logs a failure and then forwards the status, so every outcome of `start` passes
    // through it.
    auto finish = [fetched](Status status) {
        if (!status.ok()) devlog("Preview not played: %s", status.error().localizedDescription.c_str());
        if (fetched) fetched(status);
    };
    if (Status address = checkAddress(url_); !address.ok()) {
        finish(address);
        return;
    }
    auto request = HttpRequest::get(url_);
    request.maximumResponseBytes = kMaximumPreviewBytes;
    request.timeoutInterval = kPreviewTimeout;
    // A weak reference means the request does not keep the player alive. If the player is gone
    // when the answer comes, neither `finish` nor `fetched` runs.
    std::weak_ptr<DownloadedPreviewPlayer> weak = weak_from_this();
    HttpClient::shared().send(std::move(request), [weak, finish](Result<HttpResponse> response) {
        auto self = weak.lock();
        if (!self) return;
        if (!response.ok()) return finish(response.error());
        // An answer that is not a success becomes an error whose code is the HTTP status code.
        if (!response->isSuccess())
            return finish(Error(kPreviewErrorDomain, response->statusCode,
                                HttpResponse::localizedStringForStatusCode(response->statusCode)));
        finish(self->openFile(response->body));
    });
}

Status DownloadedPreviewPlayer::openFile(const std::string& body) {
    // The path is set before the write, so the destructor removes even a partly written file.
    file_ = newPreviewFile();
    {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        // A failed open or write leaves the stream false, and this is checked before the block
        // closes the file.
        if (!out) return Error(kPreviewErrorDomain, 2, "The preview could not be saved.");
    }
    auto media = MediaPlayer::make();
    if (!media.ok()) return media.error();
    media_ = std::move(media.value());
    std::weak_ptr<DownloadedPreviewPlayer> weak = weak_from_this();
    // Playback waits for the media to be ready and starts only if `wantsToPlay_` is still true
    // then, so a pause during loading holds.
    media_->onReadyToPlay = [weak] {
        auto self = weak.lock();
        if (self && self->wantsToPlay_) self->media_->play();
    };
    media_->onFailed = [](const Error& error) {
        devlog("Preview not played: %s", error.localizedDescription.c_str());
    };
    return media_->open(file_);
}

void DownloadedPreviewPlayer::play() {
    wantsToPlay_ = true;
    // Before the media is ready, only the wish is recorded; `onReadyToPlay` acts on it later.
    if (media_ && media_->status() == MediaPlayer::Status::readyToPlay) media_->play();
}

void DownloadedPreviewPlayer::pause() {
    wantsToPlay_ = false;
    // Clearing the wish also stops a player that is still loading from starting once it is ready.
    if (media_) media_->pause();
}

bool DownloadedPreviewPlayer::isPlaying() const { return media_ && media_->isPlaying(); }

}  // namespace tickora
