// The maker's website: where uploads, short links, the demo library and the
// remote defaults live. Its root (https, a host, an optional port and path) is
// one setting of the build (TICKORA_SITE_ROOT); a build without one, or with
// one that is not a plain https root, has no website, and every feature that
// needs it hides. Tests point it at their loopback server.
#pragma once

#include <optional>
#include <string>

namespace tickora {

class MakerWebsite {
  public:
    // "https://host[:port][/path]" without a trailing "/"; none when not configured.
    static std::optional<std::string> siteRoot();
    static bool isAvailable() { return siteRoot().has_value(); }
    // The root followed by `path` (which starts with "/"); none without a root.
    static std::optional<std::string> urlForPath(const std::string& path);

    // The root a text names, when it is an https address with a host and
    // nothing after its path (no user, query or fragment).
    static std::optional<std::string> validatedSiteRoot(const std::string& text);

    // Replaces the configured root (none: no website); reset restores the build's.
    static void setSiteRootForTesting(std::optional<std::string> root);
    static void resetSiteRootForTesting();
};

}  // namespace tickora
