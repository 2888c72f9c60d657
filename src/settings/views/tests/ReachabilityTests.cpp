// How the pages are reached: the preferences page lists the audio and display
// pages and pushes them, every page is registered by name for the settings
// root, and the main screen's quick metronome button has its panel.
#include "SettingsViewsFixture.h"
#include "app/navigation/ScreenRegistry.h"
#include "main/state/MenusAndPromptsPort.h"
#include "settings/views/SettingsScreens.h"

namespace tickora::settingsviewstest {
namespace {

using ReachabilityTest = InstalledSettingsFixture;

TEST_F(ReachabilityTest, ThePreferencesPagePushesTheAudioAndDisplayPages) {
    bool closed = false;
    auto* stack = showPreferences([&closed] { closed = true; });
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(preferencesPage->title(), "Preferences");

    const std::pair<const char*, const char*> rows[] = {{"Audio settings", "Audio Settings"},
                                                        {"Display Settings", "UI Settings"}};
    for (auto [row, title] : rows) {
        ASSERT_TRUE(uitest::tapControl(window.get(), row)) << row;
        queue->runPending();
        EXPECT_EQ(stack->topViewController()->title(), title);
        stack->popViewControllerAnimated(false);
        queue->runPending();
    }
}

TEST_F(ReachabilityTest, EveryPageIsRegisteredByNameAndTheQuickPanelIsInstalled) {
    for (const char* name : {settingsscreens::kAudioSettings, settingsscreens::kDisplaySettings,
                             settingsscreens::kBigNumbersColors, settingsscreens::kPolyrhythmColors,
                             settingsscreens::kAppIcon, settingsscreens::kVoiceCountLanguage})
        EXPECT_TRUE(ScreenRegistry::hasScreen(name)) << name;
    EXPECT_EQ(ScreenRegistry::makeScreen(settingsscreens::kDisplaySettings)->title(), "UI Settings");
    EXPECT_TRUE(MenusServices::current()->showMetronomeSettings);
}

}  // namespace
}  // namespace tickora::settingsviewstest
