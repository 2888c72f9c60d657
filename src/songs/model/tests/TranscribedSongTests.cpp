// The stored form of transcribed songs: what a minimal text decodes to, what a
// fresh song writes, exact numbers (64-bit ids, dates, floats), refusals of
// unwritable numbers and of oversized outside input, and marker identity.
#include "songs/model/TranscribedSong.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "platform/DevLog.h"
#include "songs/model/TranscribeError.h"

namespace tickora {
namespace {

// Fixed upper-case UUID used for songs and markers; decoded ids print back in this form.
constexpr const char* kSongID = "0F8FAD5B-D9CB-469F-A165-70867728950E";

// The smallest text decode accepts: id, sourceType and bars. extra is spliced before the closing
// brace, so it must begin with a comma.
std::string minimalSong(const std::string& extra = {}) {
    return std::string(R"({"id":")") + kSongID + R"(","sourceType":"fileSystem","bars":[])" + extra + "}";
}

// Sets both the stored fields and the worked-out fields, so tests can tell which survive a round
// trip.
Marker computedBar(double location) {
    Marker bar;
    bar.location = location;
    bar.timeSig = notation::TimeSignature(6, 8);
    bar.isSection = true;
    bar.label = "Intro";
    bar.sectionText = "soft";
    bar.customBarNumber = 5;
    // Worked-out fields, which are never stored.
    bar.barNumber = 3;
    bar.sectionNumber = 2;
    bar.calculatedTempo = 120;
    bar.endLocation = location + 2.0;
    bar.beatMarkers = {location, location + 0.5};
    bar.sectionColor = SectionColor::rgb({1.0, 0.0, 0.0, 1.0});
    return bar;
}

// Absent optional fields decode as empty, not as the defaults a fresh song writes (storedSpeed 1,
// timeSig 4/4, empty notes).
TEST(TranscribedSongTest, AMinimalTextDecodesWithEmptyFieldsNotTheirDefaults) {
    const auto song = TranscribedSong::decode(minimalSong());
    ASSERT_TRUE(song.ok()) << song.error().localizedDescription;
    EXPECT_EQ(song->id.uuidString(), kSongID);
    EXPECT_EQ(song->sourceType, SongSourceType::fileSystem);
    EXPECT_TRUE(song->bars.empty());
    EXPECT_FALSE(song->loopMarkers);
    EXPECT_FALSE(song->flagMarkers);
    EXPECT_FALSE(song->timeSig);
    EXPECT_FALSE(song->notes);
    EXPECT_FALSE(song->playbackStoreID);
    EXPECT_FALSE(song->storedSpeed);
    EXPECT_FALSE(song->isTrimmed);
    EXPECT_FALSE(song->isZoomed);
    EXPECT_FALSE(song->useSectionBarNumbers);
    EXPECT_FALSE(song->dateModified);
    // A lower-case id and null optionals read as well.
    const auto lower = TranscribedSong::decode(
        R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","sourceType":"youTubeUrl","bars":[],"title":null})");
    ASSERT_TRUE(lower.ok());
    EXPECT_EQ(lower->id.uuidString(), kSongID);
    EXPECT_FALSE(lower->title);
}

// Each case breaks one rule. One lacks id, one sourceType, one bars. Others have an unknown
// sourceType, null bars, a malformed id or a string speed. Others set persistentID to -1 or 2^64
// (one past the unsigned 64-bit range), or a timeSig without bottom. A loop marker has a type
// decode rejects, another lacks isSection, and two are a top-level array or non-JSON text.
TEST(TranscribedSongTest, TextsThatAreNotAWholeSongAreRefused) {
    const std::string bar = R"({"id":")" + std::string(kSongID) +
                            R"(","location":1,"timeSig":{"top":4,"bottom":4},"isSection":false)";
    const std::string cases[] = {
        R"({"sourceType":"fileSystem","bars":[]})",
        std::string(R"({"id":")") + kSongID + R"(","bars":[]})",
        std::string(R"({"id":")") + kSongID + R"(","sourceType":"fileSystem"})",
        std::string(R"({"id":")") + kSongID + R"(","sourceType":"spotify","bars":[]})",
        std::string(R"({"id":")") + kSongID + R"(","sourceType":"fileSystem","bars":null})",
        std::string(R"({"id":"not-a-uuid","sourceType":"fileSystem","bars":[]})"),
        minimalSong(R"(,"storedSpeed":"fast")"),
        minimalSong(R"(,"persistentID":-1)"),
        minimalSong(R"(,"persistentID":18446744073709551616)"),
        minimalSong(R"(,"timeSig":{"top":4})"),
        minimalSong(R"(,"loopMarkers":[)" + bar + R"(,"type":"start"}])"),
        minimalSong(R"(,"loopMarkers":[)" + bar.substr(0, bar.find(",\"isSection\"")) + "}])"),
        "[]",
        "not json",
    };
    // Failing cases print their text so the broken rule can be seen.
    for (const auto& text : cases) EXPECT_FALSE(TranscribedSong::decode(text).ok()) << text;
}

// A default song writes every default explicitly. The text is pretty-printed with two-space indent
// and " : " separators, keys are in field order, and there is no title key and no null anywhere.
TEST(TranscribedSongTest, AFreshSongWritesItsDefaultsInFieldOrder) {
    TranscribedSong song;
    const auto text = song.jsonData();
    ASSERT_TRUE(text);
    for (const char* expected :
         {"\"playbackStoreID\" : \"\"", "\"loopMarkers\" : []", "\"flagMarkers\" : []", "\"notes\" : \"\"",
          "\"storedSpeed\" : 1,", "\"useSectionBarNumbers\" : true", "\"isTrimmed\" : false",
          "\"isZoomed\" : false", "\"timeSig\" : {\n    \"top\" : 4,\n    \"bottom\" : 4\n  }",
          "\"bars\" : []"})
        EXPECT_NE(text->find(expected), std::string::npos) << expected << "\n" << *text;
    EXPECT_EQ(text->find("\"title\""), std::string::npos);
    EXPECT_EQ(text->find("null"), std::string::npos);
    // rfind with position 0 is a prefix test: the text must open with the id as its first key.
    EXPECT_EQ(text->rfind("{\n  \"id\" : \"" + song.id.uuidString() + "\",", 0), 0u) << *text;
    std::size_t previous = 0;
    for (const char* key : {"\"id\"", "\"sourceType\"", "\"playbackStoreID\"", "\"bars\"", "\"loopMarkers\"",
                            "\"flagMarkers\"", "\"dateModified\"", "\"timeSig\"", "\"notes\"",
                            "\"isTrimmed\"", "\"isZoomed\"", "\"storedSpeed\"", "\"useSectionBarNumbers\""}) {
        // Each key must be found after the previous one, proving the fixed order.
        const auto at = text->find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, previous == 0 ? 0 : previous) << key;
        previous = at;
    }
    // Defaults written out must decode back to an equal song.
    const auto back = TranscribedSong::decode(*text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), song);
}

TEST(TranscribedSongTest, NumbersKeepTheirExactValues) {
    TranscribedSong song;
    song.sourceType = SongSourceType::appleMusic;
    // 2^63 + 1 = 9223372036854775809 fits neither a signed 64-bit integer nor a double exactly, so
    // it must be written as unsigned integer text.
    song.persistentID = (std::uint64_t{1} << 63) + 1;
    song.dateCreated = Date(787654321.123456789);
    // The next double above 1e9; it is compared bit for bit after the round trip, so dates keep
    // full double precision.
    song.dateModified = Date(std::nextafter(1e9, 2e9));
    // Floats are written as the shortest text that reads back to the same float: 0.9f appears as
    // 0.9, not as its double expansion.
    song.storedSpeed = 0.9f;
    song.songStartLocation = 0.1f;
    song.zoomEndLocation = 123.456f;
    song.durationInSecs = 0.1 + 0.2;
    song.transcribeVersion = -7;
    const auto text = song.jsonData();
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"persistentID\" : 9223372036854775809"), std::string::npos);
    EXPECT_NE(text->find("\"storedSpeed\" : 0.9,"), std::string::npos) << *text;
    EXPECT_NE(text->find("\"songStartLocation\" : 0.1,"), std::string::npos);
    // Seconds since 2001, not since 1970.
    EXPECT_NE(text->find("\"dateCreated\" : 787654321.1234568"), std::string::npos) << *text;
    // 787654321.123456789 is written as 787654321.1234568, the shortest text for its double, and
    // still decodes to an equal song.
    const auto back = TranscribedSong::decode(*text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), song);
    EXPECT_EQ(back->persistentID, song.persistentID);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back->dateModified->timeIntervalSinceReferenceDate),
              std::bit_cast<std::uint64_t>(song.dateModified->timeIntervalSinceReferenceDate));
    EXPECT_EQ(back->storedSpeed, 0.9f);
}

// Any non-finite number, whether in bars, loop markers, duration, speed or a date, makes jsonData
// return nothing and log exactly one line starting "Can't Encode Song. ".
TEST(TranscribedSongTest, ANumberThatIsNotFiniteMakesTheSongUnwritable) {
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    const std::function<void(TranscribedSong&)> cases[] = {
        [&](TranscribedSong& s) { s.bars.push_back(computedBar(nan)); },
        [&](TranscribedSong& s) { s.loopMarkers->push_back(computedBar(-inf)); },
        [&](TranscribedSong& s) { s.durationInSecs = nan; },
        [&](TranscribedSong& s) { s.storedSpeed = inf; },
        [&](TranscribedSong& s) { s.dateCreated = Date(nan); },
    };
    for (const auto& spoil : cases) {
        TranscribedSong song;
        spoil(song);
        DevLogCapture log;
        EXPECT_FALSE(song.jsonData());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("Can't Encode Song. ", 0), 0u) << log.lines()[0];
    }
}

TEST(TranscribedSongTest, OversizedOutsideInputIsRefused) {
    // 9 MiB of otherwise valid text.
    const std::string padded = minimalSong(R"(,"pad":")" + std::string(9 * 1024 * 1024, 'x') + "\"");
    // The text is refused for its size alone.
    EXPECT_FALSE(TranscribedSong::decode(padded).ok());

    TranscribedSong song;
    // With 30000 bars, plain encoding still succeeds, but jsonData refuses and so does decoding
    // that text. At kMaximumMarkers bars the song is accepted again.
    song.bars.resize(30000);
    DevLogCapture log;
    EXPECT_FALSE(song.jsonData());
    ASSERT_TRUE(song.encoded().ok());
    EXPECT_FALSE(TranscribedSong::decode(song.encoded().value()).ok());
    song.bars.resize(TranscribedSong::kMaximumMarkers);
    EXPECT_TRUE(song.jsonData());

    TranscribedSong wordy;
    // Notes one character past kMaximumTextSize are refused; at exactly the cap they write.
    wordy.notes = std::string(TranscribedSong::kMaximumTextSize + 1, 'n');
    EXPECT_FALSE(wordy.jsonData());
    wordy.notes->pop_back();
    EXPECT_TRUE(wordy.jsonData());
}

TEST(TranscribedSongTest, NumbersOutOfRangeAndNulsInTextsAreRefusedAsRead) {
    // Builds a flagMarkers entry with the given fields; these must not end in a comma.
    const auto bar = [](const std::string& fields) {
        return std::string(R"(,"flagMarkers":[{"id":")") + kSongID + R"(","isSection":false,)" + fields +
               "}]";
    };
    const std::string fourFour = R"("timeSig":{"top":4,"bottom":4})";
    // Each text is paired with the key its error description must name, so a refusal points at the
    // offending field.
    const std::pair<std::string, const char*> refused[] = {
        {minimalSong(R"(,"dateCreated":1e300)"), "dateCreated"},
        {minimalSong(R"(,"dateModified":-2147483648)"), "dateModified"},
        {minimalSong(R"(,"durationInSecs":-1)"), "durationInSecs"},
        {minimalSong(R"(,"duration":1e7)"), "duration"},
        {minimalSong(R"(,"songEndLocation":3e38)"), "songEndLocation"},
        {minimalSong(R"(,"storedSpeed":0)"), "storedSpeed"},
        {minimalSong(R"(,"storedSpeed":1000)"), "storedSpeed"},
        {minimalSong(R"(,"timeSig":{"top":2147483647,"bottom":4})"), "timeSig"},
        {minimalSong(R"(,"timeSig":{"top":4,"bottom":3})"), "timeSig"},
        {minimalSong(R"(,"timeSig":{"top":0,"bottom":4})"), "timeSig"},
        {minimalSong(R"(,"notes":"a\u0000b")"), "notes"},
        {minimalSong(bar(R"("location":1e9,)" + fourFour)), "location"},
        {minimalSong(bar(R"("location":1,"timeSig":{"top":4,"bottom":-4})")), "timeSig"},
        {minimalSong(bar(R"("location":1,"customBarNumber":9223372036854775807,)" + fourFour)),
         "customBarNumber"},
        {minimalSong(bar(R"("location":1,"label":"x\u0000",)" + fourFour)), "label"},
    };
    for (const auto& [text, key] : refused) {
        const auto song = TranscribedSong::decode(text);
        ASSERT_FALSE(song.ok()) << text;
        EXPECT_NE(song.error().localizedDescription.find(key), std::string::npos)
            << key << ": " << song.error().localizedDescription;
    }
    // The ends of the ranges are still songs.
    const auto edges = TranscribedSong::decode(
        minimalSong(R"(,"dateCreated":-2147483646,"durationInSecs":0,"storedSpeed":16,)"
                    R"("timeSig":{"top":99,"bottom":64})" +
                    bar(R"("location":-0.5,"customBarNumber":-3,)" + fourFour)));
    ASSERT_TRUE(edges.ok()) << edges.error().localizedDescription;
    EXPECT_TRUE(edges->jsonData());
}

TEST(TranscribedSongTest, ASongThatCanBeReadCanBeWrittenBack) {
    // Three full lists of markers, compact: under the cap as read, but over it
    // once pretty-printed, so refused as read rather than unsaveable later.
    const std::string marker = std::string(R"({"id":")") + kSongID +
                               R"(","location":1,"timeSig":{"top":4,"bottom":4},"isSection":false})";
    const auto list = [&](std::size_t count) {
        std::string text = "[";
        for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + marker;
        return text + "]";
    };
    const auto song = [&](std::size_t count) {
        const std::string markers = list(count);
        return std::string(R"({"id":")") + kSongID + R"(","sourceType":"fileSystem","bars":)" + markers +
               R"(,"loopMarkers":)" + markers + R"(,"flagMarkers":)" + markers + "}";
    };
    // Three lists at kMaximumMarkers in compact form fit under kMaximumDataSize, yet decode
    // refuses them by the size they would take once saved.
    const std::string full = song(TranscribedSong::kMaximumMarkers);
    ASSERT_LT(full.size(), TranscribedSong::kMaximumDataSize);
    const auto refused = TranscribedSong::decode(full);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(
        refused.error().localizedDescription.rfind("The song's data would be larger than 8 MiB once saved"),
        0u)
        << refused.error().localizedDescription;

    // Three lists of 10000 markers stay under both limits and must round-trip to an equal song.
    const auto read = TranscribedSong::decode(song(10000));
    ASSERT_TRUE(read.ok()) << read.error().localizedDescription;
    const auto written = read->jsonData();
    ASSERT_TRUE(written);
    EXPECT_EQ(TranscribedSong::decode(*written).value(), read.value());
}

TEST(MarkerTest, OnlyTheStoredFieldsTravelAndIdentityIsTheID) {
    TranscribedSong song;
    const Marker bar = computedBar(12.5);
    Marker untyped = computedBar(3.0);
    // Clearing type and sectionName checks that they stay empty through a round trip instead of
    // taking defaults.
    untyped.type = std::nullopt;
    untyped.sectionName = std::nullopt;
    song.bars = {bar};
    song.flagMarkers = {untyped};
    const auto text = song.jsonData();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("barNumber"), std::string::npos);
    EXPECT_EQ(text->find("beatMarkers"), std::string::npos);
    const auto back = TranscribedSong::decode(*text);
    ASSERT_TRUE(back.ok());

    const Marker& decoded = back->bars.at(0);
    EXPECT_EQ(decoded.id, bar.id);
    // The decoded marker keeps the id but differs from the original, because worked-out fields
    // return to their defaults and equality compares them.
    EXPECT_NE(decoded, bar);
    Marker expected;  // the stored fields of `bar` over every run-time default
    expected.id = bar.id;
    expected.location = 12.5;
    expected.timeSig = bar.timeSig;
    expected.isSection = true;
    expected.label = "Intro";
    expected.sectionText = "soft";
    expected.customBarNumber = 5;
    EXPECT_EQ(decoded, expected);
    // Equal markers must also hash alike.
    EXPECT_EQ(std::hash<Marker>{}(decoded), std::hash<Marker>{}(expected));

    const Marker& flag = back->flagMarkers->at(0);
    EXPECT_FALSE(flag.type);
    EXPECT_FALSE(flag.sectionName);  // not "Section"
    // An empty type survives two round trips and is never written as "flag".
    EXPECT_EQ(TranscribedSong::decode(*back->jsonData())->flagMarkers->at(0).type, std::nullopt);
    EXPECT_EQ(back->jsonData()->find("\"type\" : \"flag\""), std::string::npos);

    // Two calls to emptyMarker compare equal, differ from a real marker and carry isEmptyMarker
    // set.
    EXPECT_EQ(Marker::emptyMarker(), Marker::emptyMarker());
    EXPECT_NE(Marker::emptyMarker(), decoded);
    EXPECT_TRUE(*Marker::emptyMarker().isEmptyMarker);
}

// Equality and hashing treat -0.0 as 0.0 in location and beat markers. A NaN location makes a
// marker unequal to itself, and duplicate markers collapse in a set.
TEST(MarkerTest, NegativeZeroIsZeroForEqualityAndHashing) {
    Marker a;
    a.location = 0.0;
    a.beatMarkers = {0.0};
    Marker b = a;
    b.location = -0.0;
    b.beatMarkers = {-0.0};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Marker>{}(a), std::hash<Marker>{}(b));
    b.location = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(b, b);
    EXPECT_EQ(std::unordered_set<Marker>({a, a}).size(), 1u);
}

// Empty strings count as absent; one non-empty text in either field is enough.
TEST(MarkerTest, HasLabelOrDetailTextIgnoresEmptyTexts) {
    const struct {
        std::optional<std::string> label, detail;
        bool expected;
    } cases[] = {
        {std::nullopt, std::nullopt, false}, {"", "", false}, {"", "d", true}, {"l", std::nullopt, true}};
    for (const auto& c : cases) {
        Marker marker;
        marker.label = c.label;
        marker.detailText = c.detail;
        EXPECT_EQ(marker.hasLabelOrDetailText(), c.expected);
    }
}

TEST(TranscribeErrorTest, DescriptionsAreTheFixedTexts) {
    // With an empty name the fixed lines around it leave three newlines in a row, showing the
    // exact layout.
    EXPECT_EQ(
        TranscribeError::cannotFindAudioFile("").errorDescription(),
        "Cannot find audio file with filename:\n\n\nIt's possible that it isn't downloaded from iCloud.\n"
        "Please check in:\niCloud Drive/Tickora/Attached_Files");
    // The name is inserted as given, newlines included, between "filename:\n" and a blank line.
    EXPECT_EQ(
        TranscribeError::cannotFindAudioFile("a\nb.mp3").errorDescription().find("filename:\na\nb.mp3\n\n"),
        std::string("Cannot find audio file with ").size());
    const struct {
        TranscribeError error;
        const char* text;
    } cases[] = {
        {TranscribeError::missingFileName(), "Missing filename"},
        {TranscribeError::cannotCreateData(), "Can't create data from Song"},
        {TranscribeError::invalidFileURL(), "Invalid file URL."},
        {TranscribeError::noAppleId(), "No Apple ID found."},
        {TranscribeError::appleMusicSongForPersistentIDNotFound(),
         "Apple Music Song For Persistent ID Not Found"},
        {TranscribeError::noYouTubeAudioStream(), "No YouTube audio stream available."},
        {TranscribeError::notAvailableOnMac(),
         "Apple Music tracks can't be played on the mac version of Tickora."},
    };
    // Each error gives the same text as its description and as a converted error, and the
    // converted error carries kTranscribeErrorDomain.
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.errorDescription(), c.text);
        EXPECT_EQ(c.error.asError().localizedDescription, c.text);
        EXPECT_EQ(c.error.asError().domain, kTranscribeErrorDomain);
    }
}

}  // namespace
}  // namespace tickora
