// The library pane's size beside the metronome on a tablet: regular (half the
// screen) or small (a quarter). One settings flag holds the choice; the main
// screen's "Library Size" menu and its resize action change it here and lay
// the screen out again in their completion, and the split layout reads it.
#pragma once

#include <functional>

namespace tickora {

inline constexpr const char* kDefault_LibraryMinimizedOniPad = "kDefault_LibraryMinimizedOniPad";

class LibraryLayout {
  public:
    // False while the key is absent.
    static bool isLibraryPaneMinimized();
    // Stores the choice, then runs the completion once, at once, on the caller's thread.
    static void setLibraryPaneSizeMinimized(bool minimized, const std::function<void()>& completion);
    static void toggleLibraryMinimizedSizeWithCompletion(const std::function<void()>& completion);
};

}  // namespace tickora
