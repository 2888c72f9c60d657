// The help pages the main screen opens, by number: each has a key and a
// built-in address on the help site; a synced settings dictionary "helpUrls"
// may move a page elsewhere. An address comes from outside, so only https
// addresses with a host are handed to the application's allow-listed link
// opener; anything else opens nothing and is logged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tickora {

enum HelpPage : std::int64_t {
    kHelpActivePreset = 24,
    kHelpStrokeGuide = 38,
    kHelpCopyPaste = 39,
    kHelpAudioFile = 42,
};

class HelpPages {
  public:
    static constexpr const char* kHelpUrlsKey = "helpUrls";
    static constexpr const char* kHelpSiteAddress = "https://help.tickora.example/";

    // The page's key ("URL_HelpActivePreset"); none for a page this screen does not know.
    static std::optional<std::string> keyFor(std::int64_t page);
    // The override under the key in "helpUrls" when that dictionary holds only
    // text, else the built-in address; none for an unknown page.
    static std::optional<std::string> urlStringFor(std::int64_t page);
    // Whether the address may leave the application: https with a host.
    static bool isOpenableHelpAddress(const std::string& address);
    // Through the installed opener; false when refused or nothing opened it.
    static bool openHelpPageWithPage(std::int64_t page);
};

}  // namespace tickora
