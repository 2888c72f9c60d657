// What the song summary lists and how it titles the song.
#include <gtest/gtest.h>

#include "transcribe/screen/MarkerRowTexts.h"
#include "transcribe/screen/SummaryListModel.h"

namespace tickora::testing {
namespace {

// Sets the fields that decide both the grouping and the order of the summary: type, location and
// sectionNumber.
Marker make(Marker::MarkerType type, double location, std::int64_t section) {
    Marker m;
    m.type = type;
    m.location = location;
    m.sectionNumber = section;
    return m;
}

// An unlabelled marker prints as "-", so a listed marker without a label still shows up in the
// compared list.
std::vector<std::string> labels(const std::vector<Marker>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m.label.value_or("-"));
    return out;
}

// Listed markers: section starts, labelled or not, and labelled bars, loop starts and non-empty
// flags. Dropped markers: the unlabelled plain bar, the labelled loop that is not a start, the
// flag with an empty label, and the untyped marker that does not start a section.
TEST(SummaryListModelTest, ListsSectionsSignatureChangesAndLabelledBarsAndFlags) {
    using T = Marker::MarkerType;
    Marker labelledLoop = make(T::loop, 1, 1);
    labelledLoop.label = "loop";
    Marker loopStart = make(T::loop, 5, 2);
    loopStart.isSection = true;
    loopStart.label = "loopStart";
    Marker head = make(T::bar, 0, 1);
    head.isSection = true;
    head.label = "head";
    Marker plain = make(T::bar, 2, 1);
    Marker changed = make(T::bar, 3, 1);
    changed.timeSigDisplayString = "3/4";
    changed.label = "3/4";
    Marker detailed = make(T::bar, 5, 2);
    detailed.detailText = "quiet";
    detailed.label = "bar";
    Marker second = make(T::bar, 4, 2);
    second.isSection = true;
    Marker flag = make(T::flag, 5, 2);
    flag.label = "flag";
    Marker emptyFlag = make(T::flag, 6, 2);
    emptyFlag.label = "";
    Marker untyped = make(T::bar, 7, 2);
    untyped.type.reset();
    untyped.label = "untyped";

    // Loops, bars and flags are passed separately. At the same location (here 5 s), the result
    // keeps the order loop, bar, flag.
    const auto grouped = SummaryListModel::sectionsAndBars({labelledLoop, loopStart}, {head, plain, changed, second, detailed, untyped},
                                                           {flag, emptyFlag});
    // The result is keyed by sectionNumber, so the markers split into the two sections 1 and 2.
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(labels(grouped.at(1)), (std::vector<std::string>{"head", "3/4"}))
        << "a labelled loop end and an unlabelled bar are not listed";
    EXPECT_EQ(labels(grouped.at(2)), (std::vector<std::string>{"-", "loopStart", "bar", "flag"}))
        << "by location; at 5 s loop, bar, flag; an untyped marker passes only as a section";
}

// A lone unlabelled bar that starts no section gives an empty result, not a section with no rows.
TEST(SummaryListModelTest, NothingWorthListingGivesNoSections) {
    Marker plain;
    EXPECT_TRUE(SummaryListModel::sectionsAndBars({}, {plain}, {}).empty());
}

TEST(SummaryListModelTest, HeaderAndRows) {
    Marker loop = make(Marker::MarkerType::loop, 0, 1), barMarker = make(Marker::MarkerType::bar, 1, 1);
    barMarker.label = "x";
    // sectionHeaderMarker skips loop markers and returns the first bar. When given only a loop, it
    // returns nothing.
    EXPECT_FALSE(sectionHeaderMarker({loop}));
    EXPECT_EQ(sectionHeaderMarker({loop, barMarker})->label, "x");
    Marker start = barMarker;
    start.isSection = true;
    start.label.reset();
    // A section start without a label or detail text stays out of the rows; adding detail text
    // makes it show.
    EXPECT_FALSE(SummaryListModel::showsRow(start)) << "a bare section start is in its header alone";
    start.detailText = "soft";
    EXPECT_TRUE(SummaryListModel::showsRow(start));
}

TEST(SummaryListModelTest, TitleWithoutSourceMarks) {
    // The title drops the marker characters before and after the name but keeps the space before
    // the trailing ones. An absent name becomes "No Title", and tempoText puts the tempo in
    // parentheses after a space.
    EXPECT_EQ(SummaryListModel::title(std::string("Song \U0001F3A7")), "Song ");
    EXPECT_EQ(SummaryListModel::title(std::string("\U0001F5A5\uFE0FClip \U0001F3A7\U0001F3A7")), "Clip ");
    EXPECT_EQ(SummaryListModel::title(std::nullopt), "No Title");
    EXPECT_EQ(SummaryListModel::tempoText(120), " (120 BPM)");
}

}  // namespace
}  // namespace tickora::testing
