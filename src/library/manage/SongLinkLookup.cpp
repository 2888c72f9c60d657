// The registry of the song-link lookup and its fallback.
#include "library/manage/SongLinkLookup.h"

#include <mutex>

#include "platform/DispatchQueue.h"
#include "platform/ServiceCensus.h"

namespace tickora {
namespace {

// The mutex guards only the swap and read of the pointer; the services themselves are immutable
// once installed.
std::mutex lookupServicesMutex;
std::shared_ptr<const SongLinkLookupServices> installedLookupServices;

}  // namespace

void SongLinkLookupServices::install(SongLinkLookupServices services) {
    std::lock_guard lock(lookupServicesMutex);
    installedLookupServices = std::make_shared<const SongLinkLookupServices>(std::move(services));
}

// Returns a shared copy, so a caller keeps the services it read alive even if install replaces
// them meanwhile.
std::shared_ptr<const SongLinkLookupServices> SongLinkLookupServices::current() {
    std::lock_guard lock(lookupServicesMutex);
    return installedLookupServices;
}

bool SongLinkLookupServices::isSongOrPlaylistURLString(const std::string& text) {
    const auto services = current();
    // False when nothing is installed or the installed check is empty.
    return services && services->isSongOrPlaylistURL && services->isSongOrPlaylistURL(text);
}

void SongLinkLookupServices::lookUp(const std::string& url, Completion completion) {
    const auto services = current();
    if (services && services->lookUpSongOrPlaylist)
        return services->lookUpSongOrPlaylist(url, std::move(completion));
    // The fallback failure is posted to the main queue rather than called directly, so completion
    // never runs before lookUp returns.
    DispatchQueue::main().async([completion = std::move(completion)] {
        completion(Error(kSongLinkLookupErrorDomain, 1, "Song lookup is not available"));
    });
}

TICKORA_SERVICE_SLOTS(SongLinkLookupServices, SongLinkLookupServices::current());

}  // namespace tickora
