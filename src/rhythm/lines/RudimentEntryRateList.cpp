// The rhythm line itself: adding note groups (inserting, or replacing the
// highlighted group), filling gaps with empty groups, keeping an attached
// accent line on its notes while groups come and go, writing the groups back
// with the bar status, the long-pattern warning, the time signature and the
// sticking line that counts the rhythm aloud.
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "main/state/AppData.h"
#include "main/state/LineSoundsAndMutes.h"
#include "rhythm/lines/RudimentEntryModel.h"
#include "rhythm/tools/MetronomeHelpers.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// The insert question and its buttons, the long-pattern warning and the auto-counting notice are
// shown by addListEntry, updateRhythm and promptToDisableAutoCountingIfEnabled below.
constexpr const char* kInsertWhereTitle = "Insert Where?";
constexpr const char* kInsertWhereMessage = "Insert rhythm at start, or after highlighted note?";
constexpr const char* kAtStart = "At Start";
constexpr const char* kAfterHighlighted = "After Highlighted";
constexpr const char* kWarningTitle = "Warning";
constexpr const char* kLongPatternMessage =
    "Long patterns will make Tickora less responsive. It's better to program sections as Presets and join "
    "them "
    "together in a Playlist.";
constexpr const char* kMoreInfo = "More Info";
constexpr const char* kAutoCountingOffTitle = "AutoCounting Disabled";
constexpr const char* kAutoCountingMessage =
    "Manually editing a line turns off Auto Counting. You can reenable it by long pressing on the line and "
    "turning "
    "on Auto Counting.";

using Style = EntryAlertAction::Style;

}  // namespace

// ---------------------------------------------------------------- counting notes

std::int64_t RudimentEntryModel::numberOfNotes() const {
    // The total of all groups is the flat note index that customAccents_ is laid out in, one
    // accent per note.
    std::int64_t notes = 0;
    for (const Value& group : localCountList_) notes += MetronomeHelpers::getNumberOfNotesInElement(group);
    return notes;
}

std::int64_t RudimentEntryModel::notesInGroup(std::int64_t rateIndex) const {
    // Negative indexes and indexes at or past the end count as zero notes, so startNoteOfGroup and
    // removeAccentsForRateIndex can pass the append slot without a bounds check.
    if (rateIndex < 0 || rateIndex >= static_cast<std::int64_t>(localCountList_.size())) return 0;
    return MetronomeHelpers::getNumberOfNotesInElement(localCountList_[std::size_t(rateIndex)]);
}

std::int64_t RudimentEntryModel::startNoteOfGroup(std::int64_t rateIndex) const {
    std::int64_t notes = 0;
    // Clamped to the list size, so any index past the end gives the total. For example, groups of
    // 4, 3 and 2 notes give 0, 4 and 7 for indexes 0 to 2, and 9 for any index from 3 up.
    const auto end = std::min<std::int64_t>(rateIndex, static_cast<std::int64_t>(localCountList_.size()));
    for (std::int64_t i = 0; i < end; ++i) notes += notesInGroup(i);
    return notes;
}

bool RudimentEntryModel::checkIfAccentsMatchNumberOfNotes() const {
    // insertAccents pads with zeros and removeAccentsForRateIndex skips lists that are too short,
    // so the accent count can drift from the note count; this reports whether they still agree.
    return static_cast<std::int64_t>(customAccents_.size()) == numberOfNotes();
}

// ---------------------------------------------------------------- adding

void RudimentEntryModel::addListEntry(const Value& entry, std::int64_t overNum16ths, bool shouldEdit) {
    // A digit key sends a whole bar unconverted.
    if (overNum16ths < 0) overNum16ths = metronome().numberof16thNotesInBar();
    // In replace mode this index points one past the group to overwrite; addListEntryAtIndex
    // shifts it down.
    const std::int64_t i = d().indexOfRateToAdd();
    // An empty line has nothing to replace, so the first group is always inserted.
    if (localCountList_.empty()) updateEntryModeToReplace(false);
    // In insert mode, index 1 can mean before or after the first group. The question is only asked
    // once an earlier add has left more than one group and set the flag.
    if (i == 1 && mShouldAskAboutInsertingAtStart_ && !mReplaceMode_) {
        // Each button gets its own closure that copies the entry, because the alert answers after
        // this call has returned.
        const auto at = [this, entry, overNum16ths, shouldEdit](std::int64_t index) {
            return guarded([=, this] { addListEntryAtIndex(entry, overNum16ths, index, shouldEdit); });
        };
        alert({kInsertWhereTitle,
               kInsertWhereMessage,
               {{kAtStart, Style::Default, at(0)}, {kAfterHighlighted, Style::Default, at(1)}},
               false});
    } else {
        addListEntryAtIndex(entry, overNum16ths, i, shouldEdit);
    }
    // Clearing replace mode here is harmless for the deferred add, because the alert only appears
    // when replace mode was already off.
    updateEntryModeToReplace(false);
}

void RudimentEntryModel::addListEntryAtIndex(const Value& entry, std::int64_t rate, std::int64_t index,
                                             bool shouldEdit) {
    // Replace targets the group before the index: 3 becomes 2, while 1 and 0 both become 0.
    if (mReplaceMode_) index = index > 1 ? index - 1 : 0;
    index = std::max<std::int64_t>(index, 0);
    // Gaps are filled first, so the add lands on an existing slot or the append slot. For example,
    // with 2 groups and index 5, three empty groups are appended.
    padWithRestsToRateIndex(index);
    addRhythmWithBaseIn16ths(rate, entry, index, mReplaceMode_);
    // The group lists must be complete before updateRhythm hands them to the metronome and reads
    // back the bar and note counts.
    updateRhythm();
    changesMade_ = true;
    updateRhythmView();
    // Arms the insert-at-start question for later adds.
    if (localCountList_.size() > 1) mShouldAskAboutInsertingAtStart_ = true;
    display([index](RhythmDisplayModel& m) { m.highlightRateIndex(index); });
    // A group added and edited at once is what the tip teaches.
    if (shouldEdit) {
        // Adding and editing a group in one gesture counts as completing the long-press tip, so it
        // is not shown again.
        AppData::data().markThatUserHasCompletedActionForKey(kLongPressTipKey);
        editNoteGroupTouched();
    } else {
        showTipAboutLongPressToEdit();
    }
}

void RudimentEntryModel::addRhythmWithBaseIn16ths(std::int64_t length, const Value& value, std::int64_t index,
                                                  bool replace) {
    // A negative helper count is treated as zero. The new group starts with one zero accent per
    // note.
    const std::int64_t n = std::max<std::int64_t>(MetronomeHelpers::getNumberOfNotesInElement(value), 0);
    EntryList accents(static_cast<std::size_t>(n), 0);
    const auto count = static_cast<std::int64_t>(localCountList_.size());
    if (replace) {
        if (accentsAttached()) {
            // The replacing group keeps the accents of its first notes.
            const EntryList current = accentsForNoteGroupAtRateIndex(index);
            std::copy_n(current.begin(), std::min<std::size_t>(current.size(), accents.size()),
                        accents.begin());
            // This runs before the group is overwritten, so the removal covers the old group's
            // notes and the insertion goes at the same start note.
            replaceAccentsForNoteGroupAtRateIndex(index, accents);
        }
        // An index at or past the end appends instead of overwriting.
        if (index < count) {
            localCountList_[std::size_t(index)] = value;
            // localNoteRates_ is checked separately because it may be shorter than
            // localCountList_.
            if (index < static_cast<std::int64_t>(localNoteRates_.size()))
                localNoteRates_[std::size_t(index)] = length;
        } else {
            localCountList_.push_back(value);
            localNoteRates_.push_back(length);
        }
    } else {
        // The insert position is clamped to the end.
        const auto at = std::min(index, count);
        localCountList_.insert(localCountList_.begin() + at, value);
        // The rates list clamps to its own size, because it can be shorter than the group list.
        localNoteRates_.insert(localNoteRates_.begin() + std::min<std::int64_t>(at, localNoteRates_.size()),
                               length);
        // startNoteOfGroup(at) sums only the groups before the new one, so inserting the group
        // first does not move the accent position.
        insertAccents(accents, at);
    }
    updateMetronome();
}

void RudimentEntryModel::padWithRestsToRateIndex(std::int64_t index) {
    // Empty groups are Value(0) with rate 0. Both lists grow together so the indexes stay paired.
    while (static_cast<std::int64_t>(localCountList_.size()) < index) {
        localCountList_.push_back(Value(0));
        localNoteRates_.push_back(0);
    }
}

void RudimentEntryModel::deleteNoteGroupAtIndex(std::int64_t index) {
    // Out-of-range indexes are ignored.
    if (index < 0 || index >= static_cast<std::int64_t>(localCountList_.size())) return;
    // Accents go first, while the group is still present, so its note count is known.
    if (accentsAttached()) replaceAccentsForNoteGroupAtRateIndex(index, std::nullopt);
    localCountList_.erase(localCountList_.begin() + index);
    if (index < static_cast<std::int64_t>(localNoteRates_.size()))
        localNoteRates_.erase(localNoteRates_.begin() + index);
}

// ---------------------------------------------------------------- accents aligned with groups

void RudimentEntryModel::insertAccents(const EntryList& accents, std::int64_t rateIndex) {
    // A detached accent line is left as it is when groups are added.
    if (accentsDetached()) return;
    // If the accent list ends before the group's first note, it is padded with zeros so the new
    // accents land at the group's position.
    const std::int64_t s = startNoteOfGroup(rateIndex);
    while (static_cast<std::int64_t>(customAccents_.size()) < s) customAccents_.push_back(0);
    customAccents_.insert(customAccents_.begin() + s, accents.begin(), accents.end());
}

void RudimentEntryModel::removeAccentsForRateIndex(std::int64_t rateIndex) {
    refreshAccents();
    const std::int64_t s = startNoteOfGroup(rateIndex);
    const std::int64_t c = notesInGroup(rateIndex);
    // If the accents do not cover the whole group, nothing is removed. For example, with groups of
    // 4 and 3 notes and 5 accents, removing group 1 needs 7 accents and is skipped.
    if (static_cast<std::int64_t>(customAccents_.size()) < s + c) return;
    customAccents_.erase(customAccents_.begin() + s, customAccents_.begin() + s + c);
}

void RudimentEntryModel::replaceAccentsForNoteGroupAtRateIndex(std::int64_t rateIndex,
                                                               const std::optional<EntryList>& accents) {
    removeAccentsForRateIndex(rateIndex);
    // nullopt means remove only, which is how deleteNoteGroupAtIndex uses this.
    if (accents) insertAccents(*accents, rateIndex);
}

// ---------------------------------------------------------------- writing back

std::string RudimentEntryModel::barPercentageText(double bars, std::int64_t sixteenthsPerBar,
                                                  std::int64_t sixteenthsInPattern) {
    // Sixteenths still needed to finish the last bar. With 16 per bar, a 20-sixteenth pattern
    // leaves 12; an exact fit such as 32 reports 16, a full bar. A bar length of zero or less
    // gives 0.
    const std::int64_t left =
        sixteenthsPerBar > 0 ? sixteenthsPerBar - (sixteenthsInPattern % sixteenthsPerBar) : 0;
    char text[96];
    // The singular "bar" is used only for exactly 1.0; snprintf cuts longer text to fit the
    // buffer.
    std::snprintf(text, sizeof text, "%.02f bar%s\n%" PRId64 "x16th left", bars, bars == 1.0 ? "" : "s",
                  left);
    return text;
}

void RudimentEntryModel::updateRhythm() {
    Metronome& met = metronome();
    met.setRateList(localCountList_);
    met.setRateListNoteRates(Array(localNoteRates_.begin(), localNoteRates_.end()));
    // Counting runs after the new groups are set, because applyAutoCountingToLine reads the
    // counting sounds from the metronome.
    updateAutoCounting();

    // The flag is never cleared here, so the warning appears at most once for this model.
    if (met.getNumberOfNotesInPattern() > kLongPatternNotes && !mShowedWarningAboutLongPatterns_) {
        mShowedWarningAboutLongPatterns_ = true;
        alert({kWarningTitle,
               kLongPatternMessage,
               {{kMoreInfo, Style::Default, guarded([this] {
                     // Without the help service, the button only closes the alert.
                     if (services_.openHelpPage) services_.openHelpPage(kLongPatternsHelpKey);
                 })},
                {kCancel, Style::Cancel, {}}},
               false});
    }

    // The bar count is recomputed before the status text reads it.
    met.updateNumBars();
    view_->setBarPercentageText(barPercentageText(met.numberOfBarsValue(), met.numberof16thNotesInBar(),
                                                  met.numberOf16thsInPatternValue()));
    const std::int64_t top = met.timeSignatureTopValue();
    const std::int64_t bottom = met.timeSignatureBottomValue();
    view_->setTimeSigTitle(std::to_string(top) + "/" + std::to_string(bottom));
    view_->setPaletteTimeSignature(top, bottom);
}

void RudimentEntryModel::updateEntryModeToReplace(bool replace) {
    mReplaceMode_ = replace;
    view_->setReplaceModeActive(replace);
}

// ---------------------------------------------------------------- time signature

void RudimentEntryModel::timeSigButtonTouched() {
    // While nested-tuplet mode is on, the picker is not shown; after disabling it, the user must
    // tap the button again.
    if (services_.isNestedTuplet && services_.isNestedTuplet()) {
        alert({kNestedTupletModeTitle,
               kNestedTupletModeMessage,
               {{kCancelTitle, Style::Default, {}}, {kDisableAction, Style::Default, guarded([this] {
                                                         if (services_.disableNestedTuplet)
                                                             services_.disableNestedTuplet();
                                                     })}},
               false});
        return;
    }
    view_->presentTimeSignaturePicker(metronome().timeSignatureTopValue(),
                                      metronome().timeSignatureBottomValue());
}

void RudimentEntryModel::timeSigChangedToTop(std::int64_t top, std::int64_t bottom) {
    Metronome& met = metronome();
    // Both values are narrowed to 16 bits before they are stored.
    met.setTimeSignatureTopValue(static_cast<std::int16_t>(top));
    met.setTimeSignatureBottomValue(static_cast<std::int16_t>(bottom));
    changesMade_ = true;
    // updateRhythm rewrites the bar status and the title for the new signature.
    updateRhythm();
    updateRhythmView();
}

// ---------------------------------------------------------------- automatic counting

void RudimentEntryModel::applyAutoCounting() {
    applyAutoCountingToLine(mCurrentLine_ == kStickingLine2 ? 2 : 1);
}

void RudimentEntryModel::updateAutoCounting() {
    // 0 means auto counting is off.
    const std::int64_t line = metronome().autoCountingOnLineValue();
    if (line != 0) applyAutoCountingToLine(line);
}

void RudimentEntryModel::applyAutoCountingToLine(std::int64_t line) {
    if (line == 1 || line == 2) {
        const auto counts = metronome().voiceCountingSoundIndexes();
        (line == 1 ? customRudimentsA_ : customRudimentsB_) = EntryList(counts.begin(), counts.end());
    }
    updateMetronome();
    updateRhythmView();
}

void RudimentEntryModel::promptToDisableAutoCountingIfEnabled() {
    Metronome& met = metronome();
    const std::int64_t k = met.autoCountingOnLineValue();
    // The notice appears only when counting is on the line being edited.
    const bool onThisLine =
        (k == 1 && mCurrentLine_ == kStickingLine1) || (k == 2 && mCurrentLine_ == kStickingLine2);
    if (!onThisLine) return;
    alert({kAutoCountingOffTitle,
           kAutoCountingMessage,
           {{kOK, Style::Default, guarded([this] { metronome().setAutoCountingOnLineValue(0); })}},
           false});
}

}  // namespace tickora
