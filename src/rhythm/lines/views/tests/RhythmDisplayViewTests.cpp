// The painted rhythm display: screenshots of main-screen lines highlighted at
// their third note (written as PNGs beside the test binary), and the real
// widget's taps and Ctrl+wheel zoom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/DispatchQueue.h"
#include "platform/assets/Assets.h"
#include "platform/ui/testing/UITesting.h"
#include "rhythm/lines/views/RhythmDisplayView.h"
#include "ui/controls/VolumeIndicatorView.h"

namespace tickora {
namespace {

// Wraps the integers as a Value holding an Array, the form that rate lists, note lengths, accents
// and stickings take in these tests.
Value ints(std::initializer_list<std::int64_t> values) {
    return Value(Array(values.begin(), values.end()));
}

// Builds the values of one line: rates and note lengths as given, a 4/4 time signature unless top
// and bottom are passed, and a sounds list of eighteen copies of the same three-integer entry.
RhythmLineValues line(Value rates, Value lengths, int top = 4, int bottom = 4) {
    RhythmLineValues values;
    values.rateList = std::move(rates);
    values.rateListNoteRates = std::move(lengths);
    values.timeSignatureTop = top;
    values.timeSignatureBottom = bottom;
    values.sounds = Value(Array(18, ints({10, 100, 50})));
    return values;
}

// Pixels of a colour (within a small tolerance) inside a rectangle.
int pixelsOf(const QImage& image, const QRect& area, const QColor& color) {
    int count = 0;
    // Clipping to the image first keeps the loops from reading pixels outside it when a cell
    // rectangle runs past the edge of the grab.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c(image.pixel(x, y));
            // Each channel must differ by less than 40. For a target of (255, 0, 0), a pixel of
            // (220, 30, 10) counts, but (210, 0, 0) does not, because 45 is not under 40.
            if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
                std::abs(c.blue() - color.blue()) < 40) {
                ++count;
            }
        }
    }
    return count;
}

// Each test runs against a live QApplication, a manual main queue and the registered application
// fonts.
class RhythmDisplayViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        // With a manual queue installed, timers and delayed work run only when a test calls
        // advance, so cursor blinks happen at known moments.
        queue = ManualMainQueue::install();
        // Font registration is asserted so that a test stops here rather than measuring and
        // painting with fallback fonts.
        ASSERT_TRUE(assets::registerApplicationFonts());
    }

    // A white page holding one main-screen display per line.
    std::vector<RhythmDisplayView*> page(QWidget& window, const std::vector<RhythmLineValues>& lines) {
        // A filled white window gives every saved screenshot the same background behind the views.
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        auto* layout = new QVBoxLayout(&window);
        // Zero margins and spacing put each view directly under the one before it, 170 pixels
        // apart.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        std::vector<RhythmDisplayView*> views;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto* view = new RhythmDisplayView(&window);
            view->setMinimumHeight(170);
            layout->addWidget(view);
            views.push_back(view);
        }
        // The window is 640 wide and 170 tall per line, matching each view's minimum height.
        window.resize(640, 170 * static_cast<int>(lines.size()));
        window.show();
        // The lines are set only after the window is shown, each followed by setUpForDisplay.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            views[i]->setLine(lines[i]);
            views[i]->setUpForDisplay();
        }
        return views;
    }

    // Highlights note 3 and checks what every screenshot needs.
    void highlightThirdNoteAndCheck(RhythmDisplayView& view) {
        const auto& m = view.model();
        // Index 3 when the cycle has more than three notes, otherwise the last one. With eight
        // notes this gives 3; with two notes it gives 1.
        const auto position = m.numberOfNotesInACycle() > 3 ? 3 : m.numberOfNotesInACycle() - 1;
        view.highlightPosition(position);
        // The chosen font size must not go above 44.
        EXPECT_LE(m.fonts().fontSize, 44);
        const auto& f = m.fonts();
        // The rows stack without overlapping and stay inside the view.
        EXPECT_LE(f.nestedTupletRow.bottom(), f.tupletRow.y + 0.001);
        EXPECT_LE(f.accentRow.bottom(), f.noteRow.y + 0.001);
        EXPECT_LE(f.noteRow.bottom(), f.sticking1Row.y + 0.001);
        EXPECT_GE(f.tupletRow.y, 0);
        // The second sticking row is the lowest one checked, so its bottom must fit in the view's
        // height.
        EXPECT_LE(f.sticking2Row.bottom(), view.height());
        // The highlighted glyph is drawn in the highlight colour.
        const QImage image = view.grab().toImage();
        // Note cells are in model coordinates. toWidget moves them into the widget, and
        // toAlignedRect rounds outward to whole pixels so the whole glyph is sampled.
        const QRect cell = view.toWidget(m.noteCellRect(position)).toAlignedRect();
        // More than 10 matching pixels shows the highlighted glyph was painted in the highlight
        // colour.
        EXPECT_GT(pixelsOf(image, cell, view.colorFor(DisplayColor::notationHighlight)), 10);
        const QRect other = view.toWidget(m.noteCellRect(0)).toAlignedRect();
        // The first note's cell must contain no highlight-coloured pixels at all.
        EXPECT_EQ(pixelsOf(image, other, view.colorFor(DisplayColor::notationHighlight)), 0);
    }

    // Kept so tests can step the manual main queue's clock.
    std::shared_ptr<ManualMainQueue> queue;
};

TEST_F(RhythmDisplayViewTest, AFourFourLineWithAccents) {
    auto values = line(ints({1, 1, 2, 4}), ints({4, 4, 4, 4}));
    values.customAccents = ints({1, 0, 2048, 16, 4096, 0, 2, 129});
    values.customRudimentA = ints({2, 1, 2, 2, 1, 2, 1, 1});
    QWidget window;
    auto views = page(window, {values});
    highlightThirdNoteAndCheck(*views[0]);
    const auto& m = views[0]->model();
    // With these four entries the display has a single bar line, the one that closes it, so no bar
    // number is shown.
    ASSERT_EQ(m.barlines().size(), 1u);
    EXPECT_FALSE(m.barlines()[0].numberShown);  // the one bar line closes the display
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("rhythm-display-accents.png")));
}

TEST_F(RhythmDisplayViewTest, EachStickingLineHasAVolumeOverlayThatSaysWhenItIsMuted) {
    auto values = line(ints({1, 1, 2, 4}), ints({4, 4, 4, 4}));
    values.customRudimentA = ints({2, 1, 2, 2, 1, 2, 1, 1});
    QWidget window;
    RhythmDisplayView& view = *page(window, {values})[0];
    // Volumes are set as percentages here and read back from the overlays as fractions: 80 becomes
    // 0.8 and 0 becomes 0.0.
    view.setVolumeForLine(1, 80);
    view.setVolumeForLine(2, 0);
    const auto& f = view.model().fonts();
    struct Case {
        const char* name;
        DisplayRect row;
        float volume;
        bool muted;
        const char* text;
    } cases[] = {{"line1volume", f.sticking1Row, 0.8f, false, "LINE 1 MUTED"},
                 {"line2volume", f.sticking2Row, 0.0f, true, "LINE 2 MUTED"}};
    for (const auto& c : cases) {
        auto* overlay = view.findChild<VolumeIndicatorView*>(c.name);
        ASSERT_NE(overlay, nullptr) << c.name;
        EXPECT_TRUE(overlay->isVisible()) << c.name;
        EXPECT_FLOAT_EQ(overlay->currentVolume(), c.volume) << c.name;
        // An overlay counts as muted when its muted view is not hidden.
        EXPECT_EQ(!overlay->isMutedViewHidden(), c.muted) << c.name;
        EXPECT_EQ(overlay->mutedText(), c.text);
        // Each overlay spans the view's full width and covers exactly its sticking row's y and
        // height.
        EXPECT_EQ(overlay->geometry(), QRectF(0, c.row.y, view.width(), c.row.height).toAlignedRect()) << c.name;
    }
}

TEST_F(RhythmDisplayViewTest, ATripletLineWithStickings) {
    auto values = line(ints({3, 3, 3, 3, 3, 3, 3, 3}), ints({4, 4, 4, 4, 4, 4, 4, 4}));
    values.customRudimentA = ints({2, 1, 2, 1, 2, 1});
    values.customRudimentB = ints({3, 0, 0, 4, 0, 0});
    QWidget window;
    auto views = page(window, {values});
    highlightThirdNoteAndCheck(*views[0]);
    const auto& m = views[0]->model();
    // Eight triplet entries give eight brackets, and the two bar lines split them. The first bar
    // line is inside the display, so it shows bar number 2.
    EXPECT_EQ(m.brackets().size(), 8u);
    ASSERT_EQ(m.barlines().size(), 2u);
    EXPECT_EQ(m.barlines()[0].barNumber, 2);
    EXPECT_TRUE(m.barlines()[0].numberShown);
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("rhythm-display-triplets.png")));
}

TEST_F(RhythmDisplayViewTest, APolyrhythmPair) {
    auto three = line(ints({3}), ints({16}));
    three.customRudimentA = ints({2});
    auto four = line(ints({1, 1, 1, 1}), ints({4, 4, 4, 4}));
    four.customRudimentA = ints({1});
    four.customAccents = ints({1, 0, 0, 0});
    QWidget window;
    auto views = page(window, {three, four});
    for (auto* view : views) highlightThirdNoteAndCheck(*view);
    // Three half notes against four quarters: only the three carry a bracket.
    ASSERT_EQ(views[0]->model().brackets().size(), 1u);
    EXPECT_EQ(views[0]->model().brackets()[0].label, std::optional<std::string>("3"));
    EXPECT_TRUE(views[1]->model().brackets().empty());
    // The second view starts below the first, so the two displays do not overlap.
    EXPECT_GT(views[1]->geometry().top(), views[0]->geometry().bottom() - 1);
    for (auto* view : views) EXPECT_TRUE(window.rect().contains(view->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("rhythm-display-polyrhythm.png")));
}

TEST_F(RhythmDisplayViewTest, ATapInTheLastPointsOfANoteSelectsThatNote) {
    auto values = line(ints({1, 1, 1, 1}), ints({4, 4, 4, 4}));
    values.customRudimentA = ints({2, 1});
    QWidget window;
    // This view is sized directly rather than through page, and setUpForRudiment puts it in
    // editing mode instead of display mode.
    window.resize(640, 200);
    auto* view = new RhythmDisplayView(&window);
    view->resize(640, 200);
    window.show();
    view->setLine(values);
    view->setUpForRudiment();
    const auto& m = view->model();
    // The left edge of note 0 is the content inset plus the model's display offset.
    const double left = RhythmDisplayModel::kContentInset + m.rhythmDisplayOffset();
    const int y = static_cast<int>(m.fonts().sticking1Row.centerY());
    // Note 1 spans from left plus the note width to left plus twice the note width. With left 20
    // and width 100 it spans 120 to 219, and x = 20 + 200 - 7 = 213 lands near its right end.
    const int x = static_cast<int>(left + 2 * m.widthForEachNote() - 7);  // the last 8 points of note 1
    uitest::press(view, QPoint(x, y));
    uitest::release(view, QPoint(x, y));
    EXPECT_EQ(m.highlightedPositionIndex(), 1);
    EXPECT_EQ(m.currentlySelectedLine(), DisplayLine::sticking1);

    // The cursor blinks on the main queue's timer.
    const bool shownBefore = m.cursorVisible();
    // Half a second of queue time is enough for the blink timer to flip the cursor once.
    queue->advance(0.5);
    EXPECT_NE(m.cursorVisible(), shownBefore);
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("rhythm-display-editor.png")));
}

TEST_F(RhythmDisplayViewTest, CtrlWheelZoomsWithinItsLimits) {
    QWidget window;
    auto views = page(window, {line(ints({1, 1, 1, 1}), ints({4, 4, 4, 4}))});
    RhythmDisplayView& view = *views[0];
    const auto wheel = [&](int notches) {
        // Each notch is an angle delta of 120 with Ctrl held; negative notches zoom out.
        QWheelEvent event(QPointF(100, 80), view.mapToGlobal(QPointF(100, 80)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&view, &event);
    };
    // Forty notches in either direction are more than enough to reach the limit, so the zoom must
    // stop there.
    for (int i = 0; i < 40; ++i) wheel(-1);
    // Zooming out stops at exactly 0.7.
    EXPECT_DOUBLE_EQ(view.model().zoom(), 0.7);
    for (int i = 0; i < 40; ++i) wheel(1);
    const double limit = view.model().fonts().maxFontSizeForFrameHeight;
    // The upper limit depends on the frame height: with a maximum font size of 44 it is (44 - 6) /
    // 38 + 0.5 = 1.5, and it is never more than 3.
    EXPECT_DOUBLE_EQ(view.model().zoom(), std::min(3.0, (limit - 6) / 38 + 0.5));
    // Even at full zoom the font size stays at or below the frame-height limit.
    EXPECT_LE(view.model().fonts().fontSize, static_cast<std::int64_t>(limit));
}

}  // namespace
}  // namespace tickora
