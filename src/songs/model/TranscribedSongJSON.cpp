// The JSON form of a transcribed song and its markers, as preset data and saved
// files already hold it:
//  - keys in field order, pretty-printed, an empty optional left out (never null);
//  - "id" as upper-case UUID text (read in either case);
//  - dates as seconds since 2001-01-01 (Date's own number, so they round-trip
//    bit-exactly), "persistentID" as a full unsigned 64-bit integer read exactly,
//    single-precision fields as their shortest text;
//  - a marker keeps only its ten stored fields; the rest is worked out again by
//    the transcribe screen's model.
// Decoding is strict about kinds (a wrong kind or an unknown enumeration text
// fails the whole song), about the size limits of TranscribedSong, and about
// ranges: what a decoded song holds can always be written back and read again,
// and no number from a file can make the screens work without bound (a metre
// of two billion beats would ask for two billion beat markers).
#include <string>

#include <nlohmann/json.hpp>

#include "platform/DevLog.h"
#include "platform/net/JsonDecoder.h"
#include "platform/net/JsonEncoder.h"
#include "songs/model/TranscribedSong.h"

namespace tickora {

namespace {

// ---- encoding (straight to text: a tree first would cost more than the writing)

template <typename T>
void putIfSet(JsonWriter& out, const char* key, const std::optional<T>& value) {
    if (value) out.key(key).value(*value);
}

void putFloatIfSet(JsonWriter& out, const char* key, const std::optional<float>& value) {
    if (value) out.key(key).value(JsonEncoder::shortestDouble(*value));
}

// The metre's own JSON form, {"top": n, "bottom": m}.
void putTimeSignature(JsonWriter& out, const notation::TimeSignature& timeSig) {
    out.value(timeSig.encoded());
}

void putMarker(JsonWriter& out, const Marker& marker) {
    out.beginObject();
    out.key("id").value(marker.id.uuidString());
    if (marker.type) out.key("type").value(rawValue(*marker.type));
    out.key("location").value(marker.location);
    out.key("timeSig");
    putTimeSignature(out, marker.timeSig);
    out.key("isSection").value(marker.isSection);
    putIfSet(out, "label", marker.label);
    putIfSet(out, "detailText", marker.detailText);
    putIfSet(out, "sectionName", marker.sectionName);
    putIfSet(out, "sectionText", marker.sectionText);
    putIfSet(out, "customBarNumber", marker.customBarNumber);
    out.endObject();
}

void putMarkers(JsonWriter& out, const char* key, const std::vector<Marker>& markers) {
    out.key(key).beginArray();
    for (const Marker& marker : markers) putMarker(out, marker);
    out.endArray();
}

void putDateIfSet(JsonWriter& out, const char* key, const std::optional<Date>& date) {
    if (date) out.key(key).value(date->timeIntervalSinceReferenceDate);
}

void putSong(JsonWriter& out, const TranscribedSong& song) {
    out.beginObject();
    out.key("id").value(song.id.uuidString());
    putIfSet(out, "title", song.title);
    out.key("sourceType").value(rawValue(song.sourceType));
    putIfSet(out, "playbackStoreID", song.playbackStoreID);
    putIfSet(out, "persistentID", song.persistentID);
    putIfSet(out, "fileName", song.fileName);
    putMarkers(out, "bars", song.bars);
    if (song.loopMarkers) putMarkers(out, "loopMarkers", *song.loopMarkers);
    if (song.flagMarkers) putMarkers(out, "flagMarkers", *song.flagMarkers);
    putDateIfSet(out, "dateCreated", song.dateCreated);
    putDateIfSet(out, "dateModified", song.dateModified);
    if (song.timeSig) {
        out.key("timeSig");
        putTimeSignature(out, *song.timeSig);
    }
    putIfSet(out, "notes", song.notes);
    putIfSet(out, "durationInSecs", song.durationInSecs);
    putIfSet(out, "loop", song.loop);
    putIfSet(out, "mediaTitle", song.mediaTitle);
    putIfSet(out, "albumTitle", song.albumTitle);
    putIfSet(out, "artist", song.artist);
    putIfSet(out, "duration", song.duration);
    putFloatIfSet(out, "songStartLocation", song.songStartLocation);
    putFloatIfSet(out, "songEndLocation", song.songEndLocation);
    putIfSet(out, "isTrimmed", song.isTrimmed);
    putFloatIfSet(out, "zoomStartLocation", song.zoomStartLocation);
    putFloatIfSet(out, "zoomEndLocation", song.zoomEndLocation);
    putIfSet(out, "isZoomed", song.isZoomed);
    putFloatIfSet(out, "storedSpeed", song.storedSpeed);
    putIfSet(out, "transcribeVersion", song.transcribeVersion);
    putIfSet(out, "useSectionBarNumbers", song.useSectionBarNumbers);
    out.endObject();
}

// ---- decoding

// Positions and lengths in a song, in seconds: about eleven days either way.
constexpr double kMaximumSeconds = 1e6;
// Dates within the range every stored form of a date can hold (about 68 years
// either side of 2001), so a song's dates can go into any file.
constexpr double kDateLimit = 2147483647.0;
constexpr std::int64_t kMaximumBarNumber = 100000;
constexpr int kMaximumBeatsPerBar = 99;
constexpr int kMaximumBeatUnit = 64;
constexpr float kMaximumSpeed = 16.0f;

[[noreturn]] void outOfRange(const JsonNode& node, const std::string& what) {
    node.fail(JSONDecodingErrorCode::dataCorrupted, what);
}

std::optional<std::string> textIfPresent(const JsonNode& node, std::string_view key) {
    auto text = node.decodeIfPresent<std::string>(key);
    if (text && text->size() > TranscribedSong::kMaximumTextSize)
        node.member(key).fail(JSONDecodingErrorCode::dataCorrupted, "The text is longer than 64 KiB");
    // A NUL would end the text in every C string it later passes through.
    if (text && text->find('\0') != std::string::npos)
        node.member(key).fail(JSONDecodingErrorCode::dataCorrupted, "The text holds a NUL character");
    return text;
}

double secondsWithin(const JsonNode& node, double seconds, double lowest) {
    if (!(seconds >= lowest && seconds <= kMaximumSeconds))
        outOfRange(node, "The time lies outside the song's possible range");
    return seconds;
}

std::optional<double> secondsIfPresent(const JsonNode& node, std::string_view key, double lowest) {
    const auto seconds = node.decodeIfPresent<double>(key);
    if (seconds) secondsWithin(node.member(key), *seconds, lowest);
    return seconds;
}

notation::UUID uuidAt(const JsonNode& node, std::string_view key) {
    const auto text = node.decode<std::string>(key);
    const auto uuid = notation::UUID::fromString(text);
    if (!uuid)
        node.member(key).fail(JSONDecodingErrorCode::dataCorrupted,
                              "Attempted to decode UUID from invalid UUID string.");
    return *uuid;
}

notation::TimeSignature timeSignatureOf(const JsonNode& node) {
    auto decoded = notation::TimeSignature::decode(node.json());
    if (!decoded.ok()) node.fail(JSONDecodingErrorCode::typeMismatch, decoded.error().localizedDescription);
    const auto timeSig = decoded.value();
    if (timeSig.top < 1 || timeSig.top > kMaximumBeatsPerBar || timeSig.bottom > kMaximumBeatUnit ||
        !notation::isPowerOfTwo(timeSig.bottom))
        outOfRange(node, "The time signature " + timeSig.displayString() + " is not one a bar can have");
    return timeSig;
}

// Trim and zoom ends, which lie within the song.
std::optional<float> locationIfPresent(const JsonNode& node, std::string_view key) {
    const auto location = node.decodeIfPresent<float>(key);
    if (location) secondsWithin(node.member(key), *location, -kMaximumSeconds);
    return location;
}

std::optional<float> speedIfPresent(const JsonNode& node, std::string_view key) {
    const auto speed = node.decodeIfPresent<float>(key);
    if (speed && !(*speed > 0.0f && *speed <= kMaximumSpeed))
        outOfRange(node.member(key), "The playback speed is not one a player can play at");
    return speed;
}

std::optional<Date> dateIfPresent(const JsonNode& node, std::string_view key) {
    const auto seconds = node.decodeIfPresent<double>(key);
    if (!seconds) return std::nullopt;
    if (!(*seconds > -kDateLimit && *seconds < kDateLimit))
        outOfRange(node.member(key), "The date lies too far from the present");
    return Date(*seconds);
}

Marker markerOf(const JsonNode& node) {
    if (!node.json().is_object()) node.typeMismatch("an object");
    Marker marker;
    marker.id = uuidAt(node, "id");
    marker.type = std::nullopt;
    if (const auto type = node.decodeIfPresent<std::string>("type")) {
        marker.type = markerTypeFromRawValue(*type);
        if (!marker.type)
            node.member("type").fail(JSONDecodingErrorCode::dataCorrupted,
                                     "Cannot initialize MarkerType from invalid String value " + *type);
    }
    marker.location =
        secondsWithin(node.member("location"), node.decode<double>("location"), -kMaximumSeconds);
    marker.timeSig = timeSignatureOf(node.member("timeSig"));
    marker.isSection = node.decode<bool>("isSection");
    marker.label = textIfPresent(node, "label");
    marker.detailText = textIfPresent(node, "detailText");
    marker.sectionName = textIfPresent(node, "sectionName");
    marker.sectionText = textIfPresent(node, "sectionText");
    marker.customBarNumber = node.decodeIfPresent<std::int64_t>("customBarNumber");
    if (marker.customBarNumber &&
        (*marker.customBarNumber < -kMaximumBarNumber || *marker.customBarNumber > kMaximumBarNumber))
        outOfRange(node.member("customBarNumber"), "The bar number is out of range");
    return marker;
}

std::vector<Marker> markersOf(const JsonNode& node) {
    const auto elements = node.elements();
    if (elements.size() > TranscribedSong::kMaximumMarkers)
        node.fail(JSONDecodingErrorCode::dataCorrupted, "More than 20,000 markers in one list");
    std::vector<Marker> markers;
    markers.reserve(elements.size());
    for (const JsonNode& element : elements) markers.push_back(markerOf(element));
    return markers;
}

std::optional<std::vector<Marker>> markersIfPresent(const JsonNode& node, std::string_view key) {
    if (!node.contains(key) || node.member(key).json().is_null()) return std::nullopt;
    return markersOf(node.member(key));
}

TranscribedSong songOf(const JsonNode& node) {
    if (!node.json().is_object()) node.typeMismatch("an object");
    TranscribedSong song;
    song.id = uuidAt(node, "id");
    song.title = textIfPresent(node, "title");
    const auto source = node.decode<std::string>("sourceType");
    const auto sourceType = songSourceTypeFromRawValue(source);
    if (!sourceType)
        node.member("sourceType")
            .fail(JSONDecodingErrorCode::dataCorrupted,
                  "Cannot initialize SongSourceType from invalid String value " + source);
    song.sourceType = *sourceType;
    song.playbackStoreID = textIfPresent(node, "playbackStoreID");
    song.persistentID = node.decodeIfPresent<std::uint64_t>("persistentID");
    song.fileName = textIfPresent(node, "fileName");
    song.bars = markersOf(node.member("bars"));
    song.loopMarkers = markersIfPresent(node, "loopMarkers");
    song.flagMarkers = markersIfPresent(node, "flagMarkers");
    song.dateCreated = dateIfPresent(node, "dateCreated");
    song.dateModified = dateIfPresent(node, "dateModified");
    song.timeSig = std::nullopt;
    if (node.contains("timeSig") && !node.member("timeSig").json().is_null())
        song.timeSig = timeSignatureOf(node.member("timeSig"));
    song.notes = textIfPresent(node, "notes");
    song.durationInSecs = secondsIfPresent(node, "durationInSecs", 0.0);
    song.loop = node.decodeIfPresent<bool>("loop");
    song.mediaTitle = textIfPresent(node, "mediaTitle");
    song.albumTitle = textIfPresent(node, "albumTitle");
    song.artist = textIfPresent(node, "artist");
    song.duration = secondsIfPresent(node, "duration", 0.0);
    song.songStartLocation = locationIfPresent(node, "songStartLocation");
    song.songEndLocation = locationIfPresent(node, "songEndLocation");
    song.isTrimmed = node.decodeIfPresent<bool>("isTrimmed");
    song.zoomStartLocation = locationIfPresent(node, "zoomStartLocation");
    song.zoomEndLocation = locationIfPresent(node, "zoomEndLocation");
    song.isZoomed = node.decodeIfPresent<bool>("isZoomed");
    song.storedSpeed = speedIfPresent(node, "storedSpeed");
    song.transcribeVersion = node.decodeIfPresent<std::int64_t>("transcribeVersion");
    song.useSectionBarNumbers = node.decodeIfPresent<bool>("useSectionBarNumbers");
    return song;
}

}  // namespace

std::string_view rawValue(SongSourceType type) {
    switch (type) {
        case SongSourceType::iPodLibrary:
            return "iPodLibrary";
        case SongSourceType::appleMusic:
            return "appleMusic";
        case SongSourceType::fileSystem:
            return "fileSystem";
        case SongSourceType::youTubeUrl:
            return "youTubeUrl";
    }
    return "fileSystem";
}

std::optional<SongSourceType> songSourceTypeFromRawValue(std::string_view text) {
    for (const auto type : {SongSourceType::iPodLibrary, SongSourceType::appleMusic,
                            SongSourceType::fileSystem, SongSourceType::youTubeUrl})
        if (rawValue(type) == text) return type;
    return std::nullopt;
}

Result<std::string> TranscribedSong::encoded() const {
    JsonWriter writer(JsonEncoder::OutputFormatting::prettyPrinted);
    putSong(writer, *this);
    return writer.finish();
}

Result<TranscribedSong> TranscribedSong::decode(std::string_view json) {
    if (json.size() > kMaximumDataSize)
        return Error(kJSONDecodingErrorDomain,
                     static_cast<std::int64_t>(JSONDecodingErrorCode::dataCorrupted),
                     "The song's data is larger than 8 MiB");
    auto song = JsonDecoder().decode<TranscribedSong>(json, songOf);
    if (!song.ok()) return song;
    // Compact text within the cap can grow past it once pretty-printed (three
    // full lists of markers do): such a song could be read but never saved or
    // read again, so it is refused as read.
    const auto written = song->encoded();
    if (!written.ok() || written->size() > kMaximumDataSize)
        return Error(kJSONDecodingErrorDomain,
                     static_cast<std::int64_t>(JSONDecodingErrorCode::dataCorrupted),
                     "The song's data would be larger than 8 MiB once saved");
    return song;
}

std::optional<std::string> TranscribedSong::jsonData() const {
    auto text = encoded();
    if (!text.ok()) {
        DevLog::write("Can't Encode Song. " + text.error().localizedDescription);
        return std::nullopt;
    }
    const auto check = decode(text.value());
    if (!check.ok()) {
        DevLog::write("Can't Encode Song. " + check.error().localizedDescription);
        return std::nullopt;
    }
    return std::move(text).value();
}

}  // namespace tickora
