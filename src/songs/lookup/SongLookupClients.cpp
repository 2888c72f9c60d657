// The live song lookup clients: thin forwarding to the vendors of this folder.
#include "songs/lookup/SongLookupClients.h"

#include <cctype>

#include "songs/lookup/AppleMusicSearchVendor.h"
#include "songs/lookup/SpotifySearchVendor.h"

namespace tickora {
namespace {

// Makes a new streaming vendor for each call, with the given market as its search market; no
// market leaves it unset.
std::shared_ptr<SpotifySearchVendor> streaming(SongLookupClients::Market market) {
    auto vendor = SpotifySearchVendor::init();
    vendor->searchMarket = std::move(market);
    return vendor;
}

// Each operation forwards at once: streaming ones to a fresh vendor from streaming(), catalogue
// ones to AppleMusicSearchVendor, statistics ones to the shared SongStatsAPIManager.
class LiveSongLookupClients : public SongLookupClients {
  public:
    void fetchPlaylistWithDetails(const std::string& url, PlaylistCompletion completion) override {
        // The playlist fetch runs with no market.
        streaming(std::nullopt)->fetchPlaylistWithDetails(url, std::move(completion));
    }
    void fetchTracks(const std::vector<std::string>& ids, Market market, TracksCompletion completion) override {
        streaming(std::move(market))->fetchTracks(ids, std::move(completion));
    }
    void searchTracks(const std::string& query, int limit, Market market,
                      TrackSearchable::PageCompletion completion) override {
        streaming(std::move(market))->searchTracks(query, limit, std::move(completion));
    }
    void fillMissingSpotifyIds(PlaylistLookupResult result, Market market,
                               std::function<void(PlaylistLookupResult)> completion) override {
        streaming(std::move(market))->fillMissingSpotifyIds(std::move(result), std::move(completion));
    }
    void fetchSongOrPlaylist(const std::string& url, PlaylistCompletion completion) override {
        AppleMusicSearchVendor::make()->fetchSongOrPlaylist(url, std::move(completion));
    }
    void songIdForIsrc(const std::string& isrc, std::function<void(Result<std::string>)> completion) override {
        // Called on the vendor type itself, so no vendor object is made here.
        AppleMusicSearchVendor::songIdForIsrc(isrc, std::move(completion));
    }
    void fetchDetailsForTrack(const TrackInfo& track, std::function<void(Result<TrackInfo>)> completion) override {
        SongStatsAPIManager::shared().fetchDetailsForTrack(track, std::move(completion));
    }
    void fetchDetailsForTracks(std::vector<TrackInfo> tracks,
                               std::function<void(std::vector<TrackInfo>)> completion) override {
        SongStatsAPIManager::shared().fetchDetailsForTracks(std::move(tracks), std::move(completion));
    }
    void fetchStatus(std::function<void(Result<SongStatsStatusResponse>)> completion) override {
        SongStatsAPIManager::shared().fetchStatus(std::move(completion));
    }
};

}  // namespace

std::shared_ptr<SongLookupClients> SongLookupClients::live() { return std::make_shared<LiveSongLookupClients>(); }

// Returns the first part after the language that is exactly two letters, in capitals. Example:
// "zh-Hant-tw" skips "Hant" because it has four letters and gives "TW"; "en_US.UTF-8" gives "US"
// because its part ends at the '.'.
SongLookupClients::Market SongLookupClients::regionCodeOf(const std::string& localeIdentifier) {
    // Language, then an optional script, then the region: the first part of two
    // letters after the language.
    std::size_t start = localeIdentifier.find_first_of("_-");
    while (start != std::string::npos) {
        const std::size_t end = localeIdentifier.find_first_of("_-.@", start + 1);
        // A part runs up to the next separator, or to the end of the text when there is none.
        const std::string part =
            localeIdentifier.substr(start + 1, (end == std::string::npos ? localeIdentifier.size() : end) - start - 1);
        if (part.size() == 2 && std::isalpha(static_cast<unsigned char>(part[0])) &&
            std::isalpha(static_cast<unsigned char>(part[1]))) {
            std::string region = part;
            for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return region;
        }
        // A '.' starts the encoding and an '@' starts the modifiers, so no region can follow them.
        // Example: in "sr_Latn@x", "Latn" fails and the '@' ends the walk.
        if (end == std::string::npos || localeIdentifier[end] == '.' || localeIdentifier[end] == '@') break;
        start = end;
    }
    // Also reached when there is no separator at all, as with "en".
    return std::nullopt;
}

}  // namespace tickora
