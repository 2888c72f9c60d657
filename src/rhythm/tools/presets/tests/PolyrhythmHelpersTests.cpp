// Polyrhythms on the default polyrhythm preset, made as a link makes them.
#include "PresetToolsFixture.h"
#include "platform/NotificationCenter.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"

namespace tickora::testing {
namespace {

using PolyrhythmHelpersTest = PresetToolsFixture;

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

    mainQueue->advance(0.49);
    EXPECT_TRUE(loads.empty());
    mainQueue->advance(0.01);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].toDate(), p->dateCreated());
    EXPECT_TRUE(shown);
    EXPECT_EQ(PolyrhythmHelpers::polyrhythmPreset(), p) << "the system record is reused";
}

TEST_F(PolyrhythmHelpersTest, GridModeAccentsEachLinesBeatsOnTheCommonGrid) {
    auto p = PolyrhythmHelpers::createPolyrhythm(60, 4, 3, true, std::nullopt, std::nullopt);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->met0()->getNumberOfNotesInPattern(), 12);
    EXPECT_EQ(p->met1()->getNumberOfNotesInPattern(), 12);
    EXPECT_EQ(p->met0()->detachedAccentsValue(), 1);
}

TEST_F(PolyrhythmHelpersTest, ValuesThePresetCannotHoldAreRefused) {
    EXPECT_EQ(PolyrhythmHelpers::createPolyrhythm(40000, 3, 4, false, std::nullopt, std::nullopt), nullptr);
    EXPECT_EQ(PolyrhythmHelpers::createPolyrhythm(60, 0, 4, false, std::nullopt, std::nullopt), nullptr);
    EXPECT_EQ(Preset::getPresetCreatedOnDate(
                  Date::fromTimeIntervalSince1970(Preset::kDefaultPolyrhythmPresetSeconds), *view),
              nullptr)
        << "nothing was made";
}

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
