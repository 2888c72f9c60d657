// The link lookup, through the song lookup model without its screen.
//
// A song whose tempo cannot be fetched ends the list there, as adding songs one
// after another does on the lookup screen: the songs before it stay (when there
// are none, the lookup fails), so a playlist never gets a song at the
// placeholder tempo.
#include "songs/lookup/StreamingLinkLookup.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/DevLog.h"
#include "songs/lookup/AppleMusicSearchVendor.h"
#include "songs/lookup/CompleteLater.h"
#include "songs/lookup/SongLookupModel.h"
#include "songs/lookup/SongLookupModelHelpers.h"
#include "songs/lookup/SongStatsAPIManager.h"
#include "songs/lookup/SpotifySearchVendor.h"

namespace tickora {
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
    // Held to the preset's tempo range before rounding: a float past 9.2e18 has
    // no 64-bit rounding, and would come back as the lowest tempo.
    data.tempo = std::isfinite(track.tempo)
                     ? std::llround(std::clamp(double(track.tempo), double(kFoundSongMinTempo),
                                               double(kFoundSongMaxTempo)))
                     : 1;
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
    if (!isSongOrPlaylistURL(url)) return completeLater(std::move(completion), makeError(SpotifyError::invalidURL));
    // The lookup model without a screen: its link lookup, then its add-all run
    // into a playlist, which fetches missing tempi and keeps the list order.
    auto songs = std::make_shared<std::vector<OnlineSongLookUpReturnData>>();
    auto model = SongLookupModel::init(
        SpotifySearchVendor::init(), true, [songs](const OnlineSongLookUpReturnData& song) { songs->push_back(song); },
        nullptr);
    model->lookUpTracks(url, [model, songs, completion](Result<std::vector<TrackInfo>> tracks) {
        if (!tracks.ok()) return completion(tracks.error());
        model->addTracks(std::move(tracks.value()), [model, songs, completion](const Status& status) {
            // Songs before a failed tempo fetch are kept; with none, the lookup failed.
            if (!status.ok() && songs->empty()) return completion(status.error());
            completion(SongLinkLookupResult{model->playlistTitle(), std::move(*songs)});
        });
    });
}

}  // namespace tickora
