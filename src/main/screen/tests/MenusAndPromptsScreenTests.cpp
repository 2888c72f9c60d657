// The main screen's menus, alerts, heads-up displays and tool tips on the real
// widget, offscreen: screenshots of the tools menu and the rhythm menu with
// their entries in order and inside the window, the save dialog's text field
// reaching the model, a display's OK button, and a tip pointing at its control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "AppDataFixture.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "main/screen/MenusAndPromptsPresenter.h"
#include "main/state/TKState.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {
namespace {

using testing::AppDataFixture;

class MenusAndPromptsScreenTest : public AppDataFixture {
  protected:
    void SetUp() override {
        AppDataFixture::SetUp();
        uitest::ensureApplication();
        ASSERT_TRUE(assets::registerApplicationFonts());
        MainScreenServices::resetForTesting();
        MenusServices::resetForTesting();
        TKState::resetForTesting();
        screen = std::make_shared<MainScreenViewController>();
        window = std::make_unique<Window>();
        window->resize(1280, 800);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->model().navigation().appDidFinishLaunchingWithShortCutItem(std::nullopt, true);
        settle();
        mainQueue->advance(1.0);
        settle();
        presenter = std::make_unique<MenusAndPromptsPresenter>(*screen, screen->model().menus());
    }
    void TearDown() override {
        presenter.reset();
        window.reset();
        screen.reset();
        MenusServices::resetForTesting();
        MainScreenServices::resetForTesting();
        AppDataFixture::TearDown();
    }

    // Opens the menu of that type at the top right of the window, as its button would.
    QMenu* openMenu(std::int64_t type, QPoint at) {
        const auto description = screen->model().menus().menuForType(type);
        EXPECT_TRUE(description);
        QMenu* menu = MenuDescriptionRenderer::makeQMenu(*description, screen->view());
        menu->popup(window->mapToGlobal(at));
        QApplication::processEvents();
        return menu;
    }

    // Every entry inside the menu, one below the other without overlapping;
    // returns the entries' texts in order (separators and sections left out).
    std::vector<std::string> expectEntriesInOrder(QMenu* menu) {
        std::vector<std::string> texts;
        QRect previous;
        for (QAction* action : menu->actions()) {
            const QRect r = menu->actionGeometry(action);
            EXPECT_TRUE(menu->rect().contains(r)) << action->text().toStdString();
            if (!previous.isNull()) {
                EXPECT_FALSE(previous.intersects(r)) << action->text().toStdString();
                EXPECT_GE(r.top(), previous.bottom());
            }
            previous = r;
            if (!action->isSeparator()) {
                EXPECT_GE(r.height(), 18) << action->text().toStdString();
                texts.push_back(action->text().toStdString());
            }
        }
        return texts;
    }

    std::shared_ptr<MainScreenViewController> screen;
    std::unique_ptr<Window> window;
    std::unique_ptr<MenusAndPromptsPresenter> presenter;
};

TEST_F(MenusAndPromptsScreenTest, TheToolsMenuScreenshot) {
    prefs().defaultCountInBarsForPreset.set(2);
    QMenu* menu = openMenu(1, QPoint(1000, 50));
    ASSERT_TRUE(uitest::saveScreenshot(menu, uitest::screenshotPath("MainMenu.png")));
    EXPECT_EQ(
        expectEntriesInOrder(menu),
        (std::vector<std::string>{"Tuner", "Session Timer", "Big Numbers", "Full Screen Notation",
                                  "Presets Count-In: 2 Bar", "Record to Audio File", "AirPlay", "Menu"}));
    EXPECT_GE(menu->width(), 180);
    EXPECT_LE(menu->height(), window->height());
    // The count-in opens its nine values with the current one checked.
    QMenu* countIn = menu->actions()[4]->menu();
    ASSERT_TRUE(countIn);
    ASSERT_EQ(countIn->actions().size(), 9);
    EXPECT_TRUE(countIn->actions()[2]->isChecked());
    menu->close();
}

TEST_F(MenusAndPromptsScreenTest, TheRhythmMenuScreenshot) {
    QMenu* menu = openMenu(2, QPoint(400, 150));
    ASSERT_TRUE(uitest::saveScreenshot(menu, uitest::screenshotPath("RhythmMenu.png")));
    const auto entries = expectEntriesInOrder(menu);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), "Edit Rhythm");
    EXPECT_EQ(entries.back(), "Clear Rhythm");
    EXPECT_LE(menu->height(), window->height());
    // Choosing the destructive entry asks first, in a real alert.
    menu->actions().back()->trigger();
    menu->close();
    settle();  // the alert presenter shows it on the next turn of the main queue
    ASSERT_TRUE(uitest::topAlert(window.get()));
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Clear", "Cancel"}));
    EXPECT_TRUE(uitest::tapAlertAction("Cancel", window.get()));
}

TEST_F(MenusAndPromptsScreenTest, TheSaveDialogsTextReachesTheModel) {
    auto groove = preset("Groove", 100);
    app().loadPreset(groove);
    screen->model().menus().saving().showSaveDialog();
    QApplication::processEvents();
    auto alert = uitest::topAlert(window.get());
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->textFields().size(), 1u);
    QLineEdit* field = alert->textFields().front();
    EXPECT_EQ(field->text().toStdString(), "Groove");
    EXPECT_EQ(field->placeholderText().toStdString(), "Enter name for preset");
    field->setText("Groove Live");
    ASSERT_TRUE(uitest::tapAlertAction("Save", window.get()));
    settle();
    EXPECT_EQ(app().currentlyLoadedPreset()->name(), "Groove Live");
}

TEST_F(MenusAndPromptsScreenTest, AnInfoDisplaysOkButtonClosesIt) {
    auto& huds = screen->model().menus().huds();
    huds.showInfoHUDwithTitle("Done", "Swap Rhythms applied", 4, true, true);
    ASSERT_EQ(huds.onScreen().size(), 1u);
    HUD* hud = presenter->headsUp(huds.onScreen()[0].id);
    ASSERT_TRUE(hud);
    const QRect r(hud->mapTo(window.get(), QPoint(0, 0)), hud->size());
    EXPECT_TRUE(window->rect().contains(r));
    auto* ok = hud->findChild<QPushButton*>("hudOkButton");
    ASSERT_TRUE(ok);
    ASSERT_TRUE(uitest::tap(ok));
    EXPECT_TRUE(huds.onScreen().empty());

    // One without a button lets touches through and goes by its time.
    huds.showInfoHUDwithTitle("Updated", "\n2 x copies in current Playlist", 2.5, false, false);
    HUD* timed = presenter->headsUp(huds.onScreen()[0].id);
    ASSERT_TRUE(timed);
    EXPECT_TRUE(timed->testAttribute(Qt::WA_TransparentForMouseEvents));
    mainQueue->advance(2.5);
    EXPECT_TRUE(huds.onScreen().empty());
}

TEST_F(MenusAndPromptsScreenTest, ATipPointsAtItsControlInsideTheWindow) {
    auto* control = new QWidget(screen->view());
    control->setObjectName("mixerButton");
    control->setGeometry(1100, 700, 44, 44);
    control->show();
    screen->model().menus().tips().showToolTipWithText("Faders", "mixerButton", 0);
    QApplication::processEvents();
    MyPopTipView* tip = presenter->toolTip();
    ASSERT_TRUE(tip);
    const QRect r(tip->mapTo(window.get(), QPoint(0, 0)), tip->size());
    EXPECT_TRUE(window->rect().contains(r));
    EXPECT_LE(r.bottom(), control->mapTo(window.get(), QPoint(0, 0)).y());  // above the control
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("MenusToolTip.png")));
    screen->model().menus().tips().hideToolTip();
    EXPECT_FALSE(presenter->toolTip());
}

}  // namespace
}  // namespace tickora

namespace tickora {
namespace {

// Menus built as interface elements come back as descriptions with the same
// entries, inline groups, looks and handlers; a greyed entry keeps its reason.
TEST(MenuDescriptionRoundTrip, MenusTurnIntoDescriptionsAndBack) {
    int chosen = 0;
    auto menu = Menu::menuWithTitle(
        "Back",
        {Menu::menuWithTitle("", {MenuAction::actionWithTitle("Gig", "music.note.list", [&](MenuAction&) { ++chosen; })},
                             "", Menu::DisplayInline),
         MenuAction::actionWithTitle("Gone", "trash", {}, MenuAction::State::Off, MenuAction::Destructive),
         MenuAction::actionWithTitle("Hidden", "", {}, MenuAction::State::Off, MenuAction::Hidden)});
    const MenuDescription described = MenuDescriptionRenderer::descriptionFromMenu(*menu);
    EXPECT_EQ(described.title, "Back");
    EXPECT_EQ(described.titles(), (std::vector<std::string>{"Gig", "Gone"}));
    EXPECT_TRUE(described.children[0].displayInline);
    EXPECT_TRUE(described.findAction("Gone")->destructive);
    EXPECT_TRUE(described.choose("Gig"));
    EXPECT_EQ(chosen, 1);

    MenuItem greyed = MenuItem::disabledAction("Polyrhythm", "metronome", "Not available in this version");
    EXPECT_FALSE(MenuItem::submenu("", "", {greyed}).choose("Polyrhythm"));
    auto rendered = MenuDescriptionRenderer::menuFromDescription(MenuItem::submenu("", "", {greyed}));
    auto action = rendered->findAction("Polyrhythm");
    ASSERT_TRUE(action);
    EXPECT_TRUE(action->isDisabled());
    EXPECT_EQ(action->subtitle, "Not available in this version");
    EXPECT_EQ(MenuDescriptionRenderer::descriptionFromAction(action).disabledReason, "Not available in this version");
}

}  // namespace
}  // namespace tickora
