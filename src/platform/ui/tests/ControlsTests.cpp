// Segmented controls, steppers, switches and search bars: users' changes run the
// actions and code's changes do not.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>

#include <cstdlib>
#include <vector>

#include "platform/ui/PageControl.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/ShapedTextButton.h"
#include "platform/ui/ShapedTextLabel.h"
#include "platform/ui/ShapedTextLine.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Reports a touch that ends on the segment that was selected before it.
class RepeatAwareControl : public SegmentedControl {
  public:
    using SegmentedControl::SegmentedControl;
    // The selection seen when the previous touch ended; it starts at 0 to match the selection the
    // test sets before any touch.
    int previous = 0;
    // One entry per touch that ended on the segment already selected, holding that segment's
    // index.
    std::vector<int> sameSegmentTouches;

  protected:
    // Runs after a touch has already updated the selection, so comparing with previous tells a
    // repeat from a change; previous is updated only after the comparison, otherwise every touch
    // would look like a repeat.
    void touchEnded(int) override {
        if (selectedSegmentIndex() == previous) sameSegmentTouches.push_back(previous);
        previous = selectedSegmentIndex();
    }
};

// Only the first of two clicks on segment 2 changes the selection, so the action runs once while
// touchEnded reports the second click as a repeat; later, a disabled segment ignores clicks, and
// inserting or removing segments moves or clears the selection.
TEST(ControlsTest, SegmentedControlReportsUserChangesAndTheEndOfEveryTouch) {
    uitest::ensureApplication();
    RepeatAwareControl control({"Date", "Tempo", "Name"});
    // A fixed size gives each of the three segments a rectangle to click in.
    control.resize(300, 32);
    control.show();
    std::vector<int> changes;
    control.addAction([&](SegmentedControl& c) { changes.push_back(c.selectedSegmentIndex()); });
    // Set by code, so the action added above is not run.
    control.setSelectedSegmentIndex(0);
    EXPECT_TRUE(changes.empty());

    // First click: the selection goes from 0 to 2, the action records 2, and touchEnded sees 2
    // differ from previous 0 and stores 2. Second click: no change and no action, but touchEnded
    // sees 2 equal previous 2 and records it.
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.rectForSegmentAtIndex(2).center());
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.rectForSegmentAtIndex(2).center());
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(control.sameSegmentTouches, std::vector<int>{2});

    // With segment 1 disabled, a click on it leaves segment 2 selected.
    control.setEnabledForSegmentAtIndex(false, 1);
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.rectForSegmentAtIndex(1).center());
    EXPECT_EQ(control.selectedSegmentIndex(), 2);
    // Inserting at index 0 pushes every later segment up by one, so the selected "Name" moves from
    // 2 to 3.
    control.insertSegmentWithTitle("Length", 0);
    EXPECT_EQ(control.selectedSegmentIndex(), 3);
    EXPECT_EQ(control.titleForSegmentAtIndex(3), "Name");
    // Removing the selected segment leaves nothing selected.
    control.removeSegmentAtIndex(3);
    EXPECT_EQ(control.selectedSegmentIndex(), SegmentedControl::noSegment);
}

// The rectangle of a picture's pixels that differ from its top-left pixel.
QRect inkedRect(const QImage& image) {
    QRect inked;
    // The corner pixel is taken as background, so the picture must show background there; an image
    // with no differing pixel gives a null rectangle.
    const QRgb background = image.pixel(0, 0);
    // Each differing pixel is joined as a 1x1 rectangle, so inked grows to their bounding box,
    // e.g. ink at (3,5) and (9,2) gives left 3, top 2, right 9, bottom 5.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) inked |= QRect(x, y, 1, 1);
    return inked;
}

// A label that keeps its line shaped draws it where a label draws it, in each
// alignment, with a glyph from a fallback font, and as a label where it must
// (ampersands, several lines).
TEST(ControlsTest, AShapedTextLabelDrawsItsLineWhereALabelDoes) {
    uitest::ensureApplication();
    struct Case {
        QString text;
        Qt::Alignment alignment;
    };
    // The last two cases are text that a shaped label hands to QLabel, an ampersand and a line
    // break, so both widgets must still agree there.
    const std::vector<Case> cases = {
        {"Library", Qt::AlignCenter},
        {"Metronome \u25EC", Qt::AlignCenter},
        {"Bar 1 of 4 (3/4)", Qt::AlignLeft | Qt::AlignVCenter},
        {"Practice", Qt::AlignRight | Qt::AlignBottom},
        {"Rock & Roll", Qt::AlignCenter},
        {"Two\nlines", Qt::AlignCenter},
    };
    for (const Case& c : cases) {
        QFont font;
        font.setPixelSize(17);
        font.setBold(true);
        QLabel label(c.text);
        ShapedTextLabel shaped(c.text);
        // Both widgets are set up through QLabel, so they get the same font, alignment and 240x50
        // size and differ only in how they draw.
        for (QLabel* l : {&label, static_cast<QLabel*>(&shaped)}) {
            l->setFont(font);
            l->setAlignment(c.alignment);
            l->resize(240, 50);
        }
        // Only the bounds of the ink are compared, each edge with a pixel of slack; e.g. a
        // reference left edge at 20 accepts 19 to 21.
        const QRect expected = inkedRect(label.grab().toImage());
        const QRect drawn = inkedRect(shaped.grab().toImage());
        // Stops this case if the reference drew nothing, since the edges of a null rectangle would
        // say nothing.
        ASSERT_FALSE(expected.isNull()) << c.text.toStdString();
        EXPECT_LE(std::abs(drawn.left() - expected.left()), 1) << c.text.toStdString();
        EXPECT_LE(std::abs(drawn.right() - expected.right()), 1) << c.text.toStdString();
        EXPECT_LE(std::abs(drawn.top() - expected.top()), 1) << c.text.toStdString();
        EXPECT_LE(std::abs(drawn.bottom() - expected.bottom()), 1) << c.text.toStdString();
    }
}

// A line kept as a picture lands where the glyphs drawn one by one land, at
// whole and part pixels, under a painter that moved, in each colour it is
// drawn in (a picture kept from another colour would show the old one), and
// with a fallback glyph.
TEST(ControlsTest, AShapedLineDrawnFromItsPictureMatchesTheLineDrawnGlyphByGlyph) {
    uitest::ensureApplication();
    struct Case {
        QString text;
        QPointF baselineLeft;
        QPointF translation;
        QColor color;
    };
    // The second case repeats the first in blue, so a picture kept from black must not be reused;
    // later cases use fractional baselines and a moved painter, e.g. baseline x -3.3 under a 20.5
    // shift lands at 17.2.
    const std::vector<Case> cases = {
        {"Library", {10, 30}, {0, 0}, Qt::black},
        {"Library", {10, 30}, {0, 0}, QColor(0, 0, 200)},
        {"Library", {10.5, 30.25}, {0, 0}, QColor(0, 0, 200)},
        {"Metronome \u25EC", {-3.3, 20.6}, {20.5, 4.75}, QColor(200, 90, 0)},
        {"Rhythm 1", {7.9, 25.1}, {0.25, 0}, Qt::black},
    };
    QFont font;
    font.setPixelSize(17);
    // One line serves every case, so each set() follows drawing with the previous case's text or
    // colour.
    ShapedTextLine line;
    for (const Case& c : cases) {
        line.set(c.text, font);
        // shaped picks between the line under test and a QTextLayout reference; both draw on a
        // white 220x50 image under the same translation and pen.
        auto paint = [&](bool shaped) {
            QImage image(220, 50, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(c.translation);
            painter.setPen(c.color);
            if (shaped) {
                line.draw(painter, c.baselineLeft);
            } else {
                QTextLayout layout(c.text, font);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                // QTextLayout::draw places the layout's top-left, so the ascent is subtracted to
                // put the baseline at baselineLeft; with an ascent of 16, a baseline y of 30 means
                // drawing at y 14.
                layout.draw(&painter, c.baselineLeft - QPointF(0, layout.lineAt(0).ascent()));
            }
            return image;
        };
        const QImage expected = paint(false);
        const QImage drawn = paint(true);
        const QRect expectedInk = inkedRect(expected);
        const QRect drawnInk = inkedRect(drawn);
        ASSERT_FALSE(expectedInk.isNull()) << c.text.toStdString();
        // Edges 0 to 3 are left, right, top and bottom; each may be off by one pixel.
        for (int edge = 0; edge < 4; ++edge) {
            const int a[] = {expectedInk.left(), expectedInk.right(), expectedInk.top(),
                             expectedInk.bottom()};
            const int b[] = {drawnInk.left(), drawnInk.right(), drawnInk.top(), drawnInk.bottom()};
            EXPECT_LE(std::abs(a[edge] - b[edge]), 1) << c.text.toStdString() << " edge " << edge;
        }
        // The same ink in the same colour: the darkest pixel's colour and the
        // amount of ink agree.
        double inkExpected = 0, inkDrawn = 0;
        QRgb darkest = qRgb(255, 255, 255);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                // Ink is how far each pixel's grey falls short of white: white adds 0, black adds
                // 255.
                inkExpected += 255 - qGray(expected.pixel(x, y));
                inkDrawn += 255 - qGray(drawn.pixel(x, y));
                if (qGray(drawn.pixel(x, y)) < qGray(darkest)) darkest = drawn.pixel(x, y);
            }
        // Total ink must agree within 5 percent: an expected 40000 accepts 38000 to 42000.
        EXPECT_NEAR(inkDrawn, inkExpected, inkExpected * 0.05) << c.text.toStdString();
        // The darkest drawn pixel must be near the pen colour, with differences summed over
        // channels: for pen (0,0,200) a darkest pixel of (10,5,185) differs by 30 and passes.
        EXPECT_LE(std::abs(qRed(darkest) - c.color.red()) + std::abs(qGreen(darkest) - c.color.green()) +
                      std::abs(qBlue(darkest) - c.color.blue()),
                  40)
            << c.text.toStdString();
        // A second draw must match the first pixel for pixel, so drawing from the picture kept by
        // the first draw gives the same result.
        EXPECT_EQ(paint(true), drawn) << "drawn again from the picture kept";
    }
}

// A push button that keeps its line shaped draws the same button as a push
// button: its bevel, and its title where and in the colour a push button
// draws it, with a colour emoji, checked and disabled.
TEST(ControlsTest, AShapedTextButtonDrawsItsTitleWhereAPushButtonDoes) {
    uitest::ensureApplication();
    struct Case {
        QString text;
        bool checked;
        bool enabled;
    };
    // A plain title, an emoji, the same emoji checked, and a disabled title; each state is set the
    // same way on both buttons.
    const std::vector<Case> cases = {{"4/4", false, true},
                                     {"\U0001F507", false, true},
                                     {"\U0001F507", true, true},
                                     {"Loop", false, false}};
    for (const Case& c : cases) {
        QPushButton plain(c.text);
        ShapedTextButton shaped(c.text);
        for (QPushButton* b : {&plain, static_cast<QPushButton*>(&shaped)}) {
            b->setCheckable(true);
            b->setChecked(c.checked);
            b->setEnabled(c.enabled);
            b->resize(80, 30);
        }
        const QImage expected = plain.grab().toImage();
        const QImage drawn = shaped.grab().toImage();
        // The title's ink: pixels that differ from the empty button's.
        QPushButton empty;
        empty.setCheckable(true);
        empty.setChecked(c.checked);
        empty.setEnabled(c.enabled);
        empty.resize(80, 30);
        // An empty button with the same state and size draws only the bevel; pixels that differ
        // from it are the title, and the equal 80x30 sizes keep both pictures' indices in range.
        const QImage bevel = empty.grab().toImage();
        auto ink = [&bevel](const QImage& image) {
            QRect inked;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != bevel.pixel(x, y)) inked |= QRect(x, y, 1, 1);
            return inked;
        };
        const QRect expectedInk = ink(expected);
        const QRect drawnInk = ink(drawn);
        // Stops the case if the title left no ink on the reference button.
        ASSERT_FALSE(expectedInk.isNull()) << c.text.toStdString();
        // Each ink edge may be off by one pixel.
        EXPECT_LE(std::abs(drawnInk.left() - expectedInk.left()), 1) << c.text.toStdString();
        EXPECT_LE(std::abs(drawnInk.right() - expectedInk.right()), 1) << c.text.toStdString();
        EXPECT_LE(std::abs(drawnInk.top() - expectedInk.top()), 1) << c.text.toStdString();
        EXPECT_LE(std::abs(drawnInk.bottom() - expectedInk.bottom()), 1) << c.text.toStdString();
        // In the title's colour: the darkest pixels of both agree.
        auto darkest = [](const QImage& image) {
            // 765 is white's channel sum, the largest possible, so any pixel can lower it.
            int least = 255 * 3;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    least = std::min(least, qRed(image.pixel(x, y)) + qGreen(image.pixel(x, y)) +
                                                qBlue(image.pixel(x, y)));
            return least;
        };
        // The darkest channel sums may differ by up to 60, e.g. 120 against 170 passes.
        EXPECT_LE(std::abs(darkest(drawn) - darkest(expected)), 60) << c.text.toStdString();
    }
}

// From 1.8 with step 0.1 and maximum 2, two taps reach 1.9 and then 2.0; with wrapping on,
// stepping past an end jumps to the other end; values set by code are clamped and run no action.
TEST(ControlsTest, StepperStepsWithinItsLimitsOrWrapsRound) {
    uitest::ensureApplication();
    Stepper stepper;
    stepper.setMinimumValue(1);
    stepper.setMaximumValue(2);
    stepper.setStepValue(0.1);
    stepper.setValue(1.8);
    std::vector<double> values;
    stepper.addAction([&](Stepper& s) { values.push_back(s.value()); });
    // Each accepted tap records the new value, 1.9 and then 2.0.
    for (int i = 0; i < 3; ++i) uitest::tap(stepper.plusButton());
    ASSERT_EQ(values.size(), 2u);  // the third tap finds the button disabled at the maximum
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so the sum of tenths counts as 2.0.
    EXPECT_DOUBLE_EQ(values.back(), 2.0);
    EXPECT_FALSE(stepper.plusButton()->isEnabled());

    // Wrapping must also enable the plus button again at the maximum, otherwise the next tap would
    // be ignored.
    stepper.setWraps(true);
    // Past the maximum 2 the value wraps to the minimum 1, and below 1 it wraps back to 2.
    uitest::tap(stepper.plusButton());
    EXPECT_DOUBLE_EQ(stepper.value(), 1.0);
    uitest::tap(stepper.minusButton());
    EXPECT_DOUBLE_EQ(stepper.value(), 2.0);
    stepper.setValue(7);  // clamped, and silent
    EXPECT_DOUBLE_EQ(stepper.value(), 2.0);
    // Two actions came from the first taps and two from the wrapping taps; setValue(7) added none.
    EXPECT_EQ(values.size(), 4u);
}

// A click flips the switch and runs its action; setOn from code moves the knob without the action;
// the space key flips it as a user change.
TEST(ControlsTest, SwitchFlipsOnATapAndFollowsCodeSilently) {
    uitest::ensureApplication();
    Switch toggle;
    toggle.show();
    std::vector<bool> heard;
    toggle.addAction([&](Switch& s) { heard.push_back(s.isOn()); });
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.rect().center());
    EXPECT_TRUE(toggle.isOn());
    // The knob reads 1 right after the click, not part way along.
    EXPECT_DOUBLE_EQ(toggle.knobPosition(), 1.0);
    // Code turns it off: the knob is at 0 and nothing is heard.
    toggle.setOn(false, true);
    EXPECT_DOUBLE_EQ(toggle.knobPosition(), 0.0);
    QTest::keyClick(&toggle, Qt::Key_Space);
    // Only the click and the space key were heard, both turning the switch on.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

// Records each delegate call; edits are kept in order so the test can check every intermediate
// text.
struct SearchLog : SearchBarDelegate {
    std::vector<std::string> edits;
    int searches = 0, cancels = 0, begins = 0;
    void textDidChange(SearchBar&, const std::string& text) override { edits.push_back(text); }
    void searchButtonClicked(SearchBar&) override { ++searches; }
    void cancelButtonClicked(SearchBar&) override { ++cancels; }
    void textDidBeginEditing(SearchBar&) override { ++begins; }
};

// With two pages in 100x20, a click on the current dot does nothing, a click to its right moves
// one page, and on the last page a further click does nothing; only the one move runs the action.
TEST(ControlsTest, PageControlPagesOneDotAtATimeAndOnlyOnAClickBesideTheCurrentDot) {
    uitest::ensureApplication();
    PageControl dots;
    dots.setNumberOfPages(2);
    dots.resize(100, 20);
    int actions = 0;
    dots.setAction([&] { ++actions; });
    QTest::mouseClick(&dots, Qt::LeftButton, {}, dots.dotRect(0).center());  // on the current dot
    EXPECT_EQ(dots.currentPage(), 0);
    QTest::mouseClick(&dots, Qt::LeftButton, {}, QPoint(95, 10));  // right of it
    EXPECT_EQ(dots.currentPage(), 1);
    QTest::mouseClick(&dots, Qt::LeftButton, {}, QPoint(95, 10));  // no page after the last
    EXPECT_EQ(dots.currentPage(), 1);
    EXPECT_EQ(actions, 1);
    // 7 is past the last page, 1, so the page stays 1.
    dots.setCurrentPage(7);  // held to the pages
    EXPECT_EQ(dots.currentPage(), 1);
    // The dots must not overlap and must fit within the control.
    EXPECT_FALSE(dots.dotRect(0).intersects(dots.dotRect(1)));
    EXPECT_TRUE(dots.rect().contains(dots.dotRect(1)));
}

// Typed text reports each edit and Return reports a search; text set by code reports no edit;
// Cancel reports a cancel and leaves the placeholder as it was.
TEST(ControlsTest, SearchBarTellsItsDelegateAboutEditsTheSearchKeyAndCancel) {
    uitest::ensureApplication();
    SearchBar bar;
    SearchLog log;
    bar.setDelegate(&log);
    bar.setPlaceholder("Search presets");
    bar.setShowsCancelButton(true);
    // Shown, activated and made first responder so that key clicks reach the text field.
    bar.show();
    bar.activateWindow();
    bar.becomeFirstResponder();
    // Three key clicks give three edits, each carrying the text so far.
    QTest::keyClicks(bar.searchTextField(), "Sam");
    QTest::keyClick(bar.searchTextField(), Qt::Key_Return);
    EXPECT_EQ(log.edits, (std::vector<std::string>{"S", "Sa", "Sam"}));
    EXPECT_EQ(log.searches, 1);
    bar.setText("Samba");  // code: no edit reported
    EXPECT_EQ(log.edits.size(), 3u);
    EXPECT_EQ(bar.text(), "Samba");
    EXPECT_TRUE(uitest::tapControl(&bar, "Cancel"));
    EXPECT_EQ(log.cancels, 1);
    EXPECT_EQ(bar.placeholder(), "Search presets");
}

}  // namespace
}  // namespace tickora
