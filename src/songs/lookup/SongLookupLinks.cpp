/*
 * Builds and checks the addresses the song lookup opens outside the program. The hosts are read
 * from the current SongLookupConfiguration at each call, so the next link always reflects the
 * latest configuration. openableServiceLink passes only https links with no user and no port. The
 * host must be the catalogue's web host, the web-player host, or the streaming domain or one of
 * its subdomains. catalogueSongPage takes only ids made of digits.
 */
#include "songs/lookup/SongLookupLinks.h"

#include <algorithm>
#include <cctype>

#include "platform/URLComponents.h"
#include "songs/lookup/SongLookupConfiguration.h"

namespace tickora {
namespace {

bool isHostOfDomain(const std::string& host, const std::string& domain) {
    if (domain.empty()) return false;
    if (host == domain) return true;
    return host.size() > domain.size() + 1 && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

}  // namespace

std::string SongLookupLinks::streamingHomePage() {
    return "https://www." + SongLookupConfiguration::current().spotifyDomainName + "/";
}

std::optional<std::string> SongLookupLinks::openableServiceLink(const std::string& text) {
    const auto link = URLComponents::parse(text);
    if (!link || link->scheme != "https" || !link->hasAuthority || link->user || link->port) return std::nullopt;
    // Hosts are compared as written: a link's host in capitals is no host of ours.
    const auto configuration = SongLookupConfiguration::current();
    if (link->host == configuration.appleMusicWebHost || link->host == configuration.spotifyWebPlayerHost ||
        isHostOfDomain(link->host, configuration.spotifyDomainName))
        return text;
    return std::nullopt;
}

std::optional<std::string> SongLookupLinks::catalogueSongPage(const std::string& id) {
    if (id.empty() || id.size() > kMaximumCatalogueIdLength ||
        !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return "https://" + SongLookupConfiguration::current().appleMusicWebHost + "/us/song/" + id;
}

}  // namespace tickora
