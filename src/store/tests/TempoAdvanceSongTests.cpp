// Songs of another metronome app's setlists: the song record read from its
// dictionary, and the preset made from it.
#include "EntitiesFixture.h"
#include "LineAndPresetFixture.h"
#include "store/Tag.h"
#include "store/TempoAdvanceSong.h"

namespace tickora::testing {
namespace {

class TempoAdvanceSongTest : public EntitiesFixture {};

Array states(std::initializer_list<std::int64_t> values) {
    return Array(values.begin(), values.end());
}

Dictionary songDictionary() {
    return Dictionary{{"title", Value("Shuffle in G")},
                      {"tempo", Value(96)},
                      {"tempoMultiplier", Value(0)},
                      {"timeSigBottom", Value(4)},
                      {"timeSigBottom_2", Value(2)},
                      {"beatStates", Value(states({2, 1, 1, 1}))},
                      {"divisionStates", Value(states({0, 1, 1}))},
                      {"divisions", Value(3)},
                      {"accent1Sound", Value(40)},
                      {"accent1Volume", Value(0.5)},
                      {"regularSound", Value(41)},
                      {"regularVolume", Value(80)},
                      {"accent1Sound_2", Value(50)},
                      {"countInBars", Value(1)}};
}

TempoAdvanceSong songFrom(const Dictionary& d) {
    auto song = TempoAdvanceSong::fromDictionary(Value(d));
    EXPECT_TRUE(song.ok()) << (song.ok() ? "" : song.error().localizedDescription);
    return song.ok() ? *song : TempoAdvanceSong{};
}

TEST_F(TempoAdvanceSongTest, ASongRecordIsReadWholeOrRefused) {
    const TempoAdvanceSong song = songFrom(songDictionary());
    EXPECT_EQ(song.title, "Shuffle in G");
    EXPECT_EQ(song.tempo(), 96);
    EXPECT_EQ(song.timeSigBottomForMet(1), 2);
    EXPECT_EQ(song.importTag, "TempoAdv");
    EXPECT_EQ(song.sounds.firstMet.accent1Volume, 0.5);
    EXPECT_EQ(song.sounds.secondMet.accent1Sound, 50);
    Dictionary older = songDictionary();
    older.erase("divisions");
    older.erase("timeSigBottom_2");
    EXPECT_EQ(songFrom(older).importTag, "Tempo Setlist");
    EXPECT_EQ(songFrom(older).timeSigBottomForMet(1), 4);

    Array tooManyBeats(65, Value(1));
    struct Case {
        const char* key;
        Value value;
    } refused[] = {
        {"tempo", Value(0)},
        {"tempo", Value(2001)},
        {"tempo", Value("fast")},
        {"tempo", Value(96.5)},
        {"tempoMultiplier", Value(9)},
        {"timeSigBottom", Value(0)},
        {"timeSigBottom_2", Value(-8)},
        {"beatStates", Value(Array{})},
        {"beatStates", Value(tooManyBeats)},
        {"beatStates", Value(Array{Value("x")})},
        {"divisionStates", Value(states({1, 12}))},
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
    for (const auto& c : refused) {
        Dictionary d = songDictionary();
        d[c.key] = c.value;
        const auto result = TempoAdvanceSong::fromDictionary(Value(d));
        ASSERT_FALSE(result.ok()) << c.key << " = " << c.value.debugDescription();
        EXPECT_EQ(result.error().domain, kTempoAdvanceErrorDomain);
        EXPECT_NE(result.error().localizedDescription.find(c.key), std::string::npos)
            << result.error().localizedDescription;
    }
    EXPECT_FALSE(TempoAdvanceSong::fromDictionary(Value(Array{})).ok());
}

TEST_F(TempoAdvanceSongTest, APresetTakesTheSongsBeatsSubdivisionsAndSounds) {
    auto preset = Preset::importPresetFromTempoAdvanceSong(songFrom(songDictionary()), *view);
    EXPECT_EQ(preset->name(), "Shuffle in G");
    ASSERT_EQ(preset->getAllUserTags().size(), 1u);
    EXPECT_EQ(preset->getAllUserTags()[0]->tagName(), "TempoAdv");
    EXPECT_EQ(preset->tempoMultiplierType(), 0);

    // Line 1: a bar of the song's beats, the first accented but the accent silent.
    auto line1 = preset->met0();
    EXPECT_EQ(line1->timeSignatureTopValue(), 4);
    EXPECT_EQ(line1->timeSignatureBottomValue(), 4);
    EXPECT_EQ(line1->customRudimentA(), Value(states({2, 1, 1, 1})));
    EXPECT_EQ(line1->customAccents(), ints({1, 0, 0, 0}));
    EXPECT_EQ(line1->accentVolumeLevelValue(), 0);
    EXPECT_EQ(line1->soundIndexForStickingLetter(2), 40);
    EXPECT_EQ(line1->volForStickingLetter(2), 50.0);
    EXPECT_EQ(line1->volForStickingLetter(6), 80.0);

    // Line 2: one beat of the second metronome's bottom in the song's divisions,
    // every one but the first accented.
    auto line2 = preset->met1();
    EXPECT_EQ(line2->timeSignatureTopValue(), 1);
    EXPECT_EQ(line2->timeSignatureBottomValue(), 2);
    EXPECT_EQ(line2->getNumberOfNotesInPattern(), 3);
    EXPECT_EQ(line2->customRudimentA(), Value(states({0, 1, 1})));
    EXPECT_EQ(line2->customAccents(), ints({0, 1, 1}));
    EXPECT_EQ(line2->accentVolumeLevelValue(), 100);
    EXPECT_EQ(line2->soundIndexForStickingLetter(2), 40);  // the first metronome's sounds

    struct Case {
        const char* what;
        Dictionary changes;
        bool line2Empty;
        std::int16_t line2Volume;
    } cases[] = {
        {"12/8 counts its subdivisions on line 1",
         {{"beatStates", Value(Array(12, Value(1)))},
          {"timeSigBottom", Value(8)},
          {"timeSigBottom_2", Value(8)}},
         true,
         100},
        {"one subdivision leaves line 2 silent", {{"divisionStates", Value(states({1}))}}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dictionary d = songDictionary();
        for (const auto& [key, value] : c.changes) d[key] = value;
        auto p = Preset::importPresetFromTempoAdvanceSong(songFrom(d), *view);
        EXPECT_EQ(p->met1()->isEmpty(), c.line2Empty);
        EXPECT_EQ(p->met1()->countMainVolumeLevelValue(), c.line2Volume);
        EXPECT_EQ(p->met1()->soundIndexForStickingLetter(2), 40);
    }

    // A polyrhythm: beats against divisions over the same bar, each line its own sounds.
    Dictionary poly = songDictionary();
    poly["isPolyrhythm"] = Value(true);
    auto p = Preset::importPresetFromTempoAdvanceSong(songFrom(poly), *view);
    EXPECT_EQ(p->met0()->getNumberOfNotesInPattern(), 4);
    EXPECT_EQ(p->met1()->getNumberOfNotesInPattern(), 3);
    EXPECT_EQ(p->met0()->numberOf16thsInPatternValue(), p->met1()->numberOf16thsInPatternValue());
    EXPECT_EQ(p->met0()->countMainVolumeLevelBValue(), 0);
    EXPECT_EQ(p->met1()->soundIndexForStickingLetter(2), 50);

    // The archive's no-label mark in the import label: no label.
    TempoAdvanceSong unlabelled = songFrom(songDictionary());
    unlabelled.importTag = "Tempo \uF01A";
    EXPECT_TRUE(Preset::importPresetFromTempoAdvanceSong(unlabelled, *view)->getAllUserTags().empty());
}

}  // namespace
}  // namespace tickora::testing
