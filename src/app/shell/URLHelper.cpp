/*
 * Classifies and rewrites link texts with hand-written character tests rather than a link parser.
 * parses checks the character set and the escapes, schemeOf cuts off the scheme, and the public
 * checks build on those two plus exact prefix and scheme comparisons. Video ids come from one ICU
 * pattern, compiled on each call and bounded by a length cap and a match time limit. Host
 * rewriting and the open-outside list read the standard user defaults on every call; the host goes
 * through httpsSetting.
 */
#include "app/shell/URLHelper.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

#include "app/shell/HelpPages.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

// A video-site link: the main or no-cookie domain followed by a path that ends
// where the id starts (/<segment>/…/, /v/, /e/, /embed/, or a "v=" query item),
// a short link, or a shorts link; then the id, 11 characters that cannot end a
// path or query item.
constexpr const char* kVideoIdPattern =
    "(?:youtube(?:-nocookie)?\\.com/(?:[^/]+/.+/|(?:v|e(?:mbed)?)/|.*[?&]v=)|youtu\\.be/|youtube\\.com/"
    "shorts/)"
    "([^\"&?/\\s]{11})";

// Work units of ICU's matcher (about a millisecond each) before a match gives up.
constexpr int32_t kVideoMatchTimeLimit = 50;

// A scheme starts with a letter and continues with letters, digits, "+", "-" or ".".
bool isSchemeCharacter(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What a link may hold unescaped: RFC 3986's unreserved and reserved characters.
bool isLinkCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case ':':
        case '/':
        case '?':
        case '#':
        case '[':
        case ']':
        case '@':
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return false;
    }
}

// Whether the text reads as a link, absolute or relative: only link characters,
// and every "%" starts an escape.
bool parses(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // A "%" needs two more characters: "%4" at the end fails, while "%41" passes and the
            // loop skips the two hex digits.
            if (i + 2 >= text.size()) return false;
            if (!isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!isLinkCharacter(c)) {
            return false;
        }
    }
    return true;
}

// A missing, non-https or unparsable value gives nothing, so callers keep the built-in text.
std::optional<std::string> httpsSetting(const std::string& key) {
    const auto value = UserDefaults::standardUserDefaults().stringForKey(key);
    if (!value || value->rfind("https://", 0) != 0 || !parses(*value)) return std::nullopt;
    return value;
}

}  // namespace

std::string URLHelper::schemeOf(const std::string& text) {
    const auto colon = text.find(':');
    // No colon, or a colon first, means no scheme. "ab1:x" gives "ab1", but "1ab:x" and "a/b:c"
    // give "", because a digit cannot start a scheme and "/" cannot be in one.
    if (colon == std::string::npos || colon == 0) return {};
    for (std::size_t i = 0; i < colon; ++i)
        if (!isSchemeCharacter(text[i], i == 0)) return {};
    return text.substr(0, colon);
}

std::optional<std::string> URLHelper::youtubeIDWithUrlString(const std::string& text) {
    // The pattern knows the no-cookie domain, so the quick test lets it through too.
    if (text.find("youtube.") == std::string::npos && text.find("youtube-nocookie.") == std::string::npos &&
        text.find("youtu.be") == std::string::npos)
        return std::nullopt;
    // The length is measured in UTF-8 bytes, and only after the cheap substring test, so most
    // texts never reach the regex.
    if (text.size() > kMaxVideoLinkBytes) {
        devlog("Not searching a %zu-byte text for a video id", text.size());
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Compiled on every call; a compile failure is logged and yields nothing.
    std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(kVideoIdPattern), 0, status));
    if (U_FAILURE(status)) {
        devlog("Regex error: %s", u_errorName(status));
        return std::nullopt;
    }
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status)) return std::nullopt;
    matcher->setTimeLimit(kVideoMatchTimeLimit, status);
    // Takes the first match anywhere in the text; running past the time limit sets a failure
    // status, which also yields nothing.
    if (!matcher->find(status) || U_FAILURE(status)) return std::nullopt;
    std::string id;
    // Group 1 is the 11-unit id, converted back to UTF-8.
    matcher->group(1, status).toUTF8String(id);
    if (U_FAILURE(status)) return std::nullopt;
    return id;
}

std::string URLHelper::extractVideoCodeFrom(const std::string& text) {
    if (text.empty()) return {};
    return youtubeIDWithUrlString(text).value_or("");
}

bool URLHelper::isValidURL(const std::string& text) {
    return !text.empty() && parses(text);
}

// The colon may be anywhere, so "a?b:c" counts as well as an absolute link.
bool URLHelper::isURLwithDomain(const std::string& text) {
    return isValidURL(text) && text.find(':') != std::string::npos;
}

std::string URLHelper::convertToNewCraftDomain(const std::string& text) {
    const auto domain = httpsSetting(kCraftRootDomainKey);
    if (!domain) return text;
    const std::string builtIn = kBuiltInCraftRootDomain;
    std::string result;
    std::size_t from = 0;
    // Each search resumes in the original text after the last match, so an inserted host is never
    // searched again. Text without the built-in host comes back unchanged.
    for (auto at = text.find(builtIn); at != std::string::npos; at = text.find(builtIn, from)) {
        result.append(text, from, at - from).append(*domain);
        from = at + builtIn.size();
    }
    return result.append(text, from, std::string::npos);
}

std::optional<std::string> URLHelper::getUrlFrom(const std::string& text) {
    std::optional<std::string> result;
    // A typed address takes priority over a help-page name. Only the help address is checked again
    // after rewriting, and each failure is logged with the text.
    if (isURLwithDomain(text)) {
        result = convertToNewCraftDomain(text);
    } else if (HelpPages::isHelpPage(text)) {
        const std::string address = convertToNewCraftDomain(HelpPages::urlString(text));
        if (isValidURL(address)) result = address;
    }
    if (!result) devlog("Couldn't get valid url from %s", text.c_str());
    return result;
}

std::optional<std::string> URLHelper::convertToTickoraSchemeFrom(const std::string& url) {
    if (!parses(url)) return std::nullopt;
    const std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    // The substring starts at the colon, so only the scheme letters are swapped: "https:..."
    // becomes "tickora:...".
    return "tickora" + url.substr(scheme.size());
}

const std::set<std::string>& URLHelper::knownDeepLinkSchemes() {
    static const std::set<std::string> schemes = {"twitter", "instagram", "facebook", "forscore"};
    return schemes;
}

bool URLHelper::isDeepLinkKnownScheme(const std::string& url) {
    return parses(url) && knownDeepLinkSchemes().count(schemeOf(url)) > 0;
}

bool URLHelper::isOpenInSafariURL(const std::string& url) {
    if (!parses(url)) return false;
    if (knownDeepLinkSchemes().count(schemeOf(url))) return true;
    if (const auto listed = UserDefaults::standardUserDefaults().dictionaryForKey(kUrlsToOpenInSafariKey)) {
        for (const auto& [key, value] : *listed) {
            (void)key;
            if (value.isString() && value.toString().rfind("https://", 0) == 0 && value.toString() == url)
                return true;
        }
    }
    return false;
}

bool URLHelper::isTwitterOrInstagramURL(const std::string& url) {
    // Prefix tests on the raw text, case-sensitive and without parsing, so uppercase hosts and
    // http links do not match.
    for (const char* prefix :
         {"https://twitter.com/", "https://x.com/", "https://www.instagram.com/", "https://instagram.com/"})
        if (url.rfind(prefix, 0) == 0) return true;
    return false;
}

bool URLHelper::shouldOpenInSafari(const std::string& url) {
    return isTwitterOrInstagramURL(url) || isOpenInSafariURL(url);
}

std::string URLHelper::externalLinkTypeWithUrlString(const std::string& text) {
    const std::string scheme = parses(text) ? schemeOf(text) : std::string();
    // Text that does not parse gets an empty scheme and so also reads as "web page".
    if (scheme.empty() || scheme == "http" || scheme == "https") return "web page";
    if (scheme == "forscore") return "forScore chart";
    return "external link";
}

std::string URLHelper::externalLinkTypeWithUrlString(const std::string& text,
                                                     const std::optional<std::string>& prefix) {
    // With no prefix the result starts with a blank: " web page".
    return prefix.value_or("") + " " + externalLinkTypeWithUrlString(text);
}

}  // namespace tickora
