// Loading the playlist item the transport, a button or a row tap picks: at once,
// or queued until the metronome reaches the end of its cycle (one queued item at
// most; a later tap replaces it). The load itself makes the item the selection,
// hands it to the global state (which puts it in the engine's spare holder while
// a playlist plays through), sets up tap-to-start, tells the engine whether
// playing goes on after it, and shows its name, notes, attached file and link.
// An item with an empty preset is never loaded while playing: the transport
// passes over it. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kWaitingForNewCycleLoadSuffix = " will load when new cycle starts";

class PlaylistItemLoading {
  public:
    explicit PlaylistItemLoading(LibraryScreenContext& context) : c_(context) {}

    void loadOrQueueSetlistSong(const SetlistSong::Ptr& item, bool forceImmediate);
    // A tap on a row.
    void loadSetlistSongAppropriately(const SetlistSong::Ptr& item);
    void loadSetlistSong(const SetlistSong::Ptr& item);
    // A library preset, loaded as the screen's selection.
    void loadPreset(const Preset::Ptr& preset);
    void clearQueuedPresetsAndSetlistSongs();

    void handleUpdateOfAudioFile();
    void quicklookAttachedFile();
    // Opens the preset's web link beside the application when the setting asks for
    // it and the link's scheme is one the application knows; true when opened.
    bool autoLoadExternalLinkIfAppropriateForPreset(const Preset& preset);

    // Rows of the playlist table (section 0); none when not in the loaded playlist.
    std::optional<std::int64_t> getIndexPathOfLoadedSongInSetlist();
    std::optional<std::int64_t> getIndexPathOfSetlistSong(const SetlistSong::Ptr& item);
    // The highest row any of the items has in the loaded playlist; 0 when none is in it.
    std::int64_t getIndexPathOfLastSongInArray(const std::vector<SetlistSong::Ptr>& items);

  private:
    void queue(const SetlistSong::Ptr& item);

    LibraryScreenContext& c_;
};

}  // namespace tickora
