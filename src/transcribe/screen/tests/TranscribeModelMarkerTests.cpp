// Adding, deleting and changing markers, navigation and zoom.
#include "TranscribeFixture.h"

namespace tickora::testing {
namespace {

using TranscribeMarkerTest = TranscribeFixture;

TEST_F(TranscribeMarkerTest, ABarCloserThanHalfASecondIsRefused) {
    open();
    // The first bar added to an empty song returns 1, the section it opens.
    EXPECT_EQ(model->addMarker(Marker::MarkerType::bar, false, 10.0), 1) << "the first bar opens section 1";
    // Rows run in order against a bar at 10.0. A bar half a second or less away on either side
    // (10.5, 9.5) is refused with one error haptic. Bars at 10.5001 and 5.0 are added with no
    // haptic.
    struct Case {
        double at;
        bool added;
    } cases[] = {{10.5, false}, {9.5, false}, {10.5001, true}, {5.0, true}};
    for (const auto& c : cases) {
        const int errorsBefore = haptics->errors;
        const auto count = model->bars.get().size();
        model->addMarker(Marker::MarkerType::bar, false, c.at);
        EXPECT_EQ(model->bars.get().size(), count + (c.added ? 1 : 0)) << c.at;
        EXPECT_EQ(haptics->errors, errorsBefore + (c.added ? 0 : 1)) << c.at;
    }
    // Bars stay sorted by location whatever order they are added in. The last one added, 5.0, is
    // selected and becomes bar 1.
    EXPECT_EQ(markerLocations(model->bars.get()), (std::vector<double>{5.0, 10.0, 10.5001})) << "inserted in place";
    EXPECT_EQ(model->selectedBarMarker.get().location, 5.0) << "the new bar is selected";
    EXPECT_EQ(model->selectedBarMarker.get().barNumber, 1);
}

TEST_F(TranscribeMarkerTest, ALoopEndWhileStoppedGoesJustBeforeTheNextBar) {
    TranscribedSong song;
    song.bars = {bar(0), bar(4), bar(8)};
    open(song);
    model->tapMarker(model->bars.get()[2], false, false);
    model->addMarker(Marker::MarkerType::loop, false);
    ASSERT_EQ(model->loopMarkers.get().size(), 1u);
    EXPECT_DOUBLE_EQ(model->loopMarkers.get()[0].location, 1.0 - 0.00001f) << "last bar selected";

    // With the first bar selected, a loop start goes at 0 and a loop end just before the next bar,
    // 4.0 - 0.00001. Asking for that end a second time adds nothing.
    model->tapMarker(model->bars.get()[0], false, false);
    model->addMarker(Marker::MarkerType::loop, true);
    model->addMarker(Marker::MarkerType::loop, false);
    model->addMarker(Marker::MarkerType::loop, false);
    EXPECT_EQ(markerLocations(model->loopMarkers.get()), (std::vector<double>{0.0, 1.0 - 0.00001f, 4.0 - 0.00001f}))
        << "a loop end at the same place is not added twice";
    // The start's endLocation is the first loop end after it, 1.0 - 0.00001, not the later one.
    EXPECT_DOUBLE_EQ(*model->loopMarkers.get()[0].endLocation, 1.0 - 0.00001f) << "the start knows its end";
}

TEST_F(TranscribeMarkerTest, ASignatureChangeKeepsEveryMarkerInItsList) {
    TranscribedSong song;
    song.bars = {bar(0), bar(2), bar(4), bar(6)};
    // An untyped flag and a loop marker let the test check that a signature change keeps each one
    // in its own list.
    Marker untypedFlag;
    untypedFlag.type.reset();
    untypedFlag.location = 3.0;
    song.flagMarkers = std::vector<Marker>{untypedFlag};
    song.loopMarkers = std::vector<Marker>{loop(1, true)};
    open(song);
    // With false, 3/4 applies to the third bar only. That bar shows "3/4", the next shows "4/4"
    // where the signature changes back, and unchanged bars show nothing. With true, 5/4 applies to
    // every bar of the first bar's section, here all four.
    model->setTimeSignature(notation::TimeSignature(3, 4), model->bars.get()[2], false);
    EXPECT_EQ(model->flagMarkers.get().size(), 1u);
    EXPECT_EQ(model->loopMarkers.get().size(), 1u);
    EXPECT_EQ(model->bars.get().size(), 4u);
    EXPECT_EQ(model->bars.get()[2].timeSigDisplayString, "3/4");
    EXPECT_EQ(model->bars.get()[3].timeSigDisplayString, "4/4") << "shown again where it changes back";
    EXPECT_EQ(model->bars.get()[1].timeSigDisplayString, std::nullopt);
    model->setTimeSignature(notation::TimeSignature(5, 4), model->bars.get()[0], true);
    for (const auto& b : model->bars.get()) EXPECT_EQ(b.timeSig.top, 5) << "the whole section";
}

TEST_F(TranscribeMarkerTest, DeletingAndTogglingSectionsRenumbers) {
    TranscribedSong song;
    song.bars = {bar(0), bar(2), bar(4)};
    open(song);
    model->tapMarker(model->bars.get()[1], false, false);
    // Making the second bar a section names it "Section" and moves the third bar into section 2.
    // Deleting the second bar removes that section, so the third bar returns to section 1.
    auto toggled = model->toggleSection(model->bars.get()[1]);
    EXPECT_TRUE(toggled.isSection);
    EXPECT_EQ(toggled.sectionName, "Section");
    EXPECT_EQ(model->bars.get()[2].sectionNumber, 2);
    model->deleteMarker(model->bars.get()[1]);
    EXPECT_EQ(model->bars.get().size(), 2u);
    EXPECT_EQ(model->bars.get()[1].sectionNumber, 1);
    const int errors = haptics->errors;
    // Deleting the empty marker changes nothing except raising one error haptic.
    model->deleteMarker(Marker::emptyMarker());
    EXPECT_EQ(haptics->errors, errors + 1);
}

TEST_F(TranscribeMarkerTest, NavigationMovesBetweenBarsAndSections) {
    TranscribedSong song;
    song.bars = {bar(0, true), bar(2), bar(4, true), bar(6)};
    open(song);
    // With nothing selected, the next bar is the first bar. Bars at 0 and 4 start sections, so the
    // next section from 0 is the bar at 4.
    model->selectNextBar(Marker::emptyMarker());
    EXPECT_EQ(model->selectedBarMarker.get().location, 0.0);
    model->selectNextSection(model->selectedBarMarker.get());
    EXPECT_EQ(model->selectedBarMarker.get().location, 4.0);
    model->selectNextBar(model->selectedBarMarker.get());
    const int errors = haptics->errors;
    model->selectNextBar(model->selectedBarMarker.get());
    EXPECT_EQ(haptics->errors, errors + 1) << "nothing after the last bar";
    // From the bar at 6, previous section first returns to the start of its own section, 4, rather
    // than the section before.
    model->selectPreviousSection(model->selectedBarMarker.get());
    EXPECT_EQ(model->selectedBarMarker.get().location, 4.0) << "first back to the start of this section";
    // Lists the positions of the bars in section 2, the bars at 4 and 6.
    EXPECT_EQ(model->indicesOfBars(2), (std::vector<std::size_t>{2, 3}));
}

TEST_F(TranscribeMarkerTest, ZoomFollowsTheTappedBarAndAnEmptyRangeIsRefused) {
    TranscribedSong song;
    song.bars = {bar(0), bar(4), bar(8)};
    open(song);
    // Zooming to the first bar spans from 0 to just under the next bar, 4 - 0.00001. Tapping
    // another bar while zoomed moves the zoom to that bar.
    model->zoomToBar(model->bars.get()[0]);
    EXPECT_TRUE(model->isZoomed.get());
    EXPECT_EQ(model->sliderEndLocation.get(), 4.0f - 0.00001f);
    model->tapMarker(model->bars.get()[1], false, false);
    EXPECT_EQ(model->sliderStartLocation.get(), 4.0f) << "the zoom moves to the tapped bar";
    const int errors = haptics->errors;
    // A range with equal ends is refused with an error haptic. toggleSongZoom then clears both the
    // zoom and its type.
    model->zoomToRange(5.0f, 5.0f);
    EXPECT_EQ(haptics->errors, errors + 1);
    model->toggleSongZoom();
    EXPECT_FALSE(model->isZoomed.get());
    EXPECT_EQ(model->zoomType, TranscribeModel::ZoomType::none);
}

TEST_F(TranscribeMarkerTest, EvenDistributionKeepsTheSongsLastBarInPlace) {
    player->durationValue = 20.0;
    TranscribedSong song;
    song.bars = {bar(0), bar(1), bar(5), bar(12)};
    open(song);
    // Bars from the given first bar up to the last bar, 12, are spaced evenly: three gaps of 4
    // give 0, 4, 8, 12. The 20 s duration does not move the last bar. With no bar given, the
    // result is "Missing Data".
    EXPECT_EQ(model->distributeBarsEvenly(model->bars.get()[0]), "Bars Have Been Evenly Distributed");
    EXPECT_EQ(markerLocations(model->bars.get()), (std::vector<double>{0, 4, 8, 12}));
    EXPECT_EQ(model->distributeBarsEvenly(std::nullopt), "Missing Data");
}

}  // namespace
}  // namespace tickora::testing
