// The errors of the song search: both vendors and the song lookup helpers raise
// them. Each case's text is its own name, as the logs and alerts already show
// them ("methodNotImplented" keeps its spelling), with one exception for the
// persistent-id case.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kSpotifyErrorDomain = "SpotifyError";

enum class SpotifyError : std::int64_t {
    invalidURL = 0,
    invalidAudioFeaturesURL = 1,
    tokenFailed = 2,
    invalidResponse = 3,
    invalidErrorResponse = 4,
    unexpectedStatusCode = 5,
    noAudioFeatures = 6,
    appleMusicNotAuthorised = 7,
    appleMusicNotAvailable = 8,
    appleMusicSongNotFound = 9,
    appleMusicSongForPersistentIDNotFound = 10,
    noISRC = 11,
    invalidErrorData = 12,
    methodNotImplented = 13,
    notAvailableInThisIosVersion = 14,
};

// The case's text; description and localized description are the same.
std::string description(SpotifyError error);
// The error value carrying the case as its code and its text as description.
Error makeError(SpotifyError error);
bool isSpotifyError(const Error& error, SpotifyError which);

}  // namespace tickora
