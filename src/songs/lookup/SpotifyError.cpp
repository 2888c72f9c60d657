// Texts of the song-search errors.
#include "songs/lookup/SpotifyError.h"

namespace tickora {

// The switch lists every enumerator and has no default case. Only
// appleMusicSongForPersistentIDNotFound gets a text other than its own name.
std::string description(SpotifyError error) {
    switch (error) {
        case SpotifyError::invalidURL:
            return "invalidURL";
        case SpotifyError::invalidAudioFeaturesURL:
            return "invalidAudioFeaturesURL";
        case SpotifyError::tokenFailed:
            return "tokenFailed";
        case SpotifyError::invalidResponse:
            return "invalidResponse";
        case SpotifyError::invalidErrorResponse:
            return "invalidErrorResponse";
        case SpotifyError::unexpectedStatusCode:
            return "unexpectedStatusCode";
        case SpotifyError::noAudioFeatures:
            return "noAudioFeatures";
        case SpotifyError::appleMusicNotAuthorised:
            return "appleMusicNotAuthorised";
        case SpotifyError::appleMusicNotAvailable:
            return "appleMusicNotAvailable";
        case SpotifyError::appleMusicSongNotFound:
            return "appleMusicSongNotFound";
        case SpotifyError::appleMusicSongForPersistentIDNotFound:
            return "Can't find song for persistentID";
        case SpotifyError::noISRC:
            return "noISRC";
        case SpotifyError::invalidErrorData:
            return "invalidErrorData";
        case SpotifyError::methodNotImplented:
            return "methodNotImplented";
        case SpotifyError::notAvailableInThisIosVersion:
            return "notAvailableInThisIosVersion";
    }
    // Reached only for a value outside the listed enumerators, for example an integer cast to
    // SpotifyError; such a value gets an empty text.
    return {};
}

// The error code is the enumerator's underlying number, so noISRC becomes code 11 in
// kSpotifyErrorDomain. isSpotifyError can then recognise the case after it has passed through
// generic Error handling.
Error makeError(SpotifyError error) {
    return Error(kSpotifyErrorDomain, static_cast<std::int64_t>(error), description(error));
}

// Both the domain and the code must match. A token-manager error with code 5 is not
// unexpectedStatusCode, and a 401 from data never matches any case here.
bool isSpotifyError(const Error& error, SpotifyError which) {
    return error.domain == kSpotifyErrorDomain && error.code == static_cast<std::int64_t>(which);
}

}  // namespace tickora
