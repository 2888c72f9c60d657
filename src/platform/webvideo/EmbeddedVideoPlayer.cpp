/*
 * Reads the site's links into a source, checks video ids, and holds the process-wide factory that
 * makes players. make copies the factory under a mutex and calls it outside the lock. When no
 * factory is installed, or the factory returns null, make falls back to a player that never loads,
 * so callers never receive a null player. That fallback answers every request with an error on a
 * later main-queue turn and reports nothing.
 */
#include "platform/webvideo/EmbeddedVideoPlayer.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "platform/DispatchQueue.h"
#include "platform/URLComponents.h"

namespace tickora {

namespace {

inline constexpr const char* kEmbeddedPlayerErrorDomain = "EmbeddedVideoPlayer";

// Stands in while no real player can be made: it never loads.
class UnavailablePlayer : public EmbeddedVideoPlayer {
  public:
    // Each observer gets an empty Cancellable and nothing is ever reported, so the states stay
    // unstarted and idle.
    Cancellable observePosition(double, std::function<void(double)>) override { return {}; }
    Cancellable observePlaybackState(std::function<void(EmbeddedPlaybackState)>) override { return {}; }
    Cancellable observePlayerState(std::function<void(EmbeddedPlayerState)>) override { return {}; }
    EmbeddedPlaybackState playbackState() const override { return EmbeddedPlaybackState::unstarted; }
    EmbeddedPlayerState playerState() const override { return EmbeddedPlayerState::idle; }
    // The error is delivered on a later main-queue turn, never inside this call.
    void requestDuration(std::function<void(Result<double>)> completion) override {
        DispatchQueue::main().async([completion] { completion(unavailable()); });
    }
    void requestTitle(std::function<void(Result<std::string>)> completion) override {
        DispatchQueue::main().async([completion] { completion(unavailable()); });
    }
    // A seek only completes, on the main queue, because there is nothing to move.
    void seek(double, bool, std::function<void()> completion) override {
        if (completion) DispatchQueue::main().async(completion);
    }
    void play() override {}
    void pause() override {}
    void setPlaybackRate(double) override {}

  private:
    static Error unavailable() {
        return Error(kEmbeddedPlayerErrorDomain, 1, "The video player is not available.");
    }
};

// gMutex guards every read and write of gFactory.
std::mutex gMutex;
EmbeddedVideoPlayer::Factory gFactory;

// The host is lowercased and compared as a whole name, so upper-case letters still match but a
// subdomain not on the list does not.
bool hostIs(const std::string& host, std::initializer_list<const char*> names) {
    std::string lower = host;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return lower == name; });
}

// "90", "90s", "1m30s", "1h2m3s": whole seconds, as the site's links write them.
std::optional<double> secondsFromText(const std::string& text) {
    // An empty text, or one over 16 characters, gives none.
    if (text.empty() || text.size() > 16) return std::nullopt;
    double total = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        // Each group must start with a digit, so "m30" or "1mm" fails here.
        if (j == i) return std::nullopt;
        long value = 0;
        std::from_chars(text.data() + i, text.data() + j, value);
        double unit = 1;
        if (j < text.size()) {
            const char u = text[j++];
            // Any letter other than h, m or s ends the parse with none.
            unit = u == 'h' ? 3600 : u == 'm' ? 60 : u == 's' ? 1 : -1;
            if (unit < 0) return std::nullopt;
        } else if (i != 0) {
            return std::nullopt;
        }
        // Tracing "1h2m3s": 3600, then plus 120, then plus 3, gives 3723.
        total += static_cast<double>(value) * unit;
        i = j;
    }
    return total;
}

}  // namespace

// The id must be exactly 11 bytes, each a letter or digit as std::isalnum judges it, or '_' or
// '-'.
bool EmbeddedVideoPlayer::isValidVideoId(std::string_view id) {
    return id.size() == 11 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '_' || c == '-';
           });
}

std::optional<EmbeddedPlayerSource> EmbeddedVideoPlayer::sourceFromLink(const std::string& link) {
    const auto url = URLComponents::parse(link);
    // Only http and https pass, so a javascript: link fails here even when it mentions the site.
    if (!url || (url->scheme != "https" && url->scheme != "http")) return std::nullopt;
    std::string id;
    if (hostIs(url->host, {"youtu.be"})) {
        // For youtu.be/ID the id is the path without its leading slash; a bare "/" gives an empty
        // id, which is rejected below.
        id = url->path.size() > 1 ? url->path.substr(1) : "";
    } else if (hostIs(url->host, {"youtube.com", "www.youtube.com", "m.youtube.com", "music.youtube.com",
                                  "www.youtube-nocookie.com"})) {
        if (url->path == "/watch") {
            // Only the exact path /watch reads the v query value.
            id = url->value("v").value_or("");
        } else {
            // After a prefix, the rest of the path becomes the id, so /shorts/ID/extra keeps
            // "ID/extra", which the id check then rejects.
            for (const char* prefix : {"/embed/", "/shorts/", "/live/", "/v/"})
                if (url->path.rfind(prefix, 0) == 0) id = url->path.substr(std::string(prefix).size());
        }
    }
    // Any other host leaves the id empty, so it fails here too.
    if (!isValidVideoId(id)) return std::nullopt;
    EmbeddedPlayerSource source{id, std::nullopt, std::nullopt};
    // "t" wins over "start", and a start time that does not parse leaves startSeconds empty while
    // still returning the source; no end time is ever read from a link.
    if (const auto t = url->value("t"))
        source.startSeconds = secondsFromText(*t);
    else if (const auto start = url->value("start"))
        source.startSeconds = secondsFromText(*start);
    return source;
}

std::shared_ptr<EmbeddedVideoPlayer> EmbeddedVideoPlayer::make(
    std::optional<EmbeddedPlayerSource> source, const EmbeddedPlayerConfiguration& configuration) {
    // The factory is copied under the lock and called after the lock is released, so a factory
    // that itself calls setFactory cannot deadlock on the non-recursive mutex.
    Factory factory;
    {
        std::lock_guard lock(gMutex);
        factory = gFactory;
    }
    if (factory)
        if (auto player = factory(std::move(source), configuration)) return player;
    // This point is reached when there is no factory or the factory returned null.
    return std::make_shared<UnavailablePlayer>();
}

void EmbeddedVideoPlayer::setFactory(Factory factory) {
    std::lock_guard lock(gMutex);
    gFactory = std::move(factory);
}

}  // namespace tickora
