// Where a new user clicks first, on the window the launch builds, with the
// demo library installed: the library's tempo "+", its pencil and a playlist
// link with the playlist every user starts with (or the introduction) loaded,
// the playlists sheet's page switch, and the polyrhythm pages' buttons. Each
// does its job and none brings the program down.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <optional>

#include "app/navigation/Coordinator.h"
#include "app/shell/TabBarViewModel.h"
#include "app/testing/LaunchedProgram.h"
#include "library/manage/views/EditPresetTableViewController.h"
#include "library/screen/EyeNotesPanel.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "library/screen/views/TagsToFilterOnViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/AppData.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "playlists/views/EyeNotesFontSizeViewController.h"
#include "playlists/views/SetlistPickerSheetViewController.h"
#include "rhythm/tools/presets/views/PolyrhythmView.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/Tag.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/TKStyledCustomViews/SegmentedControlFactory.h"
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
    // The loaded playlist's pane, with its bar's way back to the playlists.
    void showLoadedPlaylist() {
        library().showPlaylistPane();
        program->settle();
        program->window()->grab();  // drawing lays the rows out
    }
    // The sheet in front: presented over the window or over the library's navigation.
    std::shared_ptr<ViewController> sheetInFront() {
        if (auto top = uitest::topPresented(program->window())) return top;
        const auto& navigation = Coordinator::shared().navigationController();
        return navigation ? navigation->presentedViewController() : nullptr;
    }
    // The screen of this kind in `root`: itself, a navigation's top screen or a child.
    template <typename Screen>
    static Screen* findScreen(const std::shared_ptr<ViewController>& root) {
        if (!root) return nullptr;
        if (auto* found = dynamic_cast<Screen*>(root.get())) return found;
        if (auto* navigation = dynamic_cast<NavigationController*>(root.get()))
            if (auto* found = findScreen<Screen>(navigation->topViewController())) return found;
        for (const auto& child : root->childViewControllers())
            if (auto* found = findScreen<Screen>(child)) return found;
        return nullptr;
    }
    // The library's tip on screen now, saying this, inside the window.
    void expectTipShown(const std::string& text) {
        MyPopTipView* tip = library().tooltip();
        ASSERT_NE(tip, nullptr) << text;
        EXPECT_TRUE(tip->isVisible()) << text;
        EXPECT_NE(tip->message().find(text), std::string::npos) << tip->message();
        EXPECT_TRUE(
            tip->window()->rect().contains(QRect(tip->mapTo(tip->window(), QPoint(0, 0)), tip->size())));
    }

    DevLogCapture log;
    TemporaryDirectory home;
    std::unique_ptr<apptest::LaunchedProgram> program;
};

// The playlist every user starts with is the introduction the demo library
// brings: "+" and the pencil point at the way to another playlist (a bar
// button outside the library's own view).
TEST_F(ClickSafetyWindowTest, TempoPlusAndThePencilWithThePlaylistEveryUserStartsWithPointAtTheWayOut) {
    ASSERT_TRUE(program->loadPlaylistNamed("Playlists Introduction"));
    ASSERT_TRUE(TKState::isPlaylistsIntroductionLoaded());
    showLoadedPlaylist();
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

// The introduction's items may not be edited, but it plays: its play button
// starts it with no tip, and its settings, opened from their row, name it.
TEST_F(ClickSafetyWindowTest, TheIntroductionPlaysAndItsSettingsNameIt) {
    ASSERT_TRUE(program->loadPlaylistNamed("Playlists Introduction"));
    ASSERT_TRUE(TKState::isPlaylistsIntroductionLoaded());
    showLoadedPlaylist();
    // The click lands on what lies at the play button's centre.
    QWidget* play = library().startStopButtonView();
    const auto playButton = [&] {
        QWidget* hit = play->childAt(play->rect().center());
        return hit ? hit : play;
    };
    ASSERT_TRUE(tap(playButton()));
    EXPECT_TRUE(TKState::isPlaying()) << "the play button plays the introduction";
    const MyPopTipView* tip = library().tooltip();
    EXPECT_FALSE(tip && tip->isVisible() && tip->message().find("can't be edited") != std::string::npos)
        << "playing is no edit: " << tip->message();
    ASSERT_TRUE(tap(playButton()));
    EXPECT_FALSE(TKState::isPlaying());

    TableView* table = library().mTableViewSetlist();
    table->resize(480, 600);
    program->settle();
    const IndexPath row =
        IndexPath::indexPathForRow(LibraryTables::kPlaylistSettingsRow, LibraryTables::kSettingsSection);
    table->scrollToRowAtIndexPath(row, TableView::ScrollPosition::Top, false);
    program->settle();
    const QPoint at = table->viewportPointFromContent(table->rectForRowAtIndexPath(row).center());
    uitest::press(table->viewport(), at);
    uitest::release(table->viewport(), at);
    program->advance(1.0);
    auto sheet = std::dynamic_pointer_cast<NavigationController>(sheetInFront());
    ASSERT_TRUE(sheet) << "the settings row opens the playlist's settings";
    auto* note = sheet->view()->findChild<QLabel*>("defaultPlaylistNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith("NOTE: You are editing \"Playlists Introduction\", the Default Playlist."))
        << note->text().toStdString();
    EXPECT_TRUE(uitest::saveScreenshot(program->window(), uitest::screenshotPath("introduction_settings.png")));
    sheet->dismiss(false);
    program->settle();
}

TEST_F(ClickSafetyWindowTest, APlaylistLinkLoadsItsPlaylistAndPointsAtTheWayBack) {
    auto context = CoreDataManager::sharedManager().viewContext();
    auto encore = Setlist::createSetlistWithName("Encore", *context);
    auto set = Setlist::createSetlistWithName("Set With A Link", *context);
    Setlist::addLinkToSetlist(*encore, *set, 0, false);
    ASSERT_TRUE(context->save());
    ASSERT_TRUE(program->loadPlaylistNamed("Set With A Link"));
    showLoadedPlaylist();
    QWidget* link = libraryControl("loadPlaylistButton");
    ASSERT_NE(link, nullptr) << "the link's row offers its playlist";
    ASSERT_TRUE(tap(link));
    EXPECT_EQ(AppData::data().currentlyLoadedSetlist(), encore) << "the linked playlist is loaded";
    MyPopTipView* tip = library().tooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_NE(tip->message().find("to go back"), std::string::npos) << tip->message();
}

TEST_F(ClickSafetyWindowTest, PresetsInThePlaylistsSheetsPageSwitchLeavesTheSheetForThePresets) {
    // The library's own switch opens the playlists sheet, as a user does.
    auto* selector = SegmentedControlFactory::controlIn(libraryView());
    ASSERT_NE(selector, nullptr);
    const QPoint playlists = selector->rectForSegmentAtIndex(1).center();
    uitest::press(selector, playlists);
    uitest::release(selector, playlists);
    program->advance(0.5);
    auto sheet = std::dynamic_pointer_cast<NavigationController>(sheetInFront());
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
    EXPECT_EQ(sheetInFront(), nullptr) << "the sheet left";
    EXPECT_FALSE(TKState::isShowingPlaylist()) << "the presets page is the one shown";
}

// The generator opened from the library's "+" and from the main screen's
// polyrhythm menu on the preset it made: Create and Update make the rhythm and
// close the sheet.
TEST_F(ClickSafetyWindowTest, TheLibrarysPolyrhythmCreateAndEditPolyrhythmUpdateMakeTheRhythm) {
    auto context = CoreDataManager::sharedManager().viewContext();
    const auto generatorShown = [&]() -> PolyrhythmView* {
        auto top = sheetInFront();
        return top ? PolyrhythmViewInterface::generatorIn(top) : nullptr;
    };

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
    PolyrhythmView* generator = generatorShown();
    ASSERT_NE(generator, nullptr);
    ASSERT_TRUE(tap(uitest::findControl(generator, "Create")));
    program->advance(1.0);
    EXPECT_EQ(generatorShown(), nullptr) << "the sheet closed";
    EXPECT_EQ(*context->countForFetchRequest(FetchRequest("Preset")), presetsBefore + 1) << "a new preset";

    // "Edit Polyrhythm" on the preset loaded now, "Update".
    auto polyrhythm = AppData::data().currentlyLoadedPreset();
    ASSERT_NE(polyrhythm, nullptr);
    auto* menuButton = program->mainScreen()->view()->findChild<Button*>("polyrhythmSettingsButton");
    ASSERT_NE(menuButton, nullptr);
    ASSERT_TRUE(tap(menuButton));
    ASSERT_TRUE(uitest::chooseMenuItem("Edit Polyrhythm"));
    program->advance(0.5);
    generator = generatorShown();
    ASSERT_NE(generator, nullptr);
    ASSERT_TRUE(tap(uitest::findControl(generator, "Update")));
    program->advance(1.0);
    EXPECT_EQ(generatorShown(), nullptr) << "the sheet closed";
    EXPECT_EQ(AppData::data().currentlyLoadedPreset(), polyrhythm);
    EXPECT_GE(polyrhythm->metronomes().size(), 2u) << "both lines of the polyrhythm are there";
}

// The time-signature picker's own Done and Cancel close it: the answer that
// runs is the page's own, and nothing of the page is freed under it.
TEST_F(ClickSafetyWindowTest, TheTimeSignaturePickersDoneAndCancelCloseItByAMouseClick) {
    auto preset = AppData::data().currentlyLoadedPreset();
    ASSERT_NE(preset, nullptr);
    const auto top = preset->met0()->timeSignatureTopValue();
    for (const char* answer : {"Cancel", "Done"}) {
        auto* button = program->mainScreen()->view()->findChild<QWidget*>("met0TimeSigButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(tap(button));
        auto picker = uitest::topPresented(program->window());
        ASSERT_NE(picker, nullptr) << answer;
        QWidget* control = uitest::findControl(picker->view(), answer);
        ASSERT_NE(control, nullptr) << answer;
        const std::weak_ptr<ViewController> watched = picker;
        picker.reset();
        // Pressed and released as the window system delivers them.
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        program->settle();
        EXPECT_EQ(uitest::topPresented(program->window()), nullptr) << answer << " closes the picker";
        EXPECT_TRUE(watched.expired()) << answer << ": the closed picker is freed once the click is handled";
    }
    EXPECT_EQ(AppData::data().currentlyLoadedPreset()->met0()->timeSignatureTopValue(), top)
        << "an unchanged picker leaves the time signature";
}

// The notes' "Text Size" popup hands its size over as it leaves, and that
// answer closes it: Done and Escape ask to close it again while it is already
// closing. Either way it closes once, is freed, and the size is kept.
TEST_F(ClickSafetyWindowTest, TheNotesTextSizePopupClosedByDoneOrEscapeKeepsTheSize) {
    ASSERT_TRUE(program->loadPlaylistNamed("Playlists Introduction"));
    showLoadedPlaylist();
    library().showEyeNotes(true);
    program->settle();
    program->window()->grab();
    const struct {
        const char* way;
        int size;
    } cases[] = {{"Done", 30}, {"Escape", 24}};
    for (const auto& c : cases) {
        ASSERT_TRUE(tap(libraryControl("notesDisplayEllipsisButton"))) << c.way;
        ASSERT_TRUE(uitest::chooseMenuItem("Text Size")) << c.way;
        program->settle();
        auto popup = std::dynamic_pointer_cast<EyeNotesFontSizeViewController>(uitest::topPresented(program->window()));
        ASSERT_NE(popup, nullptr) << c.way;
        ASSERT_NE(popup->fontSizeSlider(), nullptr);
        popup->fontSizeSlider()->setValue(c.size);
        const char* key = popup->isLarge ? kDefault_eyeNotesButtonLargeOverrideFontSize
                                         : kDefault_eyeNotesButtonSmallOverrideFontSize;
        QWidget* done = uitest::findControl(popup->view(), "Done");
        ASSERT_NE(done, nullptr);
        const std::weak_ptr<ViewController> watched = popup;
        popup.reset();
        if (std::string(c.way) == "Done")
            QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
        else
            uitest::pressEscape(program->window());
        program->settle();
        EXPECT_EQ(uitest::topPresented(program->window()), nullptr) << c.way << " closes the popup";
        EXPECT_TRUE(watched.expired()) << c.way << ": the closed popup is freed once the input is handled";
        EXPECT_FLOAT_EQ(UserDefaults::standardUserDefaults().floatForKey(key), float(c.size)) << c.way;
    }
}

// A preset can go while its details page is open (deleted in the library, or
// made again as its copies are updated). Closing the page then saves nothing
// into it and the program goes on.
TEST_F(ClickSafetyWindowTest, ClosingTheDetailsOfAPresetDeletedMeanwhileSavesNothing) {
    auto context = CoreDataManager::sharedManager().viewContext();
    library().showPresetsPane();
    program->settle();
    program->window()->grab();  // drawing lays the rows out
    ASSERT_TRUE(tap(libraryControl("presetDetailButton")));
    auto sheet = sheetInFront();
    ASSERT_NE(sheet, nullptr);
    auto* page = findScreen<EditPresetTableViewController>(sheet);
    ASSERT_NE(page, nullptr);
    Preset::Ptr preset = page->model().localPreset();
    ASSERT_NE(preset, nullptr);
    QWidget* close = uitest::findControl(sheet->view(), "xmark");
    ASSERT_NE(close, nullptr);
    const std::weak_ptr<ViewController> watched = sheet;
    sheet.reset();

    context->deleteObject(preset);
    ASSERT_TRUE(context->save());
    const auto presets = *context->countForFetchRequest(FetchRequest("Preset"));
    ASSERT_TRUE(tap(close));
    program->advance(0.5);
    // (The first start's "What's New" may come up meanwhile: the page is what must be gone.)
    EXPECT_TRUE(watched.expired()) << "the close button closes the page and frees it";
    EXPECT_EQ(*context->countForFetchRequest(FetchRequest("Preset")), presets) << "nothing came back";
}

// The label screen opened from a preset's details stays open while the preset
// is deleted in the library beside it. A label clicked then is given to no one
// (the deleted preset is no longer stored), and the program goes on.
TEST_F(ClickSafetyWindowTest, ALabelClickedForAPresetDeletedMeanwhileIsGivenToNoOne) {
    auto context = CoreDataManager::sharedManager().viewContext();
    const Tag::Ptr label = Tag::getOrCreateTagWithName("Warm-Ups", *context);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(context->save());
    library().showPresetsPane();
    program->settle();
    program->window()->grab();  // drawing lays the rows out
    ASSERT_TRUE(tap(libraryControl("presetDetailButton")));
    auto* page = findScreen<EditPresetTableViewController>(sheetInFront());
    ASSERT_NE(page, nullptr);
    Preset::Ptr preset = page->model().localPreset();
    ASSERT_NE(preset, nullptr);
    ASSERT_TRUE(tap(uitest::findControl(page->view(), "tagButton")));
    program->advance(0.5);
    auto* labels = findScreen<TagsToFilterOnViewController>(sheetInFront());
    ASSERT_NE(labels, nullptr) << "the label row opens the label screen";
    TableView* table = labels->tableView();
    program->window()->grab();
    std::optional<IndexPath> row;
    for (int i = 0; i < labels->model().numberOfRowsInSection(1); ++i)
        if (labels->model().rowAt(1, i).text.starts_with("Warm-Ups")) row = IndexPath::indexPathForRow(i, 1);
    ASSERT_TRUE(row) << "the new label is offered";

    context->deleteObject(preset);
    ASSERT_TRUE(context->save());
    const QPoint at = table->viewportPointFromContent(table->rectForRowAtIndexPath(*row).center());
    uitest::press(table->viewport(), at);
    uitest::release(table->viewport(), at);
    program->advance(0.5);
    EXPECT_EQ(label->tagHasPresetsCount(), 0u) << "the label went to no preset";
    EXPECT_TRUE(label->isStillInContext());
    // Closed as the user leaves it: the details' log pages go with their sheet.
    const std::weak_ptr<ViewController> watched = sheetInFront();
    ASSERT_FALSE(watched.expired());
    watched.lock()->dismiss(false);
    program->advance(0.5);
    EXPECT_TRUE(watched.expired()) << "the closed sheet is freed";
}

// Drawing the library with its playlist and transport controls shown: no view
// is left without a painter because a faded parent holds the paint device.
TEST_F(ClickSafetyWindowTest, TheLibraryWithItsPlaylistIsDrawnWithEveryViewGettingAPainter) {
    static std::vector<std::string> warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings.push_back(message.toStdString()); });
    ASSERT_TRUE(program->loadPlaylistNamed("Playlists Introduction"));
    showLoadedPlaylist();
    program->advance(1.0);
    program->window()->grab();
    qInstallMessageHandler(previous);
    for (const auto& warning : warnings)
        EXPECT_EQ(warning.find("can only be painted by one painter"), std::string::npos) << warning;
}

// The loaded preset can be deleted in the library while its rhythm editor is
// open over the main screen. Done then hands nothing back into it and the
// program goes on.
TEST_F(ClickSafetyWindowTest, TheRhythmEditorsDoneAfterItsPresetWasDeletedMeanwhileSavesNothing) {
    auto context = CoreDataManager::sharedManager().viewContext();
    auto* menuButton = program->mainScreen()->view()->findChild<QWidget*>("invisibleMet0SeqMenuButton");
    ASSERT_NE(menuButton, nullptr);
    ASSERT_TRUE(tap(menuButton));
    ASSERT_TRUE(uitest::chooseMenuItem("Edit Rhythm"));
    program->advance(0.5);
    auto editor = uitest::topPresented(program->window());
    ASSERT_NE(editor, nullptr) << "the rhythm editor opened";
    QWidget* done = uitest::findControl(editor->view(), "Done");
    ASSERT_NE(done, nullptr);
    const std::weak_ptr<ViewController> watched = editor;
    editor.reset();

    Preset::Ptr preset = AppData::data().currentlyLoadedPreset();
    ASSERT_NE(preset, nullptr);
    context->deleteObject(preset);
    ASSERT_TRUE(context->save());
    const auto presets = *context->countForFetchRequest(FetchRequest("Preset"));
    ASSERT_TRUE(tap(done));
    program->advance(1.0);
    EXPECT_TRUE(watched.expired()) << "Done closes the editor and frees it";
    EXPECT_EQ(*context->countForFetchRequest(FetchRequest("Preset")), presets) << "nothing came back";
}

}  // namespace
}  // namespace tickora
