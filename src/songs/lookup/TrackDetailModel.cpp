/*
 * The page keeps the found song twice: `track` as first handed in, and `currentTrack`, the
 * published copy that fetched details replace and a successful add marks added. `statusPart` reads
 * the copy's error and tempo marks to choose the line shown. The catalogue link comes from a known
 * id, or from an ISRC lookup through the lookup model's clients. Fetch and add answers are moved
 * onto the main queue before they touch published fields. Fetched details are also handed to the
 * lookup model's list.
 */
#include "songs/lookup/TrackDetailModel.h"

#include "platform/DispatchQueue.h"
#include "songs/lookup/SongLookupLinks.h"

namespace tickora {

std::shared_ptr<TrackDetailModel> TrackDetailModel::make(TrackInfo track, std::shared_ptr<SongLookupModel> model) {
    return std::shared_ptr<TrackDetailModel>(new TrackDetailModel(std::move(track), std::move(model)));
}

TrackDetailModel::TrackDetailModel(TrackInfo track, std::shared_ptr<SongLookupModel> model)
    : track(track), model(std::move(model)), currentTrack(this, track), editableName(this, track.name) {}

// The error comes first, so a failed fetch shows its message even while the tempo is still 2.0.
// The marks are compared exactly: 2.0 means retrieving, 1.0 means not available, and 120.0 means
// details.
TrackDetailModel::StatusPart TrackDetailModel::statusPart() const {
    if (errorMessage()) return StatusPart::error;
    if (currentTrack().tempo == kTrackUnknownTempoMark) return StatusPart::retrievingDetails;
    if (currentTrack().tempo == kTrackNoTempo) return StatusPart::detailsNotAvailable;
    return StatusPart::details;
}

std::string TrackDetailModel::durationLine() const {
    return "Duration: " + TrackInfo::durationText(currentTrack().duration);
}

std::string TrackDetailModel::timeSignatureText() const {
    // The count is always put over 4: a signature of 7 shows "7/4", and the default of 1 shows
    // "1/4".
    return std::to_string(currentTrack().timeSignature) + "/4";
}

std::optional<std::string> TrackDetailModel::spotifyLink() const {
    if (!currentTrack().spotifyUrl) return std::nullopt;
    return SongLookupLinks::openableServiceLink(*currentTrack().spotifyUrl);
}

void TrackDetailModel::pageAppeared() {
    const TrackInfo& song = currentTrack();
    // A known catalogue id is used directly. The ISRC lookup runs only without one, and with
    // neither the link stays empty.
    if (song.appleMusicID) {
        appleMusicUrl = SongLookupLinks::catalogueSongPage(*song.appleMusicID);
        return;
    }
    if (!song.isrc) return;
    // The ISRC lookup holds the page only weakly: a closed page drops the answer, and a failed
    // lookup leaves the link empty without an error.
    std::weak_ptr<TrackDetailModel> weak = weak_from_this();
    model->clients().songIdForIsrc(*song.isrc, [weak](Result<std::string> id) {
        auto self = weak.lock();
        if (!self || !id.ok()) return;
        self->appleMusicUrl = SongLookupLinks::catalogueSongPage(id.value());
    });
}

void TrackDetailModel::retrievingLineAppeared() {
    // This stops a second fetch while one runs, and stops any fetch once the tempo is no longer
    // the "still to fetch" mark.
    if (fetching_ || statusPart() != StatusPart::retrievingDetails) return;
    fetching_ = true;
    // The fetch holds the page's model: a page closed meanwhile still updates the list.
    model->clients().fetchDetailsForTrack(track, [self = shared_from_this()](Result<TrackInfo> filled) {
        DispatchQueue::main().async([self, filled = std::move(filled)] {
            // The flag is cleared before either branch, so after a failure a new fetch can start
            // when the line appears again.
            self->fetching_ = false;
            if (!filled.ok()) return self->showFetchError(filled.error());
            self->currentTrack = filled.value();
            self->model->updateTrack(filled.value());
            self->errorMessage = std::nullopt;
        });
    });
}

void TrackDetailModel::add() {
    // The edited name goes only into the copy that is added; `currentTrack` keeps the found name.
    TrackInfo song = currentTrack();
    song.name = editableName();
    model->addTrack(song, [self = shared_from_this()](Status status) {
        DispatchQueue::main().async([self, status] {
            if (!status.ok()) return self->showFetchError(status.error());
            TrackInfo shown = self->currentTrack();
            // Added only when the lookup took it (it refuses without a handler).
            if (self->model->createPresetHandler) {
                shown.added = true;
                self->currentTrack = shown;
            }
        });
    });
}

// Add failures use this path too, so they also show the "Error fetching track details: " prefix.
void TrackDetailModel::showFetchError(const Error& error) {
    errorMessage = kFetchErrorPrefix + error.localizedDescription;
}

}  // namespace tickora
