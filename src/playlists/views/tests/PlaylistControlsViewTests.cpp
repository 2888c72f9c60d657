// The playlist settings sheet on real widgets: the rows for each combination of
// switches, its texts, the boundary keypad as a sheet, the saves and dismisses
// on each way of closing, its registration for the coordinator, and a picture.
#include <gtest/gtest.h>

#include <QImage>

#include "PlaylistViewsFixture.h"
#include "app/navigation/ScreenRegistry.h"
#include "platform/ui/Form.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "playlists/views/PlaylistControlsView.h"
#include "playlists/views/PlaylistsLaunch.h"
#include "preferences/views/OptionPicker.h"
#include "ui/controls/NumberPickerView.h"

namespace tickora::testing {
namespace {

using Panel = PlaylistControlsPanel;
using PanelRow = PlaylistControlsPanel::Row;

// Adds a helper that presents the settings sheet over a plain root and counts its dismiss calls;
// gig, saves, window and settleMain come from PlaylistViewsFixture.
class PlaylistControlsViewTest : public PlaylistViewsFixture {
  protected:
    void TearDown() override {
        // Registrations made in a test, for example by installPlaylistServices, are cleared so
        // they don't carry into the next test.
        ScreenRegistry::resetForTesting();
        PlaylistViewsFixture::TearDown();
    }
    // The sheet presented over a plain screen, closed by `dismiss` as the
    // coordinator would: only while something is presented.
    std::shared_ptr<PlaylistControlsHostingController> presentSheet(bool isDefault = false) {
        // The root is kept as a member so the presenter lives as long as the test; the closure
        // holds it only weakly, so it doesn't keep the root alive.
        root = std::make_shared<ViewController>();
        show(root);
        std::weak_ptr<ViewController> weakRoot = root;
        auto sheet = PlaylistControlsViewViewInterface::makePlaylistControlsViewWithSetlist(gig, isDefault, [this,
                                                                                                       weakRoot] {
            ++dismissCalls;
            auto presenter = weakRoot.lock();
            // The guard makes a second dismiss a no-op once nothing is presented; DoneSavesOnce
            // relies on this when it counts two calls.
            if (presenter && presenter->presentedViewController()) presenter->dismiss(true);
        });
        sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        root->present(sheet, false);
        // Presenting alone must neither save nor dismiss, which the three checks below confirm.
        settleMain();
        EXPECT_EQ(root->presentedViewController(), sheet);
        EXPECT_EQ(dismissCalls, 0);
        EXPECT_EQ(saves, 0);
        // The factory's result is a NavigationController whose top is the hosting controller; a
        // failed cast returns null, which each caller ASSERTs against.
        auto nav = std::dynamic_pointer_cast<NavigationController>(sheet);
        return std::dynamic_pointer_cast<PlaylistControlsHostingController>(nav->topViewController());
    }
    // Sets the six switches in argument order: auto advance, play when advancing, voice cue,
    // looping, tempo change, boundaries.
    void turnOn(PlaylistControlsModel& m, bool autoAdvance, bool play, bool voice, bool looping, bool change,
                bool bounds) {
        m.autoAdvance = autoAdvance;
        m.playWhenAdvancing = play;
        m.autoVoiceCue = voice;
        m.setlistLoopingEnabled = looping;
        m.bpmChangeEnabled = change;
        m.tempoBoundaryEnabled = bounds;
    }
    std::shared_ptr<ViewController> root;
    int dismissCalls = 0;
};

// Table-driven: for each combination, the static row list must equal what the live widget shows.
// innerShown and innerHidden name parts inside rows that must or must not be visible.
TEST_F(PlaylistControlsViewTest, RowsFollowTheSwitches) {
    struct Case {
        const char* what;
        bool isDefault, autoAdvance, play, voice, looping, change, bounds;
        std::vector<PanelRow> rows;
        std::vector<std::string> innerShown, innerHidden;
    };
    // Every row except defaultPlaylistNote, which only a default playlist adds; the "everything"
    // case uses isDefault false.
    const std::vector<PanelRow> all = {PanelRow::autoAdvance, PanelRow::playWhenAdvancing, PanelRow::onStop,
                                       PanelRow::cues,        PanelRow::looping,           PanelRow::tempoChange,
                                       PanelRow::boundaries,  PanelRow::boundaryAction};
    const Case cases[] = {
        {"auto advance off", false, false, true, true, true, true, true, {PanelRow::autoAdvance}, {}, {}},
        {"auto advance off, default playlist", true, false, true, true, true, true, true,
         {PanelRow::defaultPlaylistNote, PanelRow::autoAdvance}, {}, {}},
        {"stops at each item", false, true, false, true, true, true, true,
         {PanelRow::autoAdvance, PanelRow::playWhenAdvancing}, {}, {}},
        {"plays on, no looping", false, true, true, false, false, true, true,
         {PanelRow::autoAdvance, PanelRow::playWhenAdvancing, PanelRow::onStop, PanelRow::cues, PanelRow::looping},
         {}, {"1 Bar Before", "Repeats"}},
        {"voice on shows one bar before", false, true, true, true, false, false, false,
         {PanelRow::autoAdvance, PanelRow::playWhenAdvancing, PanelRow::onStop, PanelRow::cues, PanelRow::looping},
         {"1 Bar Before"}, {"Repeats"}},
        {"looping without tempo change", false, true, true, false, true, false, true,
         {PanelRow::autoAdvance, PanelRow::playWhenAdvancing, PanelRow::onStop, PanelRow::cues, PanelRow::looping,
          PanelRow::tempoChange},
         {"Repeats"}, {"Settings:", "Amount"}},
        {"tempo change without boundaries", false, true, true, false, true, true, false,
         {PanelRow::autoAdvance, PanelRow::playWhenAdvancing, PanelRow::onStop, PanelRow::cues, PanelRow::looping,
          PanelRow::tempoChange, PanelRow::boundaries},
         {"Settings:", "Amount"}, {"Check", "Min: "}},
        {"everything", false, true, true, true, true, true, true, all,
         {"1 Bar Before", "Repeats", "Settings:", "Amount", "Check", "Min: "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = std::make_shared<PlaylistControlsModel>(gig, nullptr);
        turnOn(*model, c.autoAdvance, c.play, c.voice, c.looping, c.change, c.bounds);
        EXPECT_EQ(Panel::visibleRows(*model, c.isDefault), c.rows);
        PlaylistControlsView view(model, c.isDefault);
        // The view is sized and shown so that the visibility checks run against real widget
        // geometry.
        view.resize(600, 900);
        view.show();
        EXPECT_EQ(view.shownRows(), c.rows);
        for (const auto& title : c.innerShown) EXPECT_TRUE(view.isRowShown(title)) << title;
        for (const auto& title : c.innerHidden) EXPECT_FALSE(view.isRowShown(title)) << title;
    }
}

// Footer texts, value labels and units on a panel with every switch on and a minimum boundary of
// 120.
TEST_F(PlaylistControlsViewTest, TextsOfFootersPickersAndBoundaries) {
    auto model = std::make_shared<PlaylistControlsModel>(gig, nullptr);
    turnOn(*model, true, true, true, true, true, true);
    model->tempoBoundaryMin = 120;
    PlaylistControlsView view(model, false);
    view.show();
    EXPECT_EQ(view.section(PanelRow::autoAdvance)->footer(), Panel::kAutoAdvanceFooter);
    EXPECT_EQ(view.section(PanelRow::cues)->footer(),
              "Voice Announce Item will read out the item in the Playlist. If 1 Bar Before is on, it will be "
              "announced a bar early.");
    EXPECT_EQ(view.section(PanelRow::boundaries)->footer(),
              "When the specified tempo boundaries are reached, the chosen Action below will be performed");
    EXPECT_EQ(view.minimumPart()->title(), "Min: ");
    // A minimum of 120 in tempo units reads "120 bpm".
    EXPECT_EQ(uitest::labelText(view.minimumPart(), "formRowValue"), "120 bpm");
    // A repeat count of 0 is titled "Loop"; any other count is shown as the number.
    EXPECT_EQ(Panel::repeatsTitle(0), "Loop");
    EXPECT_EQ(Panel::repeatsTitle(100), "100");
    EXPECT_EQ(view.amountPicker()->chosenTag(), 5);
    EXPECT_EQ(view.amountPicker()->labelRow()->title(), "Amount");

    // The units follow the segmented pickers; the chosen numbers stay.
    const auto tapSegment = [](SegmentedControl* control, int index) {
        const QPoint at = control->rectForSegmentAtIndex(index).center();
        uitest::press(control, at);
        uitest::release(control, at);
    };
    // Segment 1 of the check picker switches the boundaries to percent; segment 1 of the unit
    // picker does the same for the change amount.
    tapSegment(view.checkPicker(), 1);
    tapSegment(view.unitPicker(), 1);
    EXPECT_TRUE(model->usePercentForBoundary());
    EXPECT_TRUE(model->usePercent());
    // The maximum is written straight to the model; settleMain lets the view pick up the change
    // before the labels are read.
    model->tempoBoundaryMax = 80;
    settleMain();
    EXPECT_EQ(view.section(PanelRow::boundaries)->footer(),
              "When the specified percentage boundaries are reached, the chosen Action below will be performed");
    EXPECT_EQ(uitest::labelText(view.maximumPart(), "formRowValue"), "80 %");
    // The chosen amount stays 5 and only its unit changes, so the label reads "5%".
    EXPECT_EQ(view.amountPicker()->chosenTag(), 5);
    EXPECT_EQ(uitest::labelText(view.amountPicker()->labelRow(), "formRowValue"), "5%");
    EXPECT_EQ(view.unitPicker()->selectedSegmentIndex(), 1);
}

// The lower limit is set to 5 in the playlist's extra properties, and the maximum is then entered
// through the keypad.
TEST_F(PlaylistControlsViewTest, TheBoundaryKeypadOpensAsASheetAndItsNumberIsCorrected) {
    gig->setAutoAdvanceValue(true);
    gig->setAutoAdvanceContinuePlayingValue(true);
    gig->setAutoAdvanceLoopingEnabledValue(true);
    gig->setBpmChangeEnabledValue(true);
    gig->updateDictOfExtraPropertiesValue(Value(true), tempo_boundary_enabled);
    gig->updateDictOfExtraPropertiesValue(Value(5), tempo_boundary_lower_limit);
    auto sheet = presentSheet();
    ASSERT_TRUE(sheet);
    PlaylistControlsView* view = sheet->controlsView();

    // A click lands only on what the sheet shows.
    view->form()->ensureWidgetVisible(view->maximumPart());
    settleMain();
    ASSERT_TRUE(uitest::tap(view->maximumPart()));
    settleMain();
    auto keypad = sheet->keypadSheet();
    ASSERT_TRUE(keypad);
    auto* pad = qobject_cast<NumberPickerView*>(keypad->view());
    ASSERT_NE(pad, nullptr);
    // The keypad opens with the current maximum, 200.
    EXPECT_EQ(pad->input(), "200");
    pad->press(1);
    pad->press(NumberKeypad::kDone);
    settleMain();
    EXPECT_FALSE(sheet->keypadSheet());
    // Entering 1 for the maximum, below the minimum of 5, leaves both boundaries at 1 bpm, as the
    // test expects.
    EXPECT_EQ(uitest::labelText(view->minimumPart(), "formRowValue"), "1 bpm");
    EXPECT_EQ(uitest::labelText(view->maximumPart(), "formRowValue"), "1 bpm");

    // Closed without a number: nothing is written.
    view->form()->ensureWidgetVisible(view->minimumPart());
    settleMain();
    ASSERT_TRUE(uitest::tap(view->minimumPart()));
    settleMain();
    ASSERT_TRUE(sheet->keypadSheet());
    // Dismissing the keypad sheet directly, rather than pressing Done, must clear the picker flag
    // and leave the minimum at 1.
    sheet->keypadSheet()->dismiss(false);
    settleMain();
    EXPECT_FALSE(sheet->model().isShowingNumberPicker());
    EXPECT_EQ(sheet->model().tempoBoundaryMin(), 1);
    EXPECT_EQ(saves, 0) << "the sheet itself stayed open";
}

// Toggling Auto Advance reveals the next row; Done then saves once and calls dismiss twice, and
// the second call finds nothing presented.
TEST_F(PlaylistControlsViewTest, DoneSavesOnceAndItsSecondDismissIsHarmless) {
    auto sheet = presentSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(uitest::tap(sheet->controlsView()->switchTitled("Auto Advance")));
    settleMain();
    EXPECT_TRUE(sheet->controlsView()->section(PanelRow::playWhenAdvancing)->isVisibleTo(window.get()));
    ASSERT_TRUE(uitest::tapControl(window.get(), "doneButton"));
    settleMain();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(dismissCalls, 2);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(gig->autoAdvanceValue());
}

// Escape goes through the window: the sheet closes with a single dismiss call and the change is
// still saved.
TEST_F(PlaylistControlsViewTest, ClosingByEscapeStillStoresTheChanges) {
    auto sheet = presentSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(uitest::tap(sheet->controlsView()->switchTitled("Auto Advance")));
    settleMain();
    uitest::pressEscape(window.get());
    settleMain();
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(dismissCalls, 1);
    EXPECT_TRUE(gig->autoAdvanceValue());
}

// Before installPlaylistServices the registry doesn't return a navigation controller for this
// screen; afterwards it does, and it takes isDefaultPlaylist from the request's parameters.
TEST_F(PlaylistControlsViewTest, TheCoordinatorsScreenIsTheSheetOnceInstalled) {
    ScreenRequest request;
    request.subject = gig;
    request.parameters["isDefaultPlaylist"] = Value(true);
    EXPECT_FALSE(std::dynamic_pointer_cast<NavigationController>(
        ScreenRegistry::makeScreen(screens::kPlaylistControls, request)));
    installPlaylistServices();
    auto sheet = std::dynamic_pointer_cast<NavigationController>(
        ScreenRegistry::makeScreen(screens::kPlaylistControls, request));
    ASSERT_TRUE(sheet);
    auto controls = std::dynamic_pointer_cast<PlaylistControlsHostingController>(sheet->topViewController());
    ASSERT_TRUE(controls);
    EXPECT_TRUE(controls->controlsView()->isDefaultPlaylist());
    EXPECT_EQ(controls->title(), "Playlist Settings");
    // A request without a playlist gets the placeholder.
    EXPECT_FALSE(std::dynamic_pointer_cast<NavigationController>(
        ScreenRegistry::makeScreen(screens::kPlaylistControls, ScreenRequest{})));
}

// Sets every playlist switch and presents as the default playlist, so all nine rows, including the
// note, are shown for the screenshot and layout checks.
TEST_F(PlaylistControlsViewTest, ScreenshotWithEveryRowShown) {
    gig->setAutoAdvanceValue(true);
    gig->setAutoAdvanceContinuePlayingValue(true);
    gig->shouldPlayAutoVoiceCueWhenAdvancing(true);
    gig->setAutoAdvanceLoopingEnabledValue(true);
    gig->setAutoAdvanceLoopNumberValue(3);
    gig->setBpmChangeEnabledValue(true);
    gig->updateDictOfExtraPropertiesValue(Value(true), tempo_boundary_enabled);
    auto sheet = presentSheet(true);
    ASSERT_TRUE(sheet);
    PlaylistControlsView* view = sheet->controlsView();
    const std::vector<PanelRow> every = {PanelRow::defaultPlaylistNote, PanelRow::autoAdvance,
                                         PanelRow::playWhenAdvancing,   PanelRow::onStop,
                                         PanelRow::cues,                PanelRow::looping,
                                         PanelRow::tempoChange,         PanelRow::boundaries,
                                         PanelRow::boundaryAction};
    ASSERT_EQ(view->shownRows(), every);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_settings_sheet.png")));

    // The whole column, scrolled or not: sections stack without overlapping and
    // keep inside the sheet's width.
    QWidget* column = view->form()->widget();
    EXPECT_TRUE(uitest::saveScreenshot(column, uitest::screenshotPath("playlists_settings_sheet_all_rows.png")));
    QRect previous;
    for (PanelRow row : every) {
        // Each section's rect, mapped into the column, must stay within its width and start no
        // higher than the previous section's bottom, so sections keep their order without
        // overlapping.
        const QRect r = rectIn(view->section(row), column);
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), column->width());
        if (!previous.isNull()) {
            EXPECT_GE(r.top(), previous.bottom()) << int(row);
        }
        previous = r;
    }
    const QRect minimum = rectIn(view->minimumPart(), column);
    const QRect maximum = rectIn(view->maximumPart(), column);
    // Min sits wholly left of Max, and Max lies inside the boundaries section.
    EXPECT_LT(minimum.right(), maximum.left());
    EXPECT_TRUE(rectIn(view->section(PanelRow::boundaries), column).contains(maximum));
}

}  // namespace
}  // namespace tickora::testing
