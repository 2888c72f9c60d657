// The help pages the main screen opens, by the numbers the screen knows them by,
// and their keys ("URL_HelpActivePreset"). The shell's help pages turn a key
// into its address (taking an override from settings only when it is https) and
// open it through the application's allow-listed opener; until the shell
// installs that, nothing opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tickora {

enum MainScreenHelpPage : std::int64_t {
    kHelpActivePreset = 24,
    kHelpStrokeGuide = 38,
    kHelpCopyPaste = 39,
    kHelpAudioFile = 42,
};

class MainScreenHelpPages {
  public:
    // None for a page this screen does not open.
    static std::optional<std::string> keyFor(std::int64_t page);
    // Whether the page was handed to the shell.
    static bool openHelpPageWithPage(std::int64_t page);
};

}  // namespace tickora
