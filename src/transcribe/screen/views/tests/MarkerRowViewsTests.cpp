// The marker rows and section headers over the real transcribe model: their two
// forms, the selected bar's countdown, and a screenshot of a header with rows.
#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/testing/UITesting.h"
#include "transcribe/screen/MarkerRowTexts.h"
#include "transcribe/screen/tests/TranscribeFixture.h"
#include "transcribe/screen/views/MarkerRowViews.h"
#include "transcribe/screen/views/SectionViews.h"
#include "transcribe/screen/views/TimeStampView.h"

namespace tickora::testing {
namespace {

// Every test builds its rows against the fixture's model, and the rows read their marker data and
// selection from it, so markers must be opened before a row is made.
class MarkerRowViewsTest : public TranscribeFixture {
  protected:
    void SetUp() override {
        TranscribeFixture::SetUp();
        // The fixture's model is set up first, then a QApplication for the widgets; both must
        // exist before any view in these tests is built.
        uitest::ensureApplication();
    }
    // Bars sit at 0, 4 and 8 s in a 12 s song, so each bar lasts 4 s and the last one ends with
    // the song. Only the first bar starts a section ("Verse"). The second bar has a label and an
    // empty detail text, and the third bar switches to 3/4.
    void openThreeBars() {
        player->durationValue = 12.0;
        TranscribedSong song;
        song.bars = {bar(0, true, std::string("Verse")), bar(4), bar(8)};
        song.bars[1].label = "Riff";
        song.bars[1].detailText = "";
        song.bars[2].timeSig = {3, 4};
        open(song);
    }
    // One settings object is shared by every row built here, so changing its mode in a test
    // reaches rows that already exist.
    std::shared_ptr<DisplaySettings> detailed = std::make_shared<DisplaySettings>(DisplayMode::detailed);
};

TEST_F(MarkerRowViewsTest, ABarRowIsOneLineInTheSummaryFormAndFollowsAModeChange) {
    openThreeBars();
    const Marker second = model->bars.get()[1];
    BarMarkerView row(model, second, false, detailed);
    row.show();
    EXPECT_TRUE(row.timingLine()->isVisible());
    // Row numbering is one-based, so the marker at index 1 reads "Bar 2:".
    EXPECT_EQ(row.barLabel()->text(), "Bar 2:");
    EXPECT_GE(row.barLabel()->minimumWidth(), 60);
    ASSERT_NE(row.labelText(), nullptr);
    EXPECT_EQ(row.labelText()->text(), "Riff");
    EXPECT_EQ(row.detailText(), nullptr) << "an empty detail text adds nothing";

    // The row follows the shared setting without being rebuilt: it hides its time stamps as soon
    // as the mode flips to summary.
    detailed->displayMode = DisplayMode::summary;
    EXPECT_FALSE(row.timingLine()->isVisible()) << "summary rows have no time stamps";

    const Marker third = model->bars.get()[2];
    BarMarkerView changed(model, third, false, detailed);
    ASSERT_NE(changed.timeSignatureLabel(), nullptr);
    // The signature text carries a leading space. It shows only on the bar where the signature
    // changes.
    EXPECT_EQ(changed.timeSignatureLabel()->text(), " 3/4");
    BarMarkerView start(model, model->bars.get()[0], false, detailed);
    EXPECT_EQ(start.timeSignatureLabel(), nullptr) << "a section start shows no signature in its row";
}

TEST_F(MarkerRowViewsTest, OnlyTheSelectedBarsCountdownShowsAndTicksWhilePlaying) {
    openThreeBars();
    const Marker first = model->bars.get()[0], second = model->bars.get()[1];
    BarMarkerView a(model, first, false, detailed), b(model, second, false, detailed);
    // Selection goes through the model, and the queue must run before the rows see the new
    // selection.
    model->tapMarker(second, false, false);
    queue->runPending();
    EXPECT_TRUE(b.isSelected());
    EXPECT_FALSE(b.endStamp()->isInvisible());
    EXPECT_TRUE(a.endStamp()->isInvisible()) << "unselected: invisible but in place";
    EXPECT_FALSE(b.endStamp()->isTicking()) << "paused: the text stands";
    EXPECT_EQ(b.endStamp()->text().toStdString(), "\u221200:05") << "8 − (4 − 1)";

    player->play();
    queue->runPending();
    // Playing turns on the model's time-line updates, and only then do the end stamps start
    // ticking.
    ASSERT_TRUE(model->shouldUpdateTimeLines.get());
    EXPECT_TRUE(b.endStamp()->isTicking());
    EXPECT_FALSE(a.endStamp()->isTicking());
    EXPECT_FALSE(b.startStamp()->isTicking()) << "start stamps never tick";
    player->position = 6.4f;
    // At 6.4 s, 8 − 6.4 = 1.6 s remain, which the next tick shows as 00:02.
    queue->advance(0.1);
    EXPECT_EQ(b.endStamp()->text().toStdString(), "\u221200:02");

    player->pause();
    queue->runPending();
    EXPECT_FALSE(b.endStamp()->isTicking());
    player->position = 7.5f;
    // A full second of queue time with the playhead moved leaves the text unchanged, because the
    // stamp stopped ticking at the pause.
    queue->advance(1.0);
    EXPECT_EQ(b.endStamp()->text().toStdString(), "\u221200:02") << "no ticks once paused";
}

TEST_F(MarkerRowViewsTest, LoopRowsShowTimesUnderTheStartAndColourTheSelectedOne) {
    openThreeBars();
    // A loop start at 2 s and a loop end at 6 s, neither of them selected yet.
    Marker start = loop(2, true), end = loop(6, false);
    LoopMarkerView startRow(model, start), endRow(model, end);
    // Only the start row carries the loop's time row; the end row shows just its title.
    EXPECT_NE(startRow.timeRow(), nullptr);
    EXPECT_EQ(endRow.timeRow(), nullptr);
    EXPECT_EQ(endRow.titleLabel()->text(), "Loop End");
    EXPECT_EQ(endRow.titleColor(), Color::secondaryLabel());
    // Assigning the selected loop marker recolours a title at once, with no queue run, and only
    // for the row whose marker matches.
    model->selectedLoopMarker = end;
    EXPECT_EQ(endRow.titleColor(), Color::systemRed());
    EXPECT_EQ(startRow.titleColor(), Color::secondaryLabel());
}

TEST_F(MarkerRowViewsTest, RowsByTypeAndTheFlagAtItsPlaceInTheBar) {
    openThreeBars();
    // A flag placed at 1.0, the far end of its bar, next to a marker whose type is cleared
    // entirely.
    Marker flag;
    flag.type = Marker::MarkerType::flag;
    flag.flagLocation = 1.0;
    Marker untyped;
    untyped.type.reset();
    // The factory picks the row class from the marker's type, and a marker with no type gets a bar
    // row.
    std::unique_ptr<QWidget> flagRow(makeMarkerRowView(model, flag, detailed));
    std::unique_ptr<QWidget> untypedRow(makeMarkerRowView(model, untyped, detailed));
    EXPECT_NE(dynamic_cast<BarMarkerView*>(untypedRow.get()), nullptr);
    auto* flagView = dynamic_cast<FlagMarkerView*>(flagRow.get());
    ASSERT_NE(flagView, nullptr);
    // The track needs a real width before the symbol's position can be checked against it.
    flagView->resize(300, 30);
    flagView->show();
    EXPECT_TRUE(flagView->startStamp()->isInvisible() && flagView->endStamp()->isInvisible());
    EXPECT_DOUBLE_EQ(flagView->track()->symbolCenter().x(), flagView->track()->width()) << "1.0: the right end";
}

// The neutral capsules (outlined section, selected bar) sit on a pale grey in the
// light theme and a dark grey in the dark one: their text must follow the fill,
// while a filled section keeps the text its colour asks for.
TEST_F(MarkerRowViewsTest, NeutralCapsulesKeepTheirTextReadableInBothThemes) {
    Marker m;
    m.sectionName = "Verse";
    // A dark blue fill, so the filled capsule below should pick white text in both themes.
    m.sectionColor = SectionColor::rgb({0, 0, 0.5, 1});
    m.sectionBarNumber = 3;
    const struct {
        Color::Appearance appearance;
        QColor neutralText;
    } cases[] = {{Color::Appearance::Light, QColor(Qt::black)}, {Color::Appearance::Dark, QColor(Qt::white)}};
    for (const auto& c : cases) {
        Color::setAppearance(c.appearance);
        // The outlined capsule is given the fixed capsule width, while the filled one gets no
        // width and no outline.
        SectionTitleView outlined(m, capsuleWidth, true), filled(m, std::nullopt, false);
        SelectedBarView selected(m, capsuleWidth, true);
        EXPECT_EQ(outlined.textColor(), c.neutralText) << int(c.appearance);
        EXPECT_EQ(selected.textColor(), c.neutralText) << int(c.appearance);
        EXPECT_EQ(selected.fillColor(), Color::named("systemFill"));
        EXPECT_EQ(filled.textColor(), QColor(Qt::white)) << "the dark blue section keeps white text";
    }
    // The light theme is restored so the appearance set in the loop does not carry into later
    // tests.
    Color::setAppearance(Color::Appearance::Light);
}

TEST_F(MarkerRowViewsTest, CapsulesDrawNothingWithoutAMarkerAndKeepToTheirWidth) {
    Marker m;
    m.sectionName = "A very long section name that has to wrap";
    m.sectionColor = SectionColor::rgb({1, 0, 0, 1});
    // Black text on a red fill: the filled capsule uses exactly the colour and text choice it is
    // given, and it draws no outline.
    m.sectionTextIsWhite = false;
    SectionTitleView filled(m, std::nullopt, false), outlined(m, capsuleWidth, true);
    EXPECT_EQ(filled.textColor(), QColor(Qt::black));
    EXPECT_EQ(filled.fillColor(), QColor(Qt::red));
    EXPECT_FALSE(filled.outlineColor().isValid());
    EXPECT_EQ(outlined.outlineColor(), QColor(Qt::red));
    EXPECT_EQ(outlined.fillColor(), Color::named("systemFill"));

    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    // Inside a 400-pixel-wide host, the outlined capsule should stay within its own width of at
    // most 150 and grow in height to wrap the long name.
    layout->addWidget(&outlined);
    host.resize(400, 120);
    host.show();
    EXPECT_LE(outlined.width(), 150);
    EXPECT_GT(outlined.height(), outlined.fontMetrics().height() * 2) << "a long name wraps";
    // The capsule lives on the stack and was declared before the host, so it must leave the host
    // first. Otherwise the host's destruction would delete it as a child, and then its own
    // destructor would run on a freed object.
    layout->removeWidget(&outlined);
    outlined.setParent(nullptr);

    SelectedBarView none(std::nullopt, capsuleWidth, true);
    EXPECT_FALSE(none.drawsCapsule());
    Marker noNumber;
    noNumber.sectionBarNumber.reset();
    SelectedBarView empty(noNumber, std::nullopt, false);
    EXPECT_TRUE(empty.drawsCapsule()) << "no bar number still draws its capsule";
    // With no bar number there is no text, so the preferred width is only the padding on both
    // sides.
    EXPECT_EQ(empty.sizeHint().width(), 2 * CapsuleLabel::kHorizontalPadding);
}

TEST_F(MarkerRowViewsTest, ScreenshotOfASectionHeaderWithItsRows) {
    uitest::ApplicationLook look;
    openThreeBars();
    // The second bar is selected so that the selected-bar capsule and its row's countdown appear
    // in the picture.
    model->tapMarker(model->bars.get()[1], false, false);
    QWidget page;
    page.setObjectName("markerRows");
    page.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&page);
    const Marker head = model->bars.get()[0];
    auto* header = new QHBoxLayout;
    // Every widget gets the page as its parent, and the nested layout is owned through the column,
    // so destroying the page frees them all.
    auto* title = new SectionTitleView(head, std::nullopt, false, &page);
    auto* count = new SectionTitleAndBarCountView(detailed, head, &page);
    header->addWidget(title);
    header->addWidget(count);
    header->addStretch(1);
    column->addLayout(header);
    auto* selected = new SelectedBarView(model->bars.get()[1], capsuleWidth, true, &page);
    column->addWidget(selected);
    // One row per bar comes from the factory, followed by a loop-start row and a flag halfway
    // through its bar.
    for (const auto& m : model->bars.get()) column->addWidget(makeMarkerRowView(model, m, detailed, &page));
    auto* loopRow = makeMarkerRowView(model, loop(2, true), detailed, &page);
    column->addWidget(loopRow);
    Marker flag;
    flag.type = Marker::MarkerType::flag;
    flag.flagLocation = 0.5;
    auto* flagRow = makeMarkerRowView(model, flag, detailed, &page);
    column->addWidget(flagRow);
    page.resize(420, 360);
    page.show();
    QApplication::processEvents();
    // The section spans all three bars, and four beats every 4 s gives 60 BPM. The signature and
    // tempo texts carry a leading space.
    EXPECT_EQ(count->texts(), (std::vector<std::string>{"3 Bars", " 4/4", " 60 BPM"}));
    for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(selected), loopRow, flagRow}) {
        // At this page size each widget's geometry must lie fully inside the page, so nothing is
        // clipped from the screenshot.
        EXPECT_TRUE(page.rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    EXPECT_FALSE(title->geometry().intersects(count->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&page, uitest::screenshotPath("transcribe_marker_rows.png")));
}

}  // namespace
}  // namespace tickora::testing
