// The practice-log hand-over of the playlists library and its installed opener.
#include "playlists/PlaylistPracticeLogHandOver.h"

#include "store/Setlist.h"

namespace tickora {

namespace {
// Kept in a function-local static so it exists before any install; it stays empty until setOpener,
// and while empty open does nothing.
PlaylistPracticeLogHandOver::Opener& installedOpener() {
    static PlaylistPracticeLogHandOver::Opener opener;
    return opener;
}
// Same pattern for the test-event generator; empty until setTestEventGenerator, in which case
// generateTestPracticeEvents only runs `done`.
PlaylistPracticeLogHandOver::Generator& installedGenerator() {
    static PlaylistPracticeLogHandOver::Generator generator;
    return generator;
}
}  // namespace

std::optional<PlaylistPracticeLogRequest> PlaylistPracticeLogRequest::forPlaylists(
    const std::vector<std::shared_ptr<Setlist>>& playlists) {
    // An empty selection gives no request, so the caller has nothing to open.
    if (playlists.empty()) return std::nullopt;
    PlaylistPracticeLogRequest request;
    // A single playlist is handed over whole under filter type 7; `presets` stays unset.
    if (playlists.size() == 1) {
        request.playlist = playlists.front();
        request.filterType = kSubmittedPlaylist;
    } else {
        // Two or more playlists become one preset list gathered from all of them, under filter
        // type 6, and `playlist` stays null.
        request.presets = Setlist::getAllPresetsInSetlists(playlists);
        request.filterType = kSubmittedPresets;
    }
    return request;
}

// Replaces any earlier opener; installing an empty function turns opening off again.
void PlaylistPracticeLogHandOver::setOpener(Opener opener) { installedOpener() = std::move(opener); }

void PlaylistPracticeLogHandOver::open(const PlaylistPracticeLogRequest& request) {
    // The emptiness check matters because calling an empty std::function throws
    // std::bad_function_call.
    if (installedOpener()) installedOpener()(request);
}

void PlaylistPracticeLogHandOver::setTestEventGenerator(Generator generator) {
    installedGenerator() = std::move(generator);
}

void PlaylistPracticeLogHandOver::generateTestPracticeEvents(std::int64_t year,
                                                             const std::vector<std::shared_ptr<Setlist>>& playlists,
                                                             std::function<void()> done) {
    // Without a generator, `done` still runs, at once and on the caller's stack, so the caller's
    // completion is never lost; a null `done` is skipped.
    if (installedGenerator())
        installedGenerator()(year, playlists, std::move(done));
    else if (done)
        done();
}

}  // namespace tickora
