// The addresses of the help pages, by key. The settings dictionary "helpUrls"
// (registered defaults and remote defaults) may move a page; only https
// addresses are taken from it, so a pushed setting cannot point a help button at
// a script or a local file. Otherwise a page has its built-in address, or none.
#pragma once

#include <string>

namespace tickora {

inline constexpr const char* kHelpUrlsKey = "helpUrls";

class HelpPages {
  public:
    static constexpr const char* kGettingStarted = "URL_GettingStarted";
    static constexpr const char* kSupportEmail = "supportEmail";
    static constexpr const char* kWhatsNew = "URL_WhatsNew";
    static constexpr const char* kPublicLibrary = "URL_publicLibrary";
    static constexpr const char* kPublicLibraryUploadPage = "URL_publicLibraryUploadPage";
    static constexpr const char* kPlaylistDemo = "URL_PlaylistDemo";
    // The public library's registration address (ending in "code=") and the code after it.
    static constexpr const char* kLibraryRegistration = "URL_LibraryRegistration";
    static constexpr const char* kLibraryRegistrationCode = "URL_LibraryRegistrationCode";

    // An https address with nothing in it that could end it early or quote out
    // of it: what a pushed setting or a shared file may open.
    static bool isPlainHttpsAddress(const std::string& text);
    // Whether `key` names a help page.
    static bool isHelpPage(const std::string& key);
    // The page's address ("" when it has none). The support page is a mail
    // address, taken from "helpUrls" only when it looks like one.
    static std::string urlString(const std::string& key);
    // The built-in address: on the maker's website, so none ("") in a build
    // that names no website.
    static std::string builtInUrlString(const std::string& key);
    // Whether the page has an address here: entries that open it are offered
    // only then.
    static bool hasPage(const std::string& key);
};

}  // namespace tickora
