// The support pages on screen: the about page, the defaults browser and the
// diagnostics page, each shown in a real window and written to a PNG, and how
// they and the admin menu are reached.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "SettingsViewsFixture.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AdminMenu.h"
#include "app/shell/AppDetails.h"
#include "app/shell/ApplicationDelegateServices.h"
#include "app/shell/LogFile.h"
#include "main/state/MainMenu.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/Pasteboard.h"
#include "settings/AppIconService.h"
#include "settings/views/AboutView.h"
#include "settings/views/DiagnosticsView.h"
#include "settings/views/SettingsScreens.h"
#include "settings/views/TestView.h"
#include "settings/views/UserDefaultsListView.h"

namespace tickora::settingsviewstest {
namespace {

// Only the base fixture is used: each page here comes from its own factory method, so no screen
// registration is installed.
class SupportPagesTest : public SettingsViewsFixture {};

// The version line joins appVersion, which already ends in a space, with the build in parentheses,
// so "Tickora 7.2 " and "815" give "Tickora 7.2 (815)". Only the social rows whose addresses are
// set appear, and rows are found by object name, so the unset X row is absent.
TEST_F(SupportPagesTest, AboutShowsTheVersionLineAndOnlyTheSetSocialRows) {
    AboutPageModel model;
    model.appName = "Tickora";
    model.appVersion = "Tickora 7.2 ";
    model.build = "815";
    model.instagramURL = "https://www.instagram.com/tickora.app";
    model.facebookURL = "https://www.facebook.com/tickora.app";
    showPushed(AboutView::makeController(model), {480, 900});
    auto* page = window->findChild<AboutView*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->versionLabel()->text(), "Tickora 7.2 (815)");
    EXPECT_NE(window->findChild<FormRow*>("Instagram"), nullptr);
    EXPECT_NE(window->findChild<FormRow*>("Facebook"), nullptr);
    EXPECT_EQ(window->findChild<FormRow*>("X"), nullptr);
    EXPECT_EQ(uitest::findControl(window.get(), "Check for Update"), nullptr);  // no store lists this build
    // Each friend's row is looked up by the person's name as its object name, and the count of
    // four is checked on its own so that a shorter list cannot pass unnoticed.
    for (const auto& person : AboutPageModel::friends())
        EXPECT_NE(window->findChild<QWidget*>(QString::fromStdString(person.name)), nullptr) << person.name;
    EXPECT_EQ(AboutPageModel::friends().size(), 4u);
    expectInsideWithoutOverlap(window.get(), {page->titleLabel(), page->versionLabel()});
    screenshot(window.get(), "settings_about_page.png");

    // The libraries link pushes a third controller onto the stack that showPushed built: the plain
    // root, the about page, then the libraries page.
    ASSERT_TRUE(uitest::tapControl(window.get(), "these third party libraries"));
    queue->runPending();
    EXPECT_EQ(navigation->viewControllers().size(), 3u);

    // An empty build still keeps its parentheses, so versionLine gives "Tickora 7.2 ()".
    model.build = "";
    EXPECT_EQ(model.versionLine(), "Tickora 7.2 ()");
}

// Three keys are stored first; the browser may list other keys too, hence at least three rows
// rather than exactly three.
TEST_F(SupportPagesTest, DefaultsBrowserFiltersDeletesAndOpensLists) {
    defaults().setObject(Value(std::int64_t{2}), "defaultTempoNudge");
    defaults().setObject(Value(Array{Value(std::int64_t{60})}), "pedalNotes");
    defaults().setBool(true, "tempoLock");
    showPushed(UserDefaultsList::makeController());
    auto* page = window->findChild<UserDefaultsList*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(navigation->topViewController()->title(), "UserDefaults");
    EXPECT_EQ(page->searchBar()->placeholder(), "Search...");
    EXPECT_GE(page->keysSection()->rowCount(), 3);
    screenshot(window.get(), "settings_defaults_browser.png");

    // The filter ignores case: "TEMPO" matches defaultTempoNudge and tempoLock but not pedalNotes,
    // which leaves two rows.
    page->searchBar()->searchTextField()->setText("TEMPO");
    queue->runPending();
    EXPECT_EQ(page->keysSection()->rowCount(), 2);
    // Narrowing to "pedal" brings the pedalNotes row into reach; tapping an array value pushes a
    // page titled by its key that lists the element 60.
    page->searchBar()->searchTextField()->setText("pedal");
    ASSERT_TRUE(uitest::tapControl(window.get(), "pedalNotes"));
    queue->runPending();
    EXPECT_EQ(navigation->topViewController()->title(), "pedalNotes");
    EXPECT_NE(uitest::findControl(window.get(), "60"), nullptr);
    navigation->popViewControllerAnimated(false);
    queue->runPending();

    // The filter is set back to the tempo keys, so pedalNotes is off the list when delete all is
    // pressed; the delete still reaches every stored key, and afterwards the list has no rows.
    page->searchBar()->searchTextField()->setText("TEMPO");
    ASSERT_TRUE(uitest::tap(page->deleteAllButton()));
    queue->runPending();
    EXPECT_TRUE(defaults().objectForKey("pedalNotes").isNull());  // hidden by the search, still deleted
    EXPECT_EQ(page->keysSection()->rowCount(), 0);
}

// A line is written to the log before the page opens, so that viewing, cancelling and confirming
// the clear can each be checked against it.
TEST_F(SupportPagesTest, DiagnosticsPageSectionsConsoleAndConfirmedClear) {
    LogFile::write("kept until confirmed");
    showPushed(DiagnosticsViewInterface::makeDiagnosticsViewWithDismiss(nullptr), {480, 1000});
    auto* page = window->findChild<DiagnosticsView*>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->archiveSection()->isVisibleTo(page));  // no duplicates: three sections and the console
    EXPECT_EQ(page->console()->height(), 200);
    EXPECT_FALSE(page->busyOverlay()->isVisible());
    EXPECT_EQ(navigation->topViewController()->title(), "Diagnostics");

    // The console is empty until "View System Log" loads the log file into it.
    ASSERT_TRUE(uitest::tapControl(window.get(), "View System Log"));
    queue->runPending();
    const QString shown = page->console()->toPlainText();
    ASSERT_TRUE(shown.contains("kept until confirmed"));
    screenshot(window.get(), "settings_diagnostics_page.png");

    // Clearing asks first, and the alert offers Clear and Cancel in that order.
    ASSERT_TRUE(uitest::tapControl(window.get(), "Clear System Log"));
    queue->runPending();
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Clear", "Cancel"}));
    screenshot(window.get(), "settings_diagnostics_confirm.png");
    // Cancel leaves both the console text and the log file unchanged.
    ASSERT_TRUE(uitest::tapAlertAction("Cancel", window.get()));
    queue->runPending();
    EXPECT_EQ(page->console()->toPlainText(), shown);
    EXPECT_NE(LogFile::getContents().find("kept until confirmed"), std::string::npos);

    ASSERT_TRUE(uitest::tapControl(window.get(), "Clear System Log"));
    queue->runPending();
    // Confirming empties the console and removes the line from the log file as well.
    ASSERT_TRUE(uitest::tapAlertAction("Clear", window.get()));
    queue->runPending();
    EXPECT_TRUE(page->console()->toPlainText().isEmpty());
    EXPECT_EQ(LogFile::getContents().find("kept until confirmed"), std::string::npos);

    // Here tapping the deviceToken row copies an empty string, and the Copied alert still shows.
    ASSERT_TRUE(uitest::tap(window->findChild<FormRow*>("deviceToken")));
    queue->runPending();
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "");
    auto alert = uitest::topAlert(window.get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Copied");
}

// The explanation under the picker follows tempoBoundaryActionType: by default it says nothing
// will happen, and once stop is set and the queue runs, it says playback will stop.
TEST_F(SupportPagesTest, TestViewPicksABoundaryActionAndExplainsIt) {
    bool closed = false;
    showAsRoot(TestViewInterface::maketestView([&closed] { closed = true; }));
    auto* page = window->findChild<TestView*>();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(uitest::findControl(window.get(), "When a boundary is reached nothing will happen"), nullptr);
    page->tempoBoundaryActionType = BoundaryPassedActionType::stop;
    queue->runPending();
    EXPECT_NE(uitest::findControl(window.get(), "When a boundary is reached playback will stop"), nullptr);
    expectInsideWithoutOverlap(window.get(), {page->picker()});
    screenshot(window.get(), "settings_test_view.png");
}

// Installs the settings screens over emptied registry, menu and delegate services, so only what
// settingsscreens::install adds is present; teardown also clears admin mode and installs empty
// admin services, which would otherwise carry into later tests.
class SupportReachabilityTest : public SettingsViewsFixture {
  protected:
    void SetUp() override {
        SettingsViewsFixture::SetUp();
        ScreenRegistry::resetForTesting();
        MenusServices::resetForTesting();
        ApplicationDelegateServices::resetForTesting();
        settingsscreens::install();
    }
    void TearDown() override {
        AdminMenu::setIsAdmin(false);
        ScreenRegistry::resetForTesting();
        MenusServices::resetForTesting();
        ApplicationDelegateServices::resetForTesting();
        AdminMenuServices::install({});
        AlternateIconApplication::installShared(nullptr);
        SettingsViewsFixture::TearDown();
    }
};

TEST_F(SupportReachabilityTest, PagesRegisteredAdminMenuOnlyInAdminModeRemoteDefaultsOnActivation) {
    for (const char* name :
         {screens::kAbout, screens::kUserDefaultsList, screens::kTestView, settingsscreens::kDiagnostics})
        EXPECT_TRUE(ScreenRegistry::hasScreen(name)) << name;
    EXPECT_EQ(ScreenRegistry::makeScreen(screens::kTestView)->title(), "Test View");
    // Installing the settings screens also sets the delegate's remote-defaults hook.
    EXPECT_TRUE(ApplicationDelegateServices::installed().updateFromRemoteDefaults);

    // Outside admin mode the main menu has no admin submenu; setting the flag makes one titled
    // "Admin".
    EXPECT_FALSE(MainMenu::possibleAdminMenu());
    AdminMenu::setIsAdmin(true);
    const auto admin = MainMenu::possibleAdminMenu();
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->title, "Admin");

    ScreenRequest request;
    request.dismiss = [] {};
    auto preferences = ScreenRegistry::makePage(TickoraPage::Preferences, request);
    // The preferences page comes back as its own navigation stack; tapping Diagnostics pushes onto
    // that stack, so its top controller becomes the Diagnostics page.
    auto* stack = dynamic_cast<NavigationController*>(preferences.get());
    ASSERT_NE(stack, nullptr);
    showAsRoot(preferences);
    ASSERT_TRUE(uitest::tapControl(window.get(), "Diagnostics"));
    queue->runPending();
    EXPECT_EQ(stack->topViewController()->title(), "Diagnostics");
}

}  // namespace
}  // namespace tickora::settingsviewstest
