// The item-reveal cover over two stand-in rhythm panels (its holes per reveal,
// linked and not, adding up; a hole's pixels left undimmed) and the mixer's
// delay and marker pickers (what they open on from stored values, and what
// they hand back as they disappear), with screenshots.
#include <QPainter>

#include "rhythm/tools/views/CoverForItemReveal.h"
#include "rhythm/tools/views/DelayAndMarkerPickers.h"
#include "rhythm/tools/views/tests/PanelViewsFixture.h"

namespace tickora {
namespace cover_tests {

// A rhythm panel whose parts lie at fixed places: rows of 20 at 10, 40, 70 and 100.
struct StandInPanel : MetronomeViewFrames {
    // Null until a test assigns a panel; a null widget stands for a panel that is gone.
    QWidget* widget;
    explicit StandInPanel(QWidget* w) : widget(w) {}
    QWidget* view() const override { return widget; }
    // The frames are in the panel's own coordinates; the cover adds the panel's offset on the
    // screen.
    QRect rhythmViewFrame() const override { return {0, 40, 300, 20}; }
    QRect accentViewFrame() const override { return {0, 10, 300, 20}; }
    QRect line1ViewFrame() const override { return {0, 70, 300, 20}; }
    QRect line2ViewFrame() const override { return {0, 100, 300, 20}; }
    QRect swingLabelRect() const override { return {200, 0, 100, 10}; }
};

class CoverTest : public testing::PanelViewsFixture {
  protected:
    // Lays out a 640 by 300 white screen with panel 0 at (10,10) and panel 1 at (10,150), each 300
    // by 130, under a cover spanning the whole screen, so hole rectangles and grabbed pixels can
    // be checked in screen coordinates.
    void SetUp() override {
        PanelViewsFixture::SetUp();
        screenOwner = std::make_unique<QWidget>();
        QWidget& screen = *screenOwner;
        screen.resize(640, 300);
        screen.setAutoFillBackground(true);
        QPalette palette = screen.palette();
        palette.setColor(QPalette::Window, Qt::white);
        screen.setPalette(palette);
        panel0 = new QWidget(&screen);
        panel0->setGeometry(10, 10, 300, 130);
        panel1 = new QWidget(&screen);
        panel1->setGeometry(10, 150, 300, 130);
        // Created after the panels, so as the later sibling it is drawn above them.
        cover = new CoverForItemReveal(&screen);
        cover->setGeometry(screen.rect());
        cover->met0 = &met0;
        cover->met1 = &met1;
        screen.show();
        settle();
    }
    void TearDown() override {
        // Deleting the screen also deletes the panels and cover it owns, before the fixture resets
        // the shared state.
        screenOwner.reset();
        PanelViewsFixture::TearDown();
    }
    int holes() const { return int(cover->holes().size()); }

    std::unique_ptr<QWidget> screenOwner;
    QWidget* panel0 = nullptr;
    QWidget* panel1 = nullptr;
    CoverForItemReveal* cover = nullptr;
    StandInPanel met0{nullptr}, met1{nullptr};
};

TEST_F(CoverTest, EachRevealCutsItsHolesAndTheyAddUp) {
    met0.widget = panel0;
    met1.widget = panel1;
    struct Case {
        const char* what;
        std::function<void()> reveal;
        int holes;
    };
    // Sounds with 2 cut one hole per line, two per panel, so linked gives 4; with 3 none is cut;
    // with 1 unlinked, one. Linked rhythm and swing cut one hole per panel.
    const Case cases[] = {
        {"sounds, both rows, linked", [&] { cover->revealSoundsWithMet(1, 2, true); }, 4},
        {"sounds, line 3", [&] { cover->revealSoundsWithMet(0, 3, true); }, 0},
        {"sounds, line 2", [&] { cover->revealSoundsWithMet(0, 1, false); }, 1},
        {"rhythm, linked", [&] { cover->revealRhythmWithMet(0, true); }, 2},
        {"accents", [&] { cover->revealAccentsWithMet(1, false); }, 1},
        {"swing, linked", [&] { cover->revealSwingWithMet(1, true); }, 2},
    };
    for (const Case& c : cases) {
        // Holes are cleared before each case because reveals add to what is already cut.
        cover->removeAllHoles();
        c.reveal();
        EXPECT_EQ(holes(), c.holes) << c.what;
    }
    // Rhythm 2 linked reveals rhythm 1's part too; the holes are in the cover's coordinates.
    cover->removeAllHoles();
    cover->revealAccentsWithMet(1, true);
    ASSERT_EQ(holes(), 2);
    // Met 1's accent frame at (0,10) inside panel 1 at (10,150) becomes (10,160); the linked met 0
    // follows at (10,20).
    EXPECT_EQ(cover->holes()[0].rect, QRectF(10, 160, 300, 20));
    EXPECT_EQ(cover->holes()[1].rect, QRectF(10, 20, 300, 20));
    EXPECT_EQ(cover->holes()[0].cornerRadius, CoverForItemReveal::kCornerRadius);
    // Reveals add up until the holes are removed.
    cover->revealRhythmWithMet(0, false);
    EXPECT_EQ(holes(), 3);
    cover->removeAllHoles();
    EXPECT_EQ(holes(), 0);
}

TEST_F(CoverTest, AHoleShowsTheScreenUndimmedAndTheRestIsDimmed) {
    met0.widget = panel0;
    met1.widget = panel1;
    cover->revealSoundsWithMet(0, 2, true);
    cover->revealSwingWithMet(0, false);
    settle();
    QWidget& screen = *screenOwner;
    const QImage shot = screen.grab().toImage();
    EXPECT_EQ(shot.pixelColor(150, 90), QColor(Qt::white));   // rhythm 1, line 1
    EXPECT_EQ(shot.pixelColor(150, 260), QColor(Qt::white));  // rhythm 2, line 2
    // Row 60 falls in panel 0's rhythm frame, rows 50 to 70, which no reveal opened; x 500 lies
    // right of both panels.
    EXPECT_LT(shot.pixelColor(150, 60).lightness(), 255);     // rhythm 1's notes stay dimmed
    EXPECT_LT(shot.pixelColor(500, 150).lightness(), 255);
    uitest::saveScreenshot(&screen, uitest::screenshotPath("cover_for_item_reveal.png"));
}

TEST_F(CoverTest, APanelThatIsGoneRevealsNothing) {
    met0.widget = panel0;
    // Only met 0 has a widget, so the linked reveal of met 1 cuts just met 0's hole.
    cover->revealRhythmWithMet(1, true);
    EXPECT_EQ(holes(), 1);
}

// ---------------------------------------------------------------- pickers

class DivisionPickerTest : public testing::PanelViewsFixture {};

TEST_F(DivisionPickerTest, TheDelayPickerOpensOnItsRowAndReturnsItAsItDisappears) {
    // Pairs of stored division and the wheel row it opens on: 0 to 2 open on their own row, while
    // 3 and -1 both open on row 2.
    const std::pair<std::int64_t, std::int64_t> opened[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-1, 2}};
    for (const auto& [stored, row] : opened) {
        std::vector<std::int64_t> returned;
        auto picker = DelayPickerViewInterface::makeViewWithDivisionType(
            stored, [&](std::int64_t t) { returned.push_back(t); });
        auto* view = static_cast<DelayPickerView*>(picker->rootView());
        EXPECT_EQ(view->picker()->selectedRowInComponent(0), row);
        // Disappearing hands the selected row back through the callback exactly once.
        picker->viewDidDisappear(false);
        EXPECT_EQ(returned, (std::vector<std::int64_t>{row})) << stored;
    }
    std::int64_t returned = -1;
    auto picker =
        DelayPickerViewInterface::makeViewWithDivisionType(1, [&](std::int64_t t) { returned = t; });
    QWidget* root = picker->view();
    root->resize(420, 300);
    root->show();
    settle();
    auto* view = static_cast<DelayPickerView*>(picker->rootView());
    EXPECT_EQ(view->titleLabel()->text().toStdString(), "Max Delay for the Fader");
    // Row 1 of the options reads "1/8th Note".
    EXPECT_EQ(DelayPickerViewModel::pickerOptions()[std::size_t(view->picker()->selectedRowInComponent(0))],
              "1/8th Note");
    // Changing the view model before disappearing shows that the value handed back is read at that
    // moment, not the one opened on.
    view->viewModel().divisionType = 0;
    picker->viewDidDisappear(false);
    EXPECT_EQ(returned, 0);
    EXPECT_TRUE(inside(root, view->picker()));
    uitest::saveScreenshot(root, uitest::screenshotPath("delay_picker.png"));
}

TEST_F(DivisionPickerTest, TheMarkerPickerCaptionFollowsTheDivisionAndItsValuesComeBackInRange) {
    std::pair<std::int64_t, std::int64_t> returned{-1, -1};
    // Opens with division type 3 and count 4.
    auto picker =
        MarkerPickerViewViewInterface::makeViewWithDivisionType(3, 4, [&](std::int64_t t, std::int64_t n) {
            returned = {t, n};
        });
    QWidget* root = picker->view();
    root->resize(540, 300);
    root->show();
    settle();
    auto* view = static_cast<MarkerPickerView*>(picker->rootView());
    EXPECT_EQ(view->captionLabel()->text().toStdString(), "Based on the contents of Rhythm 1");
    // The number wheel's 100 rows start at count 1, so count 4 sits on row 3.
    EXPECT_EQ(view->numberPicker()->selectedRowInComponent(0), 3);
    EXPECT_EQ(view->numberPicker()->numberOfRowsInComponent(0), 100);
    uitest::saveScreenshot(root, uitest::screenshotPath("marker_picker.png"));
    // Switching the division clears the caption shown for type 3.
    view->viewModel().divisionType = DivisionType::eighthNotes;
    settle();
    EXPECT_EQ(view->captionLabel()->text().toStdString(), "");
    picker->viewDidDisappear(false);
    // eighthNotes is handed back as 1, with the count 4 unchanged.
    EXPECT_EQ(returned, (std::pair<std::int64_t, std::int64_t>{1, 4}));
    EXPECT_TRUE(inside(root, view->numberPicker()));
    EXPECT_TRUE(inside(root, view->divisionPicker()));
    EXPECT_FALSE(view->numberPicker()->geometry().intersects(view->divisionPicker()->geometry()));

    // Stored values out of range: an unknown division is 1/16, the count stays within 1 to 100.
    const std::tuple<std::int64_t, std::int64_t, DivisionType, std::int64_t> stored[] = {
        {7, 0, DivisionType::sixteenthNotes, 1},
        {-2, 250, DivisionType::sixteenthNotes, 100},
        {4, 12, DivisionType::reps, 12}};
    // Types 7 and -2 fall back to sixteenth notes, count 0 rises to 1 and 250 drops to 100, while
    // type 4 with count 12 keeps reps and 12.
    for (const auto& [type, count, shownType, shownCount] : stored) {
        MarkerPickerViewModel model(type, count, {});
        EXPECT_EQ(model.divisionType(), shownType);
        EXPECT_EQ(model.selectedNumber(), shownCount);
    }
}

}  // namespace cover_tests
}  // namespace tickora
