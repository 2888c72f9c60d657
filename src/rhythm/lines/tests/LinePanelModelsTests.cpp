// The line panels' rules driven through the main screen's real line models: a
// panel's steps reach the loaded preset's lines (the store's edits in their
// predictable test forms: a shuffle reverses, a displacement rotates, a
// transposition adds to sticking line A), its texts follow, its Cancel puts
// back what the main screen restores, and what reaches the panels from stored
// presets is brought into range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "main/state/tests/LineModelsFixture.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/lines/LinePanelsRouter.h"
#include "store/Metronome.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// Records alerts with their choices, the help pages opened and the refresh count.
struct RecordingPanelView : LinePanelPort {
    struct Alert {
        std::string title, message;
        std::vector<AlertChoice> actions;
    };
    std::vector<Alert> alerts;
    std::vector<std::string> helpPages;
    int refreshes = 0;
    void refresh() override { ++refreshes; }
    void presentAlert(const std::string& title, const std::string& message,
                      std::vector<AlertChoice> actions) override {
        alerts.push_back({title, message, std::move(actions)});
    }
    void openHelpPage(const std::string& key) override { helpPages.push_back(key); }
    // Runs the handler of each action on the latest alert that has this title, as a user's tap on
    // that button would.
    void choose(const std::string& title) {
        for (auto& action : alerts.back().actions)
            if (action.title == title && action.handler) action.handler();
    }
};

}  // namespace

class LinePanelModelsTest : public LineModelsFixture {
  protected:
    void SetUp() override {
        LineModelsFixture::SetUp();
        // The stored transpose link is removed so each test's first transpose panel opens with the
        // link off.
        UserDefaults::standardUserDefaults().removeObjectForKey(kKeyTransposeLinkMets);
        router = std::make_unique<LinePanelsRouter>(mvc->lines());
    }
    void TearDown() override {
        // The router is destroyed before the fixture tears down the line models it was built over.
        router.reset();
        LineModelsFixture::TearDown();
    }
    // Rhythm 1 of two eighths then three quarters with its sticking lines; rhythm 2 empty.
    Preset::Ptr loadGroove() {
        // Sticking lines A and B hold 1 to 5 and 6 to 10, so shifts and transpositions show as
        // plain number moves. runPending finishes the load's queued work before any panel opens.
        auto p = preset("Groove");
        setBeats(*p->met0(), {2, 1, 1, 1});
        p->met0()->setCustomRudimentA(Value(arrayOf({1, 2, 3, 4, 5})));
        p->met0()->setCustomRudimentB(Value(arrayOf({6, 7, 8, 9, 10})));
        app().loadPreset(p);
        mainQueue->runPending();
        return p;
    }

    std::unique_ptr<LinePanelsRouter> router;
    RecordingPanelView view;
};

// ---------------------------------------------------------------- transpose

TEST_F(LinePanelModelsTest, TransposeTotalsPerLineAndTheLabelOfEachSegment) {
    auto p = loadGroove();
    std::vector<std::pair<std::int64_t, std::int64_t>> steps;  // semitones, lines
    auto services = m().context().services;
    const auto transpose = services.edits.transposeChromaticBy;
    // Wraps the store's transposition to log each step's semitones and line selector, then runs
    // the real edit so the line still changes.
    services.edits.transposeChromaticBy = [&steps, transpose](Metronome& m, std::int64_t s,
                                                              std::int64_t lines) {
        steps.emplace_back(s, lines);
        transpose(m, s, lines);
    };
    m().setServices(services);
    // The main screen's touch comes before the panel opens, so Cancel has the opening lines to put
    // back.
    m().lineActions().transposeOrSwapTouchedForMet(0);

    TransposeModel panel(*router, 0, false, false);
    panel.setView(&view);
    panel.viewDidLoad();
    EXPECT_EQ(panel.transposeAmountText(), "Transpose: 0");
    panel.lineSelectorChanged(TransposeModel::kLine1);
    panel.transposeButtonTouched(12);
    panel.lineSelectorChanged(TransposeModel::kLine2);
    panel.transposeButtonTouched(-1);
    EXPECT_EQ(panel.currentTransposeAmount(), 12);
    EXPECT_EQ(panel.currentTransposeAmount2(), -1);
    const std::pair<std::int64_t, const char*> labels[] = {
        {TransposeModel::kLine1, "Transpose: 12"},
        {TransposeModel::kLine2, "Transpose: -1"},
        {TransposeModel::kBothLines, "Transpose: 12 / -1"}};
    for (const auto& [segment, text] : labels) {
        panel.lineSelectorChanged(segment);
        EXPECT_EQ(panel.transposeAmountText(), text);
        EXPECT_EQ(panel.reveals(), (std::vector<Reveal>{{RevealPart::sounds, 0, segment, false}}));
    }
    // Each step reached the line at once, on the lines of its segment.
    EXPECT_EQ(steps, (std::vector<std::pair<std::int64_t, std::int64_t>>{{12, 0}, {-1, 1}}));
    EXPECT_EQ(integersOf(p->met0()->customRudimentA()), (std::vector<std::int64_t>{12, 13, 14, 15, 16}));

    // A swap changes no total; Cancel puts the lines back as they were when the panel opened.
    panel.swapBassKeysButtonTouched();
    EXPECT_EQ(panel.transposeAmountText(), "Transpose: 12 / -1");
    // Cancel puts line A back to 1 to 5 and dismisses the panel.
    panel.cancelTouched();
    EXPECT_EQ(integersOf(p->met0()->customRudimentA()), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(editors.called("dismiss"));
}

TEST_F(LinePanelModelsTest, TransposeUpAndDownIsZeroAfterTwoStepsAndTheLinkIsRemembered) {
    auto p = loadGroove();
    {
        TransposeModel panel(*router, 0, false, true);
        panel.viewDidLoad();
        EXPECT_FALSE(panel.linkMets());
        // A step up and a step down total 0. With the net change zero, line A is unchanged after
        // the panel goes without a Cancel.
        panel.transposeButtonTouched(1);
        panel.transposeButtonTouched(-1);
        EXPECT_EQ(panel.transposeAmountText(), "Transpose: 0");
        // Turning the link on stores it under kKeyTransposeLinkMets, and the panel's reveal
        // carries the link flag.
        panel.linkMetsButtonTouched();
        EXPECT_EQ(panel.reveals().front().linkMets, true);
    }
    EXPECT_EQ(integersOf(p->met0()->customRudimentA()), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    // The next panel reads the stored link, even with its link row hidden.
    TransposeModel next(*router, 1, false, true);
    next.viewDidLoad();
    EXPECT_TRUE(next.linkMets());
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(kKeyTransposeLinkMets));
}

// ---------------------------------------------------------------- shift and randomize

TEST_F(LinePanelModelsTest, ShiftCountsNetStepsAndMovesTheRhythm) {
    auto p = loadGroove();
    auto& settings = m().shuffleLock().shuffleDisplaceSettings();
    m().shuffleLock().displaceOrShuffleTouchedForMet(0);
    DisplaceAndShuffleInputs inputs;
    inputs.containsSounds = true;
    inputs.met2IsEmpty = true;
    DisplaceAndShuffleModel panel(*router, settings, inputs);
    panel.setView(&view);
    panel.viewDidLoad();
    panel.viewDidAppear();
    EXPECT_EQ(panel.titleText(), "Rhythm 1");
    EXPECT_EQ(panel.titleHelpText(), "Shift/Randomize Rhythms \u24D8");
    EXPECT_EQ(panel.shuffleButtonTitle(), "Randomize Rhythm");
    // Two steps right and one left make a net shift of 1, so the rhythm 2, 1, 1, 1 rotates right
    // once to 1, 2, 1, 1.
    panel.displaceButtonTouched(1);
    panel.displaceButtonTouched(1);
    panel.displaceButtonTouched(-1);
    EXPECT_EQ(panel.displacementText(), "Shift: 1");
    EXPECT_EQ(integersOf(p->met0()->rateList()), (std::vector<std::int64_t>{1, 2, 1, 1}));

    // The sounds: line 2 right, line 1 left, then both lines in the two-number form.
    panel.typeSelectorChanged(1);
    EXPECT_TRUE(panel.lineSelectorShown());
    panel.lineSelectorChanged(1);
    panel.displaceButtonTouched(1);
    panel.lineSelectorChanged(0);
    panel.displaceButtonTouched(-1);
    panel.lineSelectorChanged(2);
    EXPECT_EQ(panel.displacementText(), "Shift: -1 / 1");
    EXPECT_EQ(integersOf(p->met0()->customRudimentA()), (std::vector<std::int64_t>{2, 3, 4, 5, 1}));
    EXPECT_EQ(integersOf(p->met0()->customRudimentB()), (std::vector<std::int64_t>{10, 6, 7, 8, 9}));

    // With the second rhythm empty, the link cuts no hole over it.
    panel.typeSelectorChanged(0);
    // Linking the rhythms adds no reveal for the empty rhythm 2 and hides the link-to-other
    // option. Linking sounds adds a sounds reveal on segment 2.
    panel.linkButtonTouched(DisplaceAndShuffleModel::Link::mets);
    EXPECT_FALSE(panel.linkToOtherMetShown());
    EXPECT_EQ(panel.reveals(), (std::vector<Reveal>{{RevealPart::rhythm, 0, 0, false}}));
    panel.linkButtonTouched(DisplaceAndShuffleModel::Link::sounds);
    EXPECT_EQ(panel.reveals(),
              (std::vector<Reveal>{{RevealPart::rhythm, 0, 0, false}, {RevealPart::sounds, 0, 2, false}}));
}

TEST_F(LinePanelModelsTest, AMaterialTheLineLacksIsOfferedAsDashesAndThePanelOpensOnTheRhythm) {
    loadGroove();
    auto& settings = m().shuffleLock().shuffleDisplaceSettings();
    settings.page = RhythmSoundOrAccent::sounds;
    DisplaceAndShuffleInputs inputs;
    inputs.initiatingMet = 1;
    inputs.containsAccents = true;
    DisplaceAndShuffleModel panel(*router, settings, inputs);
    panel.viewDidLoad();
    panel.viewDidAppear();
    EXPECT_EQ(panel.page(), 0);
    EXPECT_EQ(panel.typeSegmentTitle(1), "---");
    EXPECT_FALSE(panel.typeSegmentEnabled(1));
    EXPECT_EQ(panel.typeSegmentTitle(2), "Accents");
    EXPECT_EQ(panel.linkMetsTitle(), "Link Rhythm 1");
    panel.typeSelectorChanged(1);
    EXPECT_EQ(panel.page(), 0);
    // The accents page offers invert; accent groups only where they can be randomized.
    panel.typeSelectorChanged(2);
    EXPECT_TRUE(panel.invertButtonShown());
    EXPECT_FALSE(panel.shuffleAccentGroupsShown());
    EXPECT_FALSE(panel.linkAccentsShown());
    EXPECT_EQ(panel.shuffleButtonTitle(), "Randomize Accents");
}

TEST_F(LinePanelModelsTest, OneLockAtATimeAndTheShiftLockComesOnWithItsDirection) {
    auto p = loadGroove();
    auto& settings = m().shuffleLock().shuffleDisplaceSettings();
    m().shuffleLock().displaceOrShuffleTouchedForMet(0);
    std::vector<std::string> tips;
    router->setShuffleLockTipPresenter([&tips](const std::string& text) { tips.push_back(text); });
    DisplaceAndShuffleModel panel(*router, settings, DisplaceAndShuffleInputs{});
    panel.setView(&view);
    panel.viewDidLoad();
    using Lock = DisplaceAndShuffleModel::Lock;

    // Turning the shift lock on asks for a direction with two choices. Until one is chosen the
    // lock stays off and no tip shows.
    panel.lockButtonTouched(Lock::displace, true);
    ASSERT_EQ(view.alerts.size(), 1u);
    EXPECT_EQ(view.alerts[0].title, "Shift Lock");
    EXPECT_EQ(view.alerts[0].message, "Choose direction to lock");
    ASSERT_EQ(view.alerts[0].actions.size(), 2u);  // no cancel: Escape leaves it up
    // Until a direction is chosen no lock runs, so a cycle's end does nothing.
    EXPECT_FALSE(settings.shuffleLockIsOn);
    EXPECT_TRUE(tips.empty());
    // Choosing the right arrow turns the lock on with shiftRight, shows "Shift Locked", lights the
    // strip's right-shift button and reveals the lock view last.
    view.choose("\u2192");
    EXPECT_TRUE(settings.shuffleLockIsOn);
    EXPECT_EQ(settings.lockButton, DisplaceShuffleAction::shiftRight);
    EXPECT_EQ(tips, (std::vector<std::string>{"Shift Locked"}));
    EXPECT_TRUE(lines.strip.displaceRightSelected);
    EXPECT_EQ(panel.reveals().back().part, RevealPart::shuffleLockView);

    // The randomize lock turns the shift lock off.
    panel.lockButtonTouched(Lock::shuffle, true);
    EXPECT_FALSE(panel.lockOn(Lock::displace));
    EXPECT_EQ(settings.lockButton, DisplaceShuffleAction::randomize);
    EXPECT_EQ(tips.back(), "Randomize Rhythm Locked");
    EXPECT_TRUE(lines.strip.diceSelected);

    // Cancel after randomizing restores the lines, not the lock.
    const auto rhythm = std::vector<std::int64_t>{2, 1, 1, 1};
    // A randomize must change the 2, 1, 1, 1 rhythm. Cancel restores the rhythm but leaves the
    // lock and its button as they were set.
    panel.shuffleButtonTouched();
    EXPECT_NE(integersOf(p->met0()->rateList()), rhythm);
    panel.cancelTouched();
    EXPECT_EQ(integersOf(p->met0()->rateList()), rhythm);
    EXPECT_TRUE(settings.shuffleLockIsOn);
    EXPECT_EQ(settings.lockButton, DisplaceShuffleAction::randomize);

    // Switching a lock off asks nothing and shows no tip.
    const auto tipCount = tips.size();
    // Turning the lock off adds no alert; the alert count stays at the one from the shift lock.
    panel.lockButtonTouched(Lock::shuffle, false);
    EXPECT_FALSE(settings.shuffleLockIsOn);
    EXPECT_EQ(tips.size(), tipCount);
    EXPECT_EQ(view.alerts.size(), 1u);
}

// ---------------------------------------------------------------- random mute

TEST_F(LinePanelModelsTest, MuteProbabilityTexts) {
    // 0 and 100 get words; every value between shows as that percent of the time.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "Never Mute"},
                                                          {1, "1% of the time"},
                                                          {37, "37% of the time"},
                                                          {99, "99% of the time"},
                                                          {100, "Always Mute"}};
    for (const auto& [probability, text] : cases)
        EXPECT_EQ(RandomMuteModel::probabilityText(probability), text);
}

TEST_F(LinePanelModelsTest, MuteChangesReachTheLineAndCancelPutsBackTheLineAndItsLinks) {
    auto p = loadGroove();
    // The line and the panel both start at 20, with muting off (type 0).
    p->met0()->setMuteProbabilityValue(20);
    RandomMuteInputs inputs;
    inputs.randomMuteProbability = 20;
    inputs.randomTypeValue = 0;
    RandomMuteModel panel(*router, inputs);
    panel.setView(&view);
    EXPECT_EQ(panel.muteTypeTitle(), "Muting OFF");
    EXPECT_FALSE(panel.sliderStackShown());
    // Choosing type 3 reaches the line at once and shows the slider.
    panel.muteTypeChosen(3);
    EXPECT_EQ(panel.muteTypeTitle(), "Mute Bars");
    EXPECT_TRUE(panel.sliderStackShown());
    EXPECT_EQ(p->met0()->randomTypeValue(), 3);
    // The slider sends on release only.
    panel.randomMuteSliderValueChanged(37.9);
    EXPECT_EQ(panel.muteProbabilityText(), "37% of the time");
    EXPECT_EQ(p->met0()->muteProbabilityValue(), 20);
    panel.sliderFinished();
    EXPECT_EQ(p->met0()->muteProbabilityValue(), 37);
    // Linking writes 1 to the preset's mute link and reveals the rhythm part with its link flag
    // set.
    panel.linkMetsButtonTouched();
    EXPECT_EQ(p->metMuteLinkValue(), 1);
    EXPECT_EQ(panel.reveals(), (std::vector<Reveal>{{RevealPart::rhythm, 0, 0, true}}));

    // Cancel restores probability 20, type 0 and link 0, turns the panel's link off and dismisses
    // the panel.
    panel.cancelTouched();
    EXPECT_EQ(p->met0()->muteProbabilityValue(), 20);
    EXPECT_EQ(p->met0()->randomTypeValue(), 0);
    EXPECT_EQ(p->metMuteLinkValue(), 0);
    EXPECT_FALSE(panel.metLinkOn());
    EXPECT_TRUE(editors.called("dismiss"));
}

TEST_F(LinePanelModelsTest, Rhythm2FollowingRhythm1ShowsOnlyItsLinkAndMessage) {
    loadGroove();
    // Rhythm 2 linked to rhythm 1 hides its own type and slider controls and shows the link
    // message. Unlinking shows the controls and hides the message.
    RandomMuteInputs inputs;
    inputs.initiatingMet = 1;
    inputs.randomTypeValue = 2;
    inputs.linkMetsStatus = true;
    RandomMuteModel panel(*router, inputs);
    EXPECT_FALSE(panel.linkOverlayMuteButtonShown());
    EXPECT_FALSE(panel.muteTypeButtonShown());
    EXPECT_FALSE(panel.sliderStackShown());
    EXPECT_TRUE(panel.muteLinkMessageShown());
    panel.linkMetsButtonTouched();
    EXPECT_TRUE(panel.muteTypeButtonShown());
    EXPECT_TRUE(panel.sliderStackShown());
    EXPECT_FALSE(panel.muteLinkMessageShown());
}

TEST_F(LinePanelModelsTest, StoredValuesOutsideTheirRangeOpenInRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A stored value opens within 0 to 100 with its fraction dropped: NaN and −4 open as 0, 150 as
    // 100, and 37.8 as 37. Mute type 9 opens as 0. Swing follows the same percentage rules.
    const std::pair<double, std::int64_t> percentages[] = {{nan, 0}, {-4, 0}, {150, 100}, {37.8, 37}};
    for (const auto& [stored, shown] : percentages) {
        RandomMuteInputs mute;
        mute.randomMuteProbability = stored;
        mute.randomTypeValue = 9;
        RandomMuteModel mutePanel(*router, mute);
        EXPECT_EQ(mutePanel.randomMuteProbability(), shown);
        EXPECT_EQ(mutePanel.randomTypeValue(), 0);
        SwingInputs swing;
        swing.swingPercentage = stored;
        SwingModel swingPanel(*router, swing);
        EXPECT_EQ(swingPanel.swingPercentage(), shown);
    }
}

// ---------------------------------------------------------------- swing

namespace {

// Records each delegate call as a line of text so the exact order of calls can be compared.
struct RecordingSwingDelegate : SwingViewControllerDelegate {
    std::vector<std::string> sent;
    void swingSliderChangedToValue(std::int64_t p, std::int64_t met) override {
        sent.push_back("percentage " + std::to_string(p) + " " + std::to_string(met));
    }
    void swingTypeChangedToValue(std::int64_t t, std::int64_t met) override {
        sent.push_back("type " + std::to_string(t) + " " + std::to_string(met));
    }
    void swingLinkButtonIsOn(bool on) override { sent.push_back(std::string("link ") + (on ? "on" : "off")); }
    void overlaySwingLinkButtonIsOn(bool on) override {
        sent.push_back(std::string("overlay ") + (on ? "on" : "off"));
    }
    void swingViewControllerViewControllerDidFinish() override { sent.push_back("finish"); }
    void swingViewControllerViewControllerDidCancel() override { sent.push_back("cancel"); }
};

}  // namespace

TEST_F(LinePanelModelsTest, SwingArrowsMoveBetweenTheUsualAmounts) {
    RecordingSwingDelegate delegate;
    struct Case {
        std::int64_t from, tag, to;
    };
    // The arrows move to the next of 0, 33, 50 and 66 in their direction: 20 goes up to 33 or down
    // to 0, 40 goes to 50 or 33, and 80 goes down to 66. At 66 and at 0 they stay put, and a tag
    // other than 1 or −1 changes nothing.
    const Case cases[] = {{20, 1, 33}, {20, -1, 0}, {40, 1, 50},  {40, -1, 33}, {50, 1, 66},
                          {66, 1, 66}, {0, -1, 0},  {80, -1, 66}, {33, 7, 33}};
    for (const Case& c : cases) {
        SwingInputs inputs;
        inputs.swingPercentage = double(c.from);
        SwingModel panel(delegate, inputs);
        panel.arrowButtonTouched(c.tag);
        EXPECT_EQ(panel.swingPercentage(), c.to) << c.from << " " << c.tag;
    }
    SwingInputs at66;
    at66.swingPercentage = 66;
    EXPECT_FALSE(SwingModel(delegate, at66).rightArrowEnabled());
    EXPECT_FALSE(SwingModel(delegate, SwingInputs{}).leftArrowEnabled());
    // Fine steps stop at 0 and 100.
    SwingInputs at99;
    at99.swingPercentage = 99;
    SwingModel high(delegate, at99);
    // Fine steps move by 1 and stop at the ends: 99 + 1 + 1 gives 100, and 0 − 1 stays 0.
    high.tweakButtonTouched(1);
    high.tweakButtonTouched(1);
    EXPECT_EQ(high.swingPercentage(), 100);
    SwingModel low(delegate, SwingInputs{});
    low.tweakButtonTouched(-1);
    EXPECT_EQ(low.swingPercentage(), 0);
    const std::pair<std::int64_t, const char*> texts[] = {
        {0, "Swing Off"}, {33, "Triplet"}, {50, "Dotted note"}, {25, "25% swing"}};
    for (const auto& [p, text] : texts) EXPECT_EQ(SwingModel::swingText(p), text);
}

TEST_F(LinePanelModelsTest, SwingSendsAtLoadAndCancelSendsTheOpeningValuesInOrder) {
    RecordingSwingDelegate delegate;
    SwingInputs inputs;
    inputs.initiatingMet = 1;
    inputs.swingPercentage = 20;
    inputs.swingType = 2;
    inputs.swingMetLink = true;
    SwingModel panel(delegate, inputs);
    panel.setView(&view);
    panel.viewDidLoad();
    // Loading sends the opening percentage and then the type for the initiating line. With these
    // inputs the overlay link stays hidden.
    EXPECT_EQ(delegate.sent, (std::vector<std::string>{"percentage 20 1", "type 2 1"}));
    EXPECT_FALSE(panel.linkOverlayButtonShown());
    panel.swingSliderChanged(45);
    panel.swingTypeChanged(SwingModel::kSixteenthsSegment);
    panel.linkMetButtonTouched();
    panel.moreInfoTouched();
    EXPECT_EQ(view.helpPages, (std::vector<std::string>{"URL_HelpSwing"}));
    delegate.sent.clear();
    // Cancel sends the link, overlay, type and percentage back before the cancel notice.
    panel.cancelTouched();
    // A line that opened with type 2 gets 0 back, which plays as 2.
    EXPECT_EQ(delegate.sent,
              (std::vector<std::string>{"link on", "overlay off", "type 0 1", "percentage 20 1", "cancel"}));
}

TEST_F(LinePanelModelsTest, SwingReachesTheLineAndCancelRestoresIt) {
    auto p = loadGroove();
    p->met0()->setSwingValueValue(0.2f);
    p->met0()->setSwingTypeValue(2);
    SwingInputs inputs;
    inputs.swingPercentage = 20;
    inputs.swingType = 2;
    SwingModel panel(*router, inputs);
    panel.viewDidLoad();
    // Through the router, the arrow from 20 sets 0.33 on the line and the sixteenths segment sets
    // type 1. Cancel restores 0.2 and type 0.
    panel.arrowButtonTouched(1);
    panel.swingTypeChanged(SwingModel::kSixteenthsSegment);
    EXPECT_NEAR(p->met0()->swingValueValue(), 0.33f, 1e-4);
    EXPECT_EQ(p->met0()->swingTypeValue(), 1);
    panel.cancelTouched();
    EXPECT_NEAR(p->met0()->swingValueValue(), 0.2f, 1e-4);
    EXPECT_EQ(p->met0()->swingTypeValue(), 0);
}

// ---------------------------------------------------------------- paste attributes

namespace {

struct RecordingPasteDelegate : PasteAttributesTableViewControllerDelegate {
    std::vector<std::string> keys;
    std::int64_t source = -1, destination = -1;
    int pastes = 0, cancels = 0;
    void pasteAttributesTableViewControllerDidCancel() override { ++cancels; }
    void pasteAttributesTableViewControllerDidPasteWithAttributeKeys(const std::vector<std::string>& k,
                                                                     std::int64_t s,
                                                                     std::int64_t d) override {
        keys = k;
        source = s;
        destination = d;
        ++pastes;
    }
};

}  // namespace

TEST_F(LinePanelModelsTest, PasteTableHasFifteenRowsAndTwentyLineKeys) {
    int rows = 0;
    // The sections hold 15 attribute rows in all. Twenty keys belong to a line, and the time
    // signature and detached accents keys are not among them.
    for (const auto& section : PasteAttributesModel::attributeKeysMaster()) rows += int(section.rows.size());
    EXPECT_EQ(rows, 15);
    EXPECT_EQ(PasteAttributesModel::attributeMetronomeKeys().size(), 20u);
    EXPECT_EQ(PasteAttributesModel::attributeMetronomeKeys().count("kMet_timeSig"), 0u);
    EXPECT_EQ(PasteAttributesModel::attributeMetronomeKeys().count("detachedAccents"), 0u);
}

TEST_F(LinePanelModelsTest, PasteRefusesWhatItCannotDoAndAsksBeforeItPastes) {
    RecordingPasteDelegate delegate;
    PasteAttributesInputs inputs;
    inputs.numberOfSelectedPresets = 3;
    PasteAttributesModel panel(delegate, inputs);
    panel.setView(&view);
    EXPECT_EQ(panel.xPresetsText(), "3 Selected Presets");
    EXPECT_EQ(panel.instructionText(), "\u2191\nSelect source Rhythm");
    // The checks run in order: attributes first, then the source line, then the destination.
    panel.pastePressed();
    ASSERT_EQ(view.alerts.size(), 1u);
    EXPECT_EQ(view.alerts.back().title, "Whoops");
    EXPECT_EQ(view.alerts.back().message, "You need to select the attributes to paste");

    // The rhythm row needs both lines; the source is asked for first.
    panel.didSelectRow(2, 1);
    panel.pastePressed();
    EXPECT_EQ(view.alerts.back().message, "You need to choose the source Rhythm");
    panel.metButtonTouched(PasteAttributesModel::sMet2);
    EXPECT_EQ(panel.instructionText(), "Select destination Sequencer\n\u2193");
    panel.pastePressed();
    EXPECT_EQ(view.alerts.back().message, "You need to choose the destination Rhythm");
    panel.didDeselectRow(2, 1);

    // Tempo and repeats need no line: lines 0 and 0, sent 0.4 s after "Paste".
    panel.didSelectRow(0, 0);
    panel.didSelectRow(0, 1);
    panel.pastePressed();
    EXPECT_EQ(view.alerts.back().title, "Are You Sure?");
    EXPECT_EQ(view.alerts.back().message, "This can't be undone");
    view.choose("Paste");
    mainQueue->advance(0.39);
    EXPECT_EQ(delegate.pastes, 0);
    mainQueue->advance(0.02);
    EXPECT_EQ(delegate.pastes, 1);
    EXPECT_EQ(delegate.keys, (std::vector<std::string>{"kPresetTempo", "kPreset_LoopOrTimer"}));
    EXPECT_EQ(delegate.source, 1);
    EXPECT_EQ(delegate.destination, 0);
}

TEST_F(LinePanelModelsTest, PasteLineButtonsAndSelectAll) {
    RecordingPasteDelegate delegate;
    PasteAttributesModel panel(delegate, PasteAttributesInputs{});
    panel.metButtonTouched(PasteAttributesModel::sMetBoth);
    EXPECT_TRUE(panel.isButtonSelected(PasteAttributesModel::dMetBoth));
    EXPECT_EQ(panel.instructionText(), "\u21E9");
    EXPECT_FALSE(panel.instructionFlashes());
    panel.metButtonTouched(PasteAttributesModel::dMet1);
    EXPECT_FALSE(panel.sourceMetronome().has_value());
    EXPECT_EQ(panel.destinationMetronome(), 0);

    // Select all toggles: the first call selects every row, 27 keys, and the second call clears
    // them.
    panel.selectAll();
    EXPECT_EQ(panel.attributeKeysToPaste().size(), 27u);
    EXPECT_TRUE(panel.isRowSelected(2, 9));
    panel.selectAll();
    EXPECT_TRUE(panel.attributeKeysToPaste().empty());
    EXPECT_FALSE(panel.isRowSelected(2, 9));
    // Cancel before the delayed paste sends nothing more.
    panel.cancelPressed();
    EXPECT_EQ(delegate.cancels, 1);
}

TEST_F(LinePanelModelsTest, OnTheMainScreenTheDestinationIsFixedAndBothLinesAreNotOffered) {
    RecordingPasteDelegate delegate;
    PasteAttributesInputs inputs;
    inputs.bothButtonHidden = true;
    inputs.destinationMetronome = 1;
    inputs.destinationName = "Groove";
    PasteAttributesModel panel(delegate, inputs);
    // With a fixed destination, touching dMet1 leaves the destination at 1. The label shows the
    // destination's name instead of a preset count.
    EXPECT_TRUE(panel.destinationSectionFixed());
    EXPECT_FALSE(panel.sourceSectionFixed());
    EXPECT_EQ(panel.xPresetsText(), "Groove");
    panel.metButtonTouched(PasteAttributesModel::dMet1);
    EXPECT_EQ(panel.destinationMetronome(), 1);
    panel.metButtonTouched(PasteAttributesModel::sMetBoth);
    EXPECT_FALSE(panel.sourceMetronome().has_value());
}
