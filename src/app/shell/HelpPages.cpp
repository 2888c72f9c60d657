/*
 * Resolves help keys to addresses. urlString first looks in the "helpUrls" dictionary of user
 * defaults and takes a string entry only if it passes the mail or https check. Any other case
 * falls back to builtInUrlString, which joins a built-in path to the maker's website and completes
 * the support mail with the site's host. hasPage only tests whether urlString gives a non-empty
 * result.
 */
#include "app/shell/HelpPages.h"

#include <map>

#include "app/shell/MakerWebsite.h"
#include "platform/URLComponents.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

// Built once on first use. Values are paths on the maker's site, with two exceptions: "support@"
// gets the site's host appended, and the registration code is a literal value. The registration
// path ends in "code=" so that the code can follow it.
const std::map<std::string, std::string>& builtIns() {
    static const std::map<std::string, std::string> pages = {
        {HelpPages::kGettingStarted, "/help/getting-started"},
        {HelpPages::kSupportEmail, "support@"},
        {HelpPages::kWhatsNew, "/help/whats-new"},
        {HelpPages::kPublicLibrary, "/library"},
        {HelpPages::kPublicLibraryUploadPage, "/library/upload?source=app"},
        {HelpPages::kPlaylistDemo, "/help/playlist-templates"},
        {HelpPages::kLibraryRegistration, "/library/register?code="},
        {HelpPages::kLibraryRegistrationCode, "success"},
        {"URL_HelpExamples", "/help/examples"},
        {"URL_HelpDefaultPreset", "/help/default-preset"},
        {"URL_HelpTemplatePreset", "/help/template-preset"},
        {"URL_HelpPolyrhythmPreset", "/help/polyrhythms"},
        {"URL_HelpActivePreset", "/help/active-preset"},
        {"URL_HelpAudioFile", "/help/audio-file"},
        {"URL_HelpStrokeGuide", "/help/stroke-guide"},
        {"URL_Help_CopyPaste", "/help/copy-paste"},
        {"URL_PlaylistMenuChainTogether", "/help/playlist-chain-together"},
        {"URL_PlaylistMenuSplitPreset", "/help/playlist-split-preset"},
        {"URL_HelpActivePlaylist", "/help/active-playlist"},
        {"URL_HelpLibrary", "/help/library"},
        {"URL_HelpPresets", "/help/presets"},
        {"URL_HelpSwappingLettersSounds", "/help/swapping-letters-sounds"},
        {"URL_HelpPlaylistForLongPatterns", "/help/playlist-for-long-patterns"},
        {"URL_HelpPlaylistTime", "/help/playlist-time"},
        {"URL_HelpRampRandom", "/help/ramp-random"},
        {"URL_HelpJournal", "/help/journal"},
        {"URL_HelpPracticeLog", "/help/practice-log"},
        {"URL_HelpGoals", "/help/goals"},
        {"URL_HelpBackups", "/help/backups"},
        {"URL_HelpArchiveEvents", "/help/archive-events"},
        {"URL_HelpEditPattern", "/help/edit-pattern"},
        {"URL_HelpResetOptions", "/help/reset-options"},
        {"URL_AccentsTiesDiddles", "/help/accents-ties-diddles"},
        {"URL_HelpShiftRandomize", "/help/shift-randomize"},
        {"URL_HelpSwing", "/help/swing"},
        {"URL_Sharing", "/help/sharing"},
        {"URL_HelpForScore", "/help/score-apps"},
    };
    return pages;
}

bool looksLikeMailAddress(const std::string& text) {
    // Accepts text with an '@' that is neither first nor last, no ':', and no blank, quote, angle
    // bracket, slash, '?' or '&': "a@b" passes, while "@b" and "a@" fail.
    const auto at = text.find('@');
    return at != std::string::npos && at > 0 && at + 1 < text.size() && text.find(':') == std::string::npos &&
           text.find_first_of(" \t\r\n\"<>\\/?&") == std::string::npos;
}

}  // namespace

bool HelpPages::isPlainHttpsAddress(const std::string& text) {
    return text.rfind("https://", 0) == 0 && text.size() > 8 &&
           text.find_first_of(" \t\r\n\"<>\\") == std::string::npos;
}

bool HelpPages::isHelpPage(const std::string& key) {
    return builtIns().count(key) > 0;
}

std::string HelpPages::builtInUrlString(const std::string& key) {
    const auto found = builtIns().find(key);
    if (found == builtIns().end()) return {};
    // Returned before the site root is consulted, so the code exists even in a build that names no
    // website.
    if (key == kLibraryRegistrationCode) return found->second;
    // The built-in pages live on the maker's website; a build that names none
    // has no address for them (nor a support mail), rather than a made-up one.
    const auto root = MakerWebsite::siteRoot();
    if (!root) return {};
    if (key == kSupportEmail) {
        // For a root whose host is H, this gives "support@H"; a root without a host gives "".
        const auto url = URLComponents::parse(*root);
        return url && !url->host.empty() ? found->second + url->host : std::string();
    }
    return MakerWebsite::urlForPath(found->second).value_or("");
}

bool HelpPages::hasPage(const std::string& key) {
    return !urlString(key).empty();
}

std::string HelpPages::urlString(const std::string& key) {
    // A rejected or non-string override falls back to the built-in address, not to "".
    if (const auto overrides = UserDefaults::standardUserDefaults().dictionaryForKey(kHelpUrlsKey)) {
        const auto found = overrides->find(key);
        if (found != overrides->end() && found->second.isString()) {
            const std::string& value = found->second.toString();
            if (key == kSupportEmail ? looksLikeMailAddress(value) : isPlainHttpsAddress(value)) return value;
        }
    }
    return builtInUrlString(key);
}

}  // namespace tickora
