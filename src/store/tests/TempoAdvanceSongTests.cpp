// Songs of another metronome app's setlists: the song record read from its
// dictionary, and the preset made from it.
#include "EntitiesFixture.h"
#include "LineAndPresetFixture.h"
#include "store/Tag.h"
#include "store/TempoAdvanceSong.h"

namespace tickora::testing {
namespace {

// Uses the entities fixture; its `view` context is where the preset tests below import their
// presets.
class TempoAdvanceSongTest : public EntitiesFixture {};

// Wraps state numbers as an Array of integer Values, so that the read song's state arrays compare
// directly against these literals.
Array states(std::initializer_list<std::int64_t> values) {
    return Array(values.begin(), values.end());
}

// A song of the newer layout (it has "divisions"): states 0 accent 1, 2 regular, 3 silent.
Dictionary songDictionary() {
    return Dictionary{{"title", Value("Shuffle in G")},
                      {"tempo", Value(96)},
                      {"beatStates", Value(states({0, 2, 2, 2}))},
                      {"divisionStates", Value(states({3, 2, 2}))},
                      {"divisions", Value(3)},
                      {"accent1Sound", Value(12)},
                      {"accent1Volume", Value(0.5)},
                      {"regularSound", Value(13)},
                      {"regularVolume", Value(80)},
                      {"accent1Sound_2", Value(22)},
                      {"countInBars", Value(1)}};
}

// The same song in the older layout, with a meter code.
Dictionary olderSongDictionary(std::int64_t meterCode) {
    // The older layout has no "divisions" or "divisionStates"; it carries the subdivisions as
    // "numSubBeats" and "subBeatStates" instead, and takes the meter from "meterCode".
    Dictionary d = songDictionary();
    d.erase("divisions");
    d.erase("divisionStates");
    d["numSubBeats"] = Value(3);
    d["subBeatStates"] = Value(states({0, 1, 1}));
    d["meterCode"] = Value(meterCode);
    return d;
}

// Reports the reader's error message through the test and returns a default song on refusal, so
// later expectations fail instead of dereferencing a failed result.
TempoAdvanceSong songFrom(const Dictionary& d) {
    auto song = TempoAdvanceSong::fromDictionary(Value(d));
    EXPECT_TRUE(song.ok()) << (song.ok() ? "" : song.error().localizedDescription);
    return song.ok() ? *song : TempoAdvanceSong{};
}

TEST_F(TempoAdvanceSongTest, StatesMeterCodesAndSoundsBecomeOurs) {
    Dictionary newer = songDictionary();
    // States 4 and -1 lie outside the layout's codes; the expectation below shows both read as
    // silent 0.
    newer["beatStates"] = Value(states({0, 1, 2, 3, 4, -1}));
    // The newer layout does not take the meter from this code: the result is still bottom 4 and
    // multiplier 0, while the older layout below reads code 20 as bottom 2 and multiplier 3.
    newer["meterCode"] = Value(20);
    const TempoAdvanceSong a = songFrom(newer);
    EXPECT_EQ(a.beatStates, states({2, 8, 6, 0, 0, 0}));  // unknown states are silent
    EXPECT_EQ(a.timeSigBottomForMet(0), 4);
    EXPECT_EQ(a.tempoMultiplier, 0);
    // The layout decides the source and the import label: "TempoAdv" here, "Tempo Setlist" for the
    // older layout.
    EXPECT_EQ(a.originalSetlistSource, TempoAdvanceSong::kTempoAdvanceLayout);
    EXPECT_EQ(a.importTag, "TempoAdv");

    Dictionary older = olderSongDictionary(20);
    older["beatStates"] = Value(states({0, 1, 2, 3}));
    const TempoAdvanceSong b = songFrom(older);
    // The older layout numbers its states differently: 0 becomes 2, 1 becomes 6, 2 becomes 0 and 3
    // becomes 8. The newer layout above maps 1 to 8 and 2 to 6.
    EXPECT_EQ(b.beatStates, states({2, 6, 0, 8}));
    EXPECT_EQ(b.divisionStates, states({2, 6, 6}));
    EXPECT_EQ(b.divisions, 3);
    // Code 20 falls in the 18 to 30 band, so both metronomes get bottom 2.
    EXPECT_EQ(b.timeSigBottomForMet(0), 2);
    EXPECT_EQ(b.timeSigBottomForMet(1), 2);
    EXPECT_EQ(b.tempoMultiplier, 3);
    EXPECT_EQ(b.importTag, "Tempo Setlist");

    // Each band is checked at both of its ends: 14 to 17 and 31 to 35 give bottom 8 and type 1, 18
    // to 30 give bottom 2 and type 3, and codes below 14 or above 35, negative ones included, give
    // bottom 4 and type 0.
    const struct {
        std::int64_t code, bottom, type;
    } meters[] = {{-5, 4, 0}, {13, 4, 0}, {14, 8, 1}, {17, 8, 1}, {18, 2, 3}, {30, 2, 3}, {31, 8, 1}, {35, 8, 1}, {36, 4, 0}};
    for (const auto& m : meters) {
        EXPECT_EQ(TempoAdvanceSong::timeSigBottomForMeterCode(m.code, TempoAdvanceSong::kTempoLayout), m.bottom) << m.code;
        EXPECT_EQ(TempoAdvanceSong::tempoMultiplierForMeterCode(m.code, TempoAdvanceSong::kTempoLayout), m.type) << m.code;
    }

    // Sounds 0 to 41 land at 428 plus the number, for example 12 gives 440. Sounds 42 to 44 have
    // their own indexes. Anything past the 45-entry map, or negative, falls back to 38.
    const std::pair<std::int64_t, std::int64_t> sounds[] = {{0, 428}, {41, 469}, {42, 0}, {43, 72}, {44, 85}, {45, 38}, {-1, 38}};
    for (const auto& [number, index] : sounds) EXPECT_EQ(TempoAdvanceSong::tkSoundForTempoAdvSound(number), index) << number;
    EXPECT_EQ(TempoAdvanceSong::tempoAdvanceEquivalentSoundMap().size(), 45u);

    // Built from the newer dictionary: accent1Sound 12 gives 440 on the first metronome, and
    // accent1Sound_2 22 gives 450 on the second.
    const TempoAdvanceSong c = songFrom(songDictionary());
    EXPECT_EQ(c.sounds.firstMet.accent1Sound, 440);
    EXPECT_EQ(c.sounds.secondMet.accent1Sound, 450);
    EXPECT_EQ(c.sounds.firstMet.accent2Sound, 429);  // missing: the slot's fixed sound
    EXPECT_EQ(c.sounds.secondMet.regularSound, 430);
    EXPECT_EQ(c.sounds.secondMet.accent1Volume, -1);  // missing: keep the slot's volume
    Dictionary negative = songDictionary();
    negative["regularSound"] = Value(-1);
    // A negative sound number in the record takes the same fallback, 38, as one past the map.
    EXPECT_EQ(songFrom(negative).sounds.firstMet.regularSound, 38);
}

TEST_F(TempoAdvanceSongTest, ASongRecordIsReadWholeOrRefused) {
    const TempoAdvanceSong song = songFrom(songDictionary());
    EXPECT_EQ(song.title, "Shuffle in G");
    EXPECT_EQ(song.tempo(), 96);
    // The song keeps the volume as written (0.5); the preset import turns it into 50.
    EXPECT_EQ(song.sounds.firstMet.accent1Volume, 0.5);

    // Sixty-five beat states, a count the reader refuses.
    Array tooManyBeats(65, Value(1));
    // One bad key per case: tempo out of range or not a whole number, booleans or strings where
    // numbers go, empty or malformed state arrays, out-of-range counts and volumes, NaN, and
    // titles that are not strings or that hold a path, a backslash, an invalid UTF-8 byte, an
    // embedded NUL or 2000 characters.
    struct Case {
        const char* key;
        Value value;
    } refused[] = {
        {"tempo", Value(0)},
        {"tempo", Value(2001)},
        {"tempo", Value("fast")},
        {"tempo", Value(96.5)},
        {"tempo", Value(true)},
        {"barTotal", Value(true)},
        {"accent1Volume", Value(true)},
        {"meterCode", Value(1.5)},
        {"beatStates", Value(Array{})},
        {"beatStates", Value(tooManyBeats)},
        {"beatStates", Value(Array{Value("x")})},
        {"divisionStates", Value(Array{Value(1.5)})},
        {"trackerState", Value(3)},
        {"barTotal", Value(70000)},
        {"timerMax", Value(-1)},
        {"accent1Volume", Value(150)},
        {"regularVolume", Value(std::numeric_limits<double>::quiet_NaN())},
        {"accent2Sound", Value(Array{})},
        {"title", Value(7)},
        {"title", Value("../../etc/passwd")},
        {"title", Value("Back\\slash")},
        {"title", Value("Bad \xFF byte")},
        {"title", Value(std::string("Nul\0here", 8))},
        {"title", Value(std::string(2000, 'a'))},
    };
    // Each case changes only its key of an otherwise valid song, so the refusal comes from that
    // key. The error must carry the reader's domain and name the key.
    for (const auto& c : refused) {
        Dictionary d = songDictionary();
        d[c.key] = c.value;
        const auto result = TempoAdvanceSong::fromDictionary(Value(d));
        ASSERT_FALSE(result.ok()) << c.key << " = " << c.value.debugDescription();
        EXPECT_EQ(result.error().domain, kTempoAdvanceErrorDomain);
        EXPECT_NE(result.error().localizedDescription.find(c.key), std::string::npos)
            << result.error().localizedDescription;
    }
    // A top-level value that is not a dictionary is refused as well.
    EXPECT_FALSE(TempoAdvanceSong::fromDictionary(Value(Array{})).ok());

    // A flag may be written as <true/>.
    Dictionary flagged = songDictionary();
    // Booleans are refused for the numeric fields above but accepted for a flag.
    flagged["isPolyrhythm"] = Value(true);
    EXPECT_TRUE(TempoAdvanceSong::fromDictionary(Value(flagged)).ok());
}

TEST_F(TempoAdvanceSongTest, APresetTakesTheSongsBeatsSubdivisionsAndSounds) {
    auto preset = Preset::importPresetFromTempoAdvanceSong(songFrom(songDictionary()), *view);
    EXPECT_EQ(preset->name(), "Shuffle in G");
    ASSERT_EQ(preset->getAllUserTags().size(), 1u);
    EXPECT_EQ(preset->getAllUserTags()[0]->tagName(), "TempoAdv");
    // The newer layout carries no meter multiplier, so the preset's type is 0.
    EXPECT_EQ(preset->tempoMultiplierType(), 0);

    // Line 1: a bar of the song's beats, the first accented but the accent silent.
    auto line1 = preset->met0();
    EXPECT_EQ(line1->timeSignatureTopValue(), 4);
    EXPECT_EQ(line1->timeSignatureBottomValue(), 4);
    // The song's states {0, 2, 2, 2} arrive as sticking letters {2, 6, 6, 6}: the accent letter
    // first, then regular.
    EXPECT_EQ(line1->customRudimentA(), Value(states({2, 6, 6, 6})));
    EXPECT_EQ(line1->customAccents(), ints({1, 0, 0, 0}));
    EXPECT_EQ(line1->accentVolumeLevelValue(), 0);
    EXPECT_EQ(line1->soundIndexForStickingLetter(2), 440);
    // accent1Volume 0.5 is read as a fraction and becomes 50.0 on the accent letter, while
    // regularVolume 80 stays 80.0 on letter 6.
    EXPECT_EQ(line1->volForStickingLetter(2), 50.0);
    EXPECT_EQ(line1->volForStickingLetter(6), 80.0);

    // Line 2: one beat in the song's divisions, every one but the first accented.
    auto line2 = preset->met1();
    // One beat of three notes comes from "divisions" 3. The silent first division state 3 becomes
    // letter 0, and the two regular states become 6.
    EXPECT_EQ(line2->timeSignatureTopValue(), 1);
    EXPECT_EQ(line2->timeSignatureBottomValue(), 4);
    EXPECT_EQ(line2->getNumberOfNotesInPattern(), 3);
    EXPECT_EQ(line2->customRudimentA(), Value(states({0, 6, 6})));
    EXPECT_EQ(line2->customAccents(), ints({0, 1, 1}));
    EXPECT_EQ(line2->accentVolumeLevelValue(), 100);
    EXPECT_EQ(line2->soundIndexForStickingLetter(2), 440);  // the first metronome's sounds

    struct Case {
        const char* what;
        Dictionary base;
        Dictionary changes;
        bool line2Empty;
        std::int16_t line2Volume;
    } cases[] = {
        {"12/8 counts its subdivisions on line 1",
         olderSongDictionary(14),
         {{"beatStates", Value(Array(12, Value(1)))}},
         true,
         100},
        {"one subdivision leaves line 2 silent", songDictionary(), {{"divisionStates", Value(states({1}))}}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dictionary d = c.base;
        // Overwrites only the listed keys, so the rest of the base song stays valid.
        for (const auto& [key, value] : c.changes) d[key] = value;
        auto p = Preset::importPresetFromTempoAdvanceSong(songFrom(d), *view);
        EXPECT_EQ(p->met1()->isEmpty(), c.line2Empty);
        EXPECT_EQ(p->met1()->countMainVolumeLevelValue(), c.line2Volume);
        EXPECT_EQ(p->met1()->soundIndexForStickingLetter(2), 440);
    }

    // A polyrhythm: beats against divisions over the same bar, each line its own sounds.
    Dictionary poly = songDictionary();
    // With the flag set, each line keeps its own sounds, and both span the same number of
    // sixteenths.
    poly["isPolyrhythm"] = Value(true);
    auto p = Preset::importPresetFromTempoAdvanceSong(songFrom(poly), *view);
    EXPECT_EQ(p->met0()->getNumberOfNotesInPattern(), 4);
    EXPECT_EQ(p->met1()->getNumberOfNotesInPattern(), 3);
    EXPECT_EQ(p->met0()->numberOf16thsInPatternValue(), p->met1()->numberOf16thsInPatternValue());
    EXPECT_EQ(p->met0()->countMainVolumeLevelBValue(), 0);
    EXPECT_EQ(p->met1()->soundIndexForStickingLetter(2), 450);

    // The archive's no-label mark in the import label: no label.
    TempoAdvanceSong unlabelled = songFrom(songDictionary());
    // The label is set directly on the parsed song, so this case passes around the dictionary
    // reader and only tests the import.
    unlabelled.importTag = "Tempo \uF01A";
    EXPECT_TRUE(Preset::importPresetFromTempoAdvanceSong(unlabelled, *view)->getAllUserTags().empty());
}

}  // namespace
}  // namespace tickora::testing
