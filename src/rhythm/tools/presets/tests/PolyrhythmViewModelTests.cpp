// The generator's model over a real store and real preferences.
#include "PresetToolsFixture.h"
#include "platform/data/UserDefaults.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "rhythm/tools/presets/PolyrhythmViewModel.h"

namespace tickora::testing {
namespace {

// Each model call builds new Preferences over the standard defaults, so the model reads whatever
// the test stored just before. The finish handler records the handed-over settings and type,
// cancel does nothing, and the sound-name lookup knows only index 428, named Clave.
class PolyrhythmViewModelTest : public PresetToolsFixture {
  protected:
    UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }
    std::unique_ptr<PolyrhythmViewModel> model(Preset::Ptr preset, bool editing) {
        prefs = std::make_unique<Preferences>(defaults(), std::filesystem::path());
        return std::make_unique<PolyrhythmViewModel>(
            std::move(preset), editing, false, [this] { ++soundUpdates; },
            PolyrhythmCreationType::simplePolyrhythm,
            [this](PolyrhythmCreationType type, const PolyRhythmStoredSettings& s) {
                finished = s;
                finishedType = type;
            },
            [] {},
            [](std::int64_t index) -> std::optional<std::string> {
                if (index == 428) return "Clave";
                return std::nullopt;
            },
            *prefs);
    }
    std::unique_ptr<Preferences> prefs;
    int soundUpdates = 0;
    std::optional<PolyRhythmStoredSettings> finished;
    PolyrhythmCreationType finishedType{};
};

// Remembered rates of 0/0 and 99/-2 are replaced by 3 and 4, while 5/7 is kept; the chosen rates
// are written back to the defaults, and the signature becomes base rate over 4.
TEST_F(PolyrhythmViewModelTest, ANewPolyrhythmStartsFromUsableRememberedRatesAndWritesThemBack) {
    const struct {
        std::int64_t storedPoly, storedBase, poly, base;
    } cases[] = {{0, 0, 3, 4}, {5, 7, 5, 7}, {99, -2, 3, 4}};
    for (const auto& c : cases) {
        defaults().setInteger(c.storedPoly, kPrefKey_polyrhythmTopNumber);
        defaults().setInteger(c.storedBase, kPrefKey_polyrhythmBottomNumber);
        auto m = model(nullptr, false);
        EXPECT_EQ(m->polyRate(), c.poly);
        EXPECT_EQ(m->baseRate(), c.base);
        EXPECT_EQ(defaults().integerForKey(kPrefKey_polyrhythmTopNumber), c.poly);
        EXPECT_EQ(defaults().integerForKey(kPrefKey_polyrhythmBottomNumber), c.base);
        EXPECT_EQ(m->timeSigTop(), c.base);
        EXPECT_EQ(m->timeSigBottom(), 4);
    }
}

// The first sound's name comes from the lookup, which answers only for 428, so kDefaultBaseSound
// is 428 here; the third sound's index has no name and is shown as kUnknownSoundName.
TEST_F(PolyrhythmViewModelTest, SoundsComeFromTheDefaultPolyrhythmWithUnknownOnesShownAsAQuestionMark) {
    auto m = model(nullptr, false);
    const auto& sounds = m->localSettings().soundsToUse;
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], (TKSoundTemp{PolyrhythmHelpers::kDefaultBaseSound, "Clave"}));
    EXPECT_EQ(sounds[2].systemIndex, PolyrhythmHelpers::kDefaultBeatSound);
    EXPECT_EQ(sounds[2].displayName, PolyrhythmViewModel::kUnknownSoundName);

    // A new polyrhythm's sound changes no preset until Done.
    m->soundChosen(1, {77, "Cowbell"});
    EXPECT_EQ(m->localSettings().soundsToUse[1], (TKSoundTemp{77, "Cowbell"}));
    EXPECT_NE(PolyrhythmHelpers::polyrhythmPreset()->met1()->soundIndexForStickingLetter(3), 77);
    EXPECT_EQ(soundUpdates, 0);
}

// Without a custom signature, setBaseRate(5) gives 5/4. While it is custom, 7/8 survives
// setBaseRate(6), and updateAutoTimeSig brings the top back to 6 once custom is off.
TEST_F(PolyrhythmViewModelTest, TheTimeSignatureFollowsTheBaseRateUnlessCustom) {
    auto m = model(nullptr, false);
    m->setBaseRate(5);
    EXPECT_EQ(m->timeSigTop(), 5);
    EXPECT_EQ(m->timeSigBottom(), 4);
    m->customTimeSig = true;
    m->timeSigTop = 7;
    m->timeSigBottom = 8;
    m->setBaseRate(6);
    EXPECT_EQ(m->timeSigTop(), 7);
    EXPECT_EQ(m->timeSigBottom(), 8);
    m->customTimeSig = false;
    m->updateAutoTimeSig();
    EXPECT_EQ(m->timeSigTop(), 6);
}

TEST_F(PolyrhythmViewModelTest, EditingStartsFromTheStoredSettingsAppliesSoundsAtOnceAndKeepsTheVisualiser) {
    auto edited = preset("Mine");
    PolyrhythmHelpers::applyPolyrhythmWithPreset(*edited,
                                                 PolyRhythmStoredSettings(true, true, 3, 5, 3, 4, true));
    // The stored 3/4 signature equals base rate 3 over 4, so editing starts with customTimeSig
    // off.
    auto m = model(edited, true);
    EXPECT_EQ(m->baseRate(), 3);
    EXPECT_EQ(m->polyRate(), 5);
    EXPECT_TRUE(m->useGrid());
    EXPECT_FALSE(m->customTimeSig());

    m->soundChosen(2, {55, "Bell"});
    EXPECT_EQ(edited->met0()->soundIndexForStickingLetter(10), 55);
    EXPECT_EQ(soundUpdates, 1);

    // Grid on: the visualiser is handed over off.
    m->finish();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->gridOnBaseMet);
    EXPECT_FALSE(finished->ratesDisplayOn);

    // Grid off: the edited preset's visualiser survives Update.
    PolyrhythmHelpers::applyPolyrhythmWithPreset(*edited,
                                                 PolyRhythmStoredSettings(false, false, 3, 5, 3, 4, true));
    auto again = model(edited, true);
    again->finish();
    EXPECT_TRUE(finished->ratesDisplayOn);
}

// A custom signature turns off both grid flags in what finish hands over, while the custom top of
// 5, the range type and all three sounds are kept.
TEST_F(PolyrhythmViewModelTest, DoneWithGridAndACustomSignatureHandsOverNoGrid) {
    auto m = model(nullptr, false);
    m->creationType = PolyrhythmCreationType::polyrhythmRange;
    m->useGrid = true;
    m->customTimeSig = true;
    m->timeSigTop = 5;
    m->finish();
    ASSERT_TRUE(finished);
    EXPECT_EQ(finishedType, PolyrhythmCreationType::polyrhythmRange);
    EXPECT_FALSE(finished->gridOnBaseMet);
    EXPECT_FALSE(finished->gridOnPolyMet);
    EXPECT_EQ(finished->timesigTop, 5);
    EXPECT_EQ(finished->soundsToUse.size(), 3u);
}

}  // namespace
}  // namespace tickora::testing
