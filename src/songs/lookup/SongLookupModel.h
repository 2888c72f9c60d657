// The song lookup's model, behind the lookup screen and the track details page:
// finds songs by the kind of the typed text (a streaming playlist or song link,
// a music-catalogue link matched on the streaming service by ISRC, or a text
// search ten songs a page), completes missing tempi through the song-statistics
// service, and hands each song the user takes to the create handler as an
// OnlineSongLookUpReturnData, alone or all in list order. It also plays
// previews and loads the statistics account's usage for the admin header.
//
// Plain C++ on the main queue: every completion comes back there. Operations in
// flight hold the model (a shared pointer), so it outlives the screen until they
// end; when it goes it writes "SongLookupModel deinitialised" and calls the done
// handler, which the preset factory uses to learn that the lookup is over.
//
// A song is handed over at most once: besides its `added` flag, a song whose
// tempo is still being fetched for an add is refused by a second add, so a
// double tap on a slow add makes one preset.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "library/manage/FoundSong.h"
#include "platform/Observable.h"
#include "songs/lookup/SongLookupClients.h"
#include "songs/lookup/SongPreviewPlayer.h"

namespace tickora {

class SongLookupModel : public ObservableObject, public std::enable_shared_from_this<SongLookupModel> {
  public:
    using CreatePresetHandler = std::function<void(const OnlineSongLookUpReturnData&)>;
    using StatusCompletion = std::function<void(Status)>;

    static constexpr int kResultsLimit = 10;
    static constexpr const char* kCreatePresetTitle = "Create Preset";
    static constexpr const char* kAddToPlaylistTitle = "Add To Playlist";
    static constexpr const char* kPresetCreatedTitle = "Preset Created";
    static constexpr const char* kAddedToPlaylistTitle = "Added To Playlist";
    static constexpr const char* kAddSymbol = "plus.circle";
    static constexpr const char* kAddedSymbol = "checkmark.circle.fill";
    // The market the streaming service cannot serve lookups in; matched without one.
    static constexpr const char* kUnservedMarket = "RU";

    // `vendor` answers next-page requests; `clients` every other request.
    static std::shared_ptr<SongLookupModel> init(std::shared_ptr<TrackSearchable> vendor, bool addToPlaylist,
                                                 CreatePresetHandler createPresetHandler,
                                                 std::function<void()> doneHandler,
                                                 std::shared_ptr<SongLookupClients> clients = nullptr);
    ~SongLookupModel() override;

    Published<std::vector<TrackInfo>> tracks{this, {}};
    Published<bool> showItemAddedHUD{this, false};
    Published<bool> isLoading{this, false};
    Published<bool> isAddingToPlaylist{this, false};
    Published<std::optional<SongStatsStatusResponse>> statusResponse{this, std::nullopt};
    Published<std::optional<std::string>> playlistTitle{this, std::nullopt};
    // Why the last search found nothing, when a reason is known (in words for
    // the user); none after a search that ran.
    Published<std::optional<std::string>> failureMessage{this, std::nullopt};
    // A search of `query` needs these of the user's own credentials; the
    // sentence telling where to put those that are missing, or none.
    static std::optional<std::string> missingCredentialsMessage(const std::string& query);

    std::shared_ptr<TrackSearchable> vendor;
    std::optional<bool> addToPlaylist;
    CreatePresetHandler createPresetHandler;
    std::function<void()> doneHandler;
    std::string usedQuery;
    std::string usedURL;
    std::optional<std::string> nextURL;
    std::optional<std::string> tag;
    int resultsLimit = kResultsLimit;
    std::shared_ptr<SongPreviewPlayer> player;
    std::string playingUrl;
    // Makes the preview player of a link; tests give a fake.
    SongPreviewPlayer::Factory makePreviewPlayer = &SongPreviewPlayer::make;

    bool isAddingToPlaylistFlag() const { return addToPlaylist.value_or(false); }
    // Worked out from `usedQuery` on the first read, then kept.
    bool searchingForPlaylist();

    void search(const std::string& query, std::function<void()> completion = {});
    void lookUpTracks(const std::string& query, SongLookupClients::TracksCompletion completion);
    void loadNextPage(std::function<void()> completion = {});
    // Fails only with the song-statistics error; a refused song completes without one.
    void addTrack(const TrackInfo& track, StatusCompletion completion = {});
    void addAllTracks();
    // Completes with the tempo fetch's error when one stopped the run.
    void addTracks(std::vector<TrackInfo> songs, StatusCompletion completion);
    void fillMissingTempos(std::vector<TrackInfo> songs,
                           std::function<void(std::vector<TrackInfo>)> completion);
    std::pair<std::string, std::string> addButtonLabel(const TrackInfo& track) const;
    void playPreview(const std::string& url);
    void fetchStatus(std::function<void()> completion = {});
    void clearStatus();
    void updateTrack(const TrackInfo& track);
    void markAdded(const TrackInfo& track);
    OnlineSongLookUpReturnData makeReturnData(const TrackInfo& track, bool inSetlist) const;

    // Whether an add of this song is under way (its tempo being fetched).
    bool isAddInFlight(const notation::UUID& id) const { return inFlight_.count(id) > 0; }
    SongLookupClients& clients() { return *clients_; }

  private:
    SongLookupModel() = default;
    // Refused: no handler, added here or in `tracks`, or already on its way.
    bool refusesAdd(const TrackInfo& track) const;
    void handOver(const TrackInfo& track);
    void matchOnStreamingService(PlaylistLookupResult answer, SongLookupClients::TracksCompletion completion);
    void addNext(std::shared_ptr<std::vector<TrackInfo>> songs, std::size_t index, StatusCompletion completion);

    std::shared_ptr<SongLookupClients> clients_;
    std::optional<bool> searchingForPlaylist_;
    std::set<notation::UUID> inFlight_;
    // The page being fetched: a second paging check meanwhile must not append it twice.
    std::optional<std::string> pageInFlight_;
};

}  // namespace tickora
