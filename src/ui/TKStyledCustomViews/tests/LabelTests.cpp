// Label font fitting, attributed ranges, the fitting label and the small text controls.
#include <QFontInfo>
#include <QLineEdit>

#include "StyledFixture.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/FittableFontLabel.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"
#include "ui/TKStyledCustomViews/StyledLabels.h"
#include "ui/TKStyledCustomViews/TextControls.h"
#include "ui/TKStyledCustomViews/UILabelFontFitting.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {
namespace {

using LabelTest = StyledFixture;

// Returns the family Qt actually resolved for the label's font, which may differ from the one
// requested, so the searches measure with a font that exists.
QString familyOf(const QLabel& label) {
    return QFontInfo(label.font()).family();
}

TEST_F(LabelTest, BinarySearchEndsAtItsLastProbeNotAtTheBound) {
    StyledLabel label;
    const QString family = familyOf(label);
    // Fits at every size: the probes climb 55, 78, 89.5, 95.25, 98.125, 99.5625 and stop.
    EXPECT_DOUBLE_EQ(UILabel::binarySearchFontSizeForText("a", family, QSizeF(5000, 5000)), 99.5625);
    // Fits at no size: the probes fall to 10.4375 and the answer is the floor, 10.
    EXPECT_DOUBLE_EQ(UILabel::binarySearchFontSizeForText("A long long name", family, QSizeF(3, 3)), 10);
    // An unknown family is reported as too large even in a 5000×5000 box.
    EXPECT_TRUE(UILabel::isFontSizeTooLargeFor(12, "a", "No Such Font Family 9", QSizeF(5000, 5000)));
    EXPECT_FALSE(UILabel::isFontSizeTooLargeFor(12, "a", family, QSizeF(5000, 5000)));

    // In between, the answer fits and one point more does not.
    const QSizeF box(180, 60);
    // A box between the two extremes gives a size strictly inside the search range.
    const double size = UILabel::binarySearchFontSizeForText("Tempo 120", family, box);
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 100);
    // Together with the next check, this shows the answer is the largest fitting size to within
    // one point.
    EXPECT_FALSE(UILabel::isFontSizeTooLargeFor(size, "Tempo 120", family, box));
    EXPECT_TRUE(UILabel::isFontSizeTooLargeFor(size + 1, "Tempo 120", family, box));
}

// Fitting changes only the point size; the label's family and weight stay.
TEST_F(LabelTest, FittingALabelToItsBox) {
    StyledLabel label;
    QFont bold = label.font();
    bold.setBold(true);
    bold.setPointSizeF(33);
    label.setFont(bold);
    // A box of zero width gives size 10 at once, and the bold from the label's font is kept.
    EXPECT_EQ(UILabel::appropriateFontFor(label, "120", QSizeF(0, 40)).pointSizeF(), 10)
        << "no box, no search";
    EXPECT_TRUE(UILabel::appropriateFontFor(label, "120", QSizeF(0, 40)).bold());

    label.resize(200, 80);
    // Returns the size the caller should remember; when the size passed in equals the label's
    // size, it is handed back and the font is not refitted.
    QSizeF kept = UILabel::adjustFontSizeIfNeededFrom(label, QSizeF(200, 80), "120");
    EXPECT_EQ(kept, QSizeF(200, 80));
    EXPECT_EQ(label.font().pointSizeF(), 33) << "same size: no refit";
    // Passing back the returned size still causes no refit.
    kept = UILabel::adjustFontSizeIfNeededFrom(label, kept, "120");
    label.resize(100, 40);
    // 100×40 differs from the size kept, so the font is refitted and the new size is returned.
    kept = UILabel::adjustFontSizeIfNeededFrom(label, kept, "120");
    EXPECT_EQ(kept, QSizeF(100, 40));
    EXPECT_NE(label.font().pointSizeF(), 33);
    EXPECT_TRUE(label.font().bold()) << "the family and style stay";
}

// Ranges are {location, length}. For "a=123" (length 5), {3, 3} ends at 6, past the text, and is
// skipped; {3, 2} ends at exactly 5 and adds one run.
TEST_F(LabelTest, AttributedRangesApplyOnlyInsideTheText) {
    StyledLabel label;
    // With no text there is no attributed text to change.
    UILabel::setTextColor(label, Qt::red, {0, 1});  // no text: nothing
    EXPECT_FALSE(label.attributedText().has_value());

    label.setText(std::string("a=123"));
    UILabel::setTextColor(label, Qt::red, {3, 3});  // ends past the text
    EXPECT_TRUE(label.attributedText()->runs().empty());
    UILabel::setTextColor(label, Qt::red, {3, 2});  // ends exactly at the end
    ASSERT_EQ(label.attributedText()->runs().size(), 1u);

    label.setText(std::string("a=123"));  // new text drops the attributes
    // Colours every character after the first "=", which for "a=123" is indices 2 to 4, and leaves
    // index 1 as it was.
    UILabel::setTextColorAfterOccurrenceOfString(label, Qt::blue, "=");
    const auto attributed = *label.attributedText();
    EXPECT_FALSE(attributed.attributesAt(1).foregroundColor.has_value());
    for (int i = 2; i < 5; ++i) EXPECT_EQ(attributed.attributesAt(i).foregroundColor, QColor(Qt::blue)) << i;

    // "123" ends at index 5, so the range after it is empty and adds no run; an absent string adds
    // none either, leaving one run.
    UILabel::setFontAfterOccurrenceOfString(label, QFont("Serif"), "123");  // at the very end: empty range
    UILabel::setFontAfterOccurrenceOfString(label, QFont("Serif"), "zz");   // absent
    EXPECT_EQ(label.attributedText()->runs().size(), 1u);
    // As the checks below show, a background colour is stored as an underline in that colour.
    UILabel::setBackgroundColor(label, Qt::green, {0, 1});
    EXPECT_TRUE(label.attributedText()->attributesAt(0).underline);
    EXPECT_EQ(label.attributedText()->attributesAt(0).underlineColor, QColor(Qt::green));
}

// A registered fitting service records each text it is asked about and always answers 42.5, so the
// test can count refits.
TEST_F(LabelTest, FittableLabelRefitsOnTextAndSizeOnlyWhenItShould) {
    std::vector<QString> asked;
    SharedControlsPort::Services fitter;
    fitter.fontSizeThatFits = [&](QLabel&, const QString& text, double, double) {
        asked.push_back(text);
        return 42.5;
    };
    SharedControlsPort::registerServices(fitter);
    FittableFontLabel label;
    label.show();  // a shown label hears of its size changes at once
    QFont start = label.font();
    start.setPointSizeF(20);
    label.setFont(start);

    // With no text, a resize does not change the font.
    label.resize(120, 60);  // no text: the font stays
    EXPECT_EQ(label.font().pointSizeF(), 20);
    // With auto-adjustment off, neither new text nor a resize asks the service.
    label.autoAdjustFontSize = false;
    label.setText(std::string("16"));
    label.resize(140, 60);
    EXPECT_EQ(label.font().pointSizeF(), 20) << "auto-adjustment off keeps the font";
    EXPECT_TRUE(asked.empty());

    label.autoAdjustFontSize = true;
    // New text refits once and the next resize refits again, so "17" is asked about twice.
    label.setText(std::string("17"));
    EXPECT_EQ(label.font().pointSizeF(), 42.5);
    label.resize(160, 70);
    EXPECT_EQ(asked, (std::vector<QString>{"17", "17"}));
    // After the reset, fitting falls back to the default behaviour instead of the counting
    // service.
    SharedControlsPort::reset();

    // The stand-in keeps a one-line text within the width, between maximum × scale and maximum.
    label.maxFontSize = 200;
    // The smallest allowed size is 200 × 0.05 = 10, so the ten digits fit in the 160-point width.
    label.minFontScale = 0.05;
    label.setText(std::string("1234567890"));
    EXPECT_LE(QFontMetricsF(label.font()).horizontalAdvance("1234567890"), 160);
    EXPECT_GE(label.font().pointSizeF(), 10);
    // 200 × 0.5 = 100 is the floor, so a text too wide for the width stays at 100 rather than
    // shrinking.
    label.minFontScale = 0.5;  // the smallest allowed size is 100: the text is clipped
    label.setText(std::string("1234567891"));
    EXPECT_EQ(label.font().pointSizeF(), 100);
}

// The button clears its own title and shows "title:STATE" in its label instead.
TEST_F(LabelTest, OnOffButtonReadsItsStateAndGlowsWhenOn) {
    CustomTextOnOffButton grid("Grid");
    EXPECT_EQ(grid.text().toStdString(), "") << "its own title is cleared";
    EXPECT_EQ(grid.myLabel()->textString(), "Grid:OFF");
    EXPECT_EQ(grid.myLabel()->textColor(), ColorResource::main().color());
    // When off, the label has no glow.
    EXPECT_EQ(ViewLayer::of(grid.myLabel())->shadowOpacity(), 0);

    grid.setIsActive(true);
    EXPECT_TRUE(grid.isActive());
    EXPECT_EQ(grid.myLabel()->textString(), "Grid:ON");
    EXPECT_EQ(grid.myLabel()->textColor(), ColorResource::buttonSelected().color());
    ViewLayer* glow = ViewLayer::of(grid.myLabel());
    // When on, the glow has opacity 0.9 and radius 4, in the selected colour.
    EXPECT_DOUBLE_EQ(glow->shadowOpacity(), 0.9);
    EXPECT_EQ(glow->shadowRadius(), 4);
    EXPECT_EQ(glow->shadowColor(), ColorResource::buttonSelected().color());

    // A new title rebuilds the label with the current state kept.
    grid.setTitle("Snap");
    EXPECT_EQ(grid.title(), "Snap");
    EXPECT_EQ(grid.myLabel()->textString(), "Snap:ON");
}

// Fraction 0 gives the start colour; fraction 1 gives the end colour, alpha included.
TEST_F(LabelTest, ColourAnimationRunsFromStartToEnd) {
    const QColor start(255, 0, 0), end(0, 0, 255, 128);
    EXPECT_EQ(ColorAnimation(start, end, 0).color(), start);
    EXPECT_EQ(ColorAnimation(start, end, 1).color().rgba(), end.rgba());
    const QColor grey = QColor::fromHsvF(0, 0, 0.5f);  // not an RGB colour: read as one
    // An HSV grey of value 0.5 moving halfway to white gives red 0.5 + 0.5 × 0.5 = 0.75.
    EXPECT_NEAR(ColorAnimation(grey, Qt::white, 0.5).color().redF(), 0.75, 0.01);
}

// The binding reads and writes `text`; the clear action is visible only while the field holds
// text.
TEST_F(LabelTest, ClearButtonShowsOnlyWithTextAndEmptiesIt) {
    std::string text;
    Binding<std::string> bound([&] { return text; }, [&](const std::string& v) { text = v; });
    QLineEdit field;
    // `body` returns the clear action made for this field.
    QAction* clear = TextFieldClearButton{bound}.body(&field);
    EXPECT_FALSE(clear->isVisible());
    field.setText("Bossa");
    // `setText` does not emit `textEdited`, so the signal is emitted by hand to act as typing;
    // that is what updates the binding and the action.
    emit field.textEdited("Bossa");
    EXPECT_EQ(text, "Bossa");
    EXPECT_TRUE(clear->isVisible());
    // Triggering empties both the binding and the field, and hides the action.
    clear->trigger();
    EXPECT_EQ(text, "");
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(clear->isVisible());
}

}  // namespace
}  // namespace tickora
