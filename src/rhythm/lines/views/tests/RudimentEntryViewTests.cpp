// The rhythm line editor on screen at 1280 x 800: the display, the control
// row and the input area inside the window and apart, the sound buttons apart;
// a tap on a sound button entering it on the line; the accent palette shown on
// the accent line with its glyphs and the highlighted note's selections.
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "rhythm/lines/views/AccentEditViewController.h"
#include "rhythm/lines/views/RudimentEntryViewController.h"
#include "rhythm/tools/views/CirclePushButton.h"
#include "rhythm/tools/views/tests/PanelViewsFixture.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "ui/controls/TwoOptionPushButton.h"

namespace tickora {
namespace entry_view_tests {

QRect frameIn(QWidget* widget, QWidget* outer) {
    return QRect(widget->mapTo(outer, QPoint(0, 0)), widget->size());
}

class RudimentEntryViewTest : public testing::PanelViewsFixture {
  protected:
    void SetUp() override {
        PanelViewsFixture::SetUp();
        CoreDataManager::resetSharedManagerForTesting();
        context = CoreDataManager::sharedManager().viewContext();
    }
    void TearDown() override {
        editor.reset();
        window.reset();
        context.reset();
        settle();
        CoreDataManager::resetSharedManagerForTesting();
        PanelViewsFixture::TearDown();
    }
    Metronome::Ptr line() {
        auto met = Metronome::createEmptyMetronomeinManagedObjectContext(*context);
        met->setTimeSignatureTopValue(4);
        met->setTimeSignatureBottomValue(4);
        met->setRateList(Value(Array{Value(4), Value(3), Value(1)}));
        met->setRateListNoteRates(Value(Array{Value(4), Value(4), Value(8)}));
        met->setCustomRudimentA(Value(Array{Value(2), Value(1), Value(2), Value(1)}));
        met->setCustomAccents(Value(Array{Value(2048 | 4 | 16), Value(0), Value(1), Value(0), Value(0), Value(0),
                                          Value(128), Value(0)}));
        met->setDetachedAccentsValue(0);
        return met;
    }
    void show(std::int64_t highlight) {
        met = line();
        RudimentEntryServices services;
        services.after = [](double seconds, std::function<void()> task) {
            DispatchQueue::main().asyncAfter(seconds, std::move(task));
        };
        editor = std::make_shared<RudimentEntryViewController>(RudimentEntryInputs{0, "Practice Groove", met, highlight},
                                                               services);
        window = std::make_unique<Window>();
        window->resize(1280, 800);
        window->setRootViewController(std::make_shared<NavigationController>(editor));
        window->makeKeyAndVisible();
        settle();
        advance(0.1);
    }

    std::shared_ptr<ManagedObjectContext> context;
    Metronome::Ptr met;
    std::shared_ptr<RudimentEntryViewController> editor;
    std::unique_ptr<Window> window;
};

TEST_F(RudimentEntryViewTest, TheEditorFitsTheWindowWithItsAreasApart) {
    show(2);
    QWidget* root = window.get();
    EXPECT_EQ(editor->title(), "Practice G...: Rhythm 1");
    std::vector<std::pair<const char*, QWidget*>> areas = {{"display", editor->rhythmDisplayView()},
                                                          {"controls", editor->controlRow()},
                                                          {"input", editor->inputArea()}};
    for (auto [name, widget] : areas) {
        ASSERT_TRUE(widget->isVisible()) << name;
        EXPECT_TRUE(root->rect().contains(frameIn(widget, root))) << name;
    }
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_FALSE(frameIn(areas[i].second, root).intersects(frameIn(areas[j].second, root)))
                << areas[i].first << " over " << areas[j].first;
    // On a sticking line the nine sound buttons show, each apart and inside.
    EXPECT_EQ(editor->inputArea()->currentWidget(), editor->soundButtonParentView());
    for (std::size_t i = 0; i < 9; ++i) {
        QWidget* b = editor->soundButton(i);
        EXPECT_TRUE(b->isVisible()) << i;
        EXPECT_TRUE(root->rect().contains(frameIn(b, root))) << i;
        for (std::size_t j = i + 1; j < 9; ++j)
            EXPECT_FALSE(frameIn(b, root).intersects(frameIn(editor->soundButton(j), root))) << i << " " << j;
    }
    EXPECT_EQ(editor->soundButton(0)->size(), QSize(150, 80));
    EXPECT_EQ(editor->soundButton(2)->title(), "R");
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("rhythm-line-editor.png")));

    // A tap on "R" enters it at the cursor (the end of sticking line 1).
    uitest::tap(editor->soundButton(2));
    settle();
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()), (EntryList{2, 1, 2, 1, 2}));
}

TEST_F(RudimentEntryViewTest, TheRhythmLineShowsThePaletteAndTheStatus) {
    show(1);
    EXPECT_EQ(editor->model().currentLine(), kRhythmLine);
    EXPECT_EQ(editor->inputArea()->currentWidget()->objectName(), "enterRhythmsParentStackView");
    EXPECT_TRUE(editor->replaceOrInsertButton()->isVisible());
    EXPECT_FALSE(editor->delClearButton()->isVisible());
    EXPECT_EQ(editor->barPercentageLabel()->text().toStdString(), "1.00 bar\n16x16th left");
    EXPECT_EQ(editor->timeSigButton()->title(), "4/4");
    for (QWidget* w : {static_cast<QWidget*>(editor->barPercentageLabel()), static_cast<QWidget*>(editor->timeSigButton()),
                       static_cast<QWidget*>(editor->editNoteGroupButton())}) {
        EXPECT_TRUE(window->rect().contains(frameIn(w, window.get())));
    }
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("rhythm-line-editor-rhythm.png")));
}

TEST_F(RudimentEntryViewTest, TheAccentLineShowsThePaletteWithTheHighlightedNotesArticulations) {
    show(0);
    auto palette = editor->accentEditViewController();
    ASSERT_EQ(editor->inputArea()->currentWidget(), palette->view());
    EXPECT_EQ(palette->accentButton()->elements(), (std::vector<std::string>{">", "Ǎ", "Ǐ"}));
    EXPECT_EQ(palette->diddleButton()->elements(), (std::vector<std::string>{"¤", "¥", "¢", "À"}));
    EXPECT_EQ(palette->flamDragButton()->elements(), (std::vector<std::string>{"è", "é", "ê", "ë"}));
    EXPECT_EQ(palette->tieButton()->elements(), (std::vector<std::string>{"§"}));
    editor->rhythmDisplayView()->perform([](RhythmDisplayModel& m) { m.highlightNoteNumber(0); });
    editor->model().updateAccentButtonState();
    EXPECT_EQ(palette->accentButton()->selectedIndex(), 1);
    EXPECT_EQ(palette->diddleButton()->selectedIndex(), 1);
    EXPECT_EQ(palette->tieButton()->selectedIndex(), 0);
    EXPECT_EQ(palette->flamDragButton()->selectedIndex(), -1);
    EXPECT_FALSE(palette->nonAccentButton()->isVisible());
    EXPECT_TRUE(palette->accentsAttachedView()->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(palette->accentButton()), static_cast<QWidget*>(palette->tieButton()),
                       static_cast<QWidget*>(palette->diddleButton()), static_cast<QWidget*>(palette->flamDragButton())}) {
        EXPECT_TRUE(window->rect().contains(frameIn(w, window.get())));
    }
    EXPECT_TRUE(uitest::saveScreenshot(palette->view(), uitest::screenshotPath("accent-palette.png")));

    // The arrows move the cursor; the flam button cycles the note's grace kinds.
    uitest::tap(palette->rightArrow());
    EXPECT_EQ(editor->rhythmDisplayView()->model().indexOfHighlightedNote(), 1);
    uitest::tap(palette->flamDragButton());
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customAccents())[1], 128);

    // Detaching swaps the palette's look.
    editor->model().detachAccentSetTo(true);
    settle();
    EXPECT_TRUE(palette->nonAccentButton()->isVisible());
    EXPECT_FALSE(palette->accentsAttachedView()->isVisible());
}

}  // namespace entry_view_tests
}  // namespace tickora
