// The playlists library's keyboard commands: Return loads the selection as the
// Done button does, Escape cancels, Command-Backspace deletes the selection,
// Command-F searches and Command-N makes a new playlist. The Backspace command
// is offered twice, as the menu of commands has always listed it.
#include <algorithm>
#include <cctype>

#include "main/state/KeyCommands.h"
#include "playlists/PlaylistManagerModel.h"

namespace tickora {

namespace {
const char* const kDeleteTitle = "Delete Selected Item(s)";

bool sameInput(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

std::vector<PlaylistManagerKeyCommand> PlaylistManagerModel::keyCommands(bool canUseKeyCommands) const {
    if (!canUseKeyCommands) return {};
    return {
        {"Load Selected", kReturnInput, kKeyModifierNone},
        {"Cancel", kEscapeInput, kKeyModifierNone},
        {kDeleteTitle, kKeyInputBackspace, kKeyModifierCommand},
        {kDeleteTitle, kKeyInputBackspace, kKeyModifierCommand},
        {"Search", "f", kKeyModifierCommand},
        {"New Playlist", "n", kKeyModifierCommand},
    };
}

bool PlaylistManagerModel::performKeyCommand(const std::string& input, std::uint32_t modifiers) {
    for (const auto& command : keyCommands(true)) {
        if (command.modifiers != modifiers || !sameInput(command.input, input)) continue;
        if (command.input == kReturnInput)
            actionDoneButtonTouched();
        else if (command.input == kEscapeInput)
            cancel();
        else if (command.input == kKeyInputBackspace)
            deleteSelectedSetlists();
        else if (command.input == "f")
            searchTouched();
        else
            addSetlist();
        return true;
    }
    return false;
}

void PlaylistManagerModel::searchTouched() {
    if (port_) port_->beginSearch();
}

}  // namespace tickora
