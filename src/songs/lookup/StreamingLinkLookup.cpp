// The link lookup: which vendor reads the link, the matching of catalogue songs
// on the streaming service, and the tempo fetch for songs still without one.
//
// A song whose tempo cannot be fetched ends the list there, as adding songs one
// after another does on the lookup screen: the songs before it stay (when there
// are none, the lookup fails), so a playlist never gets a song at the
// placeholder tempo.
#include "songs/lookup/StreamingLinkLookup.h"

#include <cmath>
#include <memory>

#include "platform/DevLog.h"
#include "songs/lookup/AppleMusicSearchVendor.h"
#include "songs/lookup/CompleteLater.h"
#include "songs/lookup/SongLookupModelHelpers.h"
#include "songs/lookup/SongStatsAPIManager.h"
#include "songs/lookup/SpotifySearchVendor.h"

namespace tickora {
namespace {

struct Lookup {
    std::optional<std::string> playlistTitle;
    std::optional<std::string> tag;
    std::vector<TrackInfo> tracks;
    std::vector<OnlineSongLookUpReturnData> songs;
    SongLinkLookupServices::Completion completion;
    std::function<void()> next;
};

// Hands the songs over in order; a missing tempo is fetched before its song.
// Songs with a tempo go in a loop, so a long playlist does not nest calls.
void finish(std::shared_ptr<Lookup> lookup) {
    lookup->next = [weak = std::weak_ptr<Lookup>(lookup)] {
        auto self = weak.lock();
        auto done = [self] {
            auto completion = std::move(self->completion);
            self->next = nullptr;
            completion(SongLinkLookupResult{self->playlistTitle, std::move(self->songs)});
        };
        auto add = [self](const TrackInfo& found) {
            self->songs.push_back(
                StreamingLinkLookup::makeReturnData(found, true, self->playlistTitle, self->tag));
        };
        while (self->songs.size() < self->tracks.size() &&
               self->tracks[self->songs.size()].tempo != kTrackUnknownTempoMark)
            add(self->tracks[self->songs.size()]);
        if (self->songs.size() == self->tracks.size()) return done();
        SongStatsAPIManager::shared().fetchDetailsForTrack(
            self->tracks[self->songs.size()], [self, add, done](Result<TrackInfo> filled) {
                if (!filled.ok()) {
                    devlog("Error: %s", filled.error().localizedDescription.c_str());
                    if (!self->songs.empty()) return done();
                    auto completion = std::move(self->completion);
                    self->next = nullptr;
                    return completion(filled.error());
                }
                add(filled.value());
                self->next();
            });
    };
    lookup->next();
}

void fail(std::shared_ptr<Lookup> lookup, const Error& error) {
    devlog("Error: %s", error.localizedDescription.c_str());
    auto completion = std::move(lookup->completion);
    completion(error);
}

void finishWithTracks(std::shared_ptr<Lookup> lookup, Result<std::vector<TrackInfo>> tracks) {
    if (!tracks.ok()) return fail(lookup, tracks.error());
    lookup->tracks = std::move(tracks.value());
    finish(lookup);
}

}  // namespace

void StreamingLinkLookup::install() {
    SongLinkLookupServices services;
    services.isSongOrPlaylistURL = &StreamingLinkLookup::isSongOrPlaylistURL;
    services.lookUpSongOrPlaylist = &StreamingLinkLookup::lookUp;
    SongLinkLookupServices::install(std::move(services));
}

bool StreamingLinkLookup::isSongOrPlaylistURL(const std::string& text) {
    return SongLookupModelHelpers::isSongOrPlaylistURL(text);
}

OnlineSongLookUpReturnData StreamingLinkLookup::makeReturnData(
    const TrackInfo& track, bool inSetlist, const std::optional<std::string>& playlistTitle,
    const std::optional<std::string>& importTag) {
    OnlineSongLookUpReturnData data;
    data.name = track.name;
    data.tempo = std::isfinite(track.tempo) ? static_cast<std::int64_t>(std::llround(track.tempo)) : 1;
    data.duration = track.duration;
    data.timeSig = track.timeSignature;
    const std::string key = track.keyText();
    if (!key.empty()) data.keyString = key;
    // The song's page on the streaming service: the preset's web link when it has no ISRC.
    data.previewUrl = track.spotifyUrl;
    data.inSetlist = inSetlist;
    data.isrc = track.isrc;
    data.appleMusicID = track.appleMusicID;
    data.spotifyID = track.spotifyId;
    data.playlistTitle = playlistTitle;
    data.importTag = importTag;
    return data;
}

void StreamingLinkLookup::lookUp(const std::string& url, SongLinkLookupServices::Completion completion) {
    auto lookup = std::make_shared<Lookup>();
    lookup->completion = std::move(completion);
    auto spotify = SpotifySearchVendor::init();

    if (SpotifySearchVendorHelpers::isSpotifyPlaylistWithUrlString(url)) {
        lookup->tag = kSpotifyImportTag;
        return spotify->fetchPlaylistWithDetails(url, [lookup](Result<PlaylistLookupResult> result) {
            if (!result.ok()) return fail(lookup, result.error());
            lookup->playlistTitle = result->title;
            finishWithTracks(lookup, std::move(result->tracks));
        });
    }
    if (SpotifySearchVendorHelpers::isSpotifySongWithUrlString(url)) {
        lookup->tag = kSpotifyImportTag;
        lookup->playlistTitle = kSpotifySongPlaylistTitle;
        auto id = SpotifySearchVendor::idFromUrlString(url);
        if (!id.ok()) return completeLater(std::move(lookup->completion), id.error());
        return spotify->fetchTracks({id.value()}, [lookup](Result<std::vector<TrackInfo>> tracks) {
            finishWithTracks(lookup, std::move(tracks));
        });
    }
    if (AppleMusicSearchVendorHelpers::isApplePlaylistOrSongWithUrlString(url)) {
        lookup->tag = kAppleMusicImportTag;
        return AppleMusicSearchVendor::make()->fetchSongOrPlaylist(
            url, [lookup, spotify](Result<PlaylistLookupResult> result) {
                if (!result.ok()) return fail(lookup, result.error());
                lookup->playlistTitle = result->title;
                // Catalogue songs carry ISRCs but no tempo: take the streaming
                // service's records of the same recordings, in the market of the link.
                spotify->searchMarket = result->market;
                spotify->fillMissingSpotifyIds(
                    std::move(result.value()), [lookup, spotify](PlaylistLookupResult matched) {
                        std::vector<std::string> ids;
                        for (const auto& track : matched.tracks)
                            if (track.spotifyId) ids.push_back(*track.spotifyId);
                        spotify->fetchTracks(ids, [lookup](Result<std::vector<TrackInfo>> tracks) {
                            finishWithTracks(lookup, std::move(tracks));
                        });
                    });
            });
    }
    completeLater(std::move(lookup->completion), makeError(SpotifyError::invalidURL));
}

}  // namespace tickora
