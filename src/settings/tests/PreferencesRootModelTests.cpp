// The settings root's rows: what they read with nothing stored, the launch row
// following both launch switches, the switches writing their keys, and the
// count-in page's number-agreeing texts.
#include "SettingsTestFixture.h"
#include "preferences/PreferenceKeys.h"
#include "settings/PreferencePagesTexts.h"
#include "settings/PreferencesRootModel.h"

namespace tickora::settingstest {
namespace {

class PreferencesRootModelTest : public SettingsFixture {
  protected:
    // Returns the first row with the given title, searching the sections in order, or nullptr when
    // none matches, so callers ASSERT before using it. The pointer points into the passed vector
    // and is only valid while that vector lives.
    static const PreferencesRow* row(const std::vector<PreferencesSection>& sections,
                                     const std::string& title) {
        for (const auto& section : sections)
            for (const auto& r : section.rows)
                if (r.title == title) return &r;
        return nullptr;
    }
};

TEST_F(PreferencesRootModelTest, SectionsAndRowsReadAsDesignedWithNothingStored) {
    Preferences& prefs = Preferences::shared();
    // sections builds its rows from the current preferences on each call. The indices checked here
    // fix the layout: the launch row comes first and the minimum-seconds description is row 4 of
    // "Main Settings".
    const auto sections = PreferencesRootModel::sections(prefs);
    std::vector<std::string> headers;
    for (const auto& s : sections) headers.push_back(s.header);
    EXPECT_EQ(headers,
              (std::vector<std::string>{"Notifications", "Main Settings", "Presets & Playlists", "System"}));
    EXPECT_EQ(sections[1].rows.front().title, "Launch with last used Preset");
    EXPECT_EQ(sections[1].rows[4].title, prefs.minSecondsToLogDescription());
    EXPECT_EQ(sections[1].rows.size(), 8u);
    EXPECT_EQ(sections[2].rows.size(), 7u);

    const PreferencesRow* battery = row(sections, "Battery Saving Mode");
    ASSERT_NE(battery, nullptr);
    ASSERT_TRUE(battery->isToggle());
    // toggle is a pointer to a member of Preferences. Calling it through prefs reads the live
    // value, which is on when nothing is stored.
    EXPECT_TRUE((prefs.*(battery->toggle))());  // registered default: on
    EXPECT_FALSE(battery->renderOriginal);

    const PreferencesRow* notifications = row(sections, "Notifications");
    ASSERT_NE(notifications, nullptr);
    // The notifications row is the one drawn with a red symbol and original rendering, unlike the
    // battery row.
    EXPECT_TRUE(notifications->redSymbol && notifications->renderOriginal);
    EXPECT_EQ(row(sections, "Wait for Next Cycle")->subtitle.value_or(""),
              PreferencesRootModel::kWaitForNextCycleSubtitle);
    EXPECT_EQ(row(sections, "Diagnostics")->destination, PreferencesDestination::diagnostics);
}

TEST_F(PreferencesRootModelTest, TheLaunchRowFollowsBothLaunchSwitches) {
    Preferences& prefs = Preferences::shared();
    // The cases cover all four combinations of the two switches. Each loop pass calls sections
    // again, because the launch title is built from the switches at that moment.
    const std::tuple<bool, bool, const char*> cases[] = {
        {false, false, "Launch with last used Preset"},
        {true, false, "Launch with Metronome Preset"},
        {false, true, "Launch with last used Preset, open to Goals Dashboard"},
        {true, true, "Launch with Metronome Preset, open to Goals Dashboard"},
    };
    for (auto [preset, goals, text] : cases) {
        prefs.shouldLaunchWithDefaultPreset = preset;
        prefs.shouldLaunchWithGoalsDashboard = goals;
        EXPECT_EQ(PreferencesRootModel::sections(prefs)[1].rows.front().title, text);
    }
}

TEST_F(PreferencesRootModelTest, SwitchRowsWriteTheirKeysAtOnce) {
    Preferences& prefs = Preferences::shared();
    const auto sections = PreferencesRootModel::sections(prefs);
    // Each switch row is paired with the defaults key it stores under.
    const std::pair<const char*, const char*> cases[] = {{"Wait for Next Cycle", kPrefKey_nextPrevQueue},
                                                         {"Battery Saving Mode", kDefault_BatterySavingMode}};
    for (auto [title, key] : cases) {
        const PreferencesRow* r = row(sections, title);
        ASSERT_NE(r, nullptr);
        (prefs.*(r->toggle)).set(false);
        ASSERT_FALSE(defaults().objectForKey(key).isNull()) << key;
        EXPECT_FALSE(defaults().boolForKey(key)) << key;
    }
    // The PDF font-size choices run from 20 to 50 in steps of 5.
    EXPECT_EQ(PreferencesRootModel::playlistPDFFontSizes(),
              (std::vector<std::int64_t>{20, 25, 30, 35, 40, 45, 50}));
}

TEST_F(PreferencesRootModelTest, CountInTextsAgreeWithTheNumber) {
    using namespace countinsettings;
    // Count-in choices read "Off" for 0, use the singular "bar" for 1, and use the plural above
    // that.
    EXPECT_EQ(presetCountInChoice(0), "Off");
    EXPECT_EQ(presetCountInChoice(1), "1 bar");
    EXPECT_EQ(presetCountInChoice(8), "8 bars");
    EXPECT_EQ(presetFooter(0), "No Count-In will be played when playing Presets");
    // rfind at position 0 is a prefix test, so the footers may carry more text after the count
    // phrase.
    EXPECT_EQ(presetFooter(1).rfind("1 bar of count-in will be played", 0), 0u);
    EXPECT_EQ(presetFooter(2).rfind("2 bars of count-in", 0), 0u);
    EXPECT_EQ(playlistFooter(true),
              "The default number of bars to use when adding a Count-In to a Playlist item.Count-Ins will be "
              "skipped when AutoAdvancing. To hear a count-in you'll have to manually select it.");
    // The footer for false is the base kPlaylistFooter text followed directly by the AutoAdvancing
    // sentence. The test checks this by cutting off the base text's length.
    EXPECT_EQ(playlistFooter(false).substr(std::string(kPlaylistFooter).size()),
              "Count-ins will be played when AutoAdvancing.");
}

}  // namespace
}  // namespace tickora::settingstest
