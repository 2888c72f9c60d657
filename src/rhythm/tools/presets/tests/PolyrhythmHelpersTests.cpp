// Polyrhythms on the default polyrhythm preset, made as a link makes them.
#include "PresetToolsFixture.h"
#include "platform/NotificationCenter.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"

namespace tickora::testing {
namespace {

using PolyrhythmHelpersTest = PresetToolsFixture;

// Collects the payload of each load notification so the test can check when, and with which
// created date, the new preset is loaded.
TEST_F(PolyrhythmHelpersTest, ALinksPolyrhythmIsSetUpThenLoadedHalfASecondLater) {
    std::vector<Value> loads;
    auto observer = observe(kNC_loadPresetWithCreatedDate, [&](const Notification& n) {
        loads.push_back(n.userInfo[kNC_loadPresetWithCreatedDate]);
    });
    bool shown = false;
    auto p = PolyrhythmHelpers::createPolyrhythm(90, 3, 4, false, std::nullopt, 77, [&] { shown = true; });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name(), PolyrhythmHelpers::kDefaultPolyrhythmName);
    EXPECT_EQ(p->tempoValue(), 90);
    EXPECT_EQ(p->polyrhythmSettings(), PolyRhythmStoredSettings(false, false, 3, 4, 3, 4, true));
    EXPECT_EQ(p->met0()->getNumberOfNotesInPattern(), 3);
    EXPECT_EQ(p->met1()->getNumberOfNotesInPattern(), 4);
    EXPECT_EQ(p->met0()->soundIndexForStickingLetter(3), PolyrhythmHelpers::kDefaultBaseSound)
        << "no aSound keeps line 1's sound";
    EXPECT_EQ(p->met1()->soundIndexForStickingLetter(3), 77);

    // Nothing is posted at 0.49 s; one more 0.01 s reaches the half second, and exactly one load
    // arrives, carrying the new preset's creation date. By then the shown callback has run.
    mainQueue->advance(0.49);
    EXPECT_TRUE(loads.empty());
    mainQueue->advance(0.01);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].toDate(), p->dateCreated());
    EXPECT_TRUE(shown);
    // polyrhythmPreset() returns the same object createPolyrhythm filled in, so each link reuses
    // one system preset rather than adding another.
    EXPECT_EQ(PolyrhythmHelpers::polyrhythmPreset(), p) << "the system record is reused";
}

TEST_F(PolyrhythmHelpersTest, GridModeAccentsEachLinesBeatsOnTheCommonGrid) {
    auto p = PolyrhythmHelpers::createPolyrhythm(60, 4, 3, true, std::nullopt, std::nullopt);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->met0()->getNumberOfNotesInPattern(), 12);
    EXPECT_EQ(p->met1()->getNumberOfNotesInPattern(), 12);
    EXPECT_EQ(p->met0()->detachedAccentsValue(), 1);
}

// A tempo of 40000 or a zero rate returns nullptr, and no preset exists at the default polyrhythm
// date afterward, so the values are refused before anything is written to the store.
TEST_F(PolyrhythmHelpersTest, ValuesThePresetCannotHoldAreRefused) {
    EXPECT_EQ(PolyrhythmHelpers::createPolyrhythm(40000, 3, 4, false, std::nullopt, std::nullopt), nullptr);
    EXPECT_EQ(PolyrhythmHelpers::createPolyrhythm(60, 0, 4, false, std::nullopt, std::nullopt), nullptr);
    EXPECT_EQ(Preset::getPresetCreatedOnDate(
                  Date::fromTimeIntervalSince1970(Preset::kDefaultPolyrhythmPresetSeconds), *view),
              nullptr)
        << "nothing was made";
}

// Only an optional single sign followed by decimal digits is accepted. Leading space, a doubled or
// mixed sign, hex, trailing letters, empty or absent text, and a value beyond the 64-bit range all
// give nullopt.
TEST_F(PolyrhythmHelpersTest, IntegersFromTextAreWholeDecimalsWithAnOptionalSign) {
    const struct {
        std::optional<std::string> text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"90", 90},
        {"+7", 7},
        {"-3", -3},
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {" 5", std::nullopt},
        {"+-5", std::nullopt},
        {"++5", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PolyrhythmHelpers::integerFromText(c.text), c.value) << c.text.value_or("<none>");
}

}  // namespace
}  // namespace tickora::testing

// ---------------------------------------------------------------- creation from the generator

namespace tickora::testing {
namespace {

// Fixture for the generator's creation paths; presetsInStore counts every Preset in the view
// context, so a test can tell how many presets a call added.
class PolyrhythmCreationTest : public PresetToolsFixture {
  protected:
    std::size_t presetsInStore() { return view->countForFetchRequest(FetchRequest("Preset")).value(); }
    // Lists the item presets' names in playlist order, so a test can check both where items were
    // inserted and what they are called.
    static std::vector<std::string> names(const Setlist& list) {
        std::vector<std::string> out;
        for (const auto& item : list.setlistSongs()) out.push_back(item->preset()->name());
        return out;
    }
    static PolyRhythmStoredSettings fourVersusThree() {
        return PolyRhythmStoredSettings(false, false, 4, 3, 4, 4, false);
    }
};

// Sound on auto-advance is turned on first so the test can show that the trainer turns it off.
TEST_F(PolyrhythmCreationTest, TrainerCountsEachRateThenPlaysBothWithTwoRepeatsInALoopingPlaylist) {
    auto list = playlist({"Warm-up", "Song"});
    list->shouldPlaySoundWhenAutoAdvancing(true);
    ASSERT_NE(PolyrhythmHelpers::polyrhythmPreset(), nullptr);
    const std::size_t before = presetsInStore();

    PolyrhythmHelpers::createPolyrhythmsWithCreationType(PolyrhythmCreationType::polyrhythmTrainer,
                                                         fourVersusThree(), nullptr, list, 0);

    // Row 0 is "Warm-up", so the trainer's three items (each rate alone, then both together) go in
    // right after it and before "Song".
    EXPECT_EQ(names(*list),
              (std::vector<std::string>{"Warm-up", "Rate 4", "Rate 3", "4 v 3 polyrhythm", "Song"}))
        << "the items follow one another after the given row";
    EXPECT_TRUE(list->autoAdvanceValue());
    EXPECT_TRUE(list->autoAdvanceContinuePlayingValue());
    EXPECT_TRUE(list->autoAdvanceLoopingEnabledValue());
    EXPECT_FALSE(list->shouldPlaySoundWhenAutoAdvancing());
    const auto items = list->setlistSongs();
    // Voice count: line 1 on the first item, line 2 on the second, none on the third.
    const std::int16_t voiceB[3][2] = {{100, 0}, {0, 100}, {0, 0}};
    // items[i + 1] skips "Warm-up"; every trainer item keeps 4 and 3 notes on its lines and
    // differs only in which line's voice count is at 100.
    for (int i = 0; i < 3; ++i) {
        const auto& item = items[static_cast<std::size_t>(i) + 1];
        EXPECT_TRUE(item->overrideRepeatsEnabledValue());
        EXPECT_EQ(item->overrideRepeatsValue(), PolyrhythmHelpers::kTrainerRepeats);
        EXPECT_EQ(item->preset()->met0()->countMainVolumeLevelBValue(), voiceB[i][0]) << i;
        EXPECT_EQ(item->preset()->met1()->countMainVolumeLevelBValue(), voiceB[i][1]) << i;
        EXPECT_EQ(item->preset()->met0()->getNumberOfNotesInPattern(), 4);
        EXPECT_EQ(item->preset()->met1()->getNumberOfNotesInPattern(), 3);
    }
    // Three more presets means each trainer item owns one new copy and no extra library preset was
    // made.
    EXPECT_EQ(presetsInStore(), before + 3) << "only the items' own copies are new: no stray library copy";
}

// The poly rate climbs from 1 up to its value and then comes back down to 2: poly 4 gives 1, 2, 3,
// 4, 3, 2; poly 2 gives 1, 2 with nothing after the top; poly 1 gives only 1.
TEST_F(PolyrhythmCreationTest, RangeRisesToThePolyRateAndFallsBackToTwoWithFourRepeats) {
    const struct {
        std::int64_t poly;
        std::vector<std::int64_t> rates;
    } cases[] = {{4, {1, 2, 3, 4, 3, 2}}, {2, {1, 2}}, {1, {1}}};
    for (const auto& c : cases) {
        auto list = playlist({});
        auto settings = fourVersusThree();
        settings.polyRate = c.poly;
        // Row -1 on an empty playlist; every item keeps base rate 4, is named by
        // itemNameForRates(4, rate), and repeats kRangeRepeats times.
        PolyrhythmHelpers::createPolyrhythmsWithCreationType(PolyrhythmCreationType::polyrhythmRange,
                                                             settings, nullptr, list, -1);
        const auto items = list->setlistSongs();
        ASSERT_EQ(items.size(), c.rates.size()) << c.poly;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->preset()->name(), PolyrhythmHelpers::itemNameForRates(4, c.rates[i]));
            EXPECT_EQ(items[i]->preset()->met1()->getNumberOfNotesInPattern(), c.rates[i]);
            EXPECT_EQ(items[i]->overrideRepeatsValue(), PolyrhythmHelpers::kRangeRepeats);
        }
        EXPECT_TRUE(list->autoAdvanceLoopingEnabledValue());
    }
}

// Given a preset to edit, the simple type regenerates it in place and keeps its name.
TEST_F(PolyrhythmCreationTest, SimpleEditsInPlaceOrAddsOneNamedItem) {
    auto edited = preset("My poly");
    PolyrhythmHelpers::createPolyrhythmsWithCreationType(
        PolyrhythmCreationType::simplePolyrhythm, PolyRhythmStoredSettings(false, false, 3, 4, 4, 4, false),
        edited, nullptr, 0);
    EXPECT_EQ(edited->name(), "My poly");
    EXPECT_EQ(edited->met0()->getNumberOfNotesInPattern(), 3);
    EXPECT_EQ(edited->met0()->volForStickingLetter(10), 100) << "a custom signature's beat is heard";

    // With only a playlist, one item is added under the generated name; its 4/4 signature matches
    // base rate 4, so slot 10 stays silent.
    auto list = playlist({});
    PolyrhythmHelpers::createPolyrhythmsWithCreationType(PolyrhythmCreationType::simplePolyrhythm,
                                                         fourVersusThree(), nullptr, list, -1);
    EXPECT_EQ(names(*list), std::vector<std::string>{"4 v 3 polyrhythm"});
    EXPECT_EQ(list->setlistSongs()[0]->preset()->met0()->volForStickingLetter(10), 0);
    // Trainer and range without a playlist make nothing.
    const std::size_t before = presetsInStore();
    PolyrhythmHelpers::createPolyrhythmsWithCreationType(PolyrhythmCreationType::polyrhythmRange,
                                                         fourVersusThree(), nullptr, nullptr, 0);
    EXPECT_EQ(presetsInStore(), before);
}

// Storing default settings marks items a and b as polyrhythms; "plain" stays an ordinary preset.
TEST_F(PolyrhythmCreationTest,
       ChosenSoundsReachEveryPolyrhythmOfThePlaylistButOnlyTheEditedOneIsRegenerated) {
    auto list = playlist({"a", "b", "plain"});
    const auto items = list->setlistSongs();
    for (std::size_t i = 0; i < 2; ++i)
        items[i]->preset()->updatePolyrhythmSettingsToDict(PolyRhythmStoredSettings().dictOfValues());
    const auto notesOfB = items[1]->preset()->met1()->getNumberOfNotesInPattern();

    auto settings = PolyRhythmStoredSettings(false, false, 5, 2, 4, 4, false);
    settings.soundsToUse = {{11, "Eleven"}, {12, "Twelve"}, {13, "Thirteen"}, {14, "one too many"}};
    PolyrhythmHelpers::applyPolyrhythmWithPreset(*items[0]->preset(), settings);

    // The sounds reach both polyrhythm items of the playlist, but only item a is regenerated to 5
    // notes; b keeps its line-2 note count.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto p = items[i]->preset();
        EXPECT_EQ(p->met0()->soundIndexForStickingLetter(3), 11) << i;
        EXPECT_EQ(p->met1()->soundIndexForStickingLetter(3), 12) << i;
        EXPECT_EQ(p->met0()->soundIndexForStickingLetter(10), 13) << i;
    }
    EXPECT_NE(items[2]->preset()->met0()->soundIndexForStickingLetter(3), 11) << "not a polyrhythm";
    EXPECT_EQ(items[0]->preset()->met0()->getNumberOfNotesInPattern(), 5);
    EXPECT_EQ(items[1]->preset()->met1()->getNumberOfNotesInPattern(), notesOfB);
    // Seven entries are the seven values the settings are built from, so soundsToUse is not
    // written to the dictionary.
    EXPECT_EQ(items[0]->preset()->polyrhythmDict()->size(), 7u) << "the sounds are never stored";

    // Turning the rates display on from item b reaches a and b, and leaves "plain" a
    // non-polyrhythm.
    PolyrhythmHelpers::updateVisualiserForAllPlaylist(*items[1]->preset(), true);
    EXPECT_TRUE(items[0]->preset()->polyrhythmSettings()->ratesDisplayOn);
    EXPECT_TRUE(items[1]->preset()->polyrhythmSettings()->ratesDisplayOn);
    EXPECT_FALSE(items[2]->preset()->isPolyrhythm());
}

// Starts from a good 4-against-3 setup whose dictionary and line-2 note count each case is
// compared against.
TEST_F(PolyrhythmCreationTest, SettingsFromOutsideBeyondTheRangesChangeNothing) {
    auto p = preset("Imported");
    PolyrhythmHelpers::applyPolyrhythmWithPreset(*p, fourVersusThree());
    const Dictionary good = *p->polyrhythmDict();
    const auto notes = p->met1()->getNumberOfNotesInPattern();

    // Stored by a damaged file: regenerating leaves the lines as they were.
    p->updatePolyrhythmSettingsToDict(Dictionary{{"baseRate", 100000}, {"polyRate", 99999}});
    PolyrhythmHelpers::recalculatePolyrhythmsWithPreset(*p);
    EXPECT_EQ(p->met1()->getNumberOfNotesInPattern(), notes);

    p->updatePolyrhythmSettingsToDict(good);
    // Huge rates, a zero poly rate, signature top 65, bottom 3 and bottom 0 are each refused by
    // both apply and simple creation, leaving the stored dictionary and the lines unchanged.
    const PolyRhythmStoredSettings hostile[] = {
        {false, false, 100000, 99999, 4, 4, false}, {false, false, 4, 0, 4, 4, false},
        {false, false, 4, 3, 65, 4, false},         {false, false, 4, 3, 4, 3, false},
        {false, false, 4, 3, 4, 0, false},
    };
    for (const auto& s : hostile) {
        PolyrhythmHelpers::applyPolyrhythmWithPreset(*p, s);
        PolyrhythmHelpers::createPolyrhythmsWithCreationType(PolyrhythmCreationType::simplePolyrhythm, s, p,
                                                             nullptr, 0);
        EXPECT_EQ(*p->polyrhythmDict(), good);
        EXPECT_EQ(p->met1()->getNumberOfNotesInPattern(), notes);
    }
    // A base rate stored as text is not read as a number, and the default 4 is used.
    EXPECT_EQ(PolyRhythmStoredSettings(Dictionary{{"baseRate", "7"}}).baseRate, 4) << "a text is no number";
}

}  // namespace
}  // namespace tickora::testing
