/*
 * Builds the menu of new-playlist entries: three actions that each run their own handler and then
 * the completion, followed by a browse-examples entry in its own inline group that runs only its
 * handler.
 */
#include "playlists/PlaylistMenuFactory.h"

namespace tickora {

MenuItem PlaylistMenuFactory::createPlaylistMenuWithNewPlaylistHandler(std::function<void()> newPlaylist,
                                                                       std::function<void()> newPolyrhythm,
                                                                       std::function<void()> newCovers,
                                                                       std::function<void()> browseExamples,
                                                                       std::function<void()> completion) {
    // Wraps a handler so the completion runs right after it; an empty handler or empty completion
    // is skipped, so the completion still runs even when no handler was given.
    auto thenComplete = [completion](std::function<void()> block) {
        return [block = std::move(block), completion] {
            if (block) block();
            if (completion) completion();
        };
    };
    // An untitled submenu serves as the root, and the entries are its children in display order.
    MenuItem menu = MenuItem::submenu("", "", {});
    menu.children.push_back(MenuItem::action(kNewPlaylistEntry, "music.note.list", thenComplete(std::move(newPlaylist))));
    menu.children.push_back(
        MenuItem::action(kNewPolyrhythmPlaylistEntry, "metronome", thenComplete(std::move(newPolyrhythm))));
    menu.children.push_back(MenuItem::action(kNewCoverbandPlaylistEntry, "guitars", thenComplete(std::move(newCovers))));
    menu.children.push_back(MenuItem::inlineGroup({MenuItem::action(kBrowseExamplesEntry, "book", [browseExamples] {
        if (browseExamples) browseExamples();
    })}));
    return menu;
}

}  // namespace tickora
