// Removing entries: backspace (before the cursor), delete (at the cursor), and
// the clearing of a whole line. Every clear of more than one entry asks first,
// except emptying a rhythm nothing was done to yet.
#include <algorithm>

#include "rhythm/lines/RudimentEntryModel.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

constexpr const char* kClearEverythingTitle = "Clear Everything";
constexpr const char* kAreYouSure = "Are you sure?";
constexpr const char* kClearAction = "Clear";
constexpr const char* kClearSoundsTitle = "Clear Sounds?";
constexpr const char* kClearSoundsMessage = "Do you want to clear sounds too?";
constexpr const char* kClearAllTitle = "Clear All?";
constexpr const char* kClearAllMessage = "Are you sure you want to clear the ";
constexpr const char* kClearMenuTitle = "Clear All";

using Style = EntryAlertAction::Style;

}  // namespace

void RudimentEntryModel::removeEntryFromCurrentLine(std::int64_t index) {
    EntryList& list = relevantArrayFor(mCurrentLine_);
    list.erase(list.begin() + index);
    // Erases the entry at index on the current line without checking bounds, so callers must pass
    // 0 to size-1: backSpace clamps the index and del checks the range first. Accents are
    // re-derived after the erase, and the same index is highlighted again, which now shows the
    // entry that followed the removed one.
    refreshAccents();
    display([index](RhythmDisplayModel& m) { m.highlightNoteNumber(index); });
    updateMetronome();
    changesMade_ = true;
    updateRhythmView();
}

// On the rhythm line this removes a whole note group. On other lines it removes the entry the
// display picks as the one to delete.
void RudimentEntryModel::backSpace() {
    if (mCurrentLine_ == kRhythmLine) {
        deleteRhythmHit();
        return;
    }
    // An attached accent line follows the notes: its entries are not removed one by one.
    if (mCurrentLine_ == kAccentLine && !accentsDetached()) return;
    std::int64_t i = d().indexOfNoteToDelete();
    // A negative index means there is nothing before the cursor, so the call does nothing.
    if (i < 0) return;
    // The auto-counting prompt comes before the empty-list check, so it can appear even when
    // nothing is then removed.
    promptToDisableAutoCountingIfEnabled();
    const EntryList& list = relevantArrayFor(mCurrentLine_);
    if (list.empty()) return;
    // Clamps to the last entry. For example, with 3 entries and an index of 5, the entry at index
    // 2 is removed.
    i = std::min<std::int64_t>(i, static_cast<std::int64_t>(list.size()) - 1);
    removeEntryFromCurrentLine(i);
}

void RudimentEntryModel::deleteRhythmHit() {
    std::int64_t g = d().indexOfRateToDelete();
    // With no groups or no group to delete, the call only resets the pending question about
    // inserting at the start.
    if (localCountList_.empty() || g < 0) {
        mShouldAskAboutInsertingAtStart_ = false;
        return;
    }
    deleteNoteGroupAtIndex(g);
    updateMetronome();
    updateRhythm();
    updateRhythmView();
    display([](RhythmDisplayModel& m) { m.reset(); });
    changesMade_ = true;
    updateRhythmView();
    const auto groups = static_cast<std::int64_t>(localCountList_.size());
    // Moves the highlight to the group now at the deleted position, or to the new last group. For
    // example, deleting g=2 of 3 groups leaves 2 groups and highlights group 1. With 0 groups g
    // becomes -1 and is not used.
    g = std::min(g, groups - 1);
    if (groups == 0) {
        display([](RhythmDisplayModel& m) { m.putSelectionAtStart(); });
    } else {
        display([g](RhythmDisplayModel& m) { m.highlightRateIndex(g); });
    }
    // If that was the last group, this may ask whether the sounds should be cleared as well.
    checkRhythmExists();
}

void RudimentEntryModel::del() {
    if (mCurrentLine_ == kRhythmLine) {
        clearRhythm();
        return;
    }
    promptToDisableAutoCountingIfEnabled();
    const std::int64_t h = d().indexOfHighlightedNote();
    // Sticking lines, and an accent line detached from the notes, delete only the highlighted
    // entry. An attached accent line, or a highlight outside the list, falls through to clearing
    // the whole line.
    const bool oneByOne =
        mCurrentLine_ == kStickingLine1 || mCurrentLine_ == kStickingLine2 || accentsDetached();
    const EntryList& list = relevantArrayFor(mCurrentLine_);
    if (oneByOne && h >= 0 && h < static_cast<std::int64_t>(list.size())) {
        removeEntryFromCurrentLine(h);
        return;
    }
    clearAllWithPrompt();
}

void RudimentEntryModel::clearRhythm() {
    // Asks only once changes were made. clearAllRhythm sets changesMade_ itself, so a later clear
    // will ask.
    if (!changesMade_) {
        clearAllRhythm();
        return;
    }
    alert({kClearEverythingTitle,
           kAreYouSure,
           {{kClearAction, Style::Destructive, guarded([this] { clearAllRhythm(); })},
            {kCancel, Style::Cancel, {}}},
           false});
}

void RudimentEntryModel::clearAllRhythm() {
    // Both the groups and their rates are emptied. checkRhythmExists then sees an empty rhythm and
    // decides what happens to the sounds and accents.
    localCountList_.clear();
    localNoteRates_.clear();
    updateMetronome();
    updateRhythm();
    display([](RhythmDisplayModel& m) { m.reset(); });
    changesMade_ = true;
    updateRhythmView();
    checkRhythmExists();
    mShouldAskAboutInsertingAtStart_ = false;
}

void RudimentEntryModel::checkRhythmExists() {
    // Does nothing while any note group remains.
    if (!localCountList_.empty()) return;
    mShouldAskAboutInsertingAtStart_ = false;
    // With no sticking entries and attached accents, the accents are dropped without asking,
    // because they only follow the notes.
    if (customRudimentsA_.empty() && customRudimentsB_.empty() && !accentsDetached()) {
        customAccents_.clear();
        updateMetronome();
        updateRhythmView();
        return;
    }
    const auto after = [this] {
        updateMetronome();
        updateRhythmView();
    };
    // YES empties the accent list and both sticking lists. NO keeps them. Either answer refreshes
    // the metronome and the view.
    alert({kClearSoundsTitle,
           kClearSoundsMessage,
           {{"YES", Style::Default, guarded([this, after] {
                 customAccents_.clear();
                 customRudimentsA_.clear();
                 customRudimentsB_.clear();
                 after();
             })},
            {"NO", Style::Cancel, guarded(after)}},
           false});
}

void RudimentEntryModel::clearAllWithPrompt() {
    if (mCurrentLine_ == kAccentLine) {
        showAccentClearingMenu();
        return;
    }
    const char* what = mCurrentLine_ == kRhythmLine      ? "rhythm"
                       : mCurrentLine_ == kStickingLine1 ? "sounds for line 1"
                                                         : "sounds for line 2";
    const int line = mCurrentLine_;
    alert({kClearAllTitle,
           std::string(kClearAllMessage) + what,
           {{kOK, Style::Default, guarded([this, line] {
                 if (line == kRhythmLine) {
                     clearAllRhythm();
                     return;
                 }
                 Metronome& met = metronome();
                 const std::int64_t stickingIndex = line == kStickingLine2 ? 1 : 0;
                 if (met.autoCountingOnLineValue() == stickingIndex + 1) met.applyAutoVoiceCountingToLine(0);
                 clearAll();
                 refreshAccents();
                 updateMetronome();
             })},
            {kCancel, Style::Cancel, {}}},
           false});
}

void RudimentEntryModel::clearAll() {
    // Only a sticking line or the accent line has a list cleared here. On the rhythm line only the
    // shared refresh steps below run.
    if (mCurrentLine_ == kStickingLine2) {
        customRudimentsB_.clear();
    } else if (mCurrentLine_ == kStickingLine1) {
        customRudimentsA_.clear();
    } else if (mCurrentLine_ == kAccentLine) {
        customAccents_.clear();
    }
    // Konnakol accents belong to the syllables: with both lines gone they go too.
    if (lastInputMode_ == 2 && customRudimentsA_.empty() && customRudimentsB_.empty()) customAccents_.clear();
    updateMetronome();
    display([](RhythmDisplayModel& m) { m.reset(); });
    updateRhythmView();
    display([](RhythmDisplayModel& m) { m.highlightNoteNumber(0); });
    changesMade_ = true;
    updateRhythmView();
    refreshAccents();
    updateMetronome();
}

void RudimentEntryModel::showAccentClearingMenu() {
    // s combines the marks of every accent entry into one value, and each kind of mark found there
    // adds its own button below.
    const std::int64_t s = Metronome::accentLineBitwiseContainsValueForInputArray(
        Value(Array(customAccents_.begin(), customAccents_.end())));
    const bool anyAccent = Metronome::itemContainsAnyAccent(s);
    const bool ties = Metronome::itemHasArticulation(s, Metronome::kTieBit);
    const bool diddles = Metronome::itemContainsDiddles(s);
    const bool graces = Metronome::itemContainsFlamsDragsOrRuffs(s);
    const bool detached = accentsDetached();
    // No menu appears when there are no marks and the line is either attached or already empty. A
    // detached line with only plain entries still gets a menu, with just Everything and Cancel.
    if (!anyAccent && !ties && !diddles && !graces && (!detached || customAccents_.empty())) return;

    // Wraps one Metronome clear function in an action. The action converts the entries to an
    // Array, strips one kind of mark, converts the result back to integers, flags the change and
    // redraws the accent line.
    const auto clearing = [this](Array (*clear)(const Value&)) {
        return guarded([this, clear] {
            customAccents_ =
                integersFrom(Value(clear(Value(Array(customAccents_.begin(), customAccents_.end())))));
            changesMade_ = true;
            redrawAccentLine();
        });
    };
    std::vector<EntryAlertAction> actions;
    if (anyAccent) actions.push_back({"Accents", Style::Default, clearing(&Metronome::clearAccentsFrom)});
    if (ties) actions.push_back({"Ties", Style::Default, clearing(&Metronome::clearTiesFrom)});
    if (diddles) actions.push_back({"Slashes", Style::Default, clearing(&Metronome::clearDiddlesFrom)});
    if (graces)
        actions.push_back({"Flams/Drags/Ruffs", Style::Default, clearing(&Metronome::clearFlamDragRuffFrom)});
    actions.push_back({"Everything", Style::Default, guarded([this] {
                           customAccents_ = integersFrom(Value(Metronome::clearEverythingFrom(
                               Value(Array(customAccents_.begin(), customAccents_.end())))));
                           // On a detached line, Everything removes the entries themselves, not
                           // just their marks.
                           if (accentsDetached()) customAccents_.clear();
                           changesMade_ = true;
                           redrawAccentLine();
                       })});
    actions.push_back({kCancel, Style::Cancel, {}});
    // Unlike the other alerts, this menu has no message and passes true as the last field.
    alert({kClearMenuTitle, std::nullopt, std::move(actions), true});
}

void RudimentEntryModel::longPressClearAll() {
    // A long press goes straight to the whole-line clear, skipping del's single-entry case.
    clearAllWithPrompt();
}

}  // namespace tickora
