// Picking the cue sound that announces chosen items when the playlist
// auto-advances to them, and assigning sounds to the rhythm lines of chosen
// items (or of the whole loaded playlist) in one go. Both open the sound
// assignment page with the library as its delegate; the picked cue waits in
// `mTempCueSoundForMultiAssignment` until the page finishes, and is -1 once
// applied, so finishing again without a choice changes nothing. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "library/screen/LibraryScreenContext.h"
#include "sounds/SoundAssignmentModel.h"

namespace tickora {

inline constexpr const char* kSetCueSoundTitle = "Set Cue Sound";
inline constexpr const char* kSetPlaylistSoundsTitle = "Set Playlist Sounds";
inline constexpr const char* kAssignSoundsEvent = "F_Playlist_Assign_Sounds";

class LibraryCueSounds {
  public:
    // The sound page's caller kinds.
    static constexpr std::int64_t kRhythmLineSounds = 1;
    static constexpr std::int64_t kSingleSound = 3;

    explicit LibraryCueSounds(LibraryScreenContext& context);
    ~LibraryCueSounds();
    LibraryCueSounds(const LibraryCueSounds&) = delete;
    LibraryCueSounds& operator=(const LibraryCueSounds&) = delete;

    void showCueSoundPicker();
    void assignSoundsForEntirePlaylist();
    void assignSoundsForSetlistSongs(const std::vector<SetlistSong::Ptr>& items);

    // ------------------------------------------------------------ the page's delegate calls
    void soundNumberChangedToSystemIndex(std::int64_t soundNumber, std::int64_t systemIndex, int met);
    void soundAssignmentViewControllerDidFinishWithSoundsets(const std::vector<std::shared_ptr<sounds::SoundSet>>& soundsets);
    void soundAssignmentViewControllerDidCancel();
    void updateCueSoundForSelectedItems();
    void reloadSetlistSong();

    // What the page holds weakly; it forwards to this model while it lives.
    std::weak_ptr<sounds::SoundAssignmentViewControllerDelegate> delegate() { return delegate_; }

  private:
    void closePicker();
    LibraryScreenContext& c_;
    std::shared_ptr<sounds::SoundAssignmentViewControllerDelegate> delegate_;
};

}  // namespace tickora
