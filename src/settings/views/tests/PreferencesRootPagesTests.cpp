// The settings root and the small pages it pushes, on screen: the root's rows
// with nothing stored, the launch row following the launch page, a switch
// writing its key, every link reaching its page, the tempo pickers' menus, the
// count-in page's labels, footers and stored value, and the auto-save page's
// close button. Screenshots: the root and a pushed page.
#include <QAbstractButton>
#include <QApplication>
#include <QMenu>

#include "SettingsViewsFixture.h"
#include "app/navigation/ScreenRegistry.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/ui/Form.h"
#include "platform/ui/Switch.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/views/OptionPicker.h"
#include "settings/AppIconService.h"
#include "settings/PreferencePagesTexts.h"
#include "settings/views/AutoCountInSettingsView.h"
#include "settings/views/AutoSaveView.h"
#include "settings/views/ForScorePrefsView.h"
#include "settings/views/MakeLeftySettingsView.h"
#include "settings/views/PreferencesView.h"
#include "settings/views/SettingsScreens.h"
#include "settings/views/TempoSettingsView.h"
#include "ui/controls/NavigationModifiers.h"
#include "ui/controls/TKLabel.h"

namespace tickora::settingsviewstest {
namespace {

// Root-page fixture adding two lookups: a row's title by object name, and the choices of whatever
// picker menu is open.
class PreferencesRootTest : public InstalledSettingsFixture {
  protected:
    std::string rowTitle(const char* objectName) {
        auto* row = window->findChild<FormRow*>(objectName);
        return row ? row->title() : std::string("<none>");
    }
    // The titles of the menu an open picker shows.
    static std::vector<std::string> openMenuTitles() {
        std::vector<std::string> titles;
        // Reads the active popup, which a picker's menu becomes once its label row is tapped. It
        // closes the menu so the next tap opens a fresh one. With no popup it returns an empty
        // list.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) titles.push_back(action->text().toStdString());
            menu->close();
        }
        return titles;
    }
};

TEST_F(PreferencesRootTest, WithNothingStoredTheRootReadsAsDesigned) {
    auto* stack = showPreferences();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(preferencesPage->title(), "Preferences");
    EXPECT_EQ(rowTitle("launchSettingsRow"), "Launch with last used Preset");
    // The minimum-practice row's title is the preferences' own description of the stored value,
    // not a fixed string.
    EXPECT_EQ(rowTitle("minPracticeTimeRow"), Preferences::shared().minSecondsToLogDescription());
    auto* battery = window->findChild<Switch*>("Battery Saving Mode");
    ASSERT_NE(battery, nullptr);
    // With nothing stored, battery saving starts on.
    EXPECT_TRUE(battery->isOn());
    auto* wait = window->findChild<Switch*>("Wait for Next Cycle");
    ASSERT_NE(wait, nullptr);
    bool subtitleShown = false;
    // Searches every TKLabel for the subtitle text and records whether it is visible. The last
    // label carrying that text decides.
    for (TKLabel* label : window->findChildren<TKLabel*>())
        if (label->subtitleLabel() &&
            label->subtitleLabel()->text().toStdString() == PreferencesRootModel::kWaitForNextCycleSubtitle)
            subtitleShown = label->subtitleLabel()->isVisible();
    EXPECT_TRUE(subtitleShown);

    screenshot(window.get(), "settings_preferences_root.png");
    std::vector<QWidget*> rows;
    // Keeps only rows that are visible and lie fully inside the window vertically, so the overlap
    // check covers the on-screen part of the form.
    for (FormRow* row : window->findChildren<FormRow*>())
        if (row->isVisible() && row->y() >= 0 &&
            row->mapTo(window.get(), QPoint(0, row->height())).y() <= window->height())
            rows.push_back(row);
    ASSERT_GE(rows.size(), 5u);
    expectInsideWithoutOverlap(window.get(), rows);

    // Turning "Wait for Next Cycle" off stores false at once.
    ASSERT_TRUE(uitest::tap(wait));
    // The key must now exist in the store rather than fall back to a default, and it must hold
    // false.
    EXPECT_FALSE(defaults().objectForKey(kPrefKey_nextPrevQueue).isNull());
    EXPECT_FALSE(defaults().boolForKey(kPrefKey_nextPrevQueue));
}

TEST_F(PreferencesRootTest, TheLaunchRowFollowsTheLaunchPageOnReturn) {
    auto* stack = showPreferences();
    ASSERT_TRUE(uitest::tap(window->findChild<FormRow*>("launchSettingsRow")));
    queue->runPending();
    EXPECT_EQ(stack->topViewController()->title(), "Launch Settings");
    screenshot(window.get(), "settings_launch_page.png");
    // Turns on both launch switches on the pushed page.
    for (const char* name :
         {launchsettings::kLoadWithMetronomePreset, launchsettings::kOpenToGoalsDashboard}) {
        auto* control = window->findChild<Switch*>(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(uitest::tap(control)) << name;
    }
    stack->popViewControllerAnimated(false);
    queue->runPending();
    // On return, the root's launch row rebuilds its title from both choices, joined into one
    // sentence.
    EXPECT_EQ(rowTitle("launchSettingsRow"), "Launch with Metronome Preset, open to Goals Dashboard");
}

TEST_F(PreferencesRootTest, EveryLinkRowReachesItsPage) {
    auto* stack = showPreferences();
    // Each root row paired with the title of the page it must push. The last two have no page of
    // their own yet; their title is the screen name the registry uses for its placeholder.
    const std::pair<const char*, const char*> rows[] = {
        {"Audio settings", "Audio Settings"},
        {"Display Settings", "UI Settings"},
        {"Tempo Settings", "Tempo Settings"},
        {"Make Lefty Settings", "Make Lefty"},
        {"Demo Preset settings", "Demos"},
        {"Auto Save settings", "Auto Save"},
        {"Auto Count-In settings", "Count-In Settings"},
        {"forScore Integration", "forScore Settings"},
        {"Diagnostics", "Diagnostics"},
        // Pages of later subsystems: their registry placeholder until they register.
        {"Remote Control Device", screens::kRemoteControlSettings},
        {"Playlist PDF settings", screens::kPlaylistPDFSettings},
    };
    for (auto [row, title] : rows) {
        auto* control = window->findChild<FormRow*>(row);
        ASSERT_NE(control, nullptr) << row;
        ASSERT_TRUE(uitest::tap(control)) << row;
        queue->runPending();
        EXPECT_EQ(stack->topViewController()->title(), title) << row;
        // Exactly one page is pushed over the root, never a chain.
        EXPECT_EQ(stack->viewControllers().size(), 2u) << row;
        stack->popViewControllerAnimated(false);
        queue->runPending();
    }
}

TEST_F(PreferencesRootTest, AnAlertThePreferencesPublishShowsOverTheRoot) {
    showPreferences();
    // Assigning an alert to the preferences shows it over the root once the queue runs.
    Preferences::shared().alert = AlertItem::make("Saved", "All set", "OK");
    queue->runPending();
    EXPECT_EQ(uitest::labelText(window.get(), "alertTitle"), "Saved");
    EXPECT_TRUE(uitest::tapAlertAction("OK", window.get()));
    queue->runPending();
    // Tapping the alert's button clears the published alert back to empty.
    EXPECT_FALSE(Preferences::shared().alert().has_value());
}

TEST_F(PreferencesRootTest, TempoPickersOfferTheirCasesAndStartAtTheirDefaults) {
    auto page = TempoSettingsView::makeController();
    showPushed(page);
    auto* view = window->findChild<TempoSettingsView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->nudgePicker()->labelRow()->findChild<QLabel*>() != nullptr, true);
    // Nudge starts at tag 1 and nudge-hold at tag 0, per the trailing comments.
    EXPECT_EQ(view->nudgePicker()->chosenTag(), std::optional<std::int64_t>(1));      // "1 bpm"
    EXPECT_EQ(view->nudgeHoldPicker()->chosenTag(), std::optional<std::int64_t>(0));  // "Nearest 10 bpm"

    // Expected menus: nudge is "Classical" then 1 to 20 bpm (21 items). Hold is "Nearest 10 bpm"
    // and "Classical" then 2 to 20 bpm (also 21 items).
    std::vector<std::string> nudge{"Classical"}, hold{"Nearest 10 bpm", "Classical"};
    for (int n = 1; n <= 20; ++n) nudge.push_back(std::to_string(n) + " bpm");
    for (int n = 2; n <= 20; ++n) hold.push_back(std::to_string(n) + " bpm");
    ASSERT_TRUE(uitest::tap(view->nudgePicker()->labelRow()));
    EXPECT_EQ(openMenuTitles(), nudge);
    ASSERT_TRUE(uitest::tap(view->nudgeHoldPicker()->labelRow()));
    EXPECT_EQ(openMenuTitles(), hold);

    auto* tapSound = window->findChild<Switch*>(temposettings::kTapSound);
    auto* onMain = window->findChild<Switch*>(temposettings::kTapTempoOnMainPage);
    ASSERT_TRUE(tapSound && onMain);
    // By default the tap sound is on and tap tempo on the main page is off. Turning the latter on
    // stores true under the tap-tempo key.
    EXPECT_TRUE(tapSound->isOn());
    EXPECT_FALSE(onMain->isOn());
    ASSERT_TRUE(uitest::tap(onMain));
    EXPECT_TRUE(defaults().boolForKey(kDefault_tapTempoAllowed));
    screenshot(window.get(), "settings_tempo_page.png");
}

TEST_F(PreferencesRootTest, CountInPageLabelsFootersAndTheStoredValue) {
    showPushed(AutoCountInSettingsView::makeControllerWithDismiss(nullptr));
    auto* view = window->findChild<AutoCountInSettingsView*>();
    ASSERT_NE(view, nullptr);
    Preferences& prefs = Preferences::shared();

    // Setting the preset count-in and flushing the queue rebuilds the footer. rfind with position
    // 0 checks that the text begins with the quoted phrase.
    prefs.defaultCountInBarsForPreset = 1;
    queue->runPending();
    EXPECT_EQ(view->presetSection()->footer().rfind("1 bar of count-in will be played", 0), 0u);
    prefs.defaultCountInBarsForPreset = 0;
    queue->runPending();
    EXPECT_EQ(view->presetSection()->footer(), "No Count-In will be played when playing Presets");
    EXPECT_EQ(view->presetPicker()->labelRow()->findChildren<QLabel*>().size() > 0, true);

    ASSERT_TRUE(uitest::tap(view->presetPicker()->labelRow()));
    const auto presetChoices = openMenuTitles();
    // Nine choices in all, starting "Off", "1 bar", "2 bars".
    ASSERT_EQ(presetChoices.size(), 9u);
    EXPECT_EQ(presetChoices.front(), "Off");
    EXPECT_EQ(presetChoices[1], "1 bar");
    EXPECT_EQ(presetChoices[2], "2 bars");

    ASSERT_TRUE(uitest::tap(view->playlistPicker()->labelRow()));
    // Choosing "3 bars" leaves the picker at tag 3 but stores 2 under the plain-string key. The
    // stored value here is one less than the tag.
    ASSERT_TRUE(uitest::chooseMenuItem("3 bars"));
    queue->runPending();
    EXPECT_EQ(defaults().integerForKey("defaultCountInBars"), 2);
    EXPECT_EQ(view->playlistPicker()->chosenTag(), std::optional<std::int64_t>(3));

    // The playlist footer depends on the skip switch. Toggling must change it to the footer text
    // derived from the new setting.
    const std::string before = view->playlistSection()->footer();
    ASSERT_TRUE(uitest::tap(window->findChild<Switch*>(countinsettings::kSkipCountIns)));
    queue->runPending();
    EXPECT_NE(view->playlistSection()->footer(), before);
    EXPECT_EQ(view->playlistSection()->footer(),
              countinsettings::playlistFooter(prefs.shouldSkipCountInWhenReached()));
}

TEST_F(PreferencesRootTest, MakeLeftyFooterFollowsTheChoice) {
    showPushed(MakeLeftySettingsView::makeController());
    auto* view = window->findChild<MakeLeftySettingsView*>();
    ASSERT_NE(view, nullptr);
    // The picker's section is its grandparent widget.
    auto* section = qobject_cast<FormSection*>(view->picker()->parentWidget()->parentWidget());
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(view->picker()->chosenTag(), std::optional<std::int64_t>(1));  // "Switch Letters & Sounds"
    // The footer begins by quoting the chosen option's name. Picking "Switch Letters" rewrites it
    // and stores 0 under the lefty key.
    EXPECT_EQ(section->footer().rfind("With 'Switch Letters & Sounds' setting", 0), 0u);
    ASSERT_TRUE(uitest::tap(view->picker()->labelRow()));
    ASSERT_TRUE(uitest::chooseMenuItem("Switch Letters"));
    EXPECT_EQ(section->footer().rfind("With 'Switch Letters' setting", 0), 0u);
    EXPECT_EQ(defaults().integerForKey("leftySwitchSounds"), 0);
}

TEST_F(PreferencesRootTest, ForScoreSwitchesWriteTheirKeysAndTheFootersKeepTheirQuotes) {
    showPushed(ForScorePrefsView::makeControllerWithDismiss(nullptr));
    // Each forScore switch paired with the key a tap must toggle.
    const std::pair<const char*, const char*> switches[] = {
        {forscoresettings::kMenuItem, "kDefault_forScoreMode"},
        {forscoresettings::kAutoLoad, "kDefault_AutoLoadExternalLinks"}};
    for (auto [name, key] : switches) {
        auto* control = window->findChild<Switch*>(name);
        ASSERT_NE(control, nullptr) << name;
        const bool was = control->isOn();
        ASSERT_TRUE(uitest::tap(control));
        EXPECT_EQ(defaults().boolForKey(key), !was) << key;
    }
    std::string footers;
    // All footers are joined with "|" so a piece can be found in any section.
    for (FormSection* section : window->findChildren<FormSection*>()) footers += section->footer() + "|";
    // Most pieces use a typographic apostrophe (U+2019); the last uses a straight one. Both kinds
    // must reach the footers unchanged.
    for (const char* piece : {"you\u2019d like", "It\u2019s recommended", "you\u2019re done",
                              "'forScore://path...'", "you're using"})
        EXPECT_NE(footers.find(piece), std::string::npos) << piece;
    EXPECT_NE(window->findChild<QPushButton*>(forscoresettings::kViewHelpDocs), nullptr);
    screenshot(window.get(), "settings_forscore_page.png");
}

TEST_F(PreferencesRootTest, AutoSaveShowsAskAndClosesThroughItsDismissAction) {
    bool closed = false;
    // Builds the page through the registry. The second field of the request is the dismiss action
    // the close button must call.
    auto page = ScreenRegistry::makeScreen(screens::kAutoSaveSettings,
                                           ScreenRequest{{}, [&closed] { closed = true; }, {}});
    showAsRoot(page);
    EXPECT_EQ(page->title(), "Auto Save");
    int asks = 0;
    // Counts pickers showing tag 0. Three must, one per auto-save choice, with nothing stored.
    for (OptionPicker* picker : window->findChildren<OptionPicker*>())
        if (picker->chosenTag() == std::optional<std::int64_t>(0)) ++asks;
    EXPECT_EQ(asks, 3);
    // The registry's auto-save screen is itself a navigation stack, so the close item sits on its
    // top page.
    auto* stack = dynamic_cast<NavigationController*>(page.get());
    ASSERT_NE(stack, nullptr);
    const auto& items = stack->topViewController()->navigationItem().rightBarButtonItems();
    ASSERT_EQ(items.size(), 1u);
    QWidget bar;
    // The bar item builds its button into a throwaway parent. Clicking it runs the dismiss action
    // given above.
    auto* close = qobject_cast<QAbstractButton*>(items[0]->makeWidget(&bar));
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace tickora::settingsviewstest
