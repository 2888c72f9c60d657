// The transcribed songs saved as JSON files in the cloud attachments folder
// ("Attached_Files" of the cloud drive), listed by title for whoever shows them.
//
// The folder is shared with attachments and may be filled by a sync tool, so
// every file is outside input: only visible files named "*.json" (lower case)
// are read, none over kMaximumFileSize, and a file that is not a whole song is
// left out (and logged) without costing the others.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Observable.h"
#include "songs/model/TranscribedSong.h"

namespace tickora {

class SavedSongsModel : public ObservableObject {
  public:
    static constexpr std::uintmax_t kMaximumFileSize = TranscribedSong::kMaximumDataSize;

    // Replaced as a whole by each load; empty before the first.
    Published<std::vector<TranscribedSong>> savedSongs{this, {}};

    // Worked out on every read; each folder is made when missing, and is none
    // when it cannot be had.
    std::optional<std::filesystem::path> libraryDirectory() const;
    std::optional<std::filesystem::path> cloudFolder() const;
    std::optional<std::filesystem::path> localFolder() const;

    // Reads the cloud folder's songs into savedSongs, sorted by title (a song
    // without one first), titles compared by code point after NFC. Without a
    // cloud folder the list stays as it was.
    void loadSavedSongs();
    // The songs of one folder's files, in listing order; never fails.
    std::vector<TranscribedSong> loadSongs(const std::filesystem::path& folder) const;
};

}  // namespace tickora
