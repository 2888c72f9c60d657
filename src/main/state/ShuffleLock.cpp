/*
 * Runs the displace-and-shuffle editor and the shuffle lock, which repeats one displace or shuffle
 * action every N repetitions while playing. settings_ holds the lock's state (on or off, action,
 * page, calling line, links and repetitions) and is copied to and from the preset's shuffle-lock
 * dictionary. mShuffleCounter in the screen properties counts the repetitions down. Each displace
 * or shuffle edits one or both rhythm lines through the optional functions in c_.services.edits.
 * implementOrQueueChangesForShuffleWithTitle then either stages the changed lines for the engine's
 * next cycle while playing, or re-initialises them at once when stopped.
 */
#include "main/state/ShuffleLock.h"

#include "main/state/LineActions.h"
#include "main/state/RepeatsAndTimers.h"
#include "main/state/RhythmEditorHandOff.h"
#include "main/state/TempoEntryModel.h"
#include "main/state/TimingAndRepeats.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

namespace {

// Rhythm line titles of the queued change.
constexpr const char* kRhythmTitle = "Rhythm";
constexpr const char* kSoundsTitle = "Sounds";
constexpr const char* kAccentsTitle = "Accents";
constexpr const char* kDice = "\U0001F3B2 ";
// Displace titles end in one of these arrows, and shuffle titles start with the dice prefix.
// implementOrQueueChangesForShuffleWithTitle reads the arrows back to pick the strip button to
// highlight.
constexpr const char* kRightArrow = " \u2192";
constexpr const char* kLeftArrow = " \u2190";

bool containsText(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

void ShuffleLock::setCounterTitle(std::string title) {
    // counterTitle_ and the view's title are kept in step.
    counterTitle_ = std::move(title);
    c_.view().setShuffleCounterTitle(counterTitle_);
}

// The other line is 1 - line, so the line must be 0 or 1. A line that c_.line does not return is
// skipped.
void ShuffleLock::onLines(std::int64_t line, bool linked, const std::function<void(Metronome&)>& edit) {
    if (auto met = c_.line(line)) edit(*met);
    if (linked)
        if (auto other = c_.line(1 - line)) edit(*other);
}

// ---------------------------------------------------------------- the editor

void ShuffleLock::displaceOrShuffleTouchedForMet(std::int64_t line) {
    c_.logEvent("F_Shift_Randomize");
    // The backup is taken before the editor opens, so that a cancel can revert to it.
    c_.lineActions->backupMetStateOfCurrentPreset();
    DisplaceShuffleRequest request;
    request.initiatingMet = line;
    request.alignRight = !c_.properties().mLayoutIsTall;
    if (auto met = c_.line(line)) {
        request.containsSounds = met->containsStickings();
        request.containsAccents = met->containsSomethingOnTheAccentsArray();
        const std::size_t accents = met->customAccents().size();
        // For example, 4 custom accents with a rudiment A of 4 entries allows accent groups; a
        // single accent never does.
        request.canShuffleAccentGroups = accents >= 2 && (accents == met->customRudimentA().size() ||
                                                          accents == met->customRudimentB().size());
    }
    c_.editors->presentDisplaceShuffleEditor(request);
    c_.lineActions->bottomViewControllerMenuWillAppear();
}

void ShuffleLock::displaceAndShuffleViewControllerDidFinish() {
    // The lock is written to the preset before changesMade marks the preset as changed.
    updateShuffleLockForPreset();
    updateShuffleLockDisplay();
    c_.lineActions->bottomViewControllerMenuWillDisappear();
    c_.changesMade();
    c_.editors->dismissPresented(true);
}

void ShuffleLock::displaceAndShuffleViewControllerDidCancel() {
    // The flag is read before the revert so it can be restored afterwards. If there were no
    // unsaved changes at backup time, the flag is cleared, and a cancelled editor leaves the
    // preset counted as unchanged.
    const bool unsaved = c_.lineActions->unsavedChangesAtBackup();
    c_.lineActions->revertTobackupOfMet();
    updateShuffleLockForPreset();
    updateShuffleLockDisplay();
    c_.reinit->changesMadeSoReInitializeMetronomes();
    if (!unsaved) c_.app().unsavedChanges = false;
    c_.lineActions->bottomViewControllerMenuWillDisappear();
    c_.editors->dismissPresented(true);
}

// ---------------------------------------------------------------- the lock and its strip

void ShuffleLock::pullShuffleLockSettingsFromPreset() {
    auto preset = c_.preset();
    // With no preset or no stored dictionary, only the on/off flag is cleared; the other settings
    // keep their values.
    const auto dict = preset ? preset->shuffleLockDict() : std::nullopt;
    if (dict) {
        settings_.updateValuesWithShuffleLockDict(*dict);
        // The running count restarts at the full number of repetitions.
        c_.properties().mShuffleCounter = settings_.repsBeforeAction;
    } else {
        settings_.shuffleLockIsOn = false;
    }
    updateShuffleLockDisplay();
}

void ShuffleLock::updateShuffleLockForPreset() {
    if (auto preset = c_.preset())
        preset->updateShuffleLockToDict(settings_.shuffleLockIsOn ? settings_.dictOfValues() : Dictionary{});
}

void ShuffleLock::updateShuffleLockDisplay() {
    ShuffleStripState strip;
    strip.shown = settings_.shuffleLockIsOn;
    // A hidden strip keeps its default fields.
    if (strip.shown) {
        const auto action = settings_.lockButton;
        strip.diceSelected = action == DisplaceShuffleAction::randomize ||
                             action == DisplaceShuffleAction::randomizeAccentGroups;
        strip.displaceLeftSelected = action == DisplaceShuffleAction::shiftLeft;
        strip.displaceRightSelected = action == DisplaceShuffleAction::shiftRight;
        strip.counterTitle = std::to_string(settings_.repsBeforeAction);
        counterTitle_ = strip.counterTitle;
    }
    c_.view().updateShuffleLockStrip(strip);
}

void ShuffleLock::setShuffleCounterWithValue(std::int64_t value) {
    settings_.repsBeforeAction = value;
    // The running count is reset as well, so a change made during play restarts the count.
    c_.properties().mShuffleCounter = value;
    updateShuffleLockDisplay();
    updateShuffleLockForPreset();
}

void ShuffleLock::showNumberPickerForShuffleLock() {
    c_.repeats->showNumberPickerForType(kTempoCallerShuffleLockRepetitions);
}

// ---------------------------------------------------------------- the locked action

void ShuffleLock::executeRelevantShuffle() {
    const std::int64_t line = settings_.lockCallingMet;
    // Accent groups are checked before the page, because the page plays no part in them.
    if (settings_.lockButton == DisplaceShuffleAction::randomizeAccentGroups) {
        shuffleAccentGroupsForMet(line);
        return;
    }
    switch (settings_.page) {
        case RhythmSoundOrAccent::rhythm:
            shuffleRhythmForMet(line);
            break;
        case RhythmSoundOrAccent::sounds:
            shuffleSoundsForMet(line);
            break;
        case RhythmSoundOrAccent::accents:
            shuffleAccentsForMet(line);
            break;
    }
}

void ShuffleLock::executeShuffleLockAction() {
    switch (settings_.lockButton) {
        case DisplaceShuffleAction::randomize:
        case DisplaceShuffleAction::randomizeAccentGroups:
            executeRelevantShuffle();
            break;
        case DisplaceShuffleAction::shiftRight:
            displaceForMet(settings_.lockCallingMet, true);
            break;
        case DisplaceShuffleAction::shiftLeft:
            displaceForMet(settings_.lockCallingMet, false);
            break;
    }
}

bool ShuffleLock::haveWeReachedAutoShufflePoint() {
    if (!settings_.shuffleLockIsOn) return false;
    const std::int64_t n = settings_.repsBeforeAction;
    // Zero repetitions shows the off title, and the action never fires.
    if (n == 0) {
        setCounterTitle(kShuffleCounterOffTitle);
        return false;
    }
    std::int64_t& counter = c_.properties().mShuffleCounter;
    // While stopped, the count stays at N and the title shows N.
    if (!c_.playing()) {
        counter = n;
        setCounterTitle(std::to_string(n));
        return false;
    }
    // Worked example with n = 4: the count goes 4 to 3 ("2/4"), then 2 ("3/4"), then 1 ("4/4"). At
    // 0 the action fires, and the count goes back to 4 with the title "1/4".
    --counter;
    if (counter > 0) {
        setCounterTitle(std::to_string(n - counter + 1) + "/" + std::to_string(n));
        return false;
    }
    // The action fires now and lands at the next cycle start, the first of the next N.
    counter = n;
    setCounterTitle(std::to_string(n));
    setCounterTitle("1/" + std::to_string(n));
    return true;
}

// ---------------------------------------------------------------- displace

void ShuffleLock::displaceForMet(std::int64_t line, bool toRight) {
    // A displace always moves by one step.
    const std::int64_t amount = toRight ? 1 : -1;
    const ShuffleDisplaceSettings& s = settings_;
    std::string title = kRhythmTitle;
    switch (s.page) {
        case RhythmSoundOrAccent::rhythm:
            displaceRhythmForMet(line, s.linkMets, s.linkSounds, s.linkAccents, amount);
            break;
        case RhythmSoundOrAccent::sounds:
            // On the sounds page, accents move too only when linkAccents is set. On the accents
            // page, only accents move.
            displaceSoundsOrAccentsForMet(line, s.linesSelected, s.linkMets, true, s.linkAccents, amount);
            title = kSoundsTitle;
            break;
        case RhythmSoundOrAccent::accents:
            displaceSoundsOrAccentsForMet(line, s.linesSelected, s.linkMets, false, true, amount);
            title = kAccentsTitle;
            break;
    }
    title += toRight ? kRightArrow : kLeftArrow;
    implementOrQueueChangesForShuffleWithTitle(title, line == 0 || s.linkMets, line == 1 || s.linkMets);
}

void ShuffleLock::displaceRhythmForMet(std::int64_t line, bool linkingMets, bool linkingSounds,
                                       bool linkingAccents, std::int64_t amount) {
    const auto& displace = c_.services.edits.displaceRhythmBy;
    if (displace)
        onLines(line, linkingMets, [&](Metronome& m) {
            displace(m, amount, false, std::nullopt, linkingSounds, linkingAccents);
        });
    // Auto counting is updated even when the displace service is missing.
    c_.lineActions->updateAutoCounting();
}

void ShuffleLock::displaceSoundsOrAccentsForMet(std::int64_t line, std::int64_t lines, bool linkingMets,
                                                bool displaceSounds, bool displaceAccents,
                                                std::int64_t amount) {
    const RhythmLineEdits& edits = c_.services.edits;
    if (displaceSounds && edits.displaceLine) {
        onLines(line, linkingMets, [&](Metronome& m) {
            // lines selects the sound lines: 0 moves the first, 1 the second and 2 both. Any other
            // value moves neither.
            if (lines == 0 || lines == 2) edits.displaceLine(m, 0, amount);
            if (lines == 1 || lines == 2) edits.displaceLine(m, 1, amount);
        });
    }
    if (displaceAccents && edits.displaceAccentsBy)
        onLines(line, linkingMets, [&](Metronome& m) { edits.displaceAccentsBy(m, amount); });
}

// ---------------------------------------------------------------- shuffle

void ShuffleLock::shuffleRhythmForMet(std::int64_t line) {
    const ShuffleDisplaceSettings& s = settings_;
    const auto& displace = c_.services.edits.displaceRhythmBy;
    auto met = c_.line(line);
    if (displace && met) {
        // The order returned for this line is passed to the linked line, so both rhythms are
        // shuffled the same way.
        const auto order = displace(*met, 0, true, std::nullopt, s.linkSounds, s.linkAccents);
        // The other rhythm takes the same order.
        if (auto other = s.linkMets ? c_.line(1 - line) : nullptr)
            displace(*other, 0, true, order, s.linkSounds, s.linkAccents);
    }
    c_.lineActions->updateAutoCounting();
    implementOrQueueChangesForShuffleWithTitle(std::string(kDice) + kRhythmTitle, line == 0 || s.linkMets,
                                               line == 1 || s.linkMets);
}

void ShuffleLock::shuffleSoundsForMet(std::int64_t line) {
    const ShuffleDisplaceSettings& s = settings_;
    const RhythmLineEdits& edits = c_.services.edits;
    auto met = c_.line(line);
    auto other = s.linkMets ? c_.line(1 - line) : nullptr;
    if (met && edits.shuffleSoundsForLine) {
        std::optional<RhythmLineEdits::Order> order;
        const std::int64_t lines = s.linesSelected;
        if (lines == 0 || lines == 2) {
            // The first sound line is shuffled freely, and its order is then offered to the second
            // line.
            order = edits.shuffleSoundsForLine(*met, 0, std::nullopt);
            if (other) edits.shuffleSoundsForLine(*other, 0, order);
        }
        if (lines == 1 || lines == 2) {
            auto second = edits.shuffleSoundsForLine(*met, 1, order);
            // Lists of different lengths: the longer one's order rules.
            if (!order || second.size() > order->size()) order = second;
            if (other) edits.shuffleSoundsForLine(*other, 1, order);
        }
        if (s.linkAccents && edits.shuffleAccentsUsingOrderIfPossible) {
            // This line's accents follow only a non-empty order. The linked line is given an empty
            // order when there is none.
            if (order && !order->empty()) edits.shuffleAccentsUsingOrderIfPossible(*met, order);
            if (other)
                edits.shuffleAccentsUsingOrderIfPossible(*other, order ? *order : RhythmLineEdits::Order{});
        }
    }
    implementOrQueueChangesForShuffleWithTitle(std::string(kDice) + kSoundsTitle, line == 0 || s.linkMets,
                                               line == 1 || s.linkMets);
}

void ShuffleLock::shuffleAccentsForMet(std::int64_t line) {
    const auto& shuffle = c_.services.edits.shuffleAccentsUsingOrderIfPossible;
    if (shuffle) onLines(line, settings_.linkMets, [&](Metronome& m) { shuffle(m, std::nullopt); });
    implementOrQueueChangesForShuffleWithTitle(
        std::string(kDice) + kAccentsTitle, line == 0 || settings_.linkMets, line == 1 || settings_.linkMets);
}

void ShuffleLock::shuffleAccentGroupsForMet(std::int64_t line) {
    // Only the calling rhythm is shuffled; the link still decides which rhythms are refreshed.
    const auto& shuffle = c_.services.edits.shuffleSoundsGroupedByAccents;
    // The shuffle runs only when the line exists and the service is present.
    if (auto met = c_.line(line); met && shuffle) shuffle(*met);
    implementOrQueueChangesForShuffleWithTitle(std::string(kDice) + "Accent Groups",
                                               line == 0 || settings_.linkMets,
                                               line == 1 || settings_.linkMets);
}

void ShuffleLock::invertAccentsForMet(std::int64_t line, bool linkingMets) {
    const auto& invert = c_.services.edits.invertAccents;
    if (invert) onLines(line, linkingMets, invert);
    // The change is re-initialised at once, even while playing, and is not queued.
    c_.reinit->changesMadeSoReInitializeMetronomes();
}

void ShuffleLock::implementOrQueueChangesForShuffleWithTitle(const std::string& title, bool met0, bool met1) {
    if (c_.playing()) {
        if (met0 || met1) c_.view().showShuffleLockHUD(met0 ? 0 : 1, title);
        // Both recalc flags are overwritten, so a line that did not change is cleared.
        c_.app().recalcRequiredForMet0 = met0;
        c_.app().recalcRequiredForMet1 = met1;
        // The changed lines wait in the engine for their cycle start.
        if (c_.loader().stageLinesForNextCycle(met0, met1)) c_.reinit->queuedChangeHandedToEngine();
    } else {
        c_.reinit->changesMadeSoReInitializePresetShouldResetMet0AndMet1(met0, met1, false);
        c_.timing.computeMetronomeTiming();
    }
    const ShuffleStripButton button = containsText(title, kRightArrow)  ? ShuffleStripButton::displaceRight
                                      : containsText(title, kLeftArrow) ? ShuffleStripButton::displaceLeft
                                                                        : ShuffleStripButton::dice;
    // The button is highlighted after kAttentionDelay on the main queue, in both the playing and
    // the stopped case.
    c_.main.onMainAfter(kAttentionDelay,
                        [&c = c_, button] { c.view().drawAttentionToShuffleButton(button); });
}

}  // namespace tickora
