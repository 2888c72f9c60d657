// The streaming service's access token, got with the client-credentials grant:
// the application signs in as itself with the user's client id and secret (see
// the README), no user account is involved. The token is kept in the keychain
// layer under "accessToken" and its expiry as a date in the user defaults under
// "keyExpiry", so it outlives the manager (made afresh with every search client)
// and the run of the program.
//
// Without client id or secret nothing is sent and the token fails; the search
// client then fails with `tokenFailed`.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Error.h"
#include "platform/data/KeyValueStore.h"
#include "songs/lookup/SongLookupConfiguration.h"

namespace tickora {

inline constexpr const char* kSpotifyTokenManagerErrorDomain = "SpotifyTokenManagerErrorDomain";
inline constexpr const char* kSpotifyAccessTokenKey = "accessToken";
inline constexpr const char* kSpotifyKeyExpiryKey = "keyExpiry";

inline constexpr const char* kTokenInvalidURL = "Invalid URL for token";
inline constexpr const char* kTokenInvalidResponseData = "Invalid response data";
inline constexpr const char* kTokenMissingTokenOrExpiry = "Missing access token or expiration time";

class SpotifyTokenManager : public std::enable_shared_from_this<SpotifyTokenManager> {
  public:
    using TokenCompletion = std::function<void(Result<std::string>)>;

    // Reads the client id and secret from the credentials when a token is fetched.
    static std::shared_ptr<SpotifyTokenManager> make(KeyValueStore& userDefaults,
                                                     SongLookupConfiguration configuration);

    // The cached token while it is valid (unless forced), else a new one from the
    // service. Completes on the main queue; a failed fetch leaves the cache as it was.
    void getAccessToken(bool forceRefresh, TokenCompletion completion);

    const std::string keyToken = kSpotifyAccessTokenKey;
    const std::string keyExpiry = kSpotifyKeyExpiryKey;

  private:
    SpotifyTokenManager(KeyValueStore& userDefaults, SongLookupConfiguration configuration);
    void fetchToken(TokenCompletion completion);

    KeyValueStore& userDefaults_;
    SongLookupConfiguration configuration_;
};

}  // namespace tickora
