/*
 * Tests the value type of a found song and the Spotify error texts: the tempo, key and duration
 * texts, the defaults, identity in equality and hashing, and the JSON round trip. Each TrackInfo
 * gets its own id when made and again when decoded. A copy therefore compares equal to its source,
 * while values made or decoded separately never do.
 */
#include "songs/lookup/TrackInfo.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "songs/lookup/SpotifyError.h"

namespace tickora {
namespace {

// Halves round away from zero: 1.5 gives 2, 119.5 gives 120 and -3.5 gives -4. Any tempo that
// rounds to 1, from 0.6 to 1.4, shows "?", the same as the default tempo.
TEST(TrackInfoTest, TempoTextRoundsHalvesAwayFromZeroAndShowsOneAsUnknown) {
    const struct {
        float tempo;
        const char* text;
    } cases[] = {{1.0f, "?"}, {0.6f, "?"},     {1.4f, "?"},  {1.5f, "2"},
                 {2.0f, "2"}, {119.5f, "120"}, {-3.5f, "-4"}};
    for (const auto& c : cases) {
        TrackInfo track;
        track.tempo = c.tempo;
        EXPECT_EQ(track.tempoText(), c.text) << c.tempo;
    }
}

// Mode 0 adds the minor mark, and any other mode, even 7, reads as major. Both 12 and -1 name C, 1
// gives the sharp/flat pair, and a missing key or mode gives an empty text.
TEST(TrackInfoTest, KeyTextNamesThePitchClassWithMinorMark) {
    const struct {
        std::optional<std::int64_t> key, mode;
        const char* text;
    } cases[] = {{9, 0, "Am"}, {12, 1, "C"},          {-1, 0, "Cm"},        {1, 1, "C\u266F/D\u266D"},
                 {4, 7, "E"},  {std::nullopt, 0, ""}, {5, std::nullopt, ""}};
    for (const auto& c : cases) {
        TrackInfo track;
        track.key = c.key;
        track.mode = c.mode;
        EXPECT_EQ(track.keyText(), c.text);
    }
}

// Seconds are split into whole minutes and two-digit seconds with no hour part: 245 is 4:05 and
// 3600 is 60:00.
TEST(TrackInfoTest, DurationTextIsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(TrackInfo::durationText(245), "4:05");
    EXPECT_EQ(TrackInfo::durationText(59), "0:59");
    EXPECT_EQ(TrackInfo::durationText(3600), "60:00");
}

// The added flag is part of equality too: the copy differs from its source once added is set, so
// the set keeps all three values.
TEST(TrackInfoTest, IdentityIsPartOfEqualityAndHash) {
    TrackInfo fresh;
    EXPECT_EQ(fresh.tempo, 1.0f);
    EXPECT_EQ(fresh.timeSignature, 1);
    EXPECT_FALSE(fresh.key || fresh.mode || fresh.added);

    TrackInfo a;
    a.name = "Song";
    TrackInfo b;
    b.name = "Song";
    EXPECT_NE(a, b);  // made separately: different ids

    TrackInfo copy = a;
    EXPECT_EQ(copy, a);
    EXPECT_EQ(std::hash<TrackInfo>{}(copy), std::hash<TrackInfo>{}(a));
    copy.added = true;
    EXPECT_NE(copy, a);
    std::unordered_set<TrackInfo> set{a, b, copy};
    EXPECT_EQ(set.size(), 3u);
}

// Encoding leaves out absent optionals. Decoding gives a fresh id each time, so the decoded value
// equals the original only after the id is copied over.
TEST(TrackInfoTest, JsonRoundTripKeepsEverythingButTheId) {
    TrackInfo track;
    track.name = "Song";
    track.artistName = "Band";
    track.duration = 215;
    track.tempo = 128.5f;
    track.key = 9;
    track.mode = 0;
    track.spotifyId = "abc";
    track.added = true;
    const std::string json = track.toJson().dump();
    EXPECT_EQ(json.find("\"market\""), std::string::npos);  // absent optionals are left out

    auto first = TrackInfo::fromJson(json);
    auto second = TrackInfo::fromJson(json);
    ASSERT_TRUE(first.ok()) << first.error().localizedDescription;
    ASSERT_TRUE(second.ok());
    EXPECT_NE(first->id, track.id);
    EXPECT_NE(first.value(), second.value());
    second->id = first->id;
    EXPECT_EQ(first.value(), second.value());
    TrackInfo expected = track;
    expected.id = first->id;
    EXPECT_EQ(first.value(), expected);

    // Required members must be there with their kind; optionals may be null.
    auto withNull = track.toJson();
    withNull["isrc"] = nullptr;
    EXPECT_TRUE(TrackInfo::fromJson(withNull.dump()).ok());
    // Each of these required members, when erased, makes the decode fail.
    for (const char* key : {"name", "tempo", "added"}) {
        auto missing = track.toJson();
        missing.erase(key);
        EXPECT_FALSE(TrackInfo::fromJson(missing.dump()).ok()) << key;
    }
    auto mistyped = track.toJson();
    // A number sent as a string is refused rather than converted.
    mistyped["duration"] = "215";
    EXPECT_FALSE(TrackInfo::fromJson(mistyped.dump()).ok());
}

// Each text is the case name as written, except the persistent-id case. The error built from
// tokenFailed carries code 2 and is recognised as that case.
TEST(SpotifyErrorTest, TextsAreTheCaseNamesExceptThePersistentIdCase) {
    EXPECT_EQ(description(SpotifyError::invalidURL), "invalidURL");
    EXPECT_EQ(description(SpotifyError::methodNotImplented), "methodNotImplented");
    EXPECT_EQ(description(SpotifyError::appleMusicSongForPersistentIDNotFound),
              "Can't find song for persistentID");
    const Error error = makeError(SpotifyError::tokenFailed);
    EXPECT_EQ(error.localizedDescription, "tokenFailed");
    EXPECT_TRUE(isSpotifyError(error, SpotifyError::tokenFailed));
    EXPECT_EQ(error.code, 2);
}

}  // namespace
}  // namespace tickora
