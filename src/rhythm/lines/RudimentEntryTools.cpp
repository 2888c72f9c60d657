/*
 * Carries out the line editor's whole-line tools against the editor model. The rhythm clipboard
 * collects [rate-list value, note rate] pairs from the metronome and pastes them back through the
 * editor's addListEntryAtIndex. Sticking-line copies and swap-table choices write into the
 * editor's sticking lines, then update the metronome and views. The letter mover works from a
 * metronome copy held in moverCopy_, which is deleted on finish, cancel, reopening and
 * destruction. Alert actions run through the editor's guarded wrapper, and screens_ points at a
 * do-nothing set until real screens are given.
 */
#include "rhythm/lines/RudimentEntryTools.h"

#include <algorithm>
#include <cstdio>

#include "platform/DevLog.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// Builds a new Array from the line's entries so the Metronome helper that lists used names and
// indexes can read it as a Value.
Value stickingLineValue(const EntryList& list) {
    return Value(Array(list.begin(), list.end()));
}

}  // namespace

// The mover's copy is a store object of its own, so it is removed from its context here too if the
// tools go away while the mover is open.
RudimentEntryTools::~RudimentEntryTools() {
    discardUndoCopy();
}

// ---------------------------------------------------------------- rhythm clipboard

void RudimentEntryTools::addToRhythmClipboardItemAtIndex(std::int64_t index, bool clearingFirst) {
    // Clearing happens before the bounds check, so a bad index with clearingFirst still leaves the
    // clipboard empty.
    if (clearingFirst) clearRhythmClipboard();
    const Metronome& met = editor_.metronome();
    if (index < 0 || index >= static_cast<std::int64_t>(met.numberOfNoteGroups())) {
        DevLog::write("Out of bounds index");
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    // Both lists are read at the same index, so a pair is one group's value with its rate.
    clipboard_.emplace_back(met.rateList().at(i), met.rateListNoteRates().at(i).toInt());
}

void RudimentEntryTools::addToRhythmClipboardItemFromIndex(std::int64_t from, std::int64_t to) {
    // The whole range is checked before anything is added, so a bad end appends nothing; an unset
    // start (-1) fails here through from < 0.
    if (to < from || from < 0 || to >= static_cast<std::int64_t>(editor_.metronome().numberOfNoteGroups())) {
        DevLog::write("ERROR");
        return;
    }
    // Both ends are inclusive and the pairs are appended after what the clipboard already holds.
    for (std::int64_t i = from; i <= to; ++i) addToRhythmClipboardItemAtIndex(i, false);
}

void RudimentEntryTools::copyHighlightedRhythm() {
    const std::int64_t h = editor_.displayModel().highlightedRateIndex();
    addToRhythmClipboardItemAtIndex(h, true);
    // "...Copy To" can then extend the copy from the next group on; on the last
    // group an earlier start stays as it was.
    if (h + 1 < static_cast<std::int64_t>(editor_.metronome().numberOfNoteGroups()))
        startIndexForCopying_ = h + 1;
}

void RudimentEntryTools::copyTo() {
    // Example: group 3 highlighted and copied gives clipboard [g3] with start 4. Moving the
    // highlight to 6 and calling this appends 4, 5 and 6, giving [g3, g4, g5, g6].
    addToRhythmClipboardItemFromIndex(startIndexForCopying_, editor_.displayModel().highlightedRateIndex());
    // Reset even when the range was rejected, so hasChosenStartCopyIndex stays false until the
    // next single copy.
    resetStartCopyIndex();
}

void RudimentEntryTools::pasteRhythm() {
    // An empty clipboard pastes nothing and asks nothing.
    if (clipboard_.empty()) return;
    const std::int64_t i = editor_.displayModel().indexOfRateToAdd();
    // With no groups in the line there is nothing to replace, so replace mode is turned off first.
    if (editor_.localCountList().empty()) editor_.updateEntryModeToReplace(false);
    // Adding after the first group may mean "at the start": asked once, for the
    // whole paste, before anything is added.
    if (i == 1 && editor_.shouldAskAboutInsertingAtStart() && !editor_.replaceMode()) {
        // Each alert button pastes the whole clipboard at its own index, 0 or 1.
        const auto at = [this](std::int64_t index) {
            return editor_.guarded([this, index] { pasteAt(index); });
        };
        editor_.presentAlert({kInsertWhereTitle,
                              kInsertWhereMessage,
                              {{kAtStart, EntryAlertAction::Style::Default, at(0)},
                               {kAfterHighlighted, EntryAlertAction::Style::Default, at(1)}},
                              false});
        // Nothing is pasted unless one of the buttons is chosen.
        return;
    }
    pasteAt(i);
}

void RudimentEntryTools::pasteAt(std::int64_t index) {
    // The first group follows the insert/replace mode (a replace takes the
    // highlighted group's place); the rest are inserted after it, in order.
    const std::vector<ClipboardPair> pairs = clipboard_;
    // Example: in replace mode, index 3 gives first = 2, so clipboard groups 1 and 2 go to 3 and
    // 4. In insert mode, index 3 gives first = 3, so they go to 4 and 5. A negative index is
    // clamped to 0.
    const std::int64_t first =
        editor_.replaceMode() ? std::max<std::int64_t>(index - 1, 0) : std::max<std::int64_t>(index, 0);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (k == 0) {
            editor_.addListEntryAtIndex(pairs[k].first, pairs[k].second, index, false);
        } else {
            editor_.addListEntryAtIndex(pairs[k].first, pairs[k].second, first + std::int64_t(k), false);
        }
        // Turning replace off after each group means only the first group can replace; every later
        // one is inserted.
        editor_.updateEntryModeToReplace(false);
    }
}

void RudimentEntryTools::duplicateRhythm() {
    // The copy clears the clipboard first, so a duplicate replaces whatever it held before.
    copyHighlightedRhythm();
    pasteRhythm();
}

// ---------------------------------------------------------------- sticking lines

void RudimentEntryTools::stickingCopyFromLine(int source) {
    const bool ontoLine2 = source == kStickingLine1;
    const EntryList& target = ontoLine2 ? editor_.customRudimentsB() : editor_.customRudimentsA();
    const auto copy = [this, ontoLine2] { ontoLine2 ? stickingCopyFromLine1() : stickingCopyFromLine2(); };
    // An empty target is overwritten without asking.
    if (target.empty()) {
        copy();
        return;
    }
    char message[96];
    // The target's number is passed as long to match the %ld in kOverwriteMessage; the buffer
    // holds 95 characters plus the terminator.
    std::snprintf(message, sizeof message, kOverwriteMessage, ontoLine2 ? 2L : 1L);
    editor_.presentAlert({kOverwriteTitle,
                          std::string(message),
                          {{kOverwriteAction, EntryAlertAction::Style::Destructive, editor_.guarded(copy)},
                           {RudimentEntryModel::kCancel, EntryAlertAction::Style::Cancel, {}}},
                          false});
}

void RudimentEntryTools::stickingCopyFromLine1() {
    copyStickingOnto(kStickingLine2);
}

void RudimentEntryTools::stickingCopyFromLine2() {
    copyStickingOnto(kStickingLine1);
}

void RudimentEntryTools::copyStickingOnto(int target) {
    editor_.setStickingLine(
        target, target == kStickingLine2 ? editor_.customRudimentsA() : editor_.customRudimentsB());
    // The line is marked changed, pushed into the metronome, then redrawn.
    editor_.markChanged();
    editor_.updateMetronome();
    editor_.updateRhythmView();
}

// ---------------------------------------------------------------- swap table

void RudimentEntryTools::showSwapStickingsViewControllerWithInitiatingLine(int lineType) {
    SwapStickingsInputs inputs;
    inputs.initiatingLine = lineType == kStickingLine1 ? 0 : 1;
    inputs.metronome = editor_.inputs().currentMetronome;
    const EntryList& line =
        lineType == kStickingLine1 ? editor_.customRudimentsA() : editor_.customRudimentsB();
    inputs.usedSoundNamesAndTags = Metronome::distinctNamesAndIndexesForStickingsUsedInArray(
        stickingLineValue(line), &editor_.metronome());
    // The tools are the table's delegate, so its cancel and swap choices return to the two methods
    // below.
    screens_->pushSwapStickings(inputs, *this);
}

void RudimentEntryTools::swapStickingsViewControllerDidCancel() {
    screens_->popSwapStickings();
}

void RudimentEntryTools::swapStickingsForLine(std::int64_t line, std::int64_t letterA, std::int64_t letterB,
                                              bool shouldSwapLetters, bool shouldSwapSounds,
                                              bool shouldReplace) {
    // The table is popped before the swap is applied.
    screens_->popSwapStickings();
    editor_.metronome().swapStickingsForLine(line, letterA, letterB, shouldSwapLetters, shouldSwapSounds,
                                             shouldReplace);
    // The swap edits the metronome directly, so the working lines are reloaded from it before the
    // refresh.
    editor_.reloadStickingLinesFromMetronome();
    refresh();
}

void RudimentEntryTools::refresh() {
    editor_.updateMetronome();
    editor_.updateSoundNames();
    editor_.updateRhythmView();
}

// ---------------------------------------------------------------- letter mover

void RudimentEntryTools::showPullStickingsViewControllerWithInitiatingLine(int lineType) {
    // A copy left by an earlier session is deleted first, so at most one is held.
    discardUndoCopy();
    Metronome& met = editor_.metronome();
    // Without a managed object context no copy is taken and the mover does not open.
    if (!met.managedObjectContext()) return;
    moverCopy_ = met.aCopyOf();
    PullStickingLettersInputs inputs;
    inputs.undoStateMetronome = moverCopy_;
    const EntryList& line =
        lineType == kStickingLine2 ? editor_.customRudimentsA() : editor_.customRudimentsB();
    inputs.usedSoundNamesAndTags =
        Metronome::distinctNamesAndIndexesForStickingsUsedInArray(stickingLineValue(line), &met);
    screens_->presentPullStickingLetters(inputs, *this);
}

void RudimentEntryTools::pullStickingLettersDidFinish() {
    screens_->dismissPullStickingLetters();
    discardUndoCopy();
}

void RudimentEntryTools::pullStickingLettersDidCancelWithOriginalMetronome(
    const std::shared_ptr<Metronome>& original) {
    // A null original leaves the metronome unchanged but still closes the mover.
    if (original) restoreFrom(*original);
    editor_.updateRhythmView();
    screens_->dismissPullStickingLetters();
    discardUndoCopy();
}

void RudimentEntryTools::pullStickingLettersDidChangeMetronomeWithMetronome(
    const std::shared_ptr<Metronome>& original, const std::set<std::int64_t>& moving) {
    if (!original) return;
    // Every change starts from the untouched original, so the result depends only on the current
    // selection and not on earlier ones.
    restoreFrom(*original);
    // An empty selection keeps the restored lines as they were.
    if (moving.empty()) {
        refresh();
        return;
    }
    Metronome& met = editor_.metronome();
    std::set<std::int64_t> staying;
    // Staying letters are those used in line A that are not moving.
    for (std::int64_t letter : Metronome::distinctIndexesForStickingSoundsUsedInArray(met.customRudimentA()))
        if (!moving.count(letter)) staying.insert(letter);
    // Line 2 starts as line 1; each line then keeps only its own letters, the
    // others becoming rests in their places.
    editor_.setStickingLine(kStickingLine2, editor_.customRudimentsA());
    editor_.updateMetronome();
    for (std::int64_t letter : moving) met.swapStickingsForLine(0, letter, 0, true, false, true);
    for (std::int64_t letter : staying) met.swapStickingsForLine(1, letter, 0, true, false, true);
    editor_.reloadStickingLinesFromMetronome();
    refresh();
}

void RudimentEntryTools::restoreFrom(const Metronome& from) {
    Metronome& met = editor_.metronome();
    // No attributes are excluded, so every attribute of `from` is taken.
    Metronome::copyMetronomeAttributesFromMetronome(from, met, {});
    editor_.reloadStickingLinesFromMetronome();
}

void RudimentEntryTools::discardUndoCopy() {
    if (!moverCopy_) return;
    // The copy is deleted from its own context when it has one; the pointer is dropped either way.
    if (auto context = moverCopy_->managedObjectContext()) context->deleteObject(moverCopy_);
    moverCopy_.reset();
}

}  // namespace tickora
