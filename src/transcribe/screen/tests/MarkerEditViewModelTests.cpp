// The marker editor's model: the order in which a save reaches the transcribe
// model (a recording fake), and the editor's moves over a real transcribe model
// on the fake player.
#include <string>

#include "TranscribeFixture.h"
#include "transcribe/screen/MarkerEditViewModel.h"

namespace tickora::testing {
namespace {

// Records every call the editor makes; answers from a fixed list of bars.
class RecordingManager : public MarkerManager {
  public:
    // barList answers the bar queries and calls logs each change in order. replaced keeps the last
    // marker handed to replaceMarker, and playing answers the playback question.
    std::vector<Marker> barList;
    std::vector<std::string> calls;
    std::optional<Marker> replaced;
    bool playing = false;

    bool markerManagerIsPlaying() const override { return playing; }
    const std::vector<Marker>& markerManagerBars() const override { return barList; }
    Marker markerManagerSelectedBar() const override {
        // The first listed bar counts as selected, or the empty marker when there are none.
        return barList.empty() ? Marker::emptyMarker() : barList[0];
    }
    void openMarkerEditor(const std::optional<Marker>& m, bool sectionMode) override {
        // Logged as "open" with the bar number and the mode, so an expected sequence shows which
        // bar reopened and how.
        calls.push_back(std::string("open ") + (m ? std::to_string(m->barNumber) : "none") +
                        (sectionMode ? " section" : " bar"));
    }
    void selectBar(const Marker&, bool, bool) override { calls.push_back("selectBar"); }
    void replaceMarker(const notation::UUID&, const Marker& m) override {
        replaced = m;
        calls.push_back("replaceMarker");
    }
    void updateSectionMarkers() override { calls.push_back("updateSectionMarkers"); }
    void updateBarNumbering() override { calls.push_back("updateBarNumbering"); }
    void setTimeSignature(notation::TimeSignature, const Marker&, bool whole) override {
        calls.push_back(whole ? "setTimeSignature section" : "setTimeSignature bar");
    }
    std::string distributeBarsEvenly(const std::optional<Marker>&) override { return ""; }
    Marker barWithId(const notation::UUID&) const override { return Marker::emptyMarker(); }
    std::optional<Marker> barBefore(const Marker&) const override { return std::nullopt; }
    std::optional<Marker> barAfter(const Marker&) const override { return std::nullopt; }
    std::optional<Marker> previousSectionStart(const Marker&) const override { return std::nullopt; }
    std::optional<Marker> nextSectionStart(const Marker&) const override { return std::nullopt; }
    // Index 7 lies past a two-bar list, which lets a test check that such positions are dropped.
    std::vector<std::size_t> barIndexesInSection(std::int64_t) const override { return {0, 7}; }
    // Plain addition, so a forwarded nudge is visible: 4.0 + 0.1 = 4.1.
    double nudgeLocation(double location, double change) override { return location + change; }
};

Marker numberedBar(std::int64_t barNumber) {
    Marker m;
    m.barNumber = barNumber;
    // Bar n sits at n seconds.
    m.location = static_cast<double>(barNumber);
    return m;
}

TEST(MarkerEditViewModelTest, ASaveReachesTheTranscribeModelInOrder) {
    // These are the three calls that renumber after a change, in the order the editor makes them.
    const std::vector<std::string> renumber = {"updateSectionMarkers", "updateBarNumbering", "selectBar"};
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // In bar mode, a save replaces the marker, then passes the bar's time signature if it changed,
    // renumbers once and reopens. In section mode it renumbers once after the replace and once
    // more after a section-wide time signature, or twice in a row without one.
    struct Case {
        const char* name;
        bool sectionMode;
        bool newTimeSig;
        std::vector<std::string> expected;
    } cases[] = {
        {"bar mode", false, false, join({{"replaceMarker"}, renumber, {"open 5 bar"}})},
        {"bar mode, new metre", false, true,
         join({{"replaceMarker", "setTimeSignature bar"}, renumber, {"open 5 bar"}})},
        {"section mode renumbers twice", true, false,
         join({{"replaceMarker"}, renumber, renumber, {"open 5 section"}})},
        {"section mode, new metre for the section", true, true,
         join({{"replaceMarker"}, renumber, {"setTimeSignature section"}, renumber, {"open 5 section"}})},
    };
    for (const auto& c : cases) {
        auto manager = std::make_shared<RecordingManager>();
        manager->barList = {numberedBar(1)};
        MarkerEditViewModel editor(manager);
        // Loaded as bar 5, so every reopen is logged as bar 5.
        editor.loadMarker(numberedBar(5), c.sectionMode);
        if (c.newTimeSig) {
            Marker m = editor.marker.get();
            m.timeSig = notation::TimeSignature(3, 4);
            editor.marker = m;
        }
        // Starting a section at this bar (bar mode) or keeping it one (section mode).
        if (c.sectionMode) {
            Marker m = editor.marker.get();
            m.isSection = false;
            editor.marker = m;
        }
        // One toggle saves and reopens, and every case expects the stored marker to come out as a
        // section.
        editor.toggleSection();
        EXPECT_EQ(manager->calls, c.expected) << c.name;
        ASSERT_TRUE(manager->replaced) << c.name;
        EXPECT_TRUE(manager->replaced->isSection) << c.name;
    }
}

TEST(MarkerEditViewModelTest, LoadingShowsTheCustomStartBarNumberAndForwardsTheNudge) {
    auto manager = std::make_shared<RecordingManager>();
    manager->barList = {numberedBar(1), numberedBar(2)};
    MarkerEditViewModel editor(manager);
    Marker custom = numberedBar(9);
    custom.customBarNumber = 12;
    editor.loadMarker(custom, true);
    // A stored custom number switches the option on and starts the picker at that number.
    EXPECT_TRUE(editor.useCustomBarNumber.get());
    EXPECT_EQ(editor.tempCustomBarNumber.get(), 12);
    editor.loadMarker(numberedBar(9), true);
    EXPECT_FALSE(editor.useCustomBarNumber.get());
    EXPECT_EQ(editor.tempCustomBarNumber.get(), 9) << "the picker starts at the bar's own number";
    // The manager names positions 0 and 7 of a two-bar list, and only position 0 yields a bar.
    EXPECT_EQ(editor.barsInSection.size(), 1u) << "positions outside the bars are skipped";
    ASSERT_TRUE(editor.nudge);
    EXPECT_DOUBLE_EQ(editor.nudge(4.0, 0.1), 4.1);

    // The editor holds the manager weakly: once the last shared owner goes, the nudge returns the
    // location unchanged.
    manager.reset();
    EXPECT_DOUBLE_EQ(editor.nudge(4.0, 0.1), 4.0) << "the handler does not keep the transcribe model alive";
}

TEST(MarkerEditViewModelTest, ASectionLabelGivesNameColourAndTextColour) {
    // The hex may carry spaces and a line break around it. Where it gives no colour, as "ABC" does
    // here, system grey is used. Dark colours get white text and light ones dark text.
    struct Case {
        const char* hex;
        UIColor colour;
        bool whiteText;
    } cases[] = {
        {"ABC", UIColor::systemGray(),
         true},  // grey by the strict reading, 0x000ABC (dark) by the lenient one
        {"#FFFFFF", {1, 1, 1, 1}, false},
        {" #000080\n", {0, 0, 128 / 255.0, 1}, true},
        {"#FFD60A", {1, 214 / 255.0, 10 / 255.0, 1}, false},
    };
    for (const auto& c : cases) {
        // With no manager at all, applying a label changes only the editor's working copy.
        MarkerEditViewModel editor(std::weak_ptr<MarkerManager>{});
        editor.applySectionLabel({"ID", "Chorus", c.hex});
        const Marker& m = editor.marker.get();
        // The label's text becomes both the section name and its auto-numbered form.
        EXPECT_EQ(m.sectionName, "Chorus") << c.hex;
        EXPECT_EQ(m.sectionNameAutoNumbered, "Chorus") << c.hex;
        ASSERT_TRUE(m.sectionColor) << c.hex;
        EXPECT_EQ(m.sectionColor->color, c.colour) << c.hex;
        EXPECT_EQ(m.sectionTextIsWhite, c.whiteText) << c.hex;
    }
}

TEST(MarkerEditViewModelTest, TheBarTitleJoinsSectionNameAndBar) {
    Marker m;
    m.sectionNameAutoNumbered = "Verse (2)";
    m.sectionBarNumber = 3;
    EXPECT_EQ(MarkerEditViewModel::barTitle(m), "Verse (2): Bar 3");
    m.sectionNameAutoNumbered.reset();
    m.sectionBarNumber.reset();
    // With neither part set, the separator still shows.
    EXPECT_EQ(MarkerEditViewModel::barTitle(m), ": ");
}

// Over the real transcribe model.
class MarkerEditorTest : public TranscribeFixture {
  protected:
    // Two sections: Verse at 0 (bars 0, 2, 4, 6), Chorus at 8 (bars 8, 10).
    void openTwoSections() {
        TranscribedSong song;
        song.bars = {bar(0, true, "Verse"), bar(2), bar(4), bar(6), bar(8, true, "Chorus"), bar(10)};
        open(song);
    }
    // This is the transcribe model's own editor instance.
    MarkerEditViewModel& editor() { return model->markerEditViewModel(); }
    const Marker& barAt(std::size_t i) { return model->bars.get()[i]; }
};

TEST_F(MarkerEditorTest, OpeningABarSelectsItLoadsTheEditorAndShowsTheSheet) {
    openTwoSections();
    // Bar index 2 sits at 4 s, inside the Verse; opening it in section mode moves to the Verse's
    // first bar at 0 s.
    model->openMarkerEditor(barAt(2), true);
    EXPECT_TRUE(model->isShowingEditMarkerSheet.get());
    EXPECT_EQ(model->selectedBarMarker.get().location, 0.0) << "section mode edits the section's first bar";
    EXPECT_EQ(editor().marker.get().location, 0.0);
    EXPECT_EQ(editor().marker.get().locationBeforeNudge, 4.0)
        << "the nudge mark shows where the user came from";
    EXPECT_TRUE(editor().editingSectionDetails.get());
    EXPECT_EQ(markerLocations(editor().barsInSection), (std::vector<double>{0, 2, 4, 6}));
    // Verse is the first section, so only a next section exists: the Chorus at 8 s.
    EXPECT_FALSE(editor().prevSection.get());
    ASSERT_TRUE(editor().nextSection.get());
    EXPECT_EQ(editor().nextSection.get()->location, 8.0);

    const auto shownBefore = editor().marker.get();
    model->isShowingEditMarkerSheet = false;
    Marker stranger = bar(30);
    // A bar at 30 s is not in the song. Neither it nor no bar at all shows the sheet or changes
    // the editor.
    model->openMarkerEditor(stranger, false);
    model->openMarkerEditor(std::nullopt, false);
    EXPECT_FALSE(model->isShowingEditMarkerSheet.get()) << "an unknown bar opens nothing";
    EXPECT_EQ(editor().marker.get().id, shownBefore.id);
}

TEST_F(MarkerEditorTest, ViewEditSectionAndBackReturnToTheBar) {
    openTwoSections();
    // Bar index 3, at 6 s, is the song's fourth bar. Opened as a bar, it offers no way back yet.
    model->openMarkerEditor(barAt(3), false);
    EXPECT_FALSE(editor().backToBarLabel());
    // Editing its section moves to the Verse at 0 s and remembers the bar, offering a way back
    // labelled with it.
    editor().editSection();
    EXPECT_TRUE(editor().editingSectionDetails.get());
    EXPECT_EQ(editor().marker.get().location, 0.0);
    EXPECT_EQ(editor().backToBarLabel(), "Bar 4");
    editor().openSection(editor().nextSection.get());
    EXPECT_EQ(editor().marker.get().location, 8.0);
    EXPECT_EQ(editor().backToBarLabel(), "Bar 4") << "moving between sections keeps the way back";
    // Going back to the remembered bar leaves section mode and drops the way back.
    editor().openBar(editor().barThatWasBeingEdited.get());
    EXPECT_FALSE(editor().editingSectionDetails.get());
    EXPECT_EQ(editor().marker.get().location, 6.0);
    EXPECT_FALSE(editor().backToBarLabel());
}

TEST_F(MarkerEditorTest, StartingAndRemovingSectionsRenumbersAndReopens) {
    openTwoSections();
    model->openMarkerEditor(barAt(2), false);
    // In bar mode the toggle makes the bar at 4 s start a section. It becomes bar 1 of that
    // section and is numbered as a second Verse.
    editor().toggleSection();
    EXPECT_TRUE(barAt(2).isSection);
    EXPECT_EQ(barAt(2).sectionBarNumber, 1);
    EXPECT_EQ(barAt(2).sectionNameAutoNumbered, "Verse (2)") << "the new section keeps the name it carried";
    EXPECT_FALSE(editor().editingSectionDetails.get()) << "bar mode reopens the same bar";
    EXPECT_EQ(editor().marker.get().location, 4.0);
    EXPECT_EQ(editor().marker.get().sectionBarNumber, 1);

    // Remove the Chorus: its bars join the section before it, which opens.
    model->openMarkerEditor(barAt(4), true);
    editor().toggleSection();
    EXPECT_FALSE(barAt(4).isSection);
    EXPECT_TRUE(editor().editingSectionDetails.get());
    EXPECT_EQ(editor().marker.get().location, 4.0);
    EXPECT_EQ(markerLocations(editor().barsInSection), (std::vector<double>{4, 6, 8, 10}));
    // The last bar, at 10 s, now carries the name of the section it joined.
    EXPECT_EQ(barAt(5).sectionNameAutoNumbered, "Verse (2)");
}

TEST_F(MarkerEditorTest, ARenamedSectionShowsItsNewNameInTheSelectionAtOnce) {
    openTwoSections();
    model->openMarkerEditor(barAt(4), true);
    // The label renames and recolours the Chorus in the working copy only; the save below stores
    // it.
    editor().applySectionLabel({"ID", "Bridge", "#FFD60A"});
    // As the sheet does when it goes: save while it still shows, then hide.
    editor().saveMarker();
    model->isShowingEditMarkerSheet = false;
    EXPECT_EQ(barAt(4).sectionNameAutoNumbered, "Bridge");
    EXPECT_EQ(model->selectedBarMarker.get().sectionNameAutoNumbered, "Bridge")
        << "the panel reads the selection, which must not wait for the playhead to move";
    EXPECT_EQ(model->selectedBarMarker.get().id, barAt(4).id);
}

TEST_F(MarkerEditorTest, EditsAreSavedOnEveryMoveIncludingASectionJump) {
    openTwoSections();
    model->openMarkerEditor(barAt(0), true);
    Marker m = editor().marker.get();
    m.sectionText = "quiet";
    m.timeSig = notation::TimeSignature(3, 4);
    editor().marker = m;
    // Jumping to the Chorus from section mode saves the Verse edits first. The note lands on its
    // first bar and the 3/4 metre on all four of its bars, while the Chorus keeps 4/4.
    editor().jumpToSection(barAt(4), false);
    EXPECT_EQ(barAt(0).sectionText, "quiet") << "a jump from section mode saves first";
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(barAt(i).timeSig, notation::TimeSignature(3, 4)) << i;
    EXPECT_EQ(barAt(4).timeSig, notation::TimeSignature(4, 4));
    EXPECT_EQ(editor().marker.get().location, 8.0);
    EXPECT_TRUE(editor().editingSectionDetails.get());

    // With a remembered bar and the second argument true, the Verse's first bar opens in bar mode
    // and the way back is cleared.
    editor().barThatWasBeingEdited = barAt(5);
    editor().jumpToSection(barAt(0), true);
    EXPECT_FALSE(editor().editingSectionDetails.get())
        << "from bar mode the section's first bar opens as a bar";
    EXPECT_FALSE(editor().barThatWasBeingEdited.get());
}

TEST_F(MarkerEditorTest, CustomStartBarNumbersSaveAtOnceUnlessUnchanged) {
    openTwoSections();
    model->scoreMode = true;
    model->openMarkerEditor(barAt(4), true);
    EXPECT_FALSE(editor().useCustomBarNumber.get());
    // The Chorus starts at the song's fifth bar, so the picker starts at 5.
    EXPECT_EQ(editor().tempCustomBarNumber.get(), 5);
    editor().customBarNumberSwitchChanged(true);
    EXPECT_FALSE(barAt(4).customBarNumber) << "switching on alone stores nothing";
    editor().customBarNumberPicked(12);
    EXPECT_EQ(barAt(4).customBarNumber, 12);
    // A Chorus start of 12 makes the next bar 13; with the custom number switched off, that bar
    // goes back to 6.
    EXPECT_EQ(barAt(5).sectionBarNumber, 13);
    EXPECT_TRUE(editor().useCustomBarNumber.get());

    Marker m = editor().marker.get();
    m.sectionText = "typed";
    editor().marker = m;
    // Picking the number already stored saves nothing, so the typed text stays unsaved.
    editor().customBarNumberPicked(12);
    EXPECT_FALSE(barAt(4).sectionText) << "the same number does not save";

    editor().customBarNumberSwitchChanged(false);
    EXPECT_FALSE(barAt(4).customBarNumber);
    EXPECT_EQ(barAt(5).sectionBarNumber, 6);
    EXPECT_FALSE(editor().useCustomBarNumber.get());
}

TEST_F(MarkerEditorTest, DistributingASectionSpreadsItsBarsUpToTheNextSection) {
    TranscribedSong song;
    // The Verse runs from 10 to 18 s over four bars. Spread evenly they are 2 s apart: 10, 12, 14,
    // 16.
    song.bars = {bar(10, true, "Verse"), bar(11), bar(13), bar(17), bar(18, true, "Chorus"), bar(20)};
    open(song);
    model->openMarkerEditor(barAt(0), true);
    EXPECT_FALSE(model->sectionIsEvenlyDistributed(editor().barsInSection.front()));
    editor().distributeSectionBars();
    EXPECT_EQ(markerLocations(model->bars.get()), (std::vector<double>{10, 12, 14, 16, 18, 20}));
    EXPECT_TRUE(model->sectionIsEvenlyDistributed(editor().barsInSection.front()));
    EXPECT_TRUE(model->sectionIsEvenlyDistributed(barAt(4))) << "the song's final bar is not compared";
    // No bar at all does not count as evenly spread.
    EXPECT_FALSE(model->sectionIsEvenlyDistributed(std::nullopt));
    EXPECT_TRUE(editor().editingSectionDetails.get());
}

TEST_F(MarkerEditorTest, ThePlayButtonFollowsEveryPlaybackReport) {
    openTwoSections();
    model->openMarkerEditor(barAt(1), false);
    EXPECT_FALSE(editor().isPlaying.get());
    // The editor's flag follows each play and pause from the player.
    player->play();
    EXPECT_TRUE(editor().isPlaying.get());
    player->pause();
    EXPECT_FALSE(editor().isPlaying.get());
}

TEST_F(MarkerEditorTest, TheNudgeMovesThePlayerWithinTheSong) {
    openTwoSections();
    model->openMarkerEditor(barAt(1), false);
    // Nudging moves the player to the new place, here 2.0 - 0.1 = 1.9 s. Results are held between
    // 0 and the song's end, 60 s here.
    EXPECT_DOUBLE_EQ(editor().nudge(2.0, -0.1), 1.9);
    EXPECT_NEAR(player->position, 1.9f, 1e-6);
    EXPECT_DOUBLE_EQ(editor().nudge(0.05, -0.1), 0.0) << "not before the song's start";
    EXPECT_DOUBLE_EQ(editor().nudge(59.95, 0.1), 60.0) << "not after its end";
}

TEST_F(MarkerEditorTest, WithTheTranscribeModelGoneNothingChangesTheSong) {
    openTwoSections();
    model->openMarkerEditor(barAt(1), false);
    // The editor outlives nothing in the program; keep one alive here by hand.
    auto orphan = std::make_unique<MarkerEditViewModel>(std::weak_ptr<MarkerManager>(model));
    orphan->loadMarker(barAt(1), false);
    // Dropping the model leaves the editor's weak reference empty, so every call below that needs
    // it changes nothing in the song.
    model.reset();
    const Marker before = orphan->marker.get();
    orphan->toggleSection();
    orphan->saveMarker();
    orphan->openBar(before);
    orphan->distributeSectionBars();
    EXPECT_EQ(orphan->marker.get(), before) << "toggleSection leaves isSection as it was";
    // Editing the section still works on the working copy and remembers the bar.
    orphan->editSection();
    EXPECT_TRUE(orphan->barThatWasBeingEdited.get()) << "the working copy still changes";
    // Without a model, a nudge returns the location as given.
    EXPECT_DOUBLE_EQ(orphan->nudge(2.0, 0.1), 2.0);
}

}  // namespace
}  // namespace tickora::testing
