// The developers' pages: the defaults browser over a real settings file and the
// admin menu's items and switches.
#include <gtest/gtest.h>

#include "app/shell/AdminMenu.h"
#include "main/state/LaunchPrompts.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/RemoteCommands.h"
#include "main/state/TKState.h"
#include "platform/NotificationCenter.h"
#include "settings/diagnostics/UserDefaultsListModel.h"
#include "settings/tests/SettingsTestFixture.h"

namespace tickora {
namespace {

// Seeds four keys of different kinds: an integer, text under a capitalised key, a two-element list
// and a Boolean.
class DefaultsBrowserTest : public settingstest::SettingsFixture {
  protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        defaults().setObject(Value(std::int64_t{2}), "defaultTempoNudge");
        defaults().setObject(Value("x"), "Zebra");
        defaults().setObject(Value(Array{Value(std::int64_t{1}), Value(std::int64_t{2})}), "numbers");
        defaults().setBool(true, "tempoLock");
    }
};

TEST_F(DefaultsBrowserTest, KeysSortByBytesAndSearchIgnoresCase) {
    UserDefaultsListModel list(defaults());
    list.loadKeys();
    // Byte order puts the upper-case "Zebra" ahead of every lower-case key.
    EXPECT_EQ(list.shownKeys(),
              (std::vector<std::string>{"Zebra", "defaultTempoNudge", "numbers", "tempoLock"}));
    // An upper-case search still matches, because both sides are lowered before the substring
    // test.
    list.setSearchText("TEMPO");
    EXPECT_EQ(list.shownKeys(), (std::vector<std::string>{"defaultTempoNudge", "tempoLock"}));
}

TEST_F(DefaultsBrowserTest, DeletionsUnderAFilter) {
    UserDefaultsListModel list(defaults());
    list.loadKeys();
    // With the filter set, only the named key goes. The filtered view shrinks and a key outside
    // the filter stays in the store.
    list.setSearchText("tempo");
    list.deleteKey("tempoLock");  // the swiped row only
    EXPECT_TRUE(defaults().objectForKey("tempoLock").isNull());
    EXPECT_EQ(list.shownKeys(), std::vector<std::string>{"defaultTempoNudge"});
    EXPECT_FALSE(defaults().objectForKey("Zebra").isNull());

    // The filter is still "tempo" here, yet every remaining loaded key is removed.
    list.deleteAll();  // every loaded key, not only the shown ones
    EXPECT_TRUE(list.userDefaultsKeys().empty());
    // "tempoLock" is left out because the earlier deleteKey already removed it.
    for (const char* key : {"defaultTempoNudge", "Zebra", "numbers"})
        EXPECT_TRUE(defaults().objectForKey(key).isNull()) << key;
}

// The cases follow the order valueKindOf tests them. Booleans and a whole double come out as
// "Int", and Data, matching no branch, reaches "Unknown".
TEST_F(DefaultsBrowserTest, ValueKindsInTheirTestOrder) {
    const struct {
        Value value;
        const char* kind;
    } cases[] = {
        {Value(), "nil"},
        {Value("a"), "String"},
        {Value(std::int64_t{-3}), "Int -3"},
        {Value(true), "Int 1"},
        {Value(false), "Int 0"},
        {Value(2.0), "Int 2"},
        {Value(2.5), "Double"},
        {Value(Array{}), "Array"},
        {Value(Dictionary{}), "Dictionary"},
        {Value(Data{1, 2}), "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserDefaultsListModel::valueKindOf(c.value), c.kind) << c.value.debugDescription();
    // No loadKeys is needed: valueKind and holdsArray read the store directly. The Boolean set in
    // SetUp reports as "Int 1".
    UserDefaultsListModel list(defaults());
    EXPECT_EQ(list.valueKind("tempoLock"), "Int 1");
    EXPECT_TRUE(list.holdsArray("numbers"));
    EXPECT_FALSE(list.holdsArray("Zebra"));
}

TEST_F(DefaultsBrowserTest, DeletingAListsLastElementLeavesAnEmptyList) {
    ArrayDetailModel detail(defaults(), "numbers");
    detail.loadItems();
    EXPECT_EQ(detail.itemDescriptions(), (std::vector<std::string>{"1", "2"}));
    // Offsets {0, 1} remove both elements. The key then holds an empty list rather than
    // disappearing.
    detail.deleteItemsAtOffsets({0, 1});
    EXPECT_EQ(defaults().objectForKey("numbers"), Value(Array{}));

    defaults().setObject(Value(Array{Value("a"), Value(Dictionary{{"k", Value(std::int64_t{1})}})}), "mixed");
    ArrayDetailModel mixed(defaults(), "mixed");
    mixed.loadItems();
    // The text element appears bare and the dictionary in its debug form.
    EXPECT_EQ(mixed.itemDescriptions(), (std::vector<std::string>{"a", "{k: 1}"}));
    mixed.deleteItemsAtOffsets({0});
    // Deleting offset 0 leaves only the dictionary in the stored list.
    EXPECT_EQ(defaults().objectForKey("mixed").size(), 1u);
}

// ---------------------------------------------------------------- admin menu

class AdminMenuTest : public settingstest::SettingsFixture {
  protected:
    // Resets the static admin-menu switch and installs empty services, so one test's state does
    // not reach the next.
    void TearDown() override {
        AdminMenu::setIsViewingSoundsets(false);
        AdminMenuServices::install({});
        SettingsFixture::TearDown();
    }
    std::vector<std::string> posted;
    std::vector<std::string> methods;
    // Records the method name carried by each admin-menu notification; the second observer records
    // each getting-started post.
    ScopedObserver triggers{NotificationCenter::defaultCenter(),
                            NotificationCenter::defaultCenter().addObserver(
                                AdminMenu::kNotificationName, [this](const Notification& n) {
                                    methods.push_back(n.userInfo[AdminMenu::kMethodNameKey].toString());
                                })};
    ScopedObserver onboarding{
        NotificationCenter::defaultCenter(),
        NotificationCenter::defaultCenter().addObserver(
            kShowGettingStarted, [this](const Notification& n) { posted.push_back(n.name); })};
};

// Checks the admin menu's title and the exact order of its thirteen item titles.
TEST_F(AdminMenuTest, ThirteenItemsInOrder) {
    const MenuDescription menu = AdminMenu::menu();
    EXPECT_EQ(menu.title, "Admin");
    EXPECT_EQ(
        menu.titles(),
        (std::vector<std::string>{
            "Test New Features Bar", "Show What's New", "Show All Tool Tips", "Silence All Tool Tips",
            "System Log", "View SoundSets", "Inbox - stand alone", "List User Defaults", "Test Onboarding",
            "Qt tags view", "Pending Notifications", "PDF Test", "Reset Auto Yearly Wrapup"}));
}

TEST_F(AdminMenuTest, ViewSoundSetsTwiceIsUncheckedAndRefreshesEachTime) {
    // Choosing the item twice toggles the switch back off, and the checked mark follows it each
    // time the menu is rebuilt. Each choice posts "refreshPresets".
    ASSERT_TRUE(AdminMenu::menu().choose("View SoundSets"));
    EXPECT_TRUE(AdminMenu::isViewingSoundsets());
    EXPECT_TRUE(AdminMenu::menu().findAction("View SoundSets")->checked);
    ASSERT_TRUE(AdminMenu::menu().choose("View SoundSets"));
    EXPECT_FALSE(AdminMenu::isViewingSoundsets());
    EXPECT_FALSE(AdminMenu::menu().findAction("View SoundSets")->checked);
    EXPECT_EQ(methods, (std::vector<std::string>{"refreshPresets", "refreshPresets"}));
}

TEST_F(AdminMenuTest, MethodsGoByNameToTheMainScreen) {
    // The main screen's table answers an unknown name with "No such method: foo".
    AdminMenu::triggerMethodWithName("foo");
    AdminMenu::menu().choose("System Log");
    EXPECT_EQ(methods, (std::vector<std::string>{"foo", "showSystemLog"}));
    // The admin menu posts under the same name the main screen's trigger uses.
    EXPECT_STREQ(AdminMenu::kNotificationName, kTriggerMVCmethod);
}

TEST_F(AdminMenuTest, TestOnboardingPostsEvenWithTheKeysAbsent) {
    // Alerts are switched off first to show that the onboarding choice turns them back on.
    TKState::setCanShowAlerts(false);
    AdminMenu::menu().choose("Test Onboarding");
    EXPECT_EQ(posted, std::vector<std::string>{kShowGettingStarted});
    EXPECT_TRUE(TKState::canShowAlerts());

    // Once the keys are set, the second choice removes both of them and posts again.
    defaults().setBool(true, kViewedTipsDialog);
    defaults().setObject(Value("x"), AdminMenu::kGettingStartedPresetKey);
    AdminMenu::menu().choose("Test Onboarding");
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_TRUE(defaults().objectForKey(kViewedTipsDialog).isNull());
    EXPECT_TRUE(defaults().objectForKey(AdminMenu::kGettingStartedPresetKey).isNull());
}

TEST_F(AdminMenuTest, ToolTipSwitchesReadTheirStateWhenTheMenuIsBuilt) {
    bool allTips = false;
    int userDefaultsLists = 0;
    // Test closures stand in for the tips state. The checked mark is read from them when the menu
    // is built, and "List User Defaults" calls its service once.
    AdminMenuServices services;
    services.showAllTipsForTesting = [&] { return allTips; };
    services.setShowAllTipsForTesting = [&](bool on) { allTips = on; };
    services.showUserDefaultsList = [&] { ++userDefaultsLists; };
    AdminMenuServices::install(services);
    AdminMenu::menu().choose("Show All Tool Tips");
    EXPECT_TRUE(allTips);
    EXPECT_TRUE(AdminMenu::menu().findAction("Show All Tool Tips")->checked);
    AdminMenu::menu().choose("List User Defaults");
    EXPECT_EQ(userDefaultsLists, 1);
}

TEST_F(AdminMenuTest, AdminModeOnlyFromTheDeveloperSwitch) {
    // A URL argument does not request admin. "--" ends option parsing, so a later "--admin" is
    // ignored. Reading the command line does not itself switch admin mode on.
    const char* plain[] = {"tickora", "tickora://x"};
    const char* admin[] = {"tickora", "--admin"};
    const char* afterEnd[] = {"tickora", "--", "--admin"};
    EXPECT_FALSE(AdminMenu::commandLineRequestsAdmin(2, plain));
    EXPECT_TRUE(AdminMenu::commandLineRequestsAdmin(2, admin));
    EXPECT_FALSE(AdminMenu::commandLineRequestsAdmin(3, afterEnd));
    EXPECT_FALSE(AdminMenu::isAdmin());
}

}  // namespace
}  // namespace tickora
