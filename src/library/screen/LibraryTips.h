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
inline constexpr const char* kKnowsAboutCountInKey = "knowsAboutCountIn";
inline constexpr const char* kCountInTipTitle = "Tip";
inline constexpr const char* kCountInTip =
    "You can edit count ins just like normal items.\nIf you want a count-in to be skipped in auto-advance playback:\n "
    "select it, tap the ... button, and choose 'SKIP when reached' in AutoAdvance Options";
inline constexpr const char* kAutoAdvanceIsOff = "AutoAdvance is off!";
inline constexpr const char* kAutoAdvanceIsOffMessage =
    "For Tickora to automatically advance through the Playlist you need to turn on AutoAdvance and Play When "
    "Advancing in Playlist Settings";
inline constexpr const char* kTakeMeThere = "Take Me There";

class LibraryTips {
  public:
    static constexpr std::int64_t kPlaylistControlsTipTimes = 4;
    static constexpr double kPlaylistControlsTipSeconds = 20.0;
    static constexpr std::int64_t kQuickAccessLoadTip = 2;
    static constexpr std::int64_t kQuickAccessLoadTipTimes = 3;
    static constexpr double kQuickAccessScrollDelay = 0.5;
    static constexpr double kQuickAccessTipDelay = 1.5;
    static constexpr double kQuickAccessTipSeconds = 8.0;

    explicit LibraryTips(LibraryScreenContext& context) : c_(context) {}

    // Answers whether the alert was shown: nothing once the key reads YES.
    bool showTipAboutItem(const std::string& key, const std::string& title, const std::string& message,
                          bool showOnceOnly);
    void showTipAboutPlaylistControls();
    // Tip 2 (at most three times) unless the quick access already holds the
    // loaded playlist's links in order; answers whether it showed.
    bool showTipAboutLinksInQuickAccess();
    void scrollToQuickAccess();
    // After count-ins are added: the tip about them while the playlist plays
    // through by itself, else the warning that it does not.
    void tipAboutCountIn();

    void showAddSongsToSetlist();
    void hideAddSongsToSetlist();

  private:
    LibraryScreenContext& c_;
};

}  // namespace tickora
