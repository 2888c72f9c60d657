// The track details page's rules, without widgets: what the page shows of one
// found song (duration, then the details rows, "Retrieving Details..." while the
// tempo is unknown, "Details Not Available" when the service had none, or the
// last error), the fetch of the song's details when that line comes on screen,
// the song's catalogue page, the edited preset name and the add.
//
// Fetched details go back into the lookup model's list. Unlike the list's
// row, the page marks its own song added after a successful add, so its
// button shows the added state and a second press adds nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Observable.h"
#include "songs/lookup/SongLookupModel.h"

namespace tickora {

class TrackDetailModel : public ObservableObject, public std::enable_shared_from_this<TrackDetailModel> {
  public:
    static constexpr const char* kRetrievingDetails = "Retrieving Details...";
    static constexpr const char* kDetailsNotAvailable = "Details Not Available";
    static constexpr const char* kFetchErrorPrefix = "Error fetching track details: ";
    static constexpr const char* kNamePlaceholder = "Preset Name";
    static constexpr const char* kOpenInSpotify = "Open in Spotify";
    static constexpr const char* kOpenInAppleMusic = " Open in Apple Music";

    enum class StatusPart { error, retrievingDetails, detailsNotAvailable, details };

    static std::shared_ptr<TrackDetailModel> make(TrackInfo track, std::shared_ptr<SongLookupModel> model);

    const TrackInfo track;
    const std::shared_ptr<SongLookupModel> model;
    Published<TrackInfo> currentTrack;
    Published<std::string> editableName;
    Published<std::optional<std::string>> appleMusicUrl{this, std::nullopt};
    Published<std::optional<std::string>> errorMessage{this, std::nullopt};

    StatusPart statusPart() const;
    std::string durationLine() const;  // "Duration: 4:05"
    std::string timeSignatureText() const;  // "7/4"
    // The address "Open in Spotify" opens; none disables the button.
    std::optional<std::string> spotifyLink() const;

    // The page came on screen: work out the catalogue page of the song.
    void pageAppeared();
    // The "Retrieving Details..." line came on screen; one fetch at a time.
    void retrievingLineAppeared();
    void add();
    bool isFetching() const { return fetching_; }

  private:
    TrackDetailModel(TrackInfo track, std::shared_ptr<SongLookupModel> model);
    void showFetchError(const Error& error);

    bool fetching_ = false;
};

}  // namespace tickora
