// Library presets into playlists: loading a tapped preset now or at the next
// cycle, adding the chosen presets to the loaded or a new playlist, and new
// playlists made from presets — with a count-in before the first, with a tempo
// that changes every loop, or for a video link. Main thread.
#pragma once

#include <string>
#include <vector>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kCountInPlaylistFormat = "%@ + count in";
inline constexpr const char* kTempoChangePlaylistFormat = "\u2195 %@";
inline constexpr const char* kAboutAutoTempoChange = "About Auto Tempo Change";
inline constexpr const char* kAutoTempoChangeHelpKey = "URL_HelpAutoTempoChange";
inline constexpr const char* kVideoSectionTitle = "\u27FFVideo";
inline constexpr const char* kAddToPlaylistTitle = "Add To Playlist";
inline constexpr const char* kEnterNewPlaylistName = "Enter a new Playlist name";
inline constexpr const char* kVideoLinkRefused = "Only http and https links can be used.";
// A tempo-change playlist that changes nothing per loop would not be one.
inline constexpr std::int16_t kDefaultTempoChangePerLoop = 5;

class LibraryInsertions;

class LibraryPresetPlaylists {
  public:
    LibraryPresetPlaylists(LibraryScreenContext& context, LibraryInsertions& insertions)
        : c_(context), insertions_(insertions) {}

    void loadPresetAppropriately(const Preset::Ptr& preset);
    void loadPreset(const Preset::Ptr& preset);
    void handleMoreInfoForPreset(const Preset::Ptr& preset);

    // Every row of the table being edited, or none; the playlist's quick-access
    // and settings rows stay out. Nothing without a table being edited or with an
    // empty playlist.
    void selectAll() { selectAllRows(true); }
    void selectAllRows(bool select);

    void addSelectedPresetsToPlaylist();
    void addSelectedPresetsToCurrentPlaylist();
    void addPresets(const std::vector<Preset::Ptr>& presets, const Setlist::Ptr& setlist);
    // The playlists library chooses where the selected presets go, or where
    // the selected items move; select mode ends either way.
    void addSelectedPresetsToSelectedPlaylist();
    void moveSelectedPresetsToAnotherPlaylist();
    // The selected presets (or the loaded one) become the newest: now, now + 1 s, …
    void dateCreatedToNowForSelectedPresets();
    // The share options for the selected presets (or the loaded one).
    void shareButtonTouched();
    // The title menu's "Share Playlist": the loaded playlist, anchored at the title button.
    void sharePlaylist();
    void showNoPresetsSelected();

    Setlist::Ptr createPlaylistAndAddCountIn();
    Setlist::Ptr createPlaylistWithAutoTempoChangeCalledFromSequencer(bool fromSequencer);
    // Refuses (with a message) a link that is not http or https.
    Setlist::Ptr createPlaylistWithTitle(const std::string& title, const std::string& videoURL);

  private:
    std::vector<Preset::Ptr> selectedPresets() const;
    void showPlaylist(const Setlist::Ptr& playlist);
    LibraryScreenContext& c_;
    LibraryInsertions& insertions_;
};

}  // namespace tickora
