/*
 * Static accessors over the installed PlaylistServices. Each one fetches the current set and calls
 * its entry when one is installed, and otherwise returns the fallback that the header names.
 */
#include "store/PlaylistServices.h"

#include "platform/ServiceCensus.h"
#include "store/InstalledServices.h"
#include "store/StoreServices.h"

namespace tickora {

void PlaylistServices::install(PlaylistServices services) {
    InstalledServices<PlaylistServices>::install(std::move(services));
}

std::shared_ptr<const PlaylistServices> PlaylistServices::current() {
    return InstalledServices<PlaylistServices>::current();
}

bool PlaylistServices::playing() {
    // Holding the shared pointer keeps this set of entries alive for the call, even if another
    // install replaces it meanwhile.
    const auto s = current();
    // An empty std::function tests false, so without an installed entry the answer is not playing.
    return s->isPlaying && s->isPlaying();
}

std::optional<ObjectID> PlaylistServices::loadedSetlistID() {
    const auto s = current();
    return s->currentlyLoadedSetlistID ? s->currentlyLoadedSetlistID() : std::nullopt;
}

std::string PlaylistServices::setlistNameWithIconFor(const std::string& name) {
    const auto s = current();
    // Without an entry the name is still escaped, so it stays valid rich text.
    return s->setlistNameWithIcon ? s->setlistNameWithIcon(name) : StoreServices::escapedRichText(name);
}

void PlaylistServices::notifyLoadedPresetBecameLinked() {
    const auto s = current();
    if (s->loadedPresetBecameLinked) s->loadedPresetBecameLinked();
}

std::optional<Value> PlaylistServices::zippedFilesFor(const std::vector<std::shared_ptr<Setlist>>& setlists,
                                                      std::int64_t includeType) {
    const auto s = current();
    return s->zippedFilesForPlaylists ? s->zippedFilesForPlaylists(setlists, includeType) : std::nullopt;
}

TICKORA_SERVICE_SLOTS(PlaylistServices, PlaylistServices::current());

}  // namespace tickora
