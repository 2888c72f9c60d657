// Where the song lookup's web services live and how long it waits for them. The
// hosts are configuration, not constants, so that tests point every client at a
// loopback server; the application runs with the defaults. Credentials are not
// here: they are the user's and are read through Credentials when a request is
// built (see the README for their names).
#pragma once

#include <cstddef>
#include <string>

namespace tickora {

// The names under which the song lookup reads its credentials (keychain or the
// 0600 credentials file).
inline constexpr const char* kSpotifyClientIdCredential = "spotifyClientId";
inline constexpr const char* kSpotifyClientSecretCredential = "spotifyClientSecret";
inline constexpr const char* kSongStatsKeyCredential = "tickoraStats";
inline constexpr const char* kAppleMusicTokenCredential = "appleMusicDeveloperToken";

// No answer of these services comes near this; a larger one is refused unread.
inline constexpr std::size_t kSongLookupMaximumAnswerBytes = 4 * 1024 * 1024;
// Paged answers (playlist items, catalogue batches) are followed at most this often.
inline constexpr int kSongLookupMaximumPages = 200;

struct SongLookupConfiguration {
    // Roots are "https://host[:port]" without a trailing slash.
    std::string spotifyAccountsRoot = "https://accounts.spotify.com";
    std::string spotifyWebAPIRoot = "https://api.spotify.com";
    // The streaming service's web-player host and domain, used by the link rules.
    std::string spotifyWebPlayerHost = "open.spotify.com";
    std::string spotifyDomainName = "spotify.com";
    std::string songStatsRoot = "https://api.songstats.com";
    std::string appleMusicAPIRoot = "https://api.music.apple.com";
    // The one host of the catalogue's public web links.
    std::string appleMusicWebHost = "music.apple.com";

    double spotifyTimeout = 60.0;
    double songStatsTimeout = 10.0;
    double appleMusicTimeout = 60.0;

    // What newly made clients use.
    static SongLookupConfiguration current();
    static void setCurrent(SongLookupConfiguration configuration);
};

// True when `link` is an https address on exactly the scheme, host and port of
// `root`. Paging links that an answer hands back are followed only when this holds.
bool isLinkOnRoot(const std::string& link, const std::string& root);

// Outside values that enter an address: ids of the services and ISRCs.
bool isValidServiceId(const std::string& id);  // [A-Za-z0-9._-]{1,64}, not only dots
bool isValidISRC(const std::string& isrc);     // ^[A-Z]{2}[A-Z0-9]{3}[0-9]{7}$

}  // namespace tickora
