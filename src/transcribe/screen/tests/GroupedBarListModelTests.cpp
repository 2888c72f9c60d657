// The grouped bar list's rules over the real model: trailing controls and menu
// items by type, selection and zoom; what the items do; swipe-to-delete over a
// snapshot; the outline; and the auto-scroll target.
#include "transcribe/screen/GroupedBarListModel.h"
#include "TranscribeFixture.h"

namespace tickora::testing {
namespace {

using GroupedBarListModelTest = TranscribeFixture;
using Control = GroupedBarListModel::TrailingControl;

// Reduces items to their titles so each case checks the whole menu, order included, in one
// comparison.
std::vector<std::string> titles(const std::vector<MarkerMenuItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.title);
    return out;
}

TEST_F(GroupedBarListModelTest, TrailingControlsAndMenusByTypeSelectionAndZoom) {
    Marker sectionStart = bar(0, true), plain = bar(4), loopStart = loop(1, true), loopEnd = loop(3, false);
    Marker flag;
    flag.type = Marker::MarkerType::flag;
    Marker untyped;
    untyped.type.reset();
    // The empty marker's id matches none of the markers here, so it stands for a selection
    // elsewhere.
    const auto& other = Marker::emptyMarker().id;

    // An unselected plain bar shows nothing, and once selected it shows the menu. A selected flag
    // gets a trash button, while a loop end or an untyped marker shows the menu even when
    // unselected.
    EXPECT_EQ(GroupedBarListModel::trailingControl(plain, other), Control::none);
    EXPECT_EQ(GroupedBarListModel::trailingControl(plain, plain.id), Control::menu);
    EXPECT_EQ(GroupedBarListModel::trailingControl(flag, flag.id), Control::trashButton);
    EXPECT_EQ(GroupedBarListModel::trailingControl(loopEnd, other), Control::menu);
    EXPECT_EQ(GroupedBarListModel::trailingControl(untyped, other), Control::menu);

    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        Marker marker;
        bool zoomed;
        V titles;
    } cases[] = {
        {"bar, zoomed", plain, true, V{"Edit Bar", "Zoom Out", "Delete"}},
        {"section start", sectionStart, false, V{"Edit Bar", "Zoom Section", "Zoom Bar", "Delete"}},
        {"section start, zoomed", sectionStart, true, V{"Edit Bar", "Zoom Out", "Delete"}},
        {"plain bar", plain, false, V{"Edit Bar", "Zoom Bar", "Delete"}},
        {"loop start", loopStart, false, V{"Zoom Loop", "Delete"}},
        {"loop start, zoomed", loopStart, true, V{"Zoom Out", "Delete"}},
        {"loop end", loopEnd, false, V{"Delete"}},
        {"no type", untyped, false, V{"Delete"}},
    };
    for (const auto& c : cases) {
        const auto items = GroupedBarListModel::menuItems(c.marker, c.zoomed);
        EXPECT_EQ(titles(items), c.titles) << c.name;
        // In every case here the last item is the destructive delete with the trash.fill image.
        EXPECT_TRUE(items.back().destructive && items.back().image == "trash.fill") << c.name;
    }
}

TEST_F(GroupedBarListModelTest, ItemsCallTheModelAndEditingGoesToTheEditor) {
    // The song's length matters only for the bar without an end, further down.
    player->durationValue = 60.0;
    TranscribedSong song;
    song.bars = {bar(0, true), bar(10), bar(20, true), bar(30)};
    open(song);
    std::vector<std::pair<double, bool>> opened;
    auto editor = [&](const Marker& m, bool details) { opened.emplace_back(m.location, details); };
    const Marker third = model->bars.get()[2];

    GroupedBarListModel::perform(*model, third, MarkerMenuItem::Kind::editBar, editor);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::pair{20.0, false}));

    // Zooming to the section and then out returns both the zoom type and the zoomed flag to their
    // resting values.
    GroupedBarListModel::perform(*model, third, MarkerMenuItem::Kind::zoomToSection, editor);
    EXPECT_EQ(model->zoomType, TranscribeModel::ZoomType::section);
    EXPECT_TRUE(model->isZoomed.get());
    GroupedBarListModel::perform(*model, third, MarkerMenuItem::Kind::zoomOut, editor);
    EXPECT_FALSE(model->isZoomed.get());
    EXPECT_EQ(model->zoomType, TranscribeModel::ZoomType::none);

    Marker endless = model->bars.get()[3];
    endless.endLocation.reset();
    GroupedBarListModel::perform(*model, endless, MarkerMenuItem::Kind::zoomToBar, editor);
    EXPECT_EQ(model->zoomType, TranscribeModel::ZoomType::bar);
    // The expected end is 60 minus the float margin 0.00001, worked in double and then narrowed to
    // float.
    EXPECT_FLOAT_EQ(model->sliderEndLocation.get(), float(60.0 - double(0.00001f)))
        << "a bar without an end zooms to the song's length less the margin";

    // Deleting the second bar through the menu leaves three of the four.
    GroupedBarListModel::perform(*model, model->bars.get()[1], MarkerMenuItem::Kind::deleteMarker, editor);
    EXPECT_EQ(model->bars.get().size(), 3u);
}

TEST_F(GroupedBarListModelTest, SwipeDeletesExactlyTheMarkersAtTheNamedPositions) {
    TranscribedSong song;
    song.bars = {bar(0, true), bar(2), bar(4), bar(6), bar(8)};
    open(song);
    // Key 1 is the section that starts with the bar at 0; no other bar starts a section, so it
    // holds all five. The offsets refer to positions in this snapshot, and their order does not
    // matter: {3, 1} removes the bars at 6 and 2, leaving 0, 4 and 8.
    const auto snapshot = model->markersBySection().at(1);
    ASSERT_EQ(snapshot.size(), 5u);
    GroupedBarListModel::deleteMarkers(*model, snapshot, {3, 1});
    std::vector<double> left;
    for (const auto& m : model->bars.get()) left.push_back(m.location);
    EXPECT_EQ(left, (std::vector<double>{0, 4, 8}));

    const int errorsBefore = haptics->errors;
    // The empty marker cannot be deleted: the bar count stays the same and one haptic error is
    // played.
    GroupedBarListModel::deleteMarkers(*model, {Marker::emptyMarker()}, {0});
    EXPECT_EQ(model->bars.get().size(), 3u);
    EXPECT_EQ(haptics->errors, errorsBefore + 1) << "the empty marker is refused";
}

TEST_F(GroupedBarListModelTest, OutlineAndAutoScrollTarget) {
    Marker m = bar(0);
    m.sectionColor.reset();
    // The outline appears only for the selected marker. Without a section colour it falls back to
    // systemBlue.
    EXPECT_FALSE(GroupedBarListModel::outlineColor(m, Marker::emptyMarker().id));
    EXPECT_EQ(GroupedBarListModel::outlineColor(m, m.id), SectionColor::named("systemBlue")) << "no colour: blue";
    m.sectionColor = SectionColor::named("red");
    EXPECT_EQ(GroupedBarListModel::outlineColor(m, m.id), SectionColor::named("red"));

    // The empty marker gives no scroll target, while a real marker gives its own id.
    EXPECT_FALSE(GroupedBarListModel::autoScrollTarget(Marker::emptyMarker()));
    EXPECT_EQ(GroupedBarListModel::autoScrollTarget(m), m.id);
}

}  // namespace
}  // namespace tickora::testing
