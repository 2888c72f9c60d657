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
// fails the whole song) and about the size limits of TranscribedSong.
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

std::optional<std::string> textIfPresent(const JsonNode& node, std::string_view key) {
    auto text = node.decodeIfPresent<std::string>(key);
    if (text && text->size() > TranscribedSong::kMaximumTextSize)
        node.member(key).fail(JSONDecodingErrorCode::dataCorrupted, "The text is longer than 64 KiB");
    return text;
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
    return decoded.value();
}

std::optional<float> floatIfPresent(const JsonNode& node, std::string_view key) {
    return node.decodeIfPresent<float>(key);
}

std::optional<Date> dateIfPresent(const JsonNode& node, std::string_view key) {
    const auto seconds = node.decodeIfPresent<double>(key);
    if (!seconds) return std::nullopt;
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
    marker.location = node.decode<double>("location");
    marker.timeSig = timeSignatureOf(node.member("timeSig"));
    marker.isSection = node.decode<bool>("isSection");
    marker.label = textIfPresent(node, "label");
    marker.detailText = textIfPresent(node, "detailText");
    marker.sectionName = textIfPresent(node, "sectionName");
    marker.sectionText = textIfPresent(node, "sectionText");
    marker.customBarNumber = node.decodeIfPresent<std::int64_t>("customBarNumber");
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
    song.durationInSecs = node.decodeIfPresent<double>("durationInSecs");
    song.loop = node.decodeIfPresent<bool>("loop");
    song.mediaTitle = textIfPresent(node, "mediaTitle");
    song.albumTitle = textIfPresent(node, "albumTitle");
    song.artist = textIfPresent(node, "artist");
    song.duration = node.decodeIfPresent<double>("duration");
    song.songStartLocation = floatIfPresent(node, "songStartLocation");
    song.songEndLocation = floatIfPresent(node, "songEndLocation");
    song.isTrimmed = node.decodeIfPresent<bool>("isTrimmed");
    song.zoomStartLocation = floatIfPresent(node, "zoomStartLocation");
    song.zoomEndLocation = floatIfPresent(node, "zoomEndLocation");
    song.isZoomed = node.decodeIfPresent<bool>("isZoomed");
    song.storedSpeed = floatIfPresent(node, "storedSpeed");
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
    return JsonDecoder().decode<TranscribedSong>(json, songOf);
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
