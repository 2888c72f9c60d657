/*
 * Maps the main screen's help page numbers to help keys and hands the key to the shell's
 * openHelpPage service.
 */
#include "main/state/MainScreenHelpPages.h"

#include "main/state/MenusAndPromptsPort.h"
#include "platform/DevLog.h"

namespace tickora {

std::optional<std::string> MainScreenHelpPages::keyFor(std::int64_t page) {
    switch (page) {
        case kHelpActivePreset:
            return "URL_HelpActivePreset";
        case kHelpStrokeGuide:
            return "URL_HelpStrokeGuide";
        case kHelpCopyPaste:
            return "URL_Help_CopyPaste";
        case kHelpAudioFile:
            return "URL_HelpAudioFile";
        default:
            return std::nullopt;
    }
}

// Returns false and logs when the page has no key or no opener is installed. Otherwise it hands
// over the key and returns true.
bool MainScreenHelpPages::openHelpPageWithPage(std::int64_t page) {
    const auto key = keyFor(page);
    const auto services = MenusServices::current();
    if (!key || !services->openHelpPage) {
        devlog("Help page %lld cannot be opened here", static_cast<long long>(page));
        return false;
    }
    services->openHelpPage(*key);
    return true;
}

}  // namespace tickora
