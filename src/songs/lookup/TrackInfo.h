// A song found by the song lookup: what the streaming service, the music
// catalogue and the song-statistics service know of it. Both search vendors make
// it, the statistics client fills in tempo, key, mode and time signature, and the
// lookup hands the chosen ones on to become presets.
//
// The tempo carries two marks of its own: 1.0 means no tempo is known (shown
// "?"), 2.0 means the tempo must still be fetched from the statistics service.
// Identity is the `id`, made with the record and kept by copies; equality and
// the hash include it, so two lookups of one song are two records.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "notation/UUID.h"
#include "platform/Error.h"

namespace tickora {

inline constexpr float kTrackNoTempo = 1.0f;
inline constexpr float kTrackUnknownTempoMark = 2.0f;

struct TrackInfo {
    notation::UUID id;
    std::optional<std::string> market;
    std::string albumName;
    std::string albumImageHref;
    std::string artistName;
    std::int64_t duration = 0;  // whole seconds
    std::string href;
    std::string name;
    std::optional<std::string> spotifyUrl;
    std::optional<std::int64_t> key;   // pitch class, 0 = C
    std::optional<std::int64_t> mode;  // 1 major, 0 minor
    float tempo = kTrackNoTempo;
    std::int64_t timeSignature = 1;
    std::optional<std::string> isrc;
    std::optional<std::string> previewUrl;
    std::optional<std::string> appleMusicID;
    std::optional<std::string> spotifyId;
    bool added = false;

    // The tempo rounded half away from zero; "?" when that is 1.
    std::string tempoText() const;
    // "Am", "C♯/D♭"; empty without key or mode.
    std::string keyText() const;
    // "4:05" for 245 seconds.
    static std::string durationText(std::int64_t seconds);

    // Every field under its own name; absent optionals are left out.
    nlohmann::json toJson() const;
    // Reads every field but "id" (the record gets a fresh one); the optionals may
    // be missing or null, the rest must be present with their JSON kind.
    static Result<TrackInfo> fromJson(std::string_view json);

    friend bool operator==(const TrackInfo&, const TrackInfo&) = default;
};

}  // namespace tickora

template <>
struct std::hash<tickora::TrackInfo> {
    std::size_t operator()(const tickora::TrackInfo& track) const noexcept;
};
