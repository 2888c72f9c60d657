#include "app/shell/HelpPages.h"

#include <map>

#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

const std::map<std::string, std::string>& builtIns() {
    static const std::map<std::string, std::string> pages = {
        {HelpPages::kGettingStarted, "https://tickora.example/help/getting-started"},
        {HelpPages::kSupportEmail, "support@tickora.example"},
        {HelpPages::kWhatsNew, "https://tickora.example/help/whats-new"},
        {HelpPages::kPublicLibrary, "https://tickora.example/library"},
        {HelpPages::kPublicLibraryUploadPage, "https://tickora.example/library/upload?source=app"},
        {HelpPages::kPlaylistDemo, "https://tickora.example/help/playlist-templates"},
        {HelpPages::kLibraryRegistration, "https://tickora.example/library/register?code="},
        {HelpPages::kLibraryRegistrationCode, "success"},
        {"URL_HelpExamples", "https://tickora.example/help/examples"},
        {"URL_HelpDefaultPreset", "https://tickora.example/help/default-preset"},
        {"URL_HelpTemplatePreset", "https://tickora.example/help/template-preset"},
        {"URL_HelpPolyrhythmPreset", "https://tickora.example/help/polyrhythms"},
        {"URL_HelpActivePreset", "https://tickora.example/help/active-preset"},
        {"URL_HelpAudioFile", "https://tickora.example/help/audio-file"},
        {"URL_HelpStrokeGuide", "https://tickora.example/help/stroke-guide"},
        {"URL_Help_CopyPaste", "https://tickora.example/help/copy-paste"},
        {"URL_PlaylistMenuChainTogether", "https://tickora.example/help/playlist-chain-together"},
        {"URL_PlaylistMenuSplitPreset", "https://tickora.example/help/playlist-split-preset"},
        {"URL_HelpActivePlaylist", "https://tickora.example/help/active-playlist"},
        {"URL_HelpLibrary", "https://tickora.example/help/library"},
        {"URL_HelpPresets", "https://tickora.example/help/presets"},
        {"URL_HelpSwappingLettersSounds", "https://tickora.example/help/swapping-letters-sounds"},
        {"URL_HelpPlaylistForLongPatterns", "https://tickora.example/help/playlist-for-long-patterns"},
        {"URL_HelpPlaylistTime", "https://tickora.example/help/playlist-time"},
        {"URL_HelpRampRandom", "https://tickora.example/help/ramp-random"},
        {"URL_HelpJournal", "https://tickora.example/help/journal"},
        {"URL_HelpPracticeLog", "https://tickora.example/help/practice-log"},
        {"URL_HelpGoals", "https://tickora.example/help/goals"},
        {"URL_HelpBackups", "https://tickora.example/help/backups"},
        {"URL_HelpArchiveEvents", "https://tickora.example/help/archive-events"},
        {"URL_HelpEditPattern", "https://tickora.example/help/edit-pattern"},
        {"URL_HelpResetOptions", "https://tickora.example/help/reset-options"},
        {"URL_AccentsTiesDiddles", "https://tickora.example/help/accents-ties-diddles"},
        {"URL_HelpShiftRandomize", "https://tickora.example/help/shift-randomize"},
        {"URL_HelpSwing", "https://tickora.example/help/swing"},
        {"URL_Sharing", "https://tickora.example/help/sharing"},
        {"URL_HelpForScore", "https://tickora.example/help/score-apps"},
    };
    return pages;
}

bool looksLikeMailAddress(const std::string& text) {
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
    return found == builtIns().end() ? std::string() : found->second;
}

std::string HelpPages::urlString(const std::string& key) {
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
