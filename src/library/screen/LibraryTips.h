// The library's tips and its bar for picking presets: tip alerts that a
// defaults key silences, the playlist-settings tool tip asked for at most four
// times, and picking presets for the loaded playlist (the presets pane with its
// bar, back to the playlist pane when it started there). The widget shows one
// tool tip at a time: a new one replaces the one on screen. Main thread.
#pragma once

#include <string>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kPlaylistControlsTipKey = "playlistControlsTip";
inline constexpr const char* kPlaylistControlsTip = "Tap this row to adjust Playlist Settings";
inline constexpr const char* kGotIt = "Got It";
inline constexpr const char* kDontTellMeAgain = "Don't Tell Me Again";

class LibraryTips {
  public:
    static constexpr std::int64_t kPlaylistControlsTipTimes = 4;
    static constexpr double kPlaylistControlsTipSeconds = 20.0;

    explicit LibraryTips(LibraryScreenContext& context) : c_(context) {}

    // Answers whether the alert was shown: nothing once the key reads YES.
    bool showTipAboutItem(const std::string& key, const std::string& title, const std::string& message,
                          bool showOnceOnly);
    void showTipAboutPlaylistControls();

    void showAddSongsToSetlist();
    void hideAddSongsToSetlist();

  private:
    LibraryScreenContext& c_;
};

}  // namespace tickora
