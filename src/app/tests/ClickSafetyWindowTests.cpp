// Where a new user clicks first, on the window the launch builds, with the
// demo library installed: the library's tempo "+", its pencil and a playlist
// link with the playlist every user starts with (or the introduction) loaded,
// the playlists sheet's page switch, and the polyrhythm pages' buttons. Each
// does its job and none brings the program down.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/testing/LaunchedProgram.h"
#include "app/navigation/Coordinator.h"
#include "app/shell/TabBarViewModel.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/state/AppData.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "store/CoreDataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "playlists/views/SetlistPickerSheetViewController.h"
#include "rhythm/tools/presets/views/PolyrhythmView.h"
#include "main/screen/MainScreenViewController.h"
#include "store/Preset.h"
#include "ui/TKStyledCustomViews/SegmentedControlFactory.h"
#include "platform/ui/testing/UITesting.h"
#include "store/Setlist.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/controls/TempoTweakButton.h"

namespace tickora {
namespace {

class ClickSafetyWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program = std::make_unique<apptest::LaunchedProgram>(home.path());
        ASSERT_TRUE(program->installDemoLibrary());
        ASSERT_NE(program->library(), nullptr);
    }
    void TearDown() override { program.reset(); }

    LibraryScreenViewController& library() { return *program->library(); }
    QWidget* libraryView() { return library().view(); }
    // The visible control of this object name in the library.
    QWidget* libraryControl(const char* name) {
        for (QWidget* widget : libraryView()->findChildren<QWidget*>(name))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    TempoTweakButton* tempoPlus() {
        for (auto* button : libraryView()->findChildren<TempoTweakButton*>())
            if (button->isIncrement()) return button;
        return nullptr;
    }
    bool tap(QWidget* control) {
        const bool tapped = control && uitest::tap(control);
        program->settle();
        program->advance(0.1);
        return tapped;
    }
    // The library's tip on screen now, saying this, inside the window.
    void expectTipShown(const std::string& text) {
        MyPopTipView* tip = library().tooltip();
        ASSERT_NE(tip, nullptr) << text;
        EXPECT_TRUE(tip->isVisible()) << text;
        EXPECT_NE(tip->message().find(text), std::string::npos) << tip->message();
        EXPECT_TRUE(tip->window()->rect().contains(QRect(tip->mapTo(tip->window(), QPoint(0, 0)), tip->size())));
    }

    DevLogCapture log;
    TemporaryDirectory home;
    std::unique_ptr<apptest::LaunchedProgram> program;
};

// The playlist every user starts with is the introduction the demo library
// brings: "+" and the pencil point at the way to another playlist (a bar
// button outside the library's own view).
TEST_F(ClickSafetyWindowTest, DISABLED_TempoPlusAndThePencilWithThePlaylistEveryUserStartsWithPointAtTheWayOut) {
    ASSERT_TRUE(program->loadPlaylistNamed("Playlists Introduction"));
    ASSERT_TRUE(TKState::isPlaylistsIntroductionLoaded());
    const std::int64_t tempo = AppData::data().tempo();
    ASSERT_TRUE(tap(tempoPlus()));
    expectTipShown("(the Demo Playlist can't be edited)");
    EXPECT_EQ(AppData::data().tempo(), tempo) << "nothing of this playlist is played";
    ASSERT_TRUE(tap(libraryControl("playlistEditModeButton")));
    expectTipShown("(the Default Playlist can't be edited)");
    EXPECT_FALSE(TKState::isInPlaylistEditMode());
    program->advance(LibraryModes::kIntroTipSeconds + 0.5);
    EXPECT_TRUE(!library().tooltip() || !library().tooltip()->isVisible()) << "the tip goes by itself";
}

TEST_F(ClickSafetyWindowTest, DISABLED_APlaylistLinkLoadsItsPlaylistAndPointsAtTheWayBack) {
    auto context = CoreDataManager::sharedManager().viewContext();
    auto encore = Setlist::createSetlistWithName("Encore", *context);
    auto set = Setlist::createSetlistWithName("Set With A Link", *context);
    Setlist::addLinkToSetlist(*encore, *set, 0, false);
    ASSERT_TRUE(context->save());
    ASSERT_TRUE(program->loadPlaylistNamed("Set With A Link"));
    TabBarViewModel::shared().selectTab(TickoraPage::Playlist);
    program->settle();
    program->window()->grab();  // drawing lays the rows out
    QWidget* link = libraryControl("loadPlaylistButton");
    ASSERT_NE(link, nullptr) << "the link's row offers its playlist";
    ASSERT_TRUE(tap(link));
    EXPECT_EQ(AppData::data().currentlyLoadedSetlist(), encore) << "the linked playlist is loaded";
    MyPopTipView* tip = library().tooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_NE(tip->message().find("to go back"), std::string::npos) << tip->message();
}

TEST_F(ClickSafetyWindowTest, DISABLED_PresetsInThePlaylistsSheetsPageSwitchLeavesTheSheetForThePresets) {
    // The library's own switch opens the playlists sheet, as a user does.
    auto* selector = SegmentedControlFactory::controlIn(libraryView());
    ASSERT_NE(selector, nullptr);
    const QPoint playlists = selector->rectForSegmentAtIndex(1).center();
    uitest::press(selector, playlists);
    uitest::release(selector, playlists);
    program->advance(0.5);
    const auto& navigation = Coordinator::shared().navigationController();
    ASSERT_TRUE(navigation);
    auto sheet = std::dynamic_pointer_cast<NavigationController>(navigation->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    auto picker = std::dynamic_pointer_cast<SetlistPickerSheetViewController>(sheet->topViewController());
    ASSERT_NE(picker, nullptr);
    sheet.reset();

    // Its own switch, "Presets": the sheet goes and the presets page shows.
    auto* inSheet = SegmentedControlFactory::controlIn(picker->view());
    ASSERT_NE(inSheet, nullptr);
    ASSERT_EQ(inSheet->titleForSegmentAtIndex(0), "Presets");
    picker.reset();
    const QPoint presets = inSheet->rectForSegmentAtIndex(0).center();
    uitest::press(inSheet, presets);
    uitest::release(inSheet, presets);
    program->advance(1.0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(navigation->presentedViewController(), nullptr) << "the sheet left";
    EXPECT_FALSE(TKState::isShowingPlaylist()) << "the presets page is the one shown";
}

// The generator opened from the main screen's polyrhythm menu on a polyrhythm
// preset, and from the library's "+": Update and Create make the rhythm and
// close the sheet.
TEST_F(ClickSafetyWindowTest, DISABLED_EditPolyrhythmUpdateAndTheLibrarysPolyrhythmCreateMakeTheRhythm) {
    auto context = CoreDataManager::sharedManager().viewContext();
    auto polyrhythm = Preset::getPresetCreatedOnDate(
        Date::fromTimeIntervalSince1970(Preset::kDefaultPolyrhythmPresetSeconds), *context);
    ASSERT_NE(polyrhythm, nullptr);
    AppData::data().loadPreset(polyrhythm);
    program->settle();
    const auto generatorShown = [&]() -> PolyrhythmView* {
        auto top = uitest::topPresented(program->window());
        if (!top && Coordinator::shared().navigationController())
            top = Coordinator::shared().navigationController()->presentedViewController();
        return top ? PolyrhythmViewInterface::generatorIn(top) : nullptr;
    };

    auto* menuButton = program->mainScreen()->view()->findChild<Button*>("polyrhythmSettingsButton");
    ASSERT_NE(menuButton, nullptr);
    ASSERT_TRUE(tap(menuButton));
    ASSERT_TRUE(uitest::chooseMenuItem("Edit Polyrhythm"));
    program->advance(0.5);
    PolyrhythmView* generator = generatorShown();
    ASSERT_NE(generator, nullptr);
    ASSERT_TRUE(tap(uitest::findControl(generator, "Update")));
    program->advance(1.0);
    EXPECT_EQ(generatorShown(), nullptr) << "the sheet closed";
    EXPECT_EQ(AppData::data().currentlyLoadedPreset(), polyrhythm);
    EXPECT_GE(polyrhythm->metronomes().size(), 2u) << "both lines of the polyrhythm are there";

    // The library's "+", "Polyrhythm", "Create".
    Button* plus = nullptr;
    for (auto* button : program->window()->findChildren<Button*>())
        if (button->isVisible() && button->accessibleName() == "plus" && button->showsMenuAsPrimaryAction())
            plus = button;
    ASSERT_NE(plus, nullptr);
    const auto presetsBefore = *context->countForFetchRequest(FetchRequest("Preset"));
    ASSERT_TRUE(tap(plus));
    ASSERT_TRUE(uitest::chooseMenuItem("Polyrhythm"));
    program->advance(0.5);
    generator = generatorShown();
    ASSERT_NE(generator, nullptr);
    ASSERT_TRUE(tap(uitest::findControl(generator, "Create")));
    program->advance(1.0);
    EXPECT_EQ(generatorShown(), nullptr);
    EXPECT_EQ(*context->countForFetchRequest(FetchRequest("Preset")), presetsBefore + 1) << "a new preset";
}

}  // namespace
}  // namespace tickora
