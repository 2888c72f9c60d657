/*
 * Resolves the maker's website root: the build setting is validated once and cached, a test
 * override under gSiteMutex takes its place while set, and urlForPath joins a path onto whichever
 * root is in force.
 */
#include "app/shell/MakerWebsite.h"

#include <mutex>

#include "platform/DevLog.h"
#include "platform/URLComponents.h"

#ifndef TICKORA_SITE_ROOT
#define TICKORA_SITE_ROOT ""
#endif

namespace tickora {

namespace {

std::mutex gSiteMutex;
// Kept apart from gOverride, so an override of none (no website) differs from having no override
// at all.
bool gOverridden = false;
std::optional<std::string> gOverride;

std::optional<std::string> configuredRoot() {
    // A function-local static, so the setting is checked, and any complaint logged, only once on
    // first use.
    static const std::optional<std::string> root = [] {
        const std::string text = TICKORA_SITE_ROOT;
        if (text.empty()) return std::optional<std::string>();
        auto valid = MakerWebsite::validatedSiteRoot(text);
        if (!valid) devlog("The configured website root is not an https address: \"%s\"", text.c_str());
        return valid;
    }();
    return root;
}

}  // namespace

std::optional<std::string> MakerWebsite::validatedSiteRoot(const std::string& text) {
    const auto url = URLComponents::parse(text);
    // The raw text is also searched for '?' and '#', catching an empty query or fragment that the
    // parsed parts may not show.
    if (!url || url->scheme != "https" || !url->hasAuthority || url->host.empty() || url->user ||
        url->password || url->queryItems || url->fragment || text.find('?') != std::string::npos ||
        text.find('#') != std::string::npos)
        return std::nullopt;
    std::string root = text;
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

std::optional<std::string> MakerWebsite::siteRoot() {
    {
        std::lock_guard lock(gSiteMutex);
        if (gOverridden) return gOverride;
    }
    return configuredRoot();
}

std::optional<std::string> MakerWebsite::urlForPath(const std::string& path) {
    const auto root = siteRoot();
    if (!root) return std::nullopt;
    // A missing leading slash is added: "a" gives root + "/a", and an empty path gives the root
    // itself.
    return *root + (path.empty() || path.front() == '/' ? path : "/" + path);
}

void MakerWebsite::setSiteRootForTesting(std::optional<std::string> root) {
    std::lock_guard lock(gSiteMutex);
    gOverridden = true;
    gOverride = root ? validatedSiteRoot(*root) : std::nullopt;
}

void MakerWebsite::resetSiteRootForTesting() {
    std::lock_guard lock(gSiteMutex);
    gOverridden = false;
    gOverride.reset();
}

}  // namespace tickora
