// The icon service, the pan description and the voice-count language, on the
// real user defaults and the default notification centre.
#include "SettingsTestFixture.h"
#include "platform/NotificationCenter.h"
#include "settings/AppIconService.h"
#include "settings/MixerSettingsTexts.h"
#include "settings/VoiceCountLanguageModel.h"
#include "sounds/SoundsDefaults.h"

namespace tickora::settingstest {
namespace {

// Records what the service asks for; answers later, when the test says so, as
// the platform does.
class RecordingIconApplication : public AlternateIconApplication {
  public:
    // Records each request and keeps its completion instead of calling it, so the test decides
    // when the platform's answer arrives.
    void setAlternateIconName(const std::optional<std::string>& name,
                              std::function<void(bool)> completion) override {
        asked.push_back(name);
        pending.push_back(std::move(completion));
    }
    // Moves the pending completions out first, then calls each one with the given error flag.
    void answerAll(bool error) {
        auto answers = std::move(pending);
        for (auto& answer : answers) answer(error);
    }
    std::vector<std::optional<std::string>> asked;
    std::vector<std::function<void(bool)>> pending;
};

using AppIconTest = SettingsFixture;

TEST_F(AppIconTest, ThePrimaryIconIsAskedForWithoutANameAndEveryAnswerIsAnnounced) {
    auto application = std::make_shared<RecordingIconApplication>();
    AppIconService service(application);
    int announced = 0;
    auto observer = observe(kAppIconDidChange, [&](const Notification&) { ++announced; });

    // darkPro is asked for by its raw name "AppIconPro-Dark", while light, the primary icon, is
    // asked for with no name.
    service.setIcon(AppIcon::darkPro);
    service.setIcon(AppIcon::light);
    EXPECT_EQ(application->asked,
              (std::vector<std::optional<std::string>>{std::string("AppIconPro-Dark"), std::nullopt}));
    // The change is announced only from the completion, so nothing is posted until answerAll runs.
    EXPECT_EQ(announced, 0);  // not before the application answers
    application->answerAll(false);
    EXPECT_EQ(announced, 2);

    // Choosing the icon in use again, or one the application refuses, is announced too.
    service.setIcon(AppIcon::light);
    // Both answers here carry the error flag, yet the count still rises by two.
    service.setIcon(AppIcon::pride);
    application->answerAll(true);
    EXPECT_EQ(announced, 4);
}

TEST_F(AppIconTest, IconsAreNamedExactlyAndShownInPairs) {
    // Every listed icon round-trips through its raw value, and its preview image is that name plus
    // "Image". Parsing demands the exact spelling and case, so differently-cased or partial names
    // give nullopt.
    for (AppIcon icon : IconViewModel().icons) {
        EXPECT_EQ(appIconFromRawValue(rawValue(icon)), icon);
        EXPECT_EQ(previewImageName(icon), std::string(rawValue(icon)) + "Image");
    }
    for (const char* text : {"appicon-light", "AppIcon-light", "APPICONPRO-DARK", "AppIcon", ""})
        EXPECT_EQ(appIconFromRawValue(text), std::nullopt) << text;

    const auto icons = IconViewModel().icons;
    ASSERT_EQ(icons.size(), 6u);
    // The six icons come in pairs, each plain icon followed by its Pro variant.
    const std::pair<AppIcon, AppIcon> rows[] = {{AppIcon::light, AppIcon::lightPro},
                                                {AppIcon::dark, AppIcon::darkPro},
                                                {AppIcon::pride, AppIcon::pridePro}};
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(icons[2 * row], rows[row].first) << row;
        EXPECT_EQ(icons[2 * row + 1], rows[row].second) << row;
    }
}

TEST(PanDescriptionTest, CentredBandAndTruncatedSinglePrecisionPercentages) {
    // From 0.48 to 0.52 reads as centred. Outside that band the cases fit twice the distance from
    // 0.5, shown as a truncated percentage: 0.53f lies just under 0.53, so the result comes out
    // just under 6 and truncates to 5%, while 0.47f comes out just over 6 and gives 6%.
    const std::pair<float, const char*> cases[] = {
        {0.48f, "Centered"},  {0.49f, "Centered"},  {0.5f, "Centered"}, {0.52f, "Centered"},
        {0.75f, "50% Right"}, {1.0f, "100% Right"}, {0.47f, "6% Left"}, {0.53f, "5% Right"},
        {0.25f, "50% Left"},  {0.0f, "100% Left"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(mixersettings::panDescription(value), text) << value;
}

TEST(PanDescriptionTest, MaxVolumeSliderStaysBetweenHalfAndFull) {
    using namespace mixersettings;
    // With the max-volume bounds, position 0 reads 0.5 and position 50 reads 1.0, and a negative
    // position clamps to 0.5. Going back, 0.2 clamps to position 0 and 0.75 sits at 25; with
    // bounds 0 and 1, 0.53 maps to 53.
    EXPECT_FLOAT_EQ(valueForSliderPosition(0, kMaxVolumeLowest, kMaxVolumeHighest), 0.5f);
    EXPECT_FLOAT_EQ(valueForSliderPosition(-20, kMaxVolumeLowest, kMaxVolumeHighest), 0.5f);
    EXPECT_FLOAT_EQ(valueForSliderPosition(50, kMaxVolumeLowest, kMaxVolumeHighest), 1.0f);
    EXPECT_EQ(sliderPositionForValue(0.2f, kMaxVolumeLowest, kMaxVolumeHighest), 0);
    EXPECT_EQ(sliderPositionForValue(0.75f, kMaxVolumeLowest, kMaxVolumeHighest), 25);
    EXPECT_EQ(sliderPositionForValue(0.53f, 0.0f, 1.0f), 53);
}

using VoiceCountLanguageTest = SettingsFixture;

TEST_F(VoiceCountLanguageTest, TheStoredSuffixChoosesTheLanguageShown) {
    struct Case {
        std::optional<std::string> stored;
        std::string shown;
    };
    // A missing value shows no language. Suffixes that match no option, including "-F", which
    // differs from "-f" only in case, also show nothing.
    const Case cases[] = {{std::nullopt, ""}, {"", "English"}, {"-f", "English (female)"},
                          {"_SE", "Swedish"}, {"_DE", ""},     {"-F", ""}};
    for (const Case& c : cases) {
        if (c.stored)
            defaults().setObject(Value(*c.stored), sounds::kVoiceCountLanguageKey);
        else
            defaults().removeObjectForKey(sounds::kVoiceCountLanguageKey);
        VoiceCountLanguageModel model;
        model.appear();
        EXPECT_EQ(model.selectedLanguage(), c.shown) << c.stored.value_or("(none)");
        // Opening the page changes nothing stored, even a value of no option.
        EXPECT_EQ(defaults().stringForKey(sounds::kVoiceCountLanguageKey), c.stored);
    }
}

TEST_F(VoiceCountLanguageTest, ChoosingALanguageStoresItsSuffix) {
    VoiceCountLanguageModel model;
    const std::pair<const char*, const char*> cases[] = {
        {"Swedish", "_SE"}, {"English (female)", "-f"}, {"English", ""}, {"Klingon", ""}};
    for (auto [name, suffix] : cases) {
        model.setSelectedLanguage(name);
        EXPECT_EQ(defaults().stringForKey(sounds::kVoiceCountLanguageKey), std::optional<std::string>(suffix))
            << name;
    }
    std::vector<std::string> names;
    // languageOptions lists the names in this fixed order.
    for (const auto& option : VoiceCountLanguageModel::languageOptions()) names.push_back(option.first);
    EXPECT_EQ(names, (std::vector<std::string>{"English", "English (female)", "Swedish"}));
}

}  // namespace
}  // namespace tickora::settingstest
