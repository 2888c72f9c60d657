/*
 * Turns the link service's one all-at-once answer into the import's per-track calls. Each returned
 * song goes to the track handler in its returned order, then completion gets true. A failure calls
 * only completion, with false.
 */
#include "playlists/LinkLookupSearch.h"

#include "library/manage/SongLinkLookup.h"

namespace tickora {

void LinkLookupSearch::search(const std::string& urlString, TrackHandler track, Completion completion) {
    SongLinkLookupServices::lookUp(urlString, [track = std::move(track), completion = std::move(completion)](
                                                  Result<SongLinkLookupResult> result) {
        // A failed lookup stores nothing: the import deletes its empty playlist.
        if (!result.ok()) {
            if (completion) completion(false);
            return;
        }
        // A missing track handler skips the songs but still completes with true.
        if (track)
            for (const auto& song : result.value().songs) track(song);
        if (completion) completion(true);
    });
}

}  // namespace tickora
