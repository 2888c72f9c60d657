// The song lookup model's operations. Each request's completion holds the model
// strongly, so a lookup or an add finishes even when the screen has closed.
#include "songs/lookup/SongLookupModel.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Locale.h"
#include "platform/URLComponents.h"
#include "platform/net/Credentials.h"
#include "songs/lookup/SongLookupConfiguration.h"
#include "songs/lookup/SongLookupModelHelpers.h"
#include "songs/lookup/SpotifySearchVendor.h"
#include "songs/lookup/StreamingLinkLookup.h"

namespace tickora {
namespace {

// Every failure path of the model logs through here before it reports, writing only the error's
// localized description.
void logError(const Error& error) { devlog("Error: %s", error.localizedDescription.c_str()); }

}  // namespace

// Wires the model from its parts; when no clients are given it uses the live ones, so a test can
// pass a fake. The model must be owned by a shared_ptr, because its operations call
// shared_from_this.
std::shared_ptr<SongLookupModel> SongLookupModel::init(std::shared_ptr<TrackSearchable> vendor, bool addToPlaylist,
                                                       CreatePresetHandler createPresetHandler,
                                                       std::function<void()> doneHandler,
                                                       std::shared_ptr<SongLookupClients> clients) {
    std::shared_ptr<SongLookupModel> model(new SongLookupModel());
    model->vendor = std::move(vendor);
    model->addToPlaylist = addToPlaylist;
    model->createPresetHandler = std::move(createPresetHandler);
    model->doneHandler = std::move(doneHandler);
    model->clients_ = clients ? std::move(clients) : SongLookupClients::live();
    return model;
}

// Runs the done handler when the model is destroyed. It therefore fires only after the last
// holder, which may be a pending request's completion, has let go.
SongLookupModel::~SongLookupModel() {
    devlog("SongLookupModel deinitialised");
    if (doneHandler) doneHandler();
}

bool SongLookupModel::searchingForPlaylist() {
    // Computed from usedQuery at the first call and then kept, so a later search does not change
    // the answer.
    if (!searchingForPlaylist_) searchingForPlaylist_ = SongLookupModelHelpers::isPlaylistURL(usedQuery);
    return *searchingForPlaylist_;
}

// Lists the credentials that the query's kind needs and that Credentials cannot find, naming each
// service once. Example: with both streaming keys missing, services is "Spotify" and names is
// "spotifyClientId, spotifyClientSecret" followed by "are"; with nothing missing there is no
// message.
std::optional<std::string> SongLookupModel::missingCredentialsMessage(const std::string& query) {
    struct Needed {
        const char* service;
        const char* name;
    };
    std::vector<Needed> needed{{"Spotify", kSpotifyClientIdCredential}, {"Spotify", kSpotifyClientSecretCredential}};
    // Catalogue links also need the catalogue token, put first so that its service leads the
    // message.
    if (SongLookupModelHelpers::kindOfText(query) == SongLookupModelHelpers::TextKind::musicCatalogue)
        needed.insert(needed.begin(), {"Apple Music", kAppleMusicTokenCredential});
    std::string services, names;
    for (const auto& credential : needed) {
        if (Credentials::lookup(credential.name)) continue;
        if (services.find(credential.service) == std::string::npos)
            services += (services.empty() ? "" : " and ") + std::string(credential.service);
        names += (names.empty() ? "" : ", ") + std::string(credential.name);
    }
    if (names.empty()) return std::nullopt;
    return "Song Lookup uses your own " + services + " account keys, and " + names +
           (names.find(',') == std::string::npos ? " is" : " are") +
           " not set. Put them in the desktop's keyring or in ~/.config/tickora/credentials (one name=value per "
           "line, readable by you only), then search again.";
}

void SongLookupModel::search(const std::string& query, std::function<void()> completion) {
    // usedQuery is set only on success, so a failed query can be searched again. A repeat of a
    // successful query completes at once, with no request.
    if (query == usedQuery) {
        devlog("already searched this");
        if (completion) completion();
        return;
    }
    isLoading = true;
    failureMessage = std::nullopt;
    // tracks and usedQuery change together only on success; a failure empties the list instead.
    lookUpTracks(query, [self = shared_from_this(), query, completion](Result<std::vector<TrackInfo>> found) {
        if (found.ok()) {
            self->tracks = std::move(found.value());
            self->usedQuery = query;
            self->isLoading = false;
        } else {
            self->isLoading = false;
            self->tracks = {};
            // lookUpTracks has logged the error already; a missing account key
            // is the user's to fix, so they are told which and where.
            self->failureMessage = missingCredentialsMessage(query);
        }
        if (completion) completion();
    });
}

void SongLookupModel::lookUpTracks(const std::string& query, SongLookupClients::TracksCompletion completion) {
    // Cleared first so a failed lookup does not keep the previous result's title or tag; each
    // branch then sets only what applies to it.
    playlistTitle = std::nullopt;
    tag = std::nullopt;
    auto self = shared_from_this();
    // Logs the error, then hands it to the caller's completion; every branch uses this.
    auto failing = [completion](const Error& error) {
        logError(error);
        completion(error);
    };
    switch (SongLookupModelHelpers::kindOfText(query)) {
        case SongLookupModelHelpers::TextKind::spotifyPlaylist:
            nextURL = std::string();
            // Title and tag are set only once the playlist has arrived.
            clients_->fetchPlaylistWithDetails(query, [self, completion, failing](Result<PlaylistLookupResult> answer) {
                if (!answer.ok()) return failing(answer.error());
                self->playlistTitle = answer->title;
                self->tag = kSpotifyImportTag;
                completion(std::move(answer->tracks));
            });
            return;
        case SongLookupModelHelpers::TextKind::spotifySong: {
            nextURL = std::string();
            tag = kSpotifyImportTag;
            playlistTitle = std::string(kSpotifySongPlaylistTitle);
            // A song link that yields no id fails without making any request.
            auto id = SpotifySearchVendor::idFromUrlString(query);
            if (!id.ok()) {
                // Told on a later turn, as a request's failure would be.
                DispatchQueue::main().async([failing, error = id.error()] { failing(error); });
                return;
            }
            // Fetched with no market, like the playlist fetch.
            clients_->fetchTracks({id.value()}, std::nullopt, [completion, failing](Result<std::vector<TrackInfo>> found) {
                if (!found.ok()) return failing(found.error());
                completion(std::move(found));
            });
            return;
        }
        case SongLookupModelHelpers::TextKind::musicCatalogue:
            nextURL = std::string();
            tag = kAppleMusicImportTag;
            clients_->fetchSongOrPlaylist(query, [self, completion, failing](Result<PlaylistLookupResult> answer) {
                if (!answer.ok()) return failing(answer.error());
                // The title is copied out because the answer is moved into the matching step; it
                // becomes the playlist title only when matching succeeds.
                const std::string title = answer->title;
                self->matchOnStreamingService(
                    std::move(answer.value()),
                    [self, title, completion, failing](Result<std::vector<TrackInfo>> matched) {
                        if (!matched.ok()) return failing(matched.error());
                        self->playlistTitle = title;
                        completion(std::move(matched));
                    });
            });
            return;
        case SongLookupModelHelpers::TextKind::searchText:
            // Free text is searched in the region of the current locale, and the page's next link
            // is kept for loadNextPage.
            clients_->searchTracks(query, resultsLimit, SongLookupClients::regionCodeOf(Locale::currentIdentifier()),
                                   [self, completion, failing](Result<SearchPage> page) {
                                       if (!page.ok()) return failing(page.error());
                                       self->nextURL = page->nextURL;
                                       completion(std::move(page->tracks));
                                   });
            return;
    }
}

// Turns catalogue songs into streaming records. The streaming ids are filled in first, then every
// id found is fetched in one request with the same market.
void SongLookupModel::matchOnStreamingService(PlaylistLookupResult answer,
                                              SongLookupClients::TracksCompletion completion) {
    SongLookupClients::Market market = answer.market;
    // The unserved market is treated as no market at all.
    if (market == kUnservedMarket) market = std::nullopt;
    auto self = shared_from_this();
    clients_->fillMissingSpotifyIds(
        std::move(answer), market, [self, market, completion](PlaylistLookupResult filled) {
            std::vector<std::string> ids;
            for (const auto& song : filled.tracks)
                if (song.spotifyId) ids.push_back(*song.spotifyId);
            // Held by a shared_ptr so every copy of the completion shares one list.
            auto songs = std::make_shared<std::vector<TrackInfo>>(std::move(filled.tracks));
            self->clients_->fetchTracks(ids, market, [songs, completion](Result<std::vector<TrackInfo>> found) {
                if (!found.ok()) return completion(found.error());
                std::vector<TrackInfo> list = std::move(found.value());
                // Unmatched catalogue songs keep their place among the streaming records.
                for (std::size_t position = 0; position < songs->size(); ++position) {
                    const TrackInfo& song = (*songs)[position];
                    if (song.spotifyId) continue;
                    // Example: songs A (with an id), B (without) and C (with an id), found as A'
                    // and C', reach position 1 for B and give A', B, C'. When the list is shorter
                    // than the position, the song is appended instead.
                    if (position <= list.size())
                        list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), song);
                    else
                        list.push_back(song);
                }
                completion(std::move(list));
            });
        });
}

void SongLookupModel::loadNextPage(std::function<void()> completion) {
    // Nothing is loaded when there is no next link, it was already loaded, the same page is still
    // pending, or no vendor was given.
    if (!nextURL || *nextURL == usedURL || nextURL == pageInFlight_ || !vendor) {
        if (completion) completion();
        return;
    }
    const std::string url = *nextURL;
    // Marks the page as pending, so a second call while it loads returns at once.
    pageInFlight_ = url;
    vendor->fetchNextPage(url, [self = shared_from_this(), url, completion](Result<SearchPage> page) {
        // Cleared on either outcome; usedURL moves only on success, so a failed page can be asked
        // for again.
        self->pageInFlight_.reset();
        if (!page.ok()) {
            logError(page.error());
        } else {
            self->usedURL = url;
            self->nextURL = page->nextURL;
            // The page's songs are appended after those already listed.
            std::vector<TrackInfo> list = self->tracks();
            list.insert(list.end(), page->tracks.begin(), page->tracks.end());
            self->tracks = std::move(list);
        }
        if (completion) completion();
    });
}

bool SongLookupModel::refusesAdd(const TrackInfo& track) const {
    // Refused when there is no handler to receive it, when it is already added, or while its
    // details are still being fetched.
    if (!createPresetHandler || track.added || inFlight_.count(track.id)) return true;
    const auto& list = tracks();
    // The track passed in may be an old copy, so the list's own entry decides as well.
    const auto listed = std::find_if(list.begin(), list.end(), [&](const TrackInfo& t) { return t.id == track.id; });
    return listed != list.end() && listed->added;
}

void SongLookupModel::handOver(const TrackInfo& track) {
    // Hands the song to the handler, shows the added notice, then marks the listed song added.
    createPresetHandler(makeReturnData(track, isAddingToPlaylistFlag()));
    showItemAddedHUD = true;
    markAdded(track);
}

void SongLookupModel::addTrack(const TrackInfo& track, StatusCompletion completion) {
    auto done = [completion](Status status) {
        if (completion) completion(std::move(status));
    };
    // A refused song completes with a default Status, just like a song that was handed over.
    if (refusesAdd(track)) return done({});
    // A known tempo needs no request, so the song is handed over at once.
    if (track.tempo != kTrackUnknownTempoMark) {
        handOver(track);
        return done({});
    }
    // The id stays in inFlight_ until the answer comes, so refusesAdd blocks a second add of the
    // same song in the meantime.
    inFlight_.insert(track.id);
    clients_->fetchDetailsForTrack(track, [self = shared_from_this(), id = track.id, done](Result<TrackInfo> filled) {
        // Removed on failure too, so the song can be tried again.
        self->inFlight_.erase(id);
        if (!filled.ok()) return done(filled.error());
        // The fetched details replace the listed entry, even when no hand-over follows.
        self->updateTrack(filled.value());
        // The handler may have gone meanwhile; the details are kept all the same.
        if (self->createPresetHandler) self->handOver(filled.value());
        done({});
    });
}

void SongLookupModel::addAllTracks() {
    // Takes only the songs not yet added at this moment; the work starts on a later turn of the
    // main queue.
    isAddingToPlaylist = true;
    std::vector<TrackInfo> songs;
    for (const auto& track : tracks())
        if (!track.added) songs.push_back(track);
    std::weak_ptr<SongLookupModel> weak = weak_from_this();
    DispatchQueue::main().async([self = shared_from_this(), songs = std::move(songs), weak]() mutable {
        // The completion clears the adding flag only if the model still exists.
        self->addTracks(std::move(songs), [weak](const Status&) {
            if (auto model = weak.lock()) model->isAddingToPlaylist = false;
        });
    });
}

void SongLookupModel::addTracks(std::vector<TrackInfo> songs, StatusCompletion completion) {
    auto self = shared_from_this();
    // Tempos are filled in one batch request first; then the songs are handed over one by one,
    // starting from the first.
    fillMissingTempos(std::move(songs), [self, completion](std::vector<TrackInfo> filled) {
        self->addNext(std::make_shared<std::vector<TrackInfo>>(std::move(filled)), 0, completion);
    });
}

void SongLookupModel::addNext(std::shared_ptr<std::vector<TrackInfo>> songs, std::size_t index,
                              StatusCompletion completion) {
    // Songs that need no fetch go in a loop, so a long playlist does not nest calls.
    while (index < songs->size()) {
        const TrackInfo& song = (*songs)[index];
        devlog("[%zu] TRACK: %s", index + 1, song.name.c_str());
        // Refused songs are skipped without stopping the run.
        if (refusesAdd(song)) {
            ++index;
            continue;
        }
        // A tempo the batch could not fill is fetched on its own, and the run resumes at the next
        // index from that request's completion. The first failure ends the run and is reported,
        // and the songs after it are not added.
        if (song.tempo == kTrackUnknownTempoMark) {
            addTrack(song, [self = shared_from_this(), songs, index, completion](Status status) {
                if (!status.ok()) {
                    logError(status.error());
                    if (completion) completion(status);
                    return;
                }
                self->addNext(songs, index + 1, completion);
            });
            return;
        }
        handOver(song);
        ++index;
    }
    // Reached after the last song, whether that song was handed over here or in a resumed call.
    if (completion) completion({});
}

void SongLookupModel::fillMissingTempos(std::vector<TrackInfo> songs,
                                        std::function<void(std::vector<TrackInfo>)> completion) {
    std::vector<TrackInfo> unknown;
    for (const auto& song : songs)
        if (song.tempo == kTrackUnknownTempoMark) unknown.push_back(song);
    // With no unknown tempo, the completion runs at once, on the caller's stack.
    if (unknown.empty()) return completion(std::move(songs));
    clients_->fetchDetailsForTracks(
        std::move(unknown),
        [self = shared_from_this(), songs = std::move(songs), completion](std::vector<TrackInfo> returned) mutable {
            // Returned songs are matched by id, and any that are not among the input are ignored.
            // Songs left out of the answer keep their unknown tempo, for addNext to fetch.
            for (const auto& song : returned) {
                const auto found =
                    std::find_if(songs.begin(), songs.end(), [&](const TrackInfo& t) { return t.id == song.id; });
                if (found == songs.end()) continue;
                *found = song;
                // Each filled song also replaces its entry in the model's list.
                self->updateTrack(song);
            }
            completion(std::move(songs));
        });
}

std::pair<std::string, std::string> SongLookupModel::addButtonLabel(const TrackInfo& track) const {
    // The title and symbol depend on playlist mode and on whether the song is already added.
    const bool playlist = isAddingToPlaylistFlag();
    if (track.added) return {playlist ? kAddedToPlaylistTitle : kPresetCreatedTitle, kAddedSymbol};
    return {playlist ? kAddToPlaylistTitle : kCreatePresetTitle, kAddSymbol};
}

void SongLookupModel::playPreview(const std::string& url) {
    // The playing url is recorded even when it does not parse; in that case the player is left as
    // it was.
    playingUrl = url;
    if (!URLComponents::parse(url)) {
        devlog("Can't get url from %s", url.c_str());
        return;
    }
    // With no factory, the player becomes null.
    player = makePreviewPlayer ? makePreviewPlayer(url) : nullptr;
}

void SongLookupModel::fetchStatus(std::function<void()> completion) {
    // A failed status request clears the stored status rather than keeping an old one.
    clients_->fetchStatus([self = shared_from_this(), completion](Result<SongStatsStatusResponse> answer) {
        if (answer.ok()) {
            self->statusResponse = std::move(answer.value());
        } else {
            devlog("Error fetching status: %s", answer.error().localizedDescription.c_str());
            self->statusResponse = std::nullopt;
        }
        if (completion) completion();
    });
}

void SongLookupModel::clearStatus() {
    // Cleared on a later turn of the main queue, and the model is held until then.
    DispatchQueue::main().async([self = shared_from_this()] { self->statusResponse = std::nullopt; });
}

void SongLookupModel::updateTrack(const TrackInfo& track) {
    std::vector<TrackInfo> list = tracks();
    const auto found = std::find_if(list.begin(), list.end(), [&](const TrackInfo& t) { return t.id == track.id; });
    // A song no longer in the list is not added back.
    if (found == list.end()) return;
    *found = track;
    // The list is copied, changed and assigned back whole.
    tracks = std::move(list);
}

void SongLookupModel::markAdded(const TrackInfo& track) {
    std::vector<TrackInfo> list = tracks();
    const auto found = std::find_if(list.begin(), list.end(), [&](const TrackInfo& t) { return t.id == track.id; });
    if (found == list.end()) return;
    found->added = true;
    tracks = std::move(list);
}

OnlineSongLookUpReturnData SongLookupModel::makeReturnData(const TrackInfo& track, bool inSetlist) const {
    // The return data carries the lookup's playlist title and source tag as they stand when the
    // song is handed over.
    return StreamingLinkLookup::makeReturnData(track, inSetlist, playlistTitle(), tag);
}

}  // namespace tickora
