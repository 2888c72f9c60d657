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
        {"URL_HelpDefaultPreset", "https://tickora.example/help/default-preset"},
        {"URL_HelpTemplatePreset", "https://tickora.example/help/template-preset"},
        {"URL_HelpPolyrhythmPreset", "https://tickora.example/help/polyrhythms"},
        {"URL_HelpActivePreset", "https://tickora.example/help/active-preset"},
        {"URL_HelpAudioFile", "https://tickora.example/help/audio-file"},
        {"URL_HelpStrokeGuide", "https://tickora.example/help/stroke-guide"},
        {"URL_Help_CopyPaste", "https://tickora.example/help/copy-paste"},
    };
    return pages;
}

bool isHttps(const std::string& text) {
    return text.rfind("https://", 0) == 0 && text.size() > 8 &&
           text.find_first_of(" \t\r\n\"<>\\") == std::string::npos;
}

bool looksLikeMailAddress(const std::string& text) {
    const auto at = text.find('@');
    return at != std::string::npos && at > 0 && at + 1 < text.size() && text.find(':') == std::string::npos &&
           text.find_first_of(" \t\r\n\"<>\\/?&") == std::string::npos;
}

}  // namespace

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
            if (key == kSupportEmail ? looksLikeMailAddress(value) : isHttps(value)) return value;
        }
    }
    return builtInUrlString(key);
}

}  // namespace tickora
