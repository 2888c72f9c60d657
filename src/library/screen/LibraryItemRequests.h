// What the library asks of the pages it opens on chosen items: a one-line text
// entry (chaining, splitting) and the sound assignment page (cue sound,
// playlist sounds). The playlists subsystem's pages answer them through
// LibraryScreenServices.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tickora {

class Preset;
class SetlistSong;

struct LibraryTextEntryPrompt {
    std::string title;
    std::optional<std::string> description;
    std::optional<std::string> placeholder;
    std::string prefilledText;
    // A help page's number for "Learn More"; none: no such button.
    std::optional<std::int64_t> helpPage;
    std::string actionButtonTitle;
};

struct LibrarySoundPickerRequest {
    // The sound set kind the page edits: 1 rhythm 1 of a preset, 3 one sound.
    std::int64_t callerType = 0;
    std::int64_t singleSoundSystemIndex = 0;
    std::shared_ptr<Preset> suppliedPreset;
    bool settingPlaylistSounds = false;
    std::string title;
    double width = 320.0;
    double height = 480.0;
};

// A playlist item's settings page opened by the library, which is its delegate:
// `didFinish` runs once the page has written the item, so that the transport and
// the item's row take the edit.
struct LibraryItemEditorRequest {
    std::shared_ptr<SetlistSong> item;
    std::function<void()> didFinish;
};

}  // namespace tickora
