// The rules by which the application classifies and rewrites links: which video
// a video-site link names, whether a link must open outside the application,
// what kind of link a text is, how a typed text or a help-page name becomes an
// address, and how help addresses move to a new host. Every screen that shows,
// stores or opens a link asks these rather than testing schemes itself.
//
// Scheme comparisons are exact: "HTTP" is not a web scheme. The settings this
// reads ("urlsToOpenInSafari", "craftRootDomain", "helpUrls") arrive with remote
// defaults, so only https values are taken from them.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace tickora {

inline constexpr const char* kUrlsToOpenInSafariKey = "urlsToOpenInSafari";
inline constexpr const char* kCraftRootDomainKey = "craftRootDomain";

class URLHelper {
  public:
    // Longer texts are not searched for a video id (the pattern backtracks).
    static constexpr std::size_t kMaxVideoLinkBytes = 2048;
    // The built-in address of the help documents' host, which "craftRootDomain" replaces.
    static constexpr const char* kBuiltInCraftRootDomain = "https://docs.tickora.example";

    // The 11-character id of a video-site link, or nothing.
    static std::optional<std::string> youtubeIDWithUrlString(const std::string& text);
    // The same, "" when there is none.
    static std::string extractVideoCodeFrom(const std::string& text);

    // Not empty and parses as a link (a relative one counts).
    static bool isValidURL(const std::string& text);
    // Not empty, parses and contains ":".
    static bool isURLwithDomain(const std::string& text);
    // A typed address, or the address of the help page of that name; nothing otherwise.
    static std::optional<std::string> getUrlFrom(const std::string& text);
    // The text with the built-in help host replaced by "craftRootDomain".
    static std::string convertToNewCraftDomain(const std::string& text);
    // An http or https link with the scheme "tickora"; nothing for any other.
    static std::optional<std::string> convertToTickoraSchemeFrom(const std::string& url);

    // True for a known app scheme, or an address listed in "urlsToOpenInSafari".
    static bool isOpenInSafariURL(const std::string& url);
    static bool isOpenInSafariURLWithUrlString(const std::string& text) { return isOpenInSafariURL(text); }
    // A social site's web link, or as isOpenInSafariURL.
    static bool shouldOpenInSafari(const std::string& url);
    static bool isTwitterOrInstagramURL(const std::string& url);

    static const std::set<std::string>& knownDeepLinkSchemes();
    static bool isDeepLinkKnownScheme(const std::string& url);
    static bool isDeepLinkKnownSchemeWithUrlString(const std::string& text) {
        return isDeepLinkKnownScheme(text);
    }

    // "web page", "forScore chart" or "external link".
    static std::string externalLinkTypeWithUrlString(const std::string& text);
    // The prefix (empty when absent), a blank, then the link kind.
    static std::string externalLinkTypeWithUrlString(const std::string& text,
                                                     const std::optional<std::string>& prefix);

    // The scheme as written ("" when the text has none or does not parse).
    static std::string schemeOf(const std::string& text);
};

}  // namespace tickora
