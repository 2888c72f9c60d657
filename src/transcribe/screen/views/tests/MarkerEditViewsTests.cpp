// The marker edit sheet and its controls as widgets, offscreen, over the real
// transcribe model on the fake player; each writes a screenshot.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidgetAction>

#include "app/shell/AdminMenu.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "transcribe/screen/TranscribeTexts.h"
#include "transcribe/screen/tests/TranscribeFixture.h"
#include "transcribe/screen/views/JumpToSectionMenu.h"
#include "transcribe/screen/views/MarkerEditForm.h"
#include "transcribe/screen/views/MarkerEditView.h"
#include "transcribe/screen/views/NudgeRulerView.h"
#include "transcribe/screen/views/SpeedControl.h"
#include "transcribe/screen/views/UserLabelsEditView.h"

namespace tickora::testing {
namespace {

// A song with a picture: a headless media player that draws nowhere.
class VideoSongProvider : public FakeSongProvider {
  public:
    // Both outputs are "null", so the player can run in an offscreen test with no sound or
    // picture.
    VideoSongProvider() {
        MediaPlayer::Configuration headless;
        headless.audioOutput = "null";
        headless.videoOutput = "null";
        media = MediaPlayer::make(headless).value();
    }
    // Reports an AV player around the headless media, which is what makes the form show its video
    // section.
    VideoPlayerType videoPlayerType() const override { return VideoPlayerType::av(media); }
    std::shared_ptr<MediaPlayer> media;
};

bool inside(const QWidget* child, const QWidget* root) {
    // Maps the child's origin into root's coordinates and checks that the child's whole rectangle
    // lies inside root.
    const QRect r(child->mapTo(root, QPoint(0, 0)), child->size());
    return root->rect().contains(r);
}

class MarkerEditSheetTest : public TranscribeFixture {
  protected:
    void SetUp() override {
        TranscribeFixture::SetUp();
        uitest::ensureApplication();
        look = std::make_unique<uitest::ApplicationLook>();
        window = std::make_unique<Window>();
        // Removes any stored labels, so every test starts from the same default label list.
        UserDefaults::standardUserDefaults().removeObjectForKey(UserLabelsModel::kUserLabelsKey);
    }
    // Verse at 0 (bars 0, 2, 4, 6), Chorus at 8 (8, 10).
    void openTwoSections(SongSourceType source = SongSourceType::fileSystem) {
        TranscribedSong song;
        song.sourceType = source;
        // Six bars 2 s apart; Verse holds the first four and Chorus the last two.
        song.bars = {bar(0, true, "Verse"), bar(2), bar(4), bar(6), bar(8, true, "Chorus"), bar(10)};
        open(song);
    }
    // Presents the sheet the way the transcribe screen does.
    MarkerEditView& present(std::optional<Marker> marker, bool sectionMode) {
        // The model is told first; the sheet built next reads the marker and mode the model now
        // holds.
        model->openMarkerEditor(marker, sectionMode);
        window->resize(420, 760);
        // Each call builds a new root and sheet, so a second present in one test replaces the
        // first.
        root = std::make_shared<ViewController>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        sheet = makeMarkerEditSheet(model);
        root->present(sheet, false);
        // Lets the presentation and the model's first changes settle before the test looks at the
        // widgets.
        queue->runPending();
        return sheet->editor();
    }
    MarkerEditSheetView* view() { return sheet->editor().sheetView(); }
    const Marker& barAt(std::size_t i) { return model->bars.get()[i]; }

    void TearDown() override {
        // Releases the sheet, then its presenter, window and look, all before the fixture tears
        // down the model they were built over.
        sheet.reset();
        root.reset();
        window.reset();
        look.reset();
        TranscribeFixture::TearDown();
    }
    std::unique_ptr<uitest::ApplicationLook> look;
    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> root;
    std::shared_ptr<MarkerEditSheetController> sheet;
};

TEST_F(MarkerEditSheetTest, BarModeShowsTitleRulerAndNeighbours) {
    openTwoSections();
    MarkerEditView& editor = present(barAt(0), false);
    EXPECT_EQ(editor.title(), "Verse: Bar 1");
    auto* v = view();
    EXPECT_TRUE(v->nudgeStrip()->isVisible());
    EXPECT_TRUE(v->barRow()->isVisible());
    EXPECT_FALSE(v->sectionRow()->isVisible());
    EXPECT_FALSE(v->previousBarButton()->isEnabled()) << "the song's first bar";
    // On the first bar the previous button shows only its symbol, with empty text.
    EXPECT_EQ(v->previousBarButton()->text(), "") << "only the symbol";
    EXPECT_EQ(v->nextBarButton()->text(), "Bar 2");
    EXPECT_EQ(v->nudgeStrip()->height(), 100);
    EXPECT_FALSE(v->form()->sectionModeMarker()->isVisible());
    EXPECT_TRUE(v->form()->barModeMarker()->isVisible());
    EXPECT_EQ(v->form()->timeSignatureHeader()->text(), "Time Signature For Bar");
    EXPECT_FALSE(v->form()->videoSection()->isVisible()) << "a song without video";
    QMenu* barMenu = v->makeBarMenu(v);
    std::vector<std::string> items;
    for (QAction* a : barMenu->actions())
        if (!a->isSeparator()) items.push_back(a->text().toStdString());
    // Separators are skipped; the first bar of the song offers only the section view, with no
    // section toggle.
    EXPECT_EQ(items, (std::vector<std::string>{"View/Edit Section"})) << "bar 1 cannot toggle its section";

    // The cast gives the initializer list one element type, QWidget*, for the three different
    // widget types.
    for (QWidget* w : {static_cast<QWidget*>(v->form()), v->nudgeStrip(), v->barRow()}) {
        EXPECT_TRUE(inside(w, v)) << w->objectName().toStdString();
    }
    EXPECT_LE(v->form()->geometry().bottom(), v->nudgeStrip()->geometry().top()) << "form above the strip";
    EXPECT_LE(v->nudgeStrip()->geometry().bottom(), v->barRow()->geometry().top()) << "strip above the row";
    const QRect speed(v->speedButton()->mapTo(v->nudgeStrip(), QPoint(0, 0)), v->speedButton()->size());
    // QRect::right() is width − 1, so this puts the button's last pixel on the strip's last
    // column.
    EXPECT_EQ(speed.right(), v->nudgeStrip()->width() - 1) << "the speed button at the trailing edge";
    EXPECT_EQ(speed.top(), 20);
    EXPECT_EQ(speed.width(), SpeedometerToggleButton::kWidth);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("marker_edit_bar_mode.png")));

    ASSERT_TRUE(uitest::tap(v->nextBarButton()));
    queue->runPending();
    EXPECT_EQ(editor.title(), "Verse: Bar 2");
    EXPECT_TRUE(v->previousBarButton()->isEnabled());
    barMenu = v->makeBarMenu(v);
    // On bar 2 the menu's second action offers to start a section at that bar.
    EXPECT_EQ(barMenu->actions()[1]->text(), "Start New Section @ Bar 2");
}

TEST_F(MarkerEditSheetTest, SectionModeShowsTheSectionsFormAndBackButton) {
    openTwoSections();
    model->scoreMode = true;
    // Bar index 2 is at 4 s, Bar 3 of Verse; switching to the section keeps a back button named
    // after that bar.
    MarkerEditView& editor = present(barAt(2), false);
    editor.viewModel().editSection();
    queue->runPending();
    auto* v = view();
    EXPECT_EQ(editor.title(), "Verse");
    ASSERT_TRUE(editor.navigationItem().leftBarButtonItem());
    auto* back = qobject_cast<QPushButton*>(editor.navigationItem().leftBarButtonItem()->customView());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), "Bar 3");
    EXPECT_FALSE(v->nudgeStrip()->isVisible());
    EXPECT_TRUE(v->sectionRow()->isVisible());
    // Verse is the song's first section, so there is no previous section.
    EXPECT_FALSE(v->previousSectionButton()->isEnabled());
    EXPECT_EQ(v->nextSectionButton()->text(), "Chorus");
    EXPECT_GE(v->nextSectionButton()->width(), v->nextSectionButton()->minimumSizeHint().width())
        << "the neighbour's name is not cut";
    EXPECT_EQ(v->playButton()->imageName(), "play.fill");
    MarkerEditForm* form = v->form();
    EXPECT_TRUE(form->sectionModeMarker()->isVisible());
    EXPECT_TRUE(form->numberingSection()->isVisible()) << "score mode";
    EXPECT_FALSE(form->startBarNumberRow()->isVisible()) << "switch off, no picker";
    // The four Verse bars span 2 s each, so there is nothing to even out.
    EXPECT_FALSE(form->distributeSection()->isVisible()) << "four bars of 2 s each are already even";
    ASSERT_EQ(form->barRows().size(), 4u);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("marker_edit_section_mode.png")));

    // The section menu: no "Remove Section" for the first section; the jump menu.
    QMenu* menu = form->makeSectionMenu(form);
    ASSERT_EQ(menu->actions().size(), 1u);
    EXPECT_EQ(menu->actions()[0]->text(), "Jump To");

    // Row 3 of the list is Bar 4, at 6 s; opening it leaves section mode and drops the way back.
    ASSERT_TRUE(uitest::tap(form->barRows()[3]));
    queue->runPending();
    EXPECT_FALSE(editor.navigationItem().leftBarButtonItem()) << "a bar of the list drops the way back";
    EXPECT_EQ(editor.title(), "Verse: Bar 4");
}

TEST_F(MarkerEditSheetTest, EvenSectionsOfferNoDistributionAndTheStartNumberRunsTwentyPast) {
    TranscribedSong song;
    for (int i = 0; i < 45; ++i)
        song.bars.push_back(bar(2.0 * i, i == 0 || i == 39, i == 39 ? "Coda" : "Verse"));
    open(song);
    model->scoreMode = true;
    present(barAt(39), true);
    MarkerEditForm* form = view()->form();
    EXPECT_FALSE(form->distributeSection()->isVisible())
        << "equal bars; the song's final bar is not compared";
    ASSERT_TRUE(uitest::tap(form->customBarNumberSwitch()));
    queue->runPending();
    ASSERT_TRUE(form->startBarNumberRow()->isVisible());
    QComboBox* picker = form->startBarNumberPicker();
    // The picker holds 60 entries, twenty more than the section's bar number 40.
    EXPECT_EQ(picker->count(), 60);
    // Bar index 39 is the fortieth bar of the song.
    EXPECT_EQ(picker->currentText(), "40") << "the picker starts at the section's own bar number";
    EXPECT_FALSE(barAt(39).customBarNumber) << "switching on stores nothing yet";
    picker->activated(picker->findText("12"));
    queue->runPending();
    EXPECT_EQ(barAt(39).customBarNumber, 12);
    // Numbering restarts at 12, so the next bar of the section is numbered 13.
    EXPECT_EQ(barAt(40).sectionBarNumber, 13);
}

TEST_F(MarkerEditSheetTest, EveryWayOutSavesButOnlyDoneStopsAVideoSong) {
    openTwoSections(SongSourceType::youTubeUrl);
    present(barAt(1), false);
    QLineEdit* label = view()->form()->barLabelField();
    label->setFocus();
    label->setText("riff");
    // setText does not emit textEdited, so the test emits it to stand for typing.
    label->textEdited("riff");
    uitest::pressEscape(window.get());  // the desktop's swipe-down
    queue->runPending();
    EXPECT_EQ(barAt(1).label, "riff");
    EXPECT_EQ(stops, 0);
    // Each way out counts once, whether Escape or Done: 1 after the first exit, 2 after the
    // second.
    EXPECT_EQ(model->stupidYouTubeWorkAroundCounter, 1);
    EXPECT_FALSE(model->isShowingEditMarkerSheet.get());

    present(barAt(2), false);
    Marker m = sheet->editor().viewModel().marker.get();
    m.detailText = "fill";
    // The edited marker is written back through the view model before Done, which saves it.
    sheet->editor().viewModel().marker = m;
    sheet->editor().finishEditing();
    queue->runPending();
    EXPECT_EQ(barAt(2).detailText, "fill");
    EXPECT_EQ(stops, 1) << "a video-site song stops the main screen's playback";
    EXPECT_EQ(model->stupidYouTubeWorkAroundCounter, 2);
}

TEST_F(MarkerEditSheetTest, ASongsVideoShowsInBarModeAndCanFillTheForm) {
    // The provider is replaced before the song opens, so the model sees a player with video.
    player = std::make_shared<VideoSongProvider>();
    openTwoSections();
    MarkerEditView& editor = present(barAt(1), false);
    MarkerEditForm* form = view()->form();
    ASSERT_TRUE(form->videoSection()->isVisible());
    EXPECT_EQ(form->video()->height(), MarkerEditForm::kVideoHeight);
    auto* expand = form->findChild<QToolButton*>("videoExpand");
    ASSERT_NE(expand, nullptr);
    ASSERT_TRUE(uitest::tap(expand));
    queue->runPending();
    EXPECT_TRUE(editor.fullScreenVideo().get());
    // Expanded, the video takes the form's full height instead of kVideoHeight.
    EXPECT_EQ(form->video()->height(), form->height()) << "the whole height of the form";
    editor.viewModel().editSection();
    queue->runPending();
    EXPECT_FALSE(form->videoSection()->isVisible()) << "bar mode only";
}

TEST_F(MarkerEditSheetTest, AdministratorsSeeTheBarsBeats) {
    openTwoSections();
    present(barAt(1), false);
    EXPECT_FALSE(view()->form()->beatsSection()->isVisible());
    AdminMenu::setIsAdmin(true);
    // The second present builds a new sheet, which reads the admin flag as true.
    present(barAt(1), false);
    QWidget* beats = view()->form()->beatsSection();
    // The flag is reset before the assertions, so a failing ASSERT cannot leave it set for later
    // tests.
    AdminMenu::setIsAdmin(false);
    ASSERT_TRUE(beats->isVisible());
    std::vector<std::string> rows;
    for (auto* label : beats->findChildren<QLabel*>()) {
        if (label->text().contains(". ")) rows.push_back(label->text().toStdString());
    }
    // The bar at 2 s runs to the next bar at 4 s; four beats split the 2 s into steps of 0.5 s.
    EXPECT_EQ(rows, (std::vector<std::string>{"1. 2.000", "2. 2.500", "3. 3.000", "4. 3.500"}));
}

TEST_F(MarkerEditSheetTest, TheScreenPresentsTheSheetWhenTheModelAsks) {
    openTwoSections();
    window->resize(420, 760);
    root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // The returned Cancellable is kept for the test's length, so the screen keeps following the
    // model's requests.
    Cancellable following = presentMarkerEditSheetOnRequest(root, model);
    model->openMarkerEditor(barAt(2), false);
    queue->runPending();
    auto presented = std::dynamic_pointer_cast<MarkerEditSheetController>(root->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->editor().title(), "Verse: Bar 3");
    presented->editor().viewModel().openBar(barAt(3));
    queue->runPending();
    // Moving to another bar redraws the open sheet instead of presenting a new one.
    EXPECT_EQ(root->presentedViewController(), presented) << "a move redraws the same sheet";
    EXPECT_EQ(presented->editor().title(), "Verse: Bar 4");
    uitest::pressEscape(window.get());
    queue->runPending();
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_FALSE(model->isShowingEditMarkerSheet.get());

    // Closing through the model works just as closing through Escape does.
    model->openMarkerEditor(barAt(4), true);
    queue->runPending();
    ASSERT_TRUE(root->presentedViewController());
    model->isShowingEditMarkerSheet = false;
    queue->runPending();
    EXPECT_FALSE(root->presentedViewController()) << "the model can close it too";
}

TEST_F(MarkerEditSheetTest, RemovingASectionAsksFirst) {
    openTwoSections();
    // Bar index 4 is at 8 s, the start of Chorus, which is not the first section and so can be
    // removed.
    MarkerEditView& editor = present(barAt(4), true);
    QMenu* menu = view()->form()->makeSectionMenu(view());
    ASSERT_EQ(menu->actions()[0]->text(), "Remove Section");
    menu->actions()[0]->trigger();
    queue->runPending();
    ASSERT_NE(uitest::topAlert(window.get()), nullptr);
    EXPECT_EQ(uitest::topAlert(window.get())->title(), std::optional<std::string>("Remove Section?"));
    EXPECT_EQ(
        uitest::topAlert(window.get())->message(),
        std::optional<std::string>(
            "Are you sure you want to remove this section? Its bars will be added to the previous section."));
    ASSERT_TRUE(uitest::tapAlertAction("Cancel", window.get()));
    queue->runPending();
    EXPECT_TRUE(barAt(4).isSection);
    // Setting the editor's flag shows the dialog again, this time to confirm.
    editor.showingRemoveSectionConfirmationDialog() = true;
    queue->runPending();
    ASSERT_TRUE(uitest::tapAlertAction("Remove", window.get()));
    queue->runPending();
    EXPECT_FALSE(barAt(4).isSection);
    // Chorus's bars join Verse, and the editor opens Verse at 0 s.
    EXPECT_EQ(editor.viewModel().marker.get().location, 0.0) << "the previous section opens";
}

TEST_F(MarkerEditSheetTest, TheSpeedButtonOpensThePanelWhichSetsThePlayersRate) {
    openTwoSections();
    model->currentSpeed = 0.75f;
    MarkerEditView& editor = present(barAt(1), false);
    // The speed is shown with a multiplication sign after it.
    EXPECT_EQ(view()->speedButton()->displayText(), "0.75\u00D7");
    ASSERT_TRUE(uitest::tap(view()->speedButton()));
    queue->runPending();
    auto popover = editor.speedPopover();
    ASSERT_TRUE(popover);
    auto* panel = popover->view()->findChild<SpeedControl*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(panel->width(), SpeedControl::kMinimumWidth);
    EXPECT_TRUE(uitest::saveScreenshot(panel, uitest::screenshotPath("marker_edit_speed_panel.png")));
    ASSERT_TRUE(uitest::tap(panel->plusButton()));
    // One press on plus moves 0.75 to 0.8, both in the model and on the player.
    EXPECT_FLOAT_EQ(model->currentSpeed, 0.8f);
    EXPECT_FLOAT_EQ(player->speed, 0.8f);
    uitest::pressEscape(window.get());
    queue->runPending();
    // Escape closes only the speed popover; the sheet stays open.
    EXPECT_FALSE(editor.isShowingSpeedControls().get());
    EXPECT_TRUE(model->isShowingEditMarkerSheet.get()) << "the sheet stays";
}

TEST_F(MarkerEditSheetTest, TheRulerNudgesTheBarAndTapsOpenItsNeighbours) {
    openTwoSections();
    MarkerEditView& editor = present(barAt(1), false);
    NudgeRulerView* ruler = view()->ruler();
    const int impacts = haptics->impacts;
    // Button 0 nudges the bar at 2 s back by 0.1 s, to 1.9, with one impact.
    ASSERT_TRUE(uitest::tap(ruler->button(0)));
    EXPECT_DOUBLE_EQ(editor.viewModel().marker.get().location, 1.9);
    EXPECT_EQ(haptics->impacts, impacts + 1);
    EXPECT_FALSE(ruler->playheadRunning());
    EXPECT_EQ(ruler->playheadWidth(), 0.0);
    player->play();
    queue->runPending();
    EXPECT_TRUE(ruler->playheadRunning()) << "the play state reaches the editor";
    EXPECT_EQ(ruler->button(2)->imageName(), "pause.fill");
    player->position = 1.9f;
    // After 0.1 s on the queue the playhead is redrawn at the player's 1.9 s, the bar's own place.
    queue->advance(0.1);
    EXPECT_NEAR(ruler->playheadX(), ruler->areaRect().width() / 2.0, 0.001)
        << "at the bar's own place, the middle";
    player->pause();
    queue->runPending();
    EXPECT_FALSE(ruler->playheadRunning());

    const QPointF next = ruler->nextBlockRect().center();
    // Only a release is sent, straight to the ruler; that alone opens the next block.
    QMouseEvent release(QEvent::MouseButtonRelease, next, ruler->mapToGlobal(next), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ruler, &release);
    queue->runPending();
    EXPECT_DOUBLE_EQ(editor.viewModel().marker.get().location, 4.0);
    // Opening the bar at 4 s first saved the earlier nudge to 1.9.
    EXPECT_DOUBLE_EQ(barAt(1).location, 1.9) << "the nudge was saved before moving on";
}

TEST_F(MarkerEditSheetTest, TheLabelsPageNamesTheSection) {
    openTwoSections();
    MarkerEditView& editor = present(barAt(4), true);
    ASSERT_TRUE(uitest::tap(view()->form()->labelsLink()));
    queue->runPending();
    auto page = std::dynamic_pointer_cast<UserLabelsEditView>(sheet->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "Section Labels");
    // Nine labels, counting Chorus, which the song already uses.
    EXPECT_EQ(model->userLabelsModel().labels.get().size(), 9u) << "Chorus is known";
    QListWidget* list = page->page()->list();
    ASSERT_EQ(list->count(), 9);
    EXPECT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("marker_edit_section_labels.png")));
    // Row 1 of the list is the Verse label.
    auto* verse = qobject_cast<LabelView*>(list->itemWidget(list->item(1)));
    ASSERT_NE(verse, nullptr);
    ASSERT_TRUE(uitest::tap(verse));
    queue->runPending();
    EXPECT_EQ(sheet->topViewController().get(), &editor) << "choosing pops the page";
    EXPECT_EQ(editor.viewModel().marker.get().sectionName, "Verse");
    // Choosing changes only the editor's marker; the bar keeps Chorus until the next save.
    EXPECT_TRUE(barAt(4).sectionName == "Chorus") << "not saved until the next save";
    EXPECT_TRUE(model->isShowingEditMarkerSheet.get()) << "pushing and popping the page is no way out";
    sheet->editor().finishEditing();
    queue->runPending();
    // A second section named Verse is numbered "Verse (2)" after the first.
    EXPECT_EQ(barAt(4).sectionNameAutoNumbered, "Verse (2)");
}

TEST_F(MarkerEditSheetTest, TheLabelsPageEditsAndAddsLabels) {
    openTwoSections();
    UserLabelsModel& labels = model->userLabelsModel();
    // Built directly with the current section "Coda" and no select callback, so it can be tested
    // outside the sheet.
    auto page = std::make_shared<UserLabelsEditView>(labels, "Coda", nullptr, false);
    window->resize(400, 640);
    window->setRootViewController(std::make_shared<NavigationController>(page));
    window->makeKeyAndVisible();
    queue->runPending();
    // Coda was not in the list, so appearing added it at the end.
    EXPECT_EQ(labels.labels.get().back().text, "Coda") << "added as the page appears";
    page->model().toggleEditing();
    // Editing mode with the add row open; the bar button then reads Done.
    page->model().startAdding();
    queue->runPending();
    EXPECT_EQ(page->navigationItem().rightBarButtonItem()->title(), "Done");
    auto* field = page->page()->newLabelField();
    ASSERT_TRUE(field->isVisible());
    field->setText("Solo");
    ASSERT_TRUE(uitest::tap(page->page()->addButton()));
    queue->runPending();
    EXPECT_EQ(labels.labels.get().back().text, "Solo");
    // A label added from the add row starts black.
    EXPECT_EQ(labels.labels.get().back().colorHex, "#000000");
    auto* row = qobject_cast<EditLabelView*>(page->page()->list()->itemWidget(page->page()->list()->item(0)));
    ASSERT_NE(row, nullptr);
    // A pick writes the first label's colour at once, with no Return needed.
    row->pickColor(QColor(255, 0, 0));
    queue->runPending();
    EXPECT_EQ(labels.labels.get().front().colorHex, "#FF0000");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("section_labels_editing.png")));
}

TEST(JumpToSectionMenuTest, EntriesMarkTheCurrentTitleAndCarrySwatches) {
    uitest::ensureApplication();
    Marker verse, chorus, unnamed;
    verse.sectionNameAutoNumbered = "Verse";
    chorus.sectionNameAutoNumbered = "Chorus";
    unnamed.sectionNameAutoNumbered.reset();
    std::vector<std::string> chosen;
    bool open = false;
    // A Binding built from a getter and a setter over a local bool, so the menu's open state can
    // be checked.
    Binding<bool> menuOpen([&] { return open; }, [&](const bool& v) { open = v; });
    QWidget host;
    QMenu* menu = JumpToSectionMenu::makeMenu(
        verse, {verse, chorus, unnamed, verse},
        [&](const Marker& m) { chosen.push_back(m.sectionNameAutoNumbered.value_or("")); }, menuOpen, &host);
    EXPECT_EQ(menu->title(), "Jump To");
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 4u);
    std::vector<bool> current;
    for (QAction* a : actions) current.push_back(a->property("current").toBool());
    // Both Verse entries match the current title, the unnamed one matches nothing.
    EXPECT_EQ(current, (std::vector<bool>{true, false, false, true}))
        << "two entries of one name both carry the arrow";
    EXPECT_FALSE(actions[0]->icon().isNull()) << "a swatch of the section colour";
    actions[0]->trigger();
    // Triggering the current entry still calls the callback with that section.
    EXPECT_EQ(chosen, (std::vector<std::string>{"Verse"})) << "the current section can be chosen too";
    menu->popup({0, 0});
    EXPECT_TRUE(open);
    menu->close();
    EXPECT_FALSE(open);
    // With no sections the menu has no entries at all.
    EXPECT_TRUE(JumpToSectionMenu::makeMenu(unnamed, {}, {}, {}, &host)->actions().empty());
}

}  // namespace
}  // namespace tickora::testing
