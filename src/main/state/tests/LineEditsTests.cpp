// Edits of the loaded preset's rhythm lines from the main screen: the stroke
// guide, clearing, paste, the rhythm editor's result, random mute, transposing,
// linked swing and auto counting.
#include <gtest/gtest.h>

#include "LineModelsFixture.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// Counts the re-initialisations other screens ask for.
struct ReInitializations {
    // Counts each kMetronomesNeedReInitializing notification posted while the struct exists.
    int count = 0;
    // The observer is a member, so counting starts where a test declares the struct and stops at
    // its end. Earlier notifications from loading are not counted.
    ScopedObserver observer =
        observe(kMetronomesNeedReInitializing, [this](const Notification&) { ++count; });
};

}  // namespace

// Adds to the line-models fixture a way to fix what the stroke-guide service reports.
class LineEditsTest : public LineModelsFixture {
  protected:
    // Copies the current services and replaces only the stroke-guide hook, so other stubbed
    // services survive. The hook calls done synchronously with the given result and unstable flag,
    // so effects can be checked on the next line.
    void strokeGuideResult(std::int64_t result, bool unstable = false) {
        auto services = m().context().services;
        services.edits.createStrokeGuideForMet2FromMet1 =
            [result, unstable](Preset&, const std::function<void(std::int64_t, bool)>& done) {
                done(result, unstable);
            };
        m().setServices(services);
    }
};

TEST_F(LineEditsTest, AStrokeGuideWithoutRhythm1ShowsItsAlertAndReInitialisesNothing) {
    loadPreset()->met0()->clearMetronome();
    ReInitializations reinit;
    auto services = m().context().services;
    services.edits.createStrokeGuideForMet2FromMet1 =
        RhythmLineEdits::fromStore().createStrokeGuideForMet2FromMet1;
    m().setServices(services);
    // Setting the dismissed key first skips the instructions alert, so the only alert is the one
    // about the missing rhythm.
    UserDefaults::standardUserDefaults().setBool(true, kStrokeInstructionsDismissedKey);
    m().paste().createStrokeGuideAlert();  // dismissed instructions: straight to the guide
    ASSERT_EQ(lines.alerts.size(), 1u);
    EXPECT_EQ(lines.alerts[0].title, "No Rhythm Entered");
    ASSERT_EQ(lines.alerts[0].actions.size(), 1u);
    EXPECT_EQ(lines.alerts[0].actions[0].title, "Enter Rhythm");
    EXPECT_EQ(reinit.count, 0);
    lines.alerts[0].actions[0].handler();
    ASSERT_EQ(editors.rudimentEditors.size(), 1u);
    EXPECT_EQ(editors.rudimentEditors[0].initiatingMetronome, 0);
    EXPECT_EQ(editors.rudimentEditors[0].lineTypeToHighlight, kEditRhythm);

    // A guide built with a caveat is handed to the engine again.
    strokeGuideResult(5);
    // With false, other playlist items are left out. The stubbed result of 5 leads to exactly one
    // re-initialisation and a HUD.
    m().paste().createStrokeGuideIncludingOtherPlaylistItems(false);
    EXPECT_EQ(reinit.count, 1);
    ASSERT_FALSE(lines.huds.empty());
    EXPECT_EQ(lines.huds.back().title, "Please Note");
}

TEST_F(LineEditsTest, TheStrokeGuideExplainsItselfUntilDismissedForGood) {
    loadPreset();
    // A stubbed result keeps the guide's hook callable if "Do It" is pressed; only the alert's
    // layout is checked here.
    strokeGuideResult(0);
    m().paste().createStrokeGuideAlert();
    ASSERT_EQ(lines.alerts.size(), 1u);
    const auto& alert = lines.alerts[0];
    EXPECT_EQ(alert.title, "Create Stroke Guide");
    std::vector<std::string> titles;
    for (const auto& a : alert.actions) titles.push_back(a.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Do It", "Learn More", "Don't Show Again", "Cancel"}));
    // The third action, "Don't Show Again", stores the key that the previous test set by hand to
    // skip this alert.
    alert.actions[2].handler();
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(kStrokeInstructionsDismissedKey));
}

TEST_F(LineEditsTest, ClearingUnderAnOrdinaryItemMakesItARegularItem) {
    for (std::uint16_t type : {0, 2}) {
        auto entry = item(preset("Verse"));
        entry->setIsSectionItemOfTypeValue(type);
        app().loadSetlistSong(entry);
        // The setlist load queues work on the main queue; running it makes the item's preset the
        // loaded one before clearing.
        mainQueue->runPending();
        m().paste().clearMetronome(0);
        EXPECT_TRUE(app().currentlyLoadedPreset()->met0()->isEmpty());
        EXPECT_EQ(entry->isSectionItemOfTypeValue(), type == 0 ? 4 : type);
        EXPECT_FALSE(entry->isSectionHeader());
        EXPECT_EQ(mvc->properties().mMetronomeToClear, -1);
    }
}

TEST_F(LineEditsTest, PasteOpensWithTheSourceChosenOnlyWhenAutoSetAndPastesIntoTheLoadedPreset) {
    auto p = loadPreset("Target");
    m().paste().showPasteAttributesWithSource(0, 1, true);
    m().paste().showPasteAttributesWithSource(0, 1, false);
    ASSERT_EQ(editors.pastes.size(), 2u);
    EXPECT_EQ(editors.pastes[0].sourceMetronome, 0);
    EXPECT_FALSE(editors.pastes[1].sourceMetronome.has_value());
    EXPECT_EQ(editors.pastes[0].destinationName, "Target");

    std::vector<std::string> pasted;
    auto services = m().context().services;
    services.edits.pasteFromPreset = [&](const Preset&, std::int64_t from, const std::vector<Preset::Ptr>& to,
                                         std::int64_t into, const std::vector<std::string>& keys) {
        EXPECT_EQ(to, std::vector<Preset::Ptr>{p});
        pasted = keys;
        EXPECT_EQ(from, 0);
        EXPECT_EQ(into, 1);
    };
    m().setServices(services);
    ReInitializations reinit;
    // One re-initialisation and a "Done" HUD follow a paste of the single key.
    m().paste().pasteAttributesTableViewControllerDidPaste({"customAccents"}, 0, 1);
    EXPECT_EQ(pasted, std::vector<std::string>{"customAccents"});
    EXPECT_EQ(reinit.count, 1);
    EXPECT_EQ(lines.huds.back().title, "Done");
}

// With detached accents on, the engine keeps the accents' own reset type (1). Once detached is
// off, the accents take the stickings' reset type (2).
TEST_F(LineEditsTest, TheRhythmEditorsResultReachesTheEngineWithDetachedAccentsKeepingTheirReset) {
    auto p = loadPreset();
    auto met = p->met0();
    met->setCustomAccents(Value(arrayOf({1, 0, 1, 0})));
    met->setCustomRudimentB(Value(arrayOf({2, 2, 2, 2})));
    met->setRudimentResetTypeValue(2);
    met->setAccentResetTypeValue(1);
    met->setDetachedAccentsValue(1);
    // Cleared first, so its becoming true shows the editor's finish marked the change.
    app().unsavedChanges = false;
    m().rhythmEditor().rudimentEntryViewControllerDidFinish({0, met, true, true}, true);
    EXPECT_EQ(st().accentResetType[slot(0)], 1);
    EXPECT_EQ(st().accents[slot(0)], (std::vector<std::int64_t>{1, 0, 1, 0}));
    EXPECT_EQ(st().rudimentB[slot(0)], (std::vector<std::int64_t>{2, 2, 2, 2}));
    EXPECT_EQ(met->countMainVolumeLevelBValue(), 100);  // line 2 came to life
    EXPECT_TRUE(app().unsavedChanges);
    EXPECT_TRUE(editors.called("dismiss"));

    met->setDetachedAccentsValue(0);
    m().rhythmEditor().rudimentEntryViewControllerDidFinish({0, met, false, false}, false);
    EXPECT_EQ(st().accentResetType[slot(0)], 2);  // accents follow the stickings
}

// Moving the random-mute control writes probability 40 and type 3 to the preset and the engine at
// once. Cancelling leaves the unsaved flag alone, and finishing sets it.
TEST_F(LineEditsTest, RandomMuteIsHeardAtOnceAndACancelledEditorChangesNothing) {
    auto p = loadPreset();
    app().unsavedChanges = false;
    m().lineActions().updateMuteThingsFromMuteController(0, 40, 3);
    EXPECT_EQ(p->met0()->muteProbabilityValue(), 40);
    EXPECT_DOUBLE_EQ(st().muteProbability[slot(0)], 40.0);
    EXPECT_EQ(st().randomType[slot(0)], 3);
    m().lineActions().randomMuteViewControllerDidCancel();
    EXPECT_FALSE(app().unsavedChanges);
    m().lineActions().randomMuteViewControllerDidFinish();
    EXPECT_TRUE(app().unsavedChanges);
}

TEST_F(LineEditsTest, TransposingASectionHeaderDoesNothingButSwappingStillWorks) {
    auto entry = item(preset("Verse"));
    app().loadSetlistSong(entry);
    mainQueue->runPending();
    auto met = app().currentlyLoadedPreset()->met0();
    // Only rudiment A is set on the cleared line; the assertion below guards the header premise
    // the rest relies on.
    met->clearMetronome();
    met->setCustomRudimentA(Value(arrayOf({1000, 1002})));
    ASSERT_TRUE(entry->isSectionHeader());
    int swaps = 0;
    auto services = m().context().services;
    services.edits.swapBassAndKeysForLines = [&](Metronome&, std::int64_t) { ++swaps; };
    m().setServices(services);
    // The fixture's transposition would add 2 to each note, yet {1000, 1002} stays as it was
    // because the item is a section header. The swap service is still reached once.
    m().lineActions().transposeMet(0, 0, 2, false);
    EXPECT_EQ(integersOf(met->customRudimentA()), (std::vector<std::int64_t>{1000, 1002}));
    m().lineActions().swapBassAndKeysForMet(0, 2, false);
    EXPECT_EQ(swaps, 1);
}

// The library stub reports selected items and runs the transposition on both presets before done.
// The fixture's transposition lifts other's 1000 by 3 to 1003, and the unsaved flag stays false.
TEST_F(LineEditsTest, FinishingATranspositionOverSelectedItemsKeepsTheUnsavedState) {
    auto p = loadPreset();
    auto other = preset("Chorus");
    other->met0()->setCustomRudimentA(Value(arrayOf({1000})));
    auto services = m().context().services;
    services.library.isSectionHeaderOrEditModeWithSelectedItems = [] { return true; };
    services.library.onPresetOfAllOrSelectedSetlistSongsPerformAction =
        [&](const std::function<void(Preset&)>& action, const std::function<void()>& done) {
            action(*p);
            action(*other);
            done();
        };
    m().setServices(services);
    app().unsavedChanges = false;
    m().lineActions().transposeViewControllerDidFinishTransposingMet(0, 3, 0, false);
    EXPECT_EQ(integersOf(other->met0()->customRudimentA()), (std::vector<std::int64_t>{1003}));
    EXPECT_FALSE(app().unsavedChanges);
    EXPECT_EQ(lines.huds.back().description, "Transpose applied");
}

TEST_F(LineEditsTest, LinkedSwingMovesBothRhythmsAndBothFaders) {
    auto p = loadWithMixer();
    // Turning the link on is passed to the mixer panel.
    m().swing().swingLinkButtonIsOn(true);
    EXPECT_TRUE(lines.panel.swingLink);
    // A slider value of 30 becomes swing 0.3 on both lines and in the engine, and the faders at
    // positions 33 and 34 both move to 30.
    m().swing().swingSliderChangedToValue(30, 1);
    EXPECT_FLOAT_EQ(p->met0()->swingValueValue(), 0.3f);
    EXPECT_FLOAT_EQ(p->met1()->swingValueValue(), 0.3f);
    EXPECT_FLOAT_EQ(st().swingValue[slot(0)], 0.3f);
    EXPECT_EQ(lines.panel.moved, (std::map<std::int64_t, std::int64_t>{{33, 30}, {34, 30}}));
}

TEST_F(LineEditsTest, ClearingCountingAfterDisablingEmptiesOnlyTheCountedLine) {
    auto p = loadPreset();
    auto met = p->met0();
    met->setCustomRudimentA(Value(arrayOf({1, 2})));
    met->setCustomRudimentB(Value(arrayOf({50, 51})));
    met->setAutoCountingOnLineValue(2);
    auto services = m().context().services;
    // The stub sets the counted line to 1 or 2 when given one, else to 0. The disable action ends
    // with 0, so counting is off before the clear question is asked.
    services.edits.applyAutoVoiceCountingToLine = [](Metronome& m, std::int64_t line) {
        m.setAutoCountingOnLineValue(static_cast<std::int16_t>(line == 1 || line == 2 ? line : 0));
    };
    m().setServices(services);
    m().lineActions().disableAutoCountingTouchedForMet(0);
    ASSERT_EQ(lines.alerts.size(), 1u);
    EXPECT_EQ(lines.alerts[0].actions[0].title, "Disable Auto Counting");
    lines.alerts[0].actions[0].handler();
    EXPECT_EQ(met->autoCountingOnLineValue(), 0);
    ASSERT_EQ(lines.alerts.size(), 2u);
    EXPECT_EQ(lines.alerts[1].title, "Clear Counting");
    lines.alerts[1].actions[1].handler();  // "Yes"
    EXPECT_EQ(integersOf(met->customRudimentA()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_TRUE(integersOf(met->customRudimentB()).empty());
}

TEST_F(LineEditsTest, TheMenusReachTheLineModelsAndTheMixer) {
    auto p = loadPreset();
    RhythmLineActions& menus = m().menuActions();
    // Opening the mixer queues work; after it runs, the mixer button is on and the panel was asked
    // for at height 180.
    menus.openMixer();
    mainQueue->runPending();
    EXPECT_TRUE(lines.mixerButton);
    EXPECT_TRUE(lines.called("showVolumeMixer 180"));
    menus.setVolumeForMetronome(0, 2, 64.0);
    EXPECT_EQ(p->met0()->countMainVolumeLevelBValue(), 64);
    EXPECT_EQ(st().lineVolumeB[slot(0)], 64);
    menus.displaceOrShuffleTouchedForMet(1);
    menus.transposeOrSwapTouchedForMet(0);
    EXPECT_EQ(editors.calls, (std::vector<std::string>{"displaceShuffle 1", "transpose 0"}));
    menus.setMetronomeToClear(0);
    menus.clearMetronome(0);
    EXPECT_TRUE(p->met0()->isEmpty());
    EXPECT_EQ(mvc->properties().mMetronomeToClear, -1);
}
