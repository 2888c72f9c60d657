// The goals dashboard as the library opens it: pushed over the library with
// the library as its delegate, closed again when the user is done, and the
// preset or playlist a goal belongs to loaded by its creation date — a
// preset with the dashboard left open, a playlist after closing it, as a
// playlist chosen in the playlists library. The dashboard itself belongs to
// the goals subsystem, which installs how it is pushed. Main thread.
#pragma once

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kCantFindPresetLog = "Can't find preset!";

class LibraryGoalList {
  public:
    explicit LibraryGoalList(LibraryScreenContext& context) : c_(context) {}

    void showGoalList();
    void goalListViewControllerDidFinish();
    void goalListViewControllerDidFinishLoadingPresetWithDateCreated(Date dateCreated);
    void goalListViewControllerDidFinishLoadingSetlistWithDateCreated(Date dateCreated);

  private:
    LibraryScreenContext& c_;
};

}  // namespace tickora
