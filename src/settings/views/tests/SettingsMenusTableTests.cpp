// Every row and every choice of the settings pages, walked one by one with the
// settings subsystem installed: a switch row writes its setting when flipped, a
// link row makes the page it names, each choice of each option picker on the
// pages behind those rows writes its setting, each row of the quick metronome
// panel reaches its handler, and each entry of the "Admin" menu (admin mode
// only) reaches a page, a switch, a notification or the stored defaults. None
// is a row or a choice that does nothing.
#include <gtest/gtest.h>

#include <QAction>

#include "OptionPickerWalk.h"
#include "PresetToolsFixture.h"
#include "SettingsViewsFixture.h"
#include "app/navigation/PlaceholderScreen.h"
#include "app/shell/AdminMenu.h"
#include "main/state/LaunchPrompts.h"
#include "main/state/tests/MenuWalk.h"
#include "platform/ui/Form.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "preferences/views/OptionPicker.h"
#include "settings/PreferencesRootModel.h"
#include "settings/views/MetronomeSettingsView.h"
#include "settings/views/PreferencesView.h"

namespace tickora::settingsviewstest {
namespace {

class SettingsMenusTableTest : public InstalledSettingsFixture {
  protected:
    // The link rows' destinations, in the root's order.
    static std::vector<PreferencesDestination> destinations() {
        std::vector<PreferencesDestination> out;
        for (const PreferencesSection& section : PreferencesRootModel::sections(Preferences::shared()))
            for (const PreferencesRow& row : section.rows)
                if (!row.isToggle()) out.push_back(row.destination);
        return out;
    }
};

TEST_F(SettingsMenusTableTest, EveryRowWritesItsSettingOrOpensItsPage) {
    auto& preferences = Preferences::shared();
    std::size_t rows = 0;
    for (const PreferencesSection& section : PreferencesRootModel::sections(preferences)) {
        for (const PreferencesRow& row : section.rows) {
            ++rows;
            if (row.isToggle()) {
                Setting<bool>& setting = preferences.*(row.toggle);
                const bool before = setting();
                setting = !before;
                EXPECT_NE(setting(), before) << row.title;
                setting = before;
                continue;
            }
            EXPECT_NE(row.destination, PreferencesDestination::none) << row.title << " links nowhere";
            EXPECT_TRUE(PreferencesView::makeDestination(row.destination)) << row.title << " opens no page";
        }
    }
    EXPECT_GT(rows, 10u);
}

// The pages the root links to that this subsystem builds (the others, made by
// their own subsystems, are checked from a full launch), and the pages those
// pages open by name: each choice of each picker and each switch on them
// writes its setting.
TEST_F(SettingsMenusTableTest, EveryChoiceAndSwitchOnTheSettingsPagesWritesItsSetting) {
    std::vector<std::pair<std::string, std::function<std::shared_ptr<ViewController>()>>> pages;
    for (PreferencesDestination destination : destinations())
        pages.emplace_back("destination " + std::to_string(int(destination)),
                           [destination] { return PreferencesView::makeDestination(destination); });
    for (const char* name : {settingsscreens::kAudioSettings, settingsscreens::kDisplaySettings,
                             settingsscreens::kBigNumbersColors, settingsscreens::kPolyrhythmColors,
                             settingsscreens::kAppIcon, settingsscreens::kVoiceCountLanguage,
                             screens::kDemoPresetSettings, screens::kAutoSaveSettings})
        pages.emplace_back(name, [name] { return ScreenRegistry::makeScreen(name); });

    std::size_t pickers = 0, switches = 0;
    for (const auto& [name, make] : pages) {
        auto page = make();
        ASSERT_TRUE(page) << name;
        if (std::dynamic_pointer_cast<PlaceholderScreen>(page)) continue;
        showAsRoot(page);
        for (OptionPicker* picker : window->findChildren<OptionPicker*>()) {
            if (!picker->isVisibleTo(window.get())) continue;
            ++pickers;
            const auto silent = testing::silentPickerChoices(picker, name, [this] { queue->runPending(); });
            EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
        }
        // The switches beside the pickers write theirs too.
        for (Switch* control : window->findChildren<Switch*>()) {
            if (!control->isVisibleTo(window.get()) || !control->isEnabled()) continue;
            ++switches;
            const Dictionary before = defaults().dictionaryRepresentation();
            ASSERT_TRUE(uitest::tap(control));
            queue->runPending();
            EXPECT_NE(defaults().dictionaryRepresentation(), before)
                << name << " / switch " << control->objectName().toStdString() << " writes nothing";
        }
        window.reset();
        queue->runPending();
    }
    EXPECT_GE(pickers, 8u);
    EXPECT_GE(switches, 8u);
}

TEST_F(SettingsMenusTableTest, EveryEntryOfTheAdminMenuDoesSomethingAndOnlyInAdminMode) {
    ASSERT_TRUE(MenusServices::current()->adminMenu);
    AdminMenu::setIsAdmin(false);
    EXPECT_FALSE(MenusServices::current()->adminMenu());
    AdminMenu::setIsAdmin(true);

    // Each page and switch the settings installed, counted; an entry whose
    // service nobody installed is not counted and so shows up as silent.
    int calls = 0;
    AdminMenuServices services = AdminMenuServices::installed();
    const auto countVoid = [&calls](std::function<void()>& service) {
        if (service) service = [&calls] { ++calls; };
    };
    countVoid(services.showWhatsNew);
    countVoid(services.showUserDefaultsList);
    countVoid(services.showTagListView);
    countVoid(services.showPendingNotifications);
    if (services.showInboxWithLoadedMessageID) services.showInboxWithLoadedMessageID = [&calls](int) { ++calls; };
    for (auto* setter : {&services.setShowAllTipsForTesting, &services.setSilenceAllTipsForDemo})
        if (*setter) *setter = [&calls](bool) { ++calls; };
    AdminMenuServices::install(services);

    int posted = 0;
    ScopedObserver everything = observe("", [&posted](const Notification&) { ++posted; });
    const auto storedKeys = [] {
        std::string keys;
        for (const auto& [key, value] : defaults().dictionaryRepresentation()) keys += key + ",";
        return keys;
    };
    testing::MenuWalk walk{
        [] {
            // The keys the resetting entries clear are set, so clearing them shows.
            for (const char* key : {kViewedTipsDialog, AdminMenu::kGettingStartedPresetKey,
                                    AdminMenu::kYearlyWrapMenuYearKey, AdminMenu::kYearlyNotNowDateKey,
                                    AdminMenu::kYearlyNotNowTimesKey})
                defaults().setInteger(1, key);
        },
        [&] {
            return std::to_string(calls) + "/" + std::to_string(posted) + "/" +
                   std::to_string(AdminMenu::isViewingSoundsets()) + "/" + storedKeys();
        },
        {},
        {}};
    const auto silent = walk.silentEntries([] { return MenusServices::current()->adminMenu(); });
    EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
    const auto menu = MenusServices::current()->adminMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().size(), 13u);
    AdminMenu::setIsAdmin(false);
    AdminMenu::setIsViewingSoundsets(false);
}

}  // namespace
}  // namespace tickora::settingsviewstest

namespace tickora::testing {
namespace {

// The quick metronome panel over a real store with two saved sound sets: each
// subdivision row, each sound-set row and "Edit" reaches the main screen's
// handlers.
class QuickPanelMenusTableTest : public PresetToolsFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        PresetToolsFixture::SetUp();
    }
};

TEST_F(QuickPanelMenusTableTest, EveryRowOfTheQuickMetronomePanelReachesItsHandler) {
    soundSet("Woodblocks", 20);
    soundSet("Cowbells", 21);
    auto loaded = preset("Groove");
    int handled = 0;
    MetronomeSettingsHandlers handlers;
    handlers.rhythmSelected = [&](std::int64_t, bool) { ++handled; };
    handlers.isBarFaderAudible = [] { return true; };
    handlers.soundSelected = [&] { ++handled; };
    handlers.editSounds = [&] { ++handled; };
    handlers.activePreset = loaded;
    auto controller = MetronomeSettingsViewInterface::makeViewWithHandlers(handlers);
    Window window;
    window.resize(300, 344);
    window.setRootViewController(std::make_shared<NavigationController>(controller));
    window.makeKeyAndVisible();
    mainQueue->runPending();
    MetronomeSettingsView* panel = controller->panel();
    std::vector<std::pair<std::string, QPushButton*>> rows;
    for (QPushButton* row : panel->rhythmButtons()) rows.emplace_back(row->text().toStdString(), row);
    for (QPushButton* row : panel->soundButtons()) rows.emplace_back(row->text().toStdString(), row);
    rows.emplace_back("Edit", panel->editButton());
    EXPECT_EQ(rows.size(), 6u + 2u + 1u);
    for (const auto& [title, row] : rows) {
        const int before = handled;
        ASSERT_TRUE(uitest::tap(row)) << title;
        mainQueue->advance(1.0);
        EXPECT_GT(handled, before) << "\"" << title << "\" does nothing";
    }
}

}  // namespace
}  // namespace tickora::testing
