// The found-song record's texts, JSON form and hash.
#include "songs/lookup/TrackInfo.h"

#include <cmath>

#include "platform/net/JsonDecoder.h"
#include "preferences/MusicalKey.h"

namespace tickora {

std::string TrackInfo::tempoText() const {
    // A web answer may hold any float; beyond what a 64-bit integer holds there
    // is nothing sensible to round to.
    if (!std::isfinite(tempo) || std::fabs(tempo) >= 9.2e18f) return "?";
    // Worked cases: 119.5 rounds to "120". Both 1.4 and 0.6 round to 1, the no-tempo mark, and
    // show "?". The fetch mark 2.0 shows "2".
    const long long rounded = std::llround(tempo);
    return rounded == 1 ? "?" : std::to_string(rounded);
}

std::string TrackInfo::keyText() const {
    if (!key || !mode) return {};
    // A negative key reads as 0. Larger keys wrap, so key 21 reads as pitch class 9, the same as
    // key 9.
    const std::int64_t pitchClass = *key < 0 ? 0 : *key % 12;
    std::string text(displayName(static_cast<MusicalKey>(pitchClass)));
    // Only mode 0 adds "m"; any other value, such as 5, reads as major.
    if (*mode == 0) text += "m";
    return text;
}

std::string TrackInfo::durationText(std::int64_t seconds) {
    // A negative duration shows "0:00". Minutes are not folded into hours: 3725 seconds shows
    // "62:05".
    if (seconds < 0) seconds = 0;
    const std::int64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

nlohmann::json TrackInfo::toJson() const {
    // The required fields are always written. The id goes in as its UUID text, although `fromJson`
    // does not read it back.
    nlohmann::json json = {
        {"id", id.uuidString()},
        {"albumName", albumName},
        {"albumImageHref", albumImageHref},
        {"artistName", artistName},
        {"duration", duration},
        {"href", href},
        {"name", name},
        {"tempo", tempo},
        {"timeSignature", timeSignature},
        {"added", added},
    };
    // An absent optional leaves its key out altogether rather than writing null; `decodeIfPresent`
    // in `fromJson` accepts either.
    auto put = [&json](const char* key, const auto& value) {
        if (value) json[key] = *value;
    };
    put("market", market);
    put("spotifyUrl", spotifyUrl);
    put("key", key);
    put("mode", mode);
    put("isrc", isrc);
    put("previewUrl", previewUrl);
    put("appleMusicID", appleMusicID);
    put("spotifyId", spotifyId);
    return json;
}

Result<TrackInfo> TrackInfo::fromJson(std::string_view json) {
    // Because the id is not read, a round trip through JSON gives a record that is unequal to the
    // original, since equality includes the id.
    return JsonDecoder().decode<TrackInfo>(json, [](const JsonNode& node) {
        TrackInfo track;
        track.market = node.decodeIfPresent<std::string>("market");
        track.albumName = node.decode<std::string>("albumName");
        track.albumImageHref = node.decode<std::string>("albumImageHref");
        track.artistName = node.decode<std::string>("artistName");
        track.duration = node.decode<std::int64_t>("duration");
        track.href = node.decode<std::string>("href");
        track.name = node.decode<std::string>("name");
        track.spotifyUrl = node.decodeIfPresent<std::string>("spotifyUrl");
        track.key = node.decodeIfPresent<std::int64_t>("key");
        track.mode = node.decodeIfPresent<std::int64_t>("mode");
        track.tempo = node.decode<float>("tempo");
        track.timeSignature = node.decode<std::int64_t>("timeSignature");
        track.isrc = node.decodeIfPresent<std::string>("isrc");
        track.previewUrl = node.decodeIfPresent<std::string>("previewUrl");
        track.appleMusicID = node.decodeIfPresent<std::string>("appleMusicID");
        track.spotifyId = node.decodeIfPresent<std::string>("spotifyId");
        track.added = node.decode<bool>("added");
        return track;
    });
}

}  // namespace tickora

std::size_t std::hash<tickora::TrackInfo>::operator()(const tickora::TrackInfo& t) const noexcept {
    std::size_t seed = 0;
    // Each field is folded into the running seed in declaration order, with shifts of the seed, so
    // the same values in another field order hash differently.
    auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    auto optional = [&mix](const auto& value) {
        using V = typename std::decay_t<decltype(value)>::value_type;
        // Absent mixes 0 and present mixes hash + 1, so an absent optional and a value whose hash
        // is 0 still mix different numbers (0 and 1).
        mix(value ? std::hash<V>{}(*value) + 1 : 0);
    };
    // The id is hashed because equality compares it; two records of one song therefore usually
    // hash apart.
    mix(t.id.hashValue());
    optional(t.market);
    mix(std::hash<std::string>{}(t.albumName));
    mix(std::hash<std::string>{}(t.albumImageHref));
    mix(std::hash<std::string>{}(t.artistName));
    mix(std::hash<std::int64_t>{}(t.duration));
    mix(std::hash<std::string>{}(t.href));
    mix(std::hash<std::string>{}(t.name));
    optional(t.spotifyUrl);
    optional(t.key);
    optional(t.mode);
    // Equal floats hash alike: 0.0 and -0.0 compare equal, so fold the sign of zero.
    mix(std::hash<float>{}(t.tempo == 0.0f ? 0.0f : t.tempo));
    mix(std::hash<std::int64_t>{}(t.timeSignature));
    optional(t.isrc);
    optional(t.previewUrl);
    optional(t.appleMusicID);
    optional(t.spotifyId);
    // `added` is hashed as well, so marking a song added changes its hash as it changes equality.
    mix(std::hash<bool>{}(t.added));
    return seed;
}
