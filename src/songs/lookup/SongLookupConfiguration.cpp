// The song lookup's configuration and the checks of outside values that go into
// its addresses.
#include "songs/lookup/SongLookupConfiguration.h"

#include <mutex>

#include "platform/URLComponents.h"

namespace tickora {
namespace {

std::mutex configurationMutex;
SongLookupConfiguration& storedConfiguration() {
    static SongLookupConfiguration configuration;
    return configuration;
}

bool isAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLower(char c) {
    return c >= 'a' && c <= 'z';
}

}  // namespace

SongLookupConfiguration SongLookupConfiguration::current() {
    std::lock_guard lock(configurationMutex);
    return storedConfiguration();
}

void SongLookupConfiguration::setCurrent(SongLookupConfiguration configuration) {
    std::lock_guard lock(configurationMutex);
    storedConfiguration() = std::move(configuration);
}

bool isLinkOnRoot(const std::string& link, const std::string& root) {
    const auto parsed = URLComponents::parse(link);
    const auto base = URLComponents::parse(root);
    if (!parsed || !base) return false;
    // Letter case of scheme and host does not make another server.
    auto lower = [](std::string text) {
        for (char& c : text)
            if (isAsciiUpper(c)) c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    return lower(parsed->scheme) == "https" && parsed->hasAuthority && !parsed->user && !parsed->password &&
           lower(parsed->host) == lower(base->host) && parsed->port == base->port;
}

bool isValidServiceId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // Shared user playlists have ids like "pl.u-8aAVZAaCoJ0qJj": '-' and '_' are
    // unreserved in a path and harmless there. A slash, '?', '%' or '#' would
    // make the id a path piece or a parameter, so none of them passes.
    bool onlyDots = true;
    for (char c : id) {
        if (!isAsciiUpper(c) && !isAsciiLower(c) && !isAsciiDigit(c) && c != '.' && c != '-' && c != '_')
            return false;
        onlyDots = onlyDots && c == '.';
    }
    // "." and ".." would name the folder itself or its parent.
    return !onlyDots;
}

bool isValidISRC(const std::string& isrc) {
    if (isrc.size() != 12) return false;
    for (std::size_t i = 0; i < 12; ++i) {
        const char c = isrc[i];
        const bool ok = i < 2   ? isAsciiUpper(c)
                        : i < 5 ? (isAsciiUpper(c) || isAsciiDigit(c))
                                : isAsciiDigit(c);
        if (!ok) return false;
    }
    return true;
}

}  // namespace tickora
