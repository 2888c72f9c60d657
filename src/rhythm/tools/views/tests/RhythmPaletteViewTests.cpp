// The rhythm palette and its group button on screen: what a redraw shows, the
// badges, the real palette's taps and long presses reaching the delegate, and
// a screenshot with its layout checked.
#include <QTest>

#include "rhythm/tools/views/MusicalNoteView.h"
#include "rhythm/tools/views/RhythmPaletteButton.h"
#include "rhythm/tools/views/RhythmPaletteViewController.h"
#include "rhythm/tools/views/TupletView.h"
#include "rhythm/tools/views/tests/PanelViewsFixture.h"

namespace tickora {
namespace {

// Records each list entry as its value, its length and the edit flag as 0 or 1, and counts
// back-spaces and saved-rhythm reveals.
class PaletteDelegateRecorder : public RhythmPaletteViewControllerDelegate {
  public:
    void addListEntry(const Value& entry, std::int64_t length, bool edit) override {
        entries.push_back({entry.toInt(), length, edit ? 1 : 0});
    }
    void backSpace() override { ++backSpaces; }
    void showSavedRhythms() override { ++reveals; }
    std::vector<std::array<std::int64_t, 3>> entries;
    int backSpaces = 0, reveals = 0;
};

class RhythmPaletteViewTest : public testing::PanelViewsFixture {};

TEST_F(RhythmPaletteViewTest, AButtonDrawsItsGroupWithABracketOnlyForATuplet) {
    RhythmPaletteButton button(-10'000'000);
    button.resize(120, 60);
    button.setNoteRestInfo(Value(3));
    // A duration of 0 sixteenths is below one sixteenth, so the redraw leaves the title empty.
    button.setDurationAsNumberOf16ths(0);
    button.redraw();  // below one sixteenth: nothing
    EXPECT_TRUE(button.title().empty());

    // At 4 sixteenths, value 3 draws with the Rhythms font and a tuplet overlay holding a
    // TupletView within the button's bounds.
    button.setDurationAsNumberOf16ths(4);
    button.redraw();
    EXPECT_FALSE(button.title().empty());
    EXPECT_EQ(button.glyphFont().family(), assets::fontFamilyFor("Rhythms"));
    ASSERT_NE(button.tupletView(), nullptr);
    EXPECT_NE(button.tupletView()->findChild<TupletView*>(), nullptr);
    EXPECT_TRUE(button.rect().contains(button.tupletView()->geometry()));

    // Value 4 is no tuplet, so the redraw removes the overlay.
    button.setNoteRestInfo(Value(4));
    button.redraw();
    EXPECT_EQ(button.tupletView(), nullptr);

    struct Case {
        std::int64_t n;
        bool shown;
        const char* text;
    };
    // Order number 0 hides the badge, a positive number shows its digits and -1 shows "?".
    for (const Case& c : std::vector<Case>{{0, false, "0"}, {3, true, "3"}, {-1, true, "?"}}) {
        button.showOrderNumber(c.n);
        EXPECT_EQ(button.orderNumber()->isVisibleTo(&button), c.shown) << c.n;
        if (c.shown) {
            EXPECT_EQ(button.orderNumber()->text().toStdString(), c.text);
        }
    }
    // The delete cross is created on show and destroyed on hide, not merely hidden.
    button.showDeleteCross();
    ASSERT_NE(button.deleteX(), nullptr);
    EXPECT_EQ(button.deleteX()->text(), "x");
    button.hideDeleteCross();
    EXPECT_EQ(button.deleteX(), nullptr);

    // MusicalNoteView keeps 4 as its tag and draws the glyph "q".
    MusicalNoteView note(4, 20);
    EXPECT_EQ(note.tag(), 4);
    EXPECT_EQ(note.text(), "q");
}

TEST_F(RhythmPaletteViewTest, ThePaletteSendsTapsAndLongPressesAndShowsTheBar) {
    PaletteDelegateRecorder recorder;
    auto palette = RhythmPaletteViewController::instantiateObjc();
    palette->setDelegate(&recorder);
    QWidget* root = palette->view();
    root->resize(520, 200);
    root->show();
    settle();

    // A tap, the "e" key and a long press on button 2 yield two entries, both value 3: length 4
    // unedited, then length 2 with the edit flag.
    ASSERT_TRUE(uitest::tap(palette->rhythmButton(2)));
    palette->keyboardLetterOrNumberPressed("e");
    const QPoint middle = palette->rhythmButton(2)->rect().center();
    uitest::press(palette->rhythmButton(2), middle);
    // Holding the press for 0.6 seconds of virtual time makes it a long press.
    advance(0.6);
    uitest::release(palette->rhythmButton(2), middle);
    ASSERT_TRUE(uitest::tap(palette->delButton()));
    ASSERT_TRUE(uitest::tap(palette->revealSavedRhythmsButton()));
    EXPECT_EQ(recorder.entries, (std::vector<std::array<std::int64_t, 3>>{{3, 4, 0}, {3, 2, 1}}));
    EXPECT_EQ(recorder.backSpaces, 1);
    EXPECT_EQ(recorder.reveals, 1);

    // In 7/8 the "b" key makes button 0 last 14 sixteenths, the length of the whole bar.
    palette->setTimeSigTop(7);
    palette->setTimeSigBottom(8);
    palette->keyboardLetterOrNumberPressed("b");
    EXPECT_EQ(palette->rhythmButton(0)->durationAsNumberOf16ths(), 14);
    EXPECT_FALSE(palette->xRateBGView()->isVisible());
    // The "q" key brings up the rate background, visible only once posted events have run.
    palette->keyboardLetterOrNumberPressed("q");
    settle();
    EXPECT_TRUE(palette->xRateBGView()->isVisible());

    // Every part inside the palette, the group buttons apart.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(inside(root, palette->rhythmButton(i))) << i;
        for (std::size_t j = i + 1; j < 7; ++j) {
            EXPECT_FALSE(palette->rhythmButton(i)->geometry().intersects(palette->rhythmButton(j)->geometry()));
        }
    }
    for (QWidget* part : std::vector<QWidget*>{palette->rateX(), palette->parentNotePicker(), palette->xRatePicker(),
                                               palette->dotButton(), palette->delButton(),
                                               palette->revealSavedRhythmsButton()}) {
        EXPECT_TRUE(inside(root, part)) << part->objectName().toStdString();
    }
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("rhythm-palette.png")));

    // Leaving stores the custom count.
    palette->model().customCountPickerDidSelectRow(7);
    palette->viewWillDisappear(false);
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(RhythmPaletteModel::kCustomXRhythmButtonKey), 12);
}

}  // namespace
}  // namespace tickora
