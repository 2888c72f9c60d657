// The data behind a transcribe preset: which song is played and how to find it
// again, the markers placed on it, the listening state (trim and zoom ranges,
// speed, looping) and a few descriptive texts. Stored as JSON text in a preset's
// "transcribeData" and in the saved-song files; the form is fixed by the files
// already written, so the encoder and decoder keep to it exactly
// (TranscribedSongJSON.cpp).
//
// A field's default is what a newly built song holds; a decoded song instead
// holds exactly what the text says, so a key missing from the text reads as empty
// (no loop list, no speed), not as the default. Readers of the song treat an
// empty list as none and an empty speed as 1.
//
// Everything read from outside (library files, saved files) is checked: the
// text is at most kMaximumDataSize bytes, each marker list at most
// kMaximumMarkers long, each text at most kMaximumTextSize bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notation/TimeSignature.h"
#include "notation/UUID.h"
#include "platform/Date.h"
#include "platform/Error.h"
#include "songs/model/Marker.h"

namespace tickora {

enum class SongSourceType { iPodLibrary, appleMusic, fileSystem, youTubeUrl };

std::string_view rawValue(SongSourceType type);
std::optional<SongSourceType> songSourceTypeFromRawValue(std::string_view text);

struct TranscribedSong {
    static constexpr std::size_t kMaximumDataSize = 8 * 1024 * 1024;
    static constexpr std::size_t kMaximumMarkers = 20000;
    static constexpr std::size_t kMaximumTextSize = 64 * 1024;

    notation::UUID id;
    std::optional<std::string> title;
    SongSourceType sourceType = SongSourceType::fileSystem;
    std::optional<std::string> playbackStoreID = std::string();
    std::optional<std::uint64_t> persistentID;
    std::optional<std::string> fileName;
    std::vector<Marker> bars;
    std::optional<std::vector<Marker>> loopMarkers = std::vector<Marker>();
    std::optional<std::vector<Marker>> flagMarkers = std::vector<Marker>();
    std::optional<Date> dateCreated;
    std::optional<Date> dateModified = Date::now();
    std::optional<notation::TimeSignature> timeSig = notation::TimeSignature();
    std::optional<std::string> notes = std::string();
    std::optional<double> durationInSecs;
    std::optional<bool> loop;
    std::optional<std::string> mediaTitle;
    std::optional<std::string> albumTitle;
    std::optional<std::string> artist;
    std::optional<double> duration;
    std::optional<float> songStartLocation;
    std::optional<float> songEndLocation;
    std::optional<bool> isTrimmed = false;
    std::optional<float> zoomStartLocation;
    std::optional<float> zoomEndLocation;
    std::optional<bool> isZoomed = false;
    std::optional<float> storedSpeed = 1.0f;
    std::optional<std::int64_t> transcribeVersion;
    std::optional<bool> useSectionBarNumbers = true;

    // The pretty-printed JSON, checked by decoding it back; none (and the log line
    // "Can't Encode Song. " with the reason) when either step fails.
    std::optional<std::string> jsonData() const;
    // The JSON text; fails on a number that is not finite.
    Result<std::string> encoded() const;
    // Fails on anything that is not a whole, valid song within the limits above.
    static Result<TranscribedSong> decode(std::string_view json);

    friend bool operator==(const TranscribedSong&, const TranscribedSong&) = default;
};

}  // namespace tickora
