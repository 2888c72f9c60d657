// The accent line: toggling articulations on a note, arming an accent for the
// next entered sound, keeping an attached accent line as long as the notes and
// the sticking lines need, repeating it, the palette's selections and the
// delete/backspace look, and the reset types of both kinds of list.
#include <algorithm>
#include <cmath>

#include "platform/DevLog.h"
#include "preferences/PickerOption.h"
#include "rhythm/lines/RudimentEntryModel.h"
#include "rhythm/tools/ResetTypePickerModel.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// Titles and header texts for the two reset-type pickers opened below.
constexpr const char* kStickingResetTitle = "Sticking Reset";
constexpr const char* kAccentResetTitle = "Accent Reset";
constexpr const char* kStickingResetHeader = "How to process the entries (sounds) in the list (Line1/Line2)";
constexpr const char* kAccentResetHeader = "How to process the entries (accents/etc) in the list";
// The alert shown when the accent button is pressed with accents detached and no accent holder at
// the highlighted note.
constexpr const char* kDetachedTitle = "Accents Detached";
constexpr const char* kDetachedMessage =
    "Accents are currently detached from notes. Would you like to attach them?";
constexpr const char* kAttachAction = "Attach Accents To Notes";
constexpr const char* kEditAccentLineAction = "Edit from Accents Line";

// True only for indices 0 to size - 1.
bool validIndex(std::int64_t index, const EntryList& list) {
    return index >= 0 && index < static_cast<std::int64_t>(list.size());
}

}  // namespace

// Any nonzero stored value counts as detached; applyAccentDetachment writes only 1 or 0.
bool RudimentEntryModel::accentsDetached() const {
    return metronome().detachedAccentsValue() != 0;
}

// ---------------------------------------------------------------- toggles

void RudimentEntryModel::toggleAccentAtIndex(std::int64_t index, bool includeAlternativeTypes) {
    // The palette's order, which is the order the kinds cycle in (the store lists them otherwise).
    if (includeAlternativeTypes) {
        // The note cycles to the palette's next accent kind, or clears it after the last one.
        toggleStatusAtIndex(index, AccentEditPalette::accentButton().bitValues);
        return;
    }
    // Plain toggling: any accent kind present clears every accent bit, and otherwise only
    // kAccentBit is set.
    toggleStateAtIndex(index, [](std::int64_t& mask) {
        if (Metronome::itemContainsAnyAccent(mask)) {
            for (std::int64_t bit : Metronome::allAccentBitmasks()) mask &= ~bit;
        } else {
            mask |= Metronome::kAccentBit;
        }
    });
}

void RudimentEntryModel::toggleFlamDragAtIndex(std::int64_t index) {
    toggleStatusAtIndex(index, AccentEditPalette::flamDragButton().bitValues);
}

void RudimentEntryModel::toggleDiddleAtIndex(std::int64_t index) {
    toggleStatusAtIndex(index, AccentEditPalette::diddleButton().bitValues);
}

// XOR flips the tie bit and leaves every other bit alone.
void RudimentEntryModel::toggleTieAtIndex(std::int64_t index) {
    toggleStateAtIndex(index, [](std::int64_t& mask) { mask ^= Metronome::kTieBit; });
}

// Only the first listed status found in the mask is handled. It is cleared and the next one is
// set, or nothing is set after the last. With none present the first is set, so [A, B, C] goes
// none→A→B→C→none. An empty list does nothing and creates no holder.
void RudimentEntryModel::toggleStatusAtIndex(std::int64_t index, const std::vector<std::int64_t>& statuses) {
    if (statuses.empty()) return;
    toggleStateAtIndex(index, [&statuses](std::int64_t& mask) {
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            if ((mask & statuses[i]) == 0) continue;
            mask &= ~statuses[i];
            if (i + 1 < statuses.size()) mask |= statuses[i + 1];
            return;
        }
        mask |= statuses.front();
    });
}

// The change is applied in place to the holder. An index that cannot be padded to is dropped
// without setting changesMade_.
void RudimentEntryModel::toggleStateAtIndex(std::int64_t index,
                                            const std::function<void(std::int64_t&)>& change) {
    if (!ensureHolderExistsAtIndex(index)) return;
    changesMade_ = true;
    change(customAccents_[std::size_t(index)]);
}

// A missing holder is created as a zero mask, so a toggle always starts from no articulation.
bool RudimentEntryModel::ensureHolderExistsAtIndex(std::int64_t index) {
    if (validIndex(index, customAccents_)) return true;
    return insertAccentAtNoteIndex(index, 0);
}

// An index inside the list inserts and shifts later entries; it does not overwrite. For example,
// size 2, index 5 and capacity 8 push three zeros, then insert at 5, giving size 6.
bool RudimentEntryModel::insertAccentAtNoteIndex(std::int64_t index, std::int64_t state) {
    if (index < 0) return false;
    // Padding reaches no further than the notes on show.
    if (index > std::max(static_cast<std::int64_t>(customAccents_.size()), displayNoteCapacity()))
        return false;
    while (static_cast<std::int64_t>(customAccents_.size()) < index) customAccents_.push_back(0);
    customAccents_.insert(customAccents_.begin() + index, state);
    return true;
}

// An in-range index is overwritten, an index equal to the size appends, and anything else is
// ignored.
void RudimentEntryModel::updateAccentAtNoteIndex(std::int64_t index, std::int64_t value) {
    const auto count = static_cast<std::int64_t>(customAccents_.size());
    if (index < 0 || index > count) return;
    if (index == count) {
        customAccents_.push_back(value);
    } else {
        customAccents_[std::size_t(index)] = value;
    }
}

// ---------------------------------------------------------------- length

void RudimentEntryModel::refreshAccents() {
    // The line is grown or cut to a whole number of note cycles that covers the longest sticking
    // line. With 4 notes and a 9-entry line: floor(8/4 + 1) = 3 cycles, so 12 entries. With an
    // 8-entry line: floor(7/4 + 1) = 2 cycles, so 8 entries. No notes empties it, and resize pads
    // with zeros.
    if (accentsDetached()) return;
    const std::int64_t notes = numberOfNotes();
    const auto longest =
        static_cast<std::int64_t>(std::max(customRudimentsA_.size(), customRudimentsB_.size()));
    std::int64_t target = 0;
    if (notes >= 1) {
        const float cycles = std::floor(
            static_cast<float>(std::max<std::int64_t>(longest, 1) - 1) / static_cast<float>(notes) + 1.0f);
        target = notes * static_cast<std::int64_t>(cycles);
    }
    customAccents_.resize(static_cast<std::size_t>(target), 0);
}

// A longer line is cut to count. A shorter one repeats from its start: [A, B, C] to 7 gives A B C
// A B C A. An empty line or a negative count is left as it is.
void RudimentEntryModel::repeatArticulationToNoteIndex(std::int64_t count) {
    if (customAccents_.empty() || count < 0) return;
    const auto c = static_cast<std::int64_t>(customAccents_.size());
    devlog("accentsCount = %ld", static_cast<long>(c));
    if (c > count) {
        customAccents_.resize(static_cast<std::size_t>(count));
        devlog("accentsCount after trim = %ld", static_cast<long>(count));
        return;
    }
    for (std::size_t k = 0; static_cast<std::int64_t>(customAccents_.size()) < count; ++k) {
        customAccents_.push_back(customAccents_[k]);
    }
}

// ---------------------------------------------------------------- the accent button and the palette

void RudimentEntryModel::editorAccentButtonTouched() {
    // Four cases. A holder at the highlight cycles its accent kind. The accent line with the
    // highlight past the end inserts an accented entry, and a negative highlight returns before
    // any redraw. Detached accents ask first. Otherwise the accent is armed or disarmed for the
    // next sound.
    const std::int64_t h = d().indexOfHighlightedNote();
    if (validIndex(h, customAccents_)) {
        toggleAccentAtIndex(h, true);
    } else if (mCurrentLine_ == kAccentLine) {
        if (h < 0) return;
        insertAccentAtNoteIndex(h, Metronome::kAccentBit);
        refreshAccents();
    } else if (accentsDetached()) {
        alert({kDetachedTitle,
               kDetachedMessage,
               {{kAttachAction, EntryAlertAction::Style::Default, guarded([this] {
                     // Attaching first means the re-run takes one of the other branches instead of
                     // showing the alert again.
                     updateAccentDetachmentToDetached(false);
                     refreshAccents();
                     editorAccentButtonTouched();
                 })},
                {kEditAccentLineAction, EntryAlertAction::Style::Default,
                 guarded([this] { display([](RhythmDisplayModel& m) { m.accentLineTouched(); }); })}},
               false});
        // This runs as soon as the alert is shown, before any choice is made.
        refreshAccents();
    } else {
        toggleAccentStateOn(!mAccentNextSoundEntered_);
        refreshAccents();
    }
    updateMetronome();
    updateRhythmView();
}

void RudimentEntryModel::toggleAccentStateOn(bool on) {
    mAccentNextSoundEntered_ = on;
    view_->setAccentArmed(on);
}

// The highlighted index is passed even when it is negative; toggleStateAtIndex then finds no
// holder and nothing changes.
void RudimentEntryModel::toggleAtHighlightedNote(const std::function<void(std::int64_t)>& toggle) {
    toggle(d().indexOfHighlightedNote());
    updateMetronome();
    updateRhythmView();
}

void RudimentEntryModel::accentButtonTouched() {
    toggleAtHighlightedNote([this](std::int64_t h) { toggleAccentAtIndex(h, true); });
}

void RudimentEntryModel::tieButtonTouched() {
    toggleAtHighlightedNote([this](std::int64_t h) { toggleTieAtIndex(h); });
}

void RudimentEntryModel::diddleButtonTouched() {
    toggleAtHighlightedNote([this](std::int64_t h) { toggleDiddleAtIndex(h); });
}

void RudimentEntryModel::flamDragButtonTouched() {
    toggleAtHighlightedNote([this](std::int64_t h) { toggleFlamDragAtIndex(h); });
}

// changesMade_ is set before the index check, so it stays set even when there is no position to
// add at.
void RudimentEntryModel::accentButtonClickedWithAccent(std::int64_t mask) {
    // A detached accent line is typed like a sticking line: the entry goes in at
    // the cursor and the cursor moves on past it.
    changesMade_ = true;
    const std::int64_t n = d().indexOfNoteToAdd();
    if (n < 0) return;
    insertAccentAtNoteIndex(n, mask);
    updateMetronome();
    updateRhythmView();
    // The highlight moves past the new entry, and the second update redraws with it there.
    display([n](RhythmDisplayModel& m) { m.highlightNoteNumber(n + 1); });
    updateRhythmView();
}

// The store is written first, and then the view, the display and the debug label follow it.
void RudimentEntryModel::applyAccentDetachment(bool detached) {
    metronome().setDetachedAccentsValue(detached ? 1 : 0);
    view_->setAccentsDetached(detached);
    display([detached](RhythmDisplayModel& m) { m.setAccentsAreDetached(detached); });
    view_->setAccentModeDebugText(detached ? "DETACHED" : "attached");
}

// Detaching pushes the line to the metronome before asking whether its accents array holds
// anything. The later refreshAccents then returns early. Attaching runs refreshAccents for real,
// trimming or padding to whole note cycles, and the reset type is stored as 0 in both attach
// paths.
void RudimentEntryModel::updateAccentDetachmentToDetached(bool detached) {
    applyAccentDetachment(detached);
    Metronome& met = metronome();
    if (detached) {
        updateMetronome();
        met.updateWhatMetContains();
        // A line of nothing but plain notes has nothing to detach.
        if (!met.containsSomethingOnTheAccentsArray()) customAccents_.clear();
    } else {
        // A detached pattern without a reset of its own runs on over the notes:
        // attaching keeps what it played over one cycle of the notes.
        if (met.accentResetTypeValue() == 0) {
            display([](RhythmDisplayModel& m) { m.highlightEndOfCycle(); });
            // Without a note at the end of the cycle there is nothing to repeat
            // to, and a count of 0 would empty the line.
            if (const std::int64_t h = d().indexOfHighlightedNote(); h >= 0)
                repeatArticulationToNoteIndex(h + 1);
        }
        met.setAccentResetTypeValue(0);
    }
    refreshAccents();
    updateMetronome();
    updateRhythmView();
}

// Runs the same steps for the delegate and marks the entry as changed.
void RudimentEntryModel::detachAccentSetTo(bool detached) {
    updateAccentDetachmentToDetached(detached);
    changesMade_ = true;
}

// The accent line is locked while attached. Backspace needs a deletable rate on the rhythm line;
// elsewhere it needs a highlight above 0 or exactly -1. Palette selections stay at their defaults
// when the highlight has no holder. DEL appears only for an in-range highlight on an unlocked line
// other than the rhythm line.
void RudimentEntryModel::updateAccentButtonState() {
    const std::int64_t h = d().indexOfHighlightedNote();
    const bool locked = mCurrentLine_ == kAccentLine && !accentsDetached();
    if (mCurrentLine_ == kRhythmLine) {
        backSpaceEnabled_ = !locked && d().indexOfRateToDelete() >= 0;
    } else {
        backSpaceEnabled_ = !locked && (h > 0 || h == -1);
    }
    view_->setBackSpaceEnabled(backSpaceEnabled_);

    PaletteSelections selections;
    if (validIndex(h, customAccents_)) {
        const std::int64_t m = customAccents_[std::size_t(h)];
        selections.tie = AccentEditPalette::selectedIndexFor(AccentEditPalette::tieButton(), m);
        selections.accent = AccentEditPalette::selectedIndexFor(AccentEditPalette::accentButton(), m);
        selections.diddle = AccentEditPalette::selectedIndexFor(AccentEditPalette::diddleButton(), m);
        selections.flamDrag = AccentEditPalette::selectedIndexFor(AccentEditPalette::flamDragButton(), m);
    }
    paletteSelections_ = selections;
    view_->setPaletteSelections(selections);

    if (mCurrentLine_ == kRhythmLine) {
        delButtonTitle_ = "CLEAR";
    } else {
        delButtonTitle_ = validIndex(h, relevantArrayFor(mCurrentLine_)) && !locked ? "DEL" : "CLEAR";
    }
    view_->setDelButtonTitle(delButtonTitle_);
}

void RudimentEntryModel::redrawAccentLine() {
    updateMetronome();
    updateRhythmView();
}

// ---------------------------------------------------------------- reset types

void RudimentEntryModel::rudimentResetButtonTouched() {
    // The picker opens on the stored type. A choice is stored as a 16-bit value and redraws the
    // display.
    ResetTypeRequest request;
    request.title = kStickingResetTitle;
    request.headerText = kStickingResetHeader;
    request.helpPageKey = kResetOptionsHelpKey;
    request.initialType = metronome().rudimentResetTypeValue();
    request.chosen = guardedChoice([this](std::int64_t type) {
        metronome().setRudimentResetTypeValue(static_cast<std::int16_t>(type));
        changesMade_ = true;
        updateRhythmView();
    });
    view_->presentResetTypePicker(request);
}

// Unlike the sticking picker, this one is flagged for accents and redraws through the metronome.
void RudimentEntryModel::accentResetButtonTouched() {
    ResetTypeRequest request;
    request.title = kAccentResetTitle;
    request.headerText = kAccentResetHeader;
    request.helpPageKey = kResetOptionsHelpKey;
    request.initialType = metronome().accentResetTypeValue();
    request.forAccents = true;
    request.chosen = guardedChoice([this](std::int64_t type) {
        // A new sound means nothing to the accents: that choice is stored as "reset off".
        const auto stored = type == rawValue(AccentResetType::resetVoiceWithNewSound) ? 0 : type;
        metronome().setAccentResetTypeValue(static_cast<std::int16_t>(stored));
        redrawAccentLine();
        changesMade_ = true;
    });
    view_->presentResetTypePicker(request);
}

// The action runs only while alive_ still exists and holds true, and only if it is set. A picker
// that answers after that does nothing.
std::function<void(std::int64_t)> RudimentEntryModel::guardedChoice(
    std::function<void(std::int64_t)> action) {
    std::weak_ptr<bool> alive = alive_;
    return [alive, action = std::move(action)](std::int64_t type) {
        if (auto a = alive.lock(); a && *a && action) action(type);
    };
}

}  // namespace tickora
