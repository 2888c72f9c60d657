// The polyrhythm generator in its three situations, its rate sheet, and the
// older x:y entry panel, as drawn.
#include <QApplication>

#include "PolyrhythmViewsFixture.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/views/OptionPicker.h"
#include "rhythm/lines/views/CustomNoteGroupViewController.h"
#include "rhythm/tools/presets/views/PolyrhythmView.h"
#include "rhythm/tools/presets/views/PolyrhythmViewController.h"
#include "rhythm/tools/views/TimeSignaturePickerViewController.h"
#include "ui/TKStyledCustomViews/TextControls.h"

namespace tickora::testing {
namespace {

class PolyrhythmScreensTest : public PolyrhythmViewsFixture {
  protected:
    // Builds the generator screen. The finish callback records the creation type and settings, and
    // cancel is counted.
    std::shared_ptr<ViewController> generator(Preset::Ptr edited, bool playlistMode, std::int64_t type) {
        // Computed before the call because `edited` is moved into the arguments, and C++ leaves
        // the order of argument evaluation unspecified.
        const bool editing = edited != nullptr;
        return PolyrhythmViewInterface::makeViewWithInitializingPreset(
            std::move(edited), editing, playlistMode, [] {}, type,
            [this](std::int64_t t, const PolyRhythmStoredSettings& s) {
                finishedType = t;
                finished = s;
            },
            [this] { ++cancels; }, catalogue);
    }
    // Shows the screen at a tablet sheet's size and checks what every mode shares.
    PolyrhythmView* show(const std::shared_ptr<ViewController>& screen, const std::string& png) {
        QWidget* window = screen->view();
        window->resize(540, 720);
        window->show();
        settleMain();
        PolyrhythmView* view = PolyrhythmViewInterface::generatorIn(screen);
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        for (QWidget* part :
             {static_cast<QWidget*>(view->baseRateDisplay()), static_cast<QWidget*>(view->polyRateDisplay()),
              static_cast<QWidget*>(view->createButton())}) {
            EXPECT_TRUE(inside(part, window)) << png;
            EXPECT_GE(part->width(), 84) << png;
        }
        EXPECT_FALSE(
            rectIn(view->baseRateDisplay(), window).intersects(rectIn(view->polyRateDisplay(), window)));
        EXPECT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath(png)));
        return view;
    }
    std::optional<std::int64_t> finishedType;
    std::optional<PolyRhythmStoredSettings> finished;
    int cancels = 0;
};

TEST_F(PolyrhythmScreensTest, ANewPolyrhythmOutsideAPlaylistOffersNoCreationType) {
    // Type 0 outside a playlist: Create button, generator title, no creation-type picker, no range
    // marks, a 4/4 signature text with the picker hidden, and the third sound label hidden.
    auto screen = generator(nullptr, false, 0);
    PolyrhythmView* view = show(screen, "polyrhythm-generator-new.png");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->createButton()->text(), "Create");
    EXPECT_EQ(PolyrhythmView::titleFor(view->viewModel()), "Polyrhythm Generator");
    EXPECT_EQ(view->creationTypePicker(), nullptr);
    EXPECT_FALSE(view->rangeStart()->isVisible());
    EXPECT_EQ(view->timeSigText()->text(), "4/4");
    EXPECT_FALSE(view->timeSigPicker()->isVisible());
    EXPECT_FALSE(view->soundLabel(2)->isVisible());

    // Rate 1 moves the shown signature; the text turns the picker on unchanged;
    // the edit button turns it off again at base rate over 4.
    view->viewModel().setBaseRate(5);
    settleMain();
    EXPECT_EQ(view->timeSigText()->text(), "5/4");
    ASSERT_TRUE(uitest::tap(view->timeSigText()));
    settleMain();
    EXPECT_TRUE(view->timeSigPicker()->isVisible());
    EXPECT_TRUE(view->soundLabel(2)->isVisible());
    EXPECT_EQ(view->editTimeSigButton()->accessibleName(), "xmark");
    view->viewModel().timeSigTop = 7;
    ASSERT_TRUE(uitest::tap(view->editTimeSigButton()));
    settleMain();
    EXPECT_EQ(view->timeSigText()->text(), "5/4");

    ASSERT_TRUE(uitest::tap(view->createButton()));
    ASSERT_TRUE(finished);
    EXPECT_EQ(*finishedType, 0);
    EXPECT_EQ(finished->baseRate, 5);
    // The close button is the right bar item of the first child controller; this guards against a
    // screen without children before tapping it.
    const auto close = screen->childViewControllers().empty()
                           ? nullptr
                           : screen->childViewControllers().front()->navigationItem().rightBarButtonItem();
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(uitest::tap(close->widget()));
    EXPECT_EQ(cancels, 1);
}

TEST_F(PolyrhythmScreensTest, PlaylistModeOffersTheCreationTypeAndMarksTheRange) {
    // In playlist mode the picker starts at the type passed in (1). Switching to a range shows the
    // start mark ("1...") left of the poly rate display and the end mark right of it.
    auto screen = generator(nullptr, true, 1);
    PolyrhythmView* view = show(screen, "polyrhythm-generator-playlist.png");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->creationTypePicker(), nullptr);
    EXPECT_EQ(view->creationTypePicker()->chosenTag(), 1);
    view->viewModel().creationType = PolyrhythmCreationType::polyrhythmRange;
    settleMain();
    EXPECT_TRUE(view->rangeStart()->isVisible());
    EXPECT_TRUE(view->rangeEnd()->isVisible());
    EXPECT_EQ(view->rangeStart()->text(), "1...");
    QWidget* window = screen->view();
    EXPECT_LT(rectIn(view->rangeStart(), window).right(), rectIn(view->polyRateDisplay(), window).left());
    EXPECT_GT(rectIn(view->rangeEnd(), window).left(), rectIn(view->polyRateDisplay(), window).right());
    EXPECT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath("polyrhythm-generator-range.png")));
}

TEST_F(PolyrhythmScreensTest, EditingInAPlaylistUpdatesWithoutACreationType) {
    auto edited = polyrhythm({false, false, 4, 3, 4, 4, false});
    auto screen = generator(edited, true, 0);
    PolyrhythmView* view = show(screen, "polyrhythm-generator-edit.png");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->createButton()->text(), "Update");
    EXPECT_EQ(PolyrhythmView::titleFor(view->viewModel()), "Edit Polyrhythm");
    EXPECT_EQ(view->creationTypePicker(), nullptr);
    // The first sound label shows the catalogue name of met0's letter-3 sound, or "?" if the
    // catalogue has no name for it.
    EXPECT_EQ(
        view->soundLabel(0)->soundLabel()->text().toStdString(),
        catalogue.nameForSoundWithSystemIndex(edited->met0()->soundIndexForStickingLetter(3)).value_or("?"));

    // A sound chosen while editing reaches the preset at once.
    view->soundSelected(1, catalogue.catalogueSoundWithSystemIndex(30));
    settleMain();
    EXPECT_EQ(edited->met1()->soundIndexForStickingLetter(3), 30);
    EXPECT_EQ(view->soundLabel(1)->soundLabel()->text().toStdString(), nameOf(30));
}

TEST_F(PolyrhythmScreensTest, TheRateSheetOffersOneToTwentyAndStoresThroughTheModel) {
    // The starting value 33 lies outside the sheet's 1 to 20 buttons. Tapping the seventh button
    // stores 7 through the binding and closes the sheet.
    std::int64_t rate = 33;
    bool closed = false;
    RatePickerSheet sheet(
        "Rate 2", Binding<std::int64_t>([&] { return rate; }, [&](const std::int64_t& r) { rate = r; }),
        [&] { closed = true; });
    ASSERT_EQ(sheet.rateButtons().size(), 20u);
    EXPECT_EQ(sheet.rateButtons().front()->text(), "1");
    EXPECT_EQ(sheet.rateButtons().back()->text(), "20");
    ASSERT_TRUE(uitest::tap(sheet.rateButtons()[6]));
    EXPECT_EQ(rate, 7);
    EXPECT_TRUE(closed);
}

// ---------------------------------------------------------------- the entry panel

struct PanelResult : PolyrhythmViewControllerDelegate {
    void PolyrhythmViewControllerDidFinishWithRate1(std::int64_t r1, std::int64_t r2, bool grid, bool voice,
                                                    std::int64_t top, std::int64_t bottom) override {
        rate1 = r1;
        rate2 = r2;
        useGrid = grid;
        useVoice = voice;
        timeSig = {top, bottom};
        ++finishes;
    }
    void PolyrhythmViewControllerDidCancel() override { ++cancels; }
    std::int64_t rate1 = 0, rate2 = 0;
    bool useGrid = false, useVoice = false;
    std::pair<std::int64_t, std::int64_t> timeSig;
    int finishes = 0, cancels = 0;
};

TEST_F(PolyrhythmScreensTest, TheEntryPanelStartsAtThreeToThreeAndFollowsYWithTheSignature) {
    // Stored rates of 0 and -5 both fall back to 3. The stored grid state is on, and the automatic
    // switch comes up on regardless of stored state.
    UserDefaults::standardUserDefaults().setInteger(0, kPrefKey_polyrhythmTopNumber);
    UserDefaults::standardUserDefaults().setInteger(-5, kPrefKey_polyrhythmBottomNumber);
    UserDefaults::standardUserDefaults().setBool(true, kPrefKey_polyrhythmGridSwitchState);
    auto panel = PolyrhythmViewController::instantiateObjc();
    auto result = std::make_shared<PanelResult>();
    panel->delegate = result;
    QWidget* root = panel->view();
    root->resize(480, 640);
    panel->beginAppearanceTransition(true, false);
    root->show();
    panel->endAppearanceTransition();
    settleMain();
    EXPECT_EQ(panel->customNotePicker()->topNumber(), 3);
    EXPECT_EQ(panel->customNotePicker()->bottomNumber(), 3);
    EXPECT_EQ(panel->timeSigTop, 3);
    EXPECT_TRUE(panel->autoTimeSigButton()->isOn);
    EXPECT_TRUE(panel->gridButton()->isVisible());
    EXPECT_FALSE(panel->timeSigParentView()->isVisible());
    // With 3:3 and the grid on, the explanation ends with the "every 3rd note" sentence.
    EXPECT_TRUE(panel->gridExplanationLabel()->text().contains("every 3rd note"));
    for (QWidget* part :
         {static_cast<QWidget*>(panel->voiceCountButton()), static_cast<QWidget*>(panel->gridButton()),
          static_cast<QWidget*>(panel->autoTimeSigButton()), panel->notePickerParentView(),
          panel->explanationParentView()})
        EXPECT_TRUE(inside(part, root));
    EXPECT_FALSE(
        rectIn(panel->notePickerParentView(), root).intersects(rectIn(panel->explanationParentView(), root)));
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("polyrhythm-entry-panel.png")));

    // A change of y moves the signature; of x leaves it.
    panel->customNoteGroupBottomNumberChangedTo(5);
    panel->customNoteGroupRateNumberChangedTo(7);
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kPrefKey_polyrhythmBottomNumber), 5);

    // Auto off: the picker shows, the grid goes, Done reports no grid and the hand-picked signature.
    ASSERT_TRUE(uitest::tap(panel->autoTimeSigButton()));
    settleMain();
    EXPECT_FALSE(panel->gridButton()->isVisible());
    EXPECT_TRUE(panel->timeSigParentView()->isVisible());
    panel->timeSigChangedToTop(6, 8);
    ASSERT_TRUE(uitest::tap(panel->voiceCountButton()));
    // Done reports no grid even though the stored grid state is on, because automatic mode is off.
    // It reports the voice state turned on just before and the hand-picked 6/8. The voice state is
    // saved under the panel's literal key.
    panel->done();
    EXPECT_EQ(result->finishes, 1);
    EXPECT_FALSE(result->useGrid);
    EXPECT_TRUE(result->useVoice);
    EXPECT_EQ(result->timeSig, (std::pair<std::int64_t, std::int64_t>{6, 8}));
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey("polyrhythmVoiceSwitchState"));
    panel->cancel();
    EXPECT_EQ(result->cancels, 1);
}

TEST(PolyrhythmEntryPanelTexts, OrdinalSuffixesAndTheExplanation) {
    const struct {
        std::int64_t number;
        const char* suffix;
    } cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"},  {12, "th"},  {13, "th"},
                 {21, "st"}, {22, "nd"}, {23, "rd"}, {91, "st"}, {100, "th"}, {101, "th"}, {0, "th"}};
    for (const auto& c : cases)
        EXPECT_EQ(PolyrhythmViewController::suffixFor(c.number), c.suffix) << c.number;
    // Full texts for both branches: 23 gives "23rd" in the grid sentence, and the branch without
    // the grid names x as the top line's division.
    EXPECT_EQ(
        PolyrhythmViewController::explanationFor(4, 23, true),
        "The time signature will be set to\n 23/4 so that the bottom Rhythm contains 23 x 1/4 notes.\n\n"
        "Each 1/4 note will be subdivided into 4.\nAccents will be placed above every 23rd note lining up "
        "with the rhythm in the top Seq.");
    EXPECT_EQ(PolyrhythmViewController::explanationFor(4, 2, false),
              "The time signature will be set to\n 2/4 so that the bottom Rhythm contains 2 x 1/4 notes.\n\n"
              "The top Rhythm will be divided into 4 notes to give the polyrhythm.");
}

}  // namespace
}  // namespace tickora::testing
