// What the library screen opens of the playlists subsystem with its own
// answers: the playlists library (each choice reaches the library, then the
// page closes) and the linked-playlist history (one step back, the back
// button's menu). Installed at start-up.
#pragma once

#include <functional>
#include <memory>

namespace tickora {

struct PlaylistManagerAnswers;
class SetlistPickerSheetViewControllerDelegate;

void installLibraryPlaylistPages();
// The playlists library's delegate that hands each choice to the library's
// answers, then closes the page.
std::shared_ptr<SetlistPickerSheetViewControllerDelegate> makeLibraryManagerDelegate(PlaylistManagerAnswers answers,
                                                                                     std::function<void()> close);

}  // namespace tickora
