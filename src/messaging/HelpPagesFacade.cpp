/*
 * Turns a help page number into an address in two steps. A fixed table gives the page's key, and
 * HelpPages turns the key into the address. A number missing from the table yields an empty key
 * and an empty address, plus a developer-log line.
 */
#include "messaging/HelpPagesFacade.h"

#include <map>

#include "app/shell/HelpPages.h"
#include "platform/DevLog.h"

namespace tickora {

namespace {

// The table is built once, on the first call, and is shared by both lookups.
const std::map<std::int64_t, std::string>& pageKeys() {
    // Pages 25 and 28 were numbered apart by two screens but are one page.
    static const std::map<std::int64_t, std::string> keys = {
        {1, "URL_HelpExamples"},
        {12, HelpPages::kLibraryRegistration},
        {13, HelpPages::kLibraryRegistrationCode},
        {21, "URL_PlaylistMenuChainTogether"},
        {22, "URL_PlaylistMenuSplitPreset"},
        {25, "URL_HelpActivePlaylist"},
        {26, "URL_HelpLibrary"},
        {27, "URL_HelpPresets"},
        {28, "URL_HelpActivePlaylist"},
        {35, "URL_HelpSwappingLettersSounds"},
        {36, "URL_HelpPlaylistForLongPatterns"},
        {43, "URL_HelpPlaylistTime"},
        {44, "URL_HelpRampRandom"},
        {45, "URL_HelpJournal"},
        {46, "URL_HelpPracticeLog"},
    };
    return keys;
}

}  // namespace

std::string HelpPagesFacade::keyForPage(std::int64_t page) {
    const auto found = pageKeys().find(page);
    // A number that is not in the table gives an empty string, which is how urlStringFor
    // recognises an unknown page.
    return found == pageKeys().end() ? std::string() : found->second;
}

std::string HelpPagesFacade::urlStringFor(std::int64_t page) {
    const std::string key = keyForPage(page);
    if (key.empty()) {
        devlog("HelpPagesFacade: no help page %lld", static_cast<long long>(page));
        return {};
    }
    return HelpPages::urlString(key);
}

}  // namespace tickora
