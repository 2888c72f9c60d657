// Opening the editor, entering values on the sticking lines, keeping the
// cursor inside a line, the hand-off to the note-group editor, Done and Cancel.
#include "rhythm/lines/RudimentEntryModel.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "rhythm/tools/MetronomeHelpers.h"
#include "rhythm/tools/ResetTypePickerModel.h"
#include "store/Metronome.h"
#include "ui/helpers/TextUnits.h"

namespace tickora {

namespace {

// Copies the entries into an Array for the Metronome setters.
Array toArray(const EntryList& list) {
    return Array(list.begin(), list.end());
}

bool isWholeNumber(const Value& entry) {
    if (entry.isInteger() || entry.isBool()) return true;
    if (!entry.isReal()) return false;
    const double d = entry.toDouble();
    return d == static_cast<double>(static_cast<std::int64_t>(d));
}

}  // namespace

RudimentEntryModel::RudimentEntryModel(RudimentEntryInputs inputs, RudimentEntryDisplay& display)
    : inputs_(std::move(inputs)), display_(display),
      census_(ServiceCensus::watch("RudimentEntryServices", services_)) {}

// Clears the shared flag, so every guarded callback still queued elsewhere becomes a no-op.
RudimentEntryModel::~RudimentEntryModel() {
    *alive_ = false;
}

// Holds alive_ only weakly. The action runs only if the flag still exists, is true and the action
// is non-empty.
std::function<void()> RudimentEntryModel::guarded(std::function<void()> action) {
    std::weak_ptr<bool> alive = alive_;
    return [alive, action = std::move(action)] {
        if (auto a = alive.lock(); a && *a && action) action();
    };
}

// ---------------------------------------------------------------- reading stored lists

EntryList RudimentEntryModel::integersFrom(const Value& list) {
    // A non-array gives an empty list. Each item that is not whole becomes 0, so the length is
    // kept: [1, 2.5, "x"] gives [1, 0, 0].
    EntryList entries;
    const Array* items = list.asArray();
    if (!items) return entries;
    entries.reserve(items->size());
    for (const Value& item : *items) entries.push_back(isWholeNumber(item) ? item.toInt() : 0);
    return entries;
}

EntryList RudimentEntryModel::accentsFrom(const Value& list) {
    // The union of every known accent bit, computed once on first use.
    static const std::int64_t known = [] {
        std::int64_t bits = 0;
        for (std::int64_t bit : Metronome::allBitmasks()) bits |= bit;
        return bits;
    }();
    EntryList entries = integersFrom(list);
    // Negative masks become 0; any other mask keeps only known bits.
    for (auto& mask : entries) mask = mask < 0 ? 0 : (mask & known);
    return entries;
}

// ---------------------------------------------------------------- opening

std::string RudimentEntryModel::titleFor(const std::string& presetName, std::int64_t initiatingMetronome,
                                         bool tablet) {
    const std::string rhythm = initiatingMetronome == 0 ? kRhythm1 : kRhythm2;
    if (!tablet) return rhythm;
    const auto characters = TextUnits::graphemes(presetName);
    std::string name;
    // The name is cut by graphemes, not bytes, so a multi-byte character is never split before the
    // "...".
    if (characters.size() > kTitleNameGraphemes) {
        for (std::size_t i = 0; i < kTitleNameGraphemes; ++i) name += characters[i];
        name += "...";
    } else {
        name = presetName;
    }
    return name + ": " + rhythm;
}

std::string RudimentEntryModel::title() const {
    // The desktop is laid out as a tablet.
    return titleFor(inputs_.presetName, inputs_.initiatingMetronome, true);
}

void RudimentEntryModel::viewDidLoad() {
    Metronome& met = metronome();
    // Both settings are read through optional callbacks: a missing callback gives false or 0. An
    // input mode outside 0 to 3 falls back to 0.
    mAuditionSoundsWhenSwiping_ = services_.boolSetting && services_.boolSetting(kSwipeAuditionKey);
    lastInputMode_ = services_.integerSetting ? services_.integerSetting(kLastInputModeKey) : 0;
    if (lastInputMode_ < 0 || lastInputMode_ > 3) lastInputMode_ = 0;

    // The rhythm line's working copies and the copies Cancel puts back.
    const Array* rates = met.rateList().asArray();
    // Working copies are what gets edited; the UNDO values keep the store's contents as they were
    // on opening, so Cancel can put them back.
    localCountList_ = rates ? *rates : Array{};
    localNoteRates_ = integersFrom(met.rateListNoteRates());
    localCountListUNDO_ = met.rateList();
    localNoteRatesUNDO_ = met.rateListNoteRates();

    view_->setTitle(title());
    changesMade_ = false;

    customAccents_ = accentsFrom(met.customAccents());
    customRudimentsA_ = integersFrom(met.customRudimentA());
    customRudimentsB_ = integersFrom(met.customRudimentB());
    customAccentsUNDO_ = met.customAccents();
    customRudimentsA_UNDO_ = met.customRudimentA();
    customRudimentsB_UNDO_ = met.customRudimentB();
    rudimentsBWasEmpty_ = customRudimentsB_.empty();

    const Array* sounds = met.sounds().asArray();
    localSounds_ = sounds ? *sounds : Array{};
    localSoundsUNDO_ = met.sounds();

    mCurrentLine_ = kStickingLine1;
    resetTypeUNDO_ = met.rudimentResetTypeValue();
    accentResetTypeUNDO_ = met.accentResetTypeValue();

    display([&met](RhythmDisplayModel& m) {
        m.setLine(met.rhythmLineValues());
        m.setUpForRudiment();
    });

    // Detached stays false when there are no accents. When the flag was never stored (it reads
    // negative), it is inferred from whether the accents match the number of notes.
    bool detached = false;
    if (!customAccents_.empty()) {
        if (met.detachedAccentsValue() < 0) {
            DevLog::write("^&*Things detachedAccents has never been set");
            detached = !checkIfAccentsMatchNumberOfNotes();
        } else {
            detached = met.detachedAccentsValue() != 0;
        }
    }
    // Opening only shows the stored state: attaching or detaching rewrites the
    // accent line, which is the user's choice, not the editor's.
    applyAccentDetachment(detached);
    refreshAccents();

    updateEntryModeToReplace(mReplaceMode_);
    updateRhythm();
    updateMetronome();
    updateRhythmView();

    const std::int64_t positions = d().numberOfPositionsInACycle();
    const std::int64_t p = positions < 2 ? 0 : positions - 1;
    display([p](RhythmDisplayModel& m) { m.tappedOnLine(DisplayLine::notes, p); });
    if (inputs_.lineTypeToHighlight != kRhythmLine) {
        const auto line = inputs_.lineTypeToHighlight == 0 ? DisplayLine::accent : DisplayLine::sticking1;
        display([line, p](RhythmDisplayModel& m) { m.tappedOnLine(line, p); });
    }
    // The insert-at-start question is armed only when the rhythm has more than 2 groups.
    mShouldAskAboutInsertingAtStart_ = localCountList_.size() > 2;
}

// ---------------------------------------------------------------- entering on a sticking line

EntryList& RudimentEntryModel::relevantArrayFor(int lineType) {
    switch (lineType) {
        case kAccentLine:
            return customAccents_;
        case kRhythmLine:
            return localNoteRates_;
        case kStickingLine2:
            return customRudimentsB_;
        default:
            return customRudimentsA_;
    }
}

std::int64_t RudimentEntryModel::displayNoteCapacity() const {
    return d().numberOfNotesInCurrentDisplay();
}

void RudimentEntryModel::soundButtonClickedWithButtonNum(std::int64_t value, bool withAccent) {
    // Ignored when the display is empty or the current line is not a sticking line. Only an index
    // inside the button range flashes a button.
    if (d().isEmpty() || (mCurrentLine_ != kStickingLine1 && mCurrentLine_ != kStickingLine2)) return;
    if (value >= 0 && value < kNumberOfSoundButtons) view_->flashSoundButton(value);
    changesMade_ = true;
    promptToDisableAutoCountingIfEnabled();
    const std::int64_t i = d().indexOfNoteToAdd();
    // A negative index adds nothing, although changesMade_ is already set.
    if (i < 0) return;
    const int line = mCurrentLine_;
    const EntryList& list = relevantArrayFor(line);
    // When the index lies past the end of a non-empty line, the user chooses how to fill the gap:
    // with 3 entries and i = 5, the alert appears. An empty line goes straight on and is padded
    // with zeros.
    if (i > static_cast<std::int64_t>(list.size()) && !list.empty()) {
        // The value, line and index are captured at the moment of the press, so the chosen fill
        // acts on them even if the cursor moves while the alert is open.
        const auto fill = [this, value, withAccent, line, i](bool repeat, bool invert) {
            return guarded([=, this] { addButtonNum(value, withAccent, line, i, repeat, invert); });
        };
        alert({std::nullopt,
               kFillSpaceMessage,
               {{kFillWithRests, EntryAlertAction::Style::Default, fill(false, false)},
                {kRepeatSticking, EntryAlertAction::Style::Default, fill(true, false)},
                {kInvertSticking, EntryAlertAction::Style::Default, fill(true, true)},
                {kCancel, EntryAlertAction::Style::Cancel, {}}},
               false});
        return;
    }
    addButtonNum(value, withAccent, line, i, false, false);
}

void RudimentEntryModel::addButtonNum(std::int64_t value, bool withAccent, int line, std::int64_t noteIndex,
                                      bool fillSpaceWithRepeatOfExistingSticking, bool shouldInvertSticking) {
    EntryList& list = relevantArrayFor(line);
    // A gap is filled only up to the notes the display shows: an index from
    // anywhere else must not grow the line without bound.
    const auto count = static_cast<std::int64_t>(list.size());
    // The bound is the larger of the line's length and the display's note count: with 3 entries
    // and 8 notes shown, indexes up to 8 are accepted.
    if (noteIndex < 0 || noteIndex > std::max(count, displayNoteCapacity())) return;
    std::size_t k = 0;
    // Padding reads from the front of the growing line. Example: [1,2] filled by repeat to index 5
    // becomes [1,2,1,2,1], and the value is then appended at 5.
    while (static_cast<std::int64_t>(list.size()) < noteIndex) {
        std::int64_t filler = 0;
        if (fillSpaceWithRepeatOfExistingSticking && !list.empty()) filler = list[k++];
        if (shouldInvertSticking) filler = Metronome::leftieEquivalentOf(filler);
        list.push_back(filler);
    }
    // An insert, not an overwrite: later entries shift one place right.
    list.insert(list.begin() + noteIndex, value);

    // An accent armed from the accent button is applied to this entry and then disarmed, so it
    // affects only one entry.
    const bool armed = mAccentNextSoundEntered_;
    if (armed || withAccent) updateAccentAtNoteIndex(noteIndex, Metronome::kAccentBit);
    if (armed) toggleAccentStateOn(false);

    refreshAccents();
    updateMetronome();
    refreshAccents();
    updateMetronome();
    updateRhythmView();

    // The highlight moves to just after the new entry, and that entry's sound plays on channel 0
    // or 1 to match its line.
    display([noteIndex](RhythmDisplayModel& m) { m.highlightNoteNumber(noteIndex + 1); });
    playSoundAtIndex(noteIndex, line == kStickingLine2 ? 1 : 0, true);
    updateAccentButtonState();
}

// soundNum -1 becomes button 0 and never takes the key's accent; only an accent already armed can
// apply.
void RudimentEntryModel::keyboardButtonClickedForSoundNum(std::int64_t soundNum, bool /*shouldAdd*/,
                                                          std::int64_t accent) {
    if (d().isEmpty()) return;
    const bool withAccent = mAccentNextSoundEntered_ || (soundNum != -1 && accent != 0);
    soundButtonClickedWithButtonNum(soundNum == -1 ? 0 : soundNum, withAccent);
}

// Writes only the two sticking lines and the accent line; the rate lists are stored elsewhere.
void RudimentEntryModel::updateMetronome() {
    Metronome& met = metronome();
    met.setCustomRudimentA(toArray(customRudimentsA_));
    met.setCustomRudimentB(toArray(customRudimentsB_));
    met.setCustomAccents(toArray(customAccents_));
}

void RudimentEntryModel::updateRhythmView() {
    const auto values = metronome().rhythmLineValues();
    const auto line = static_cast<DisplayLine>(mCurrentLine_);
    // atEnd is read before the line is replaced, because the rebuild resets the highlight;
    // afterwards the cursor goes back to the position after the last note.
    display([&values, line](RhythmDisplayModel& m) {
        // A rebuild puts the selection back on its note; a cursor after the
        // last note stays after the last note.
        const bool atEnd = m.indexOfHighlightedNote() < 0 && !m.isEmpty() &&
                           m.indexOfCursor() >= m.numberOfPositionsInCurrentDisplay();
        m.setLine(values);
        m.setNeedsRebuild(true);
        m.setLineToHighlight(line);
        m.buildRhythmDisplay();
        if (atEnd && !m.isEmpty()) m.highlightNoteNumber(m.numberOfPositionsInCurrentDisplay());
    });
    view_->setResetButtonTitles(ResetTypePickerModel::titleForType(metronome().rudimentResetTypeValue()),
                                ResetTypePickerModel::titleForType(metronome().accentResetTypeValue()));
    updateAccentButtonState();
}

// Replaces the working sticking lines and sounds with the stored ones, discarding unwritten local
// edits to them.
void RudimentEntryModel::reloadStickingLinesFromMetronome() {
    const Metronome& met = metronome();
    customRudimentsA_ = integersFrom(met.customRudimentA());
    customRudimentsB_ = integersFrom(met.customRudimentB());
    const Array* sounds = met.sounds().asArray();
    localSounds_ = sounds ? *sounds : Array{};
}

// ---------------------------------------------------------------- cursor and lines

const EntryList* RudimentEntryModel::storedListFor(int lineType) const {
    // The rhythm line and unknown types return nullptr; callers use the display's counts for them.
    switch (lineType) {
        case kAccentLine:
            return &customAccents_;
        case kStickingLine1:
            return &customRudimentsA_;
        case kStickingLine2:
            return &customRudimentsB_;
        default:
            return nullptr;
    }
}

// A cursor past the end of the stored line is pulled back to the end: on a line of 3 with the
// cursor at 5, it moves to 3.
void RudimentEntryModel::makeSureCursorIsWithinBounds() {
    if (const EntryList* stored = storedListFor(mCurrentLine_)) {
        if (d().indexOfCursor() > static_cast<std::int64_t>(stored->size())) moveToEndOfLine();
    }
    updateRhythmView();
}

// A stored line ends at its size, the position after its last entry. Otherwise the end is the
// display's last note index.
void RudimentEntryModel::moveToEndOfLine() {
    std::int64_t note = 0;
    if (const EntryList* stored = storedListFor(mCurrentLine_)) {
        note = static_cast<std::int64_t>(stored->size());
    } else {
        note = d().numberOfNotesInCurrentDisplay() - 1;
    }
    display([note](RhythmDisplayModel& m) { m.highlightNoteNumber(note); });
    updateRhythmView();
}

void RudimentEntryModel::moveToStartOfLine() {
    display([](RhythmDisplayModel& m) { m.highlightNoteNumber(0); });
    updateRhythmView();
}

// Bounds are checked only when the line has changed since the last call; the line is then
// remembered for the next call.
void RudimentEntryModel::moveToEndOfLineIfChangingLines() {
    if (mPreviousSelectedLine_ != mCurrentLine_) makeSureCursorIsWithinBounds();
    mPreviousSelectedLine_ = mCurrentLine_;
}

void RudimentEntryModel::selectLine(int lineType) {
    editingLine(lineType);
}

// The label, input mode and backspace title follow the line type: sticking lines restore the last
// input mode, and other lines hide the input.
void RudimentEntryModel::editingLine(int lineType) {
    mCurrentLine_ = lineType;
    moveToEndOfLineIfChangingLines();
    std::string label;
    if (lineType == kStickingLine1 || lineType == kStickingLine2) label = "Editing Sounds";
    if (lineType == kAccentLine) label = "Accents/Ties/Diddles";
    view_->showControlsForLine(lineType, label);
    showInputMode(lineType == kStickingLine1 || lineType == kStickingLine2 ? lastInputMode_
                                                                           : kHiddenInputMode);
    view_->setBackSpaceTitle(lineType == kRhythmLine ? "DEL" : "\u21E6");
    updateAccentButtonState();
}

void RudimentEntryModel::moveCursorByAmount(std::int64_t amount) {
    std::int64_t n = d().indexOfHighlightedNote() + amount;
    // Moving before the first note wraps to the display's last note; no wrap is done at the upper
    // end here.
    if (n < 0) n = d().numberOfNotesInCurrentDisplay() - 1;
    display([n](RhythmDisplayModel& m) { m.highlightNoteNumber(n); });
    highlightedNoteChangedToIndex(d().indexOfHighlightedNote());
}

void RudimentEntryModel::moveRateHighlightByAmount(std::int64_t amount) {
    // The group is clamped only below, at 0.
    const std::int64_t group = std::max<std::int64_t>(0, d().highlightedRateIndex() + amount);
    display([group](RhythmDisplayModel& m) { m.highlightRateIndex(group); });
    highlightedNoteChangedToIndex(d().indexOfHighlightedNote());
}

void RudimentEntryModel::selectNextLineWithDirectionUp(bool up) {
    const int line = std::clamp(mCurrentLine_ + (up ? -1 : 1), int(kAccentLine), int(kStickingLine2));
    const std::int64_t cursor = d().indexOfCursor();
    display(
        [line, cursor](RhythmDisplayModel& m) { m.tappedOnLine(static_cast<DisplayLine>(line), cursor); });
}

// The display model hands over a settle step. With a scheduler, that step runs 0.5 s later inside
// another display pass and is skipped if the model has gone; without one, it runs at once.
void RudimentEntryModel::centerNotationBecauseOfKeyboard() {
    auto later = services_.after;
    display([this, later](RhythmDisplayModel& m) {
        m.centerNotationBecauseOfKeyboard([this, later](std::function<void()> settle) {
            if (later) {
                later(0.5, guarded([this, settle = std::move(settle)] {
                          display([&](RhythmDisplayModel&) { settle(); });
                      }));
            } else {
                settle();
            }
        });
    });
}

// Any highlight change disarms a pending accent. On sticking lines, the note plays only while
// swipe audition is on.
void RudimentEntryModel::highlightedNoteChangedToIndex(std::int64_t index) {
    if (mAccentNextSoundEntered_) toggleAccentStateOn(false);
    if (mCurrentLine_ == kStickingLine1 || mCurrentLine_ == kStickingLine2) {
        playSoundAtIndex(index, mCurrentLine_ == kStickingLine2 ? 1 : 0, mAuditionSoundsWhenSwiping_);
    }
    updateAccentButtonState();
}

// ---------------------------------------------------------------- the note-group editor

void RudimentEntryModel::displayAlert(const std::string& title, const std::string& message) {
    alert({title, message, {{kGotIt, EntryAlertAction::Style::Default, {}}}, false});
}

// Takes the group's slice of the accent line. If that line is too short for the whole group, it
// returns n zeros instead: with 6 accents and a group of 3 notes starting at 4, the result is
// three zeros.
EntryList RudimentEntryModel::accentsForNoteGroupAtRateIndex(std::int64_t rateIndex) const {
    const std::int64_t s = startNoteOfGroup(rateIndex);
    const std::int64_t n = notesInGroup(rateIndex);
    if (static_cast<std::int64_t>(customAccents_.size()) < s + n)
        return EntryList(std::size_t(std::max<std::int64_t>(n, 0)), 0);
    return EntryList(customAccents_.begin() + s, customAccents_.begin() + s + n);
}

void RudimentEntryModel::editNoteGroupTouched() {
    // An empty rhythm says so, whatever the highlight says.
    if (localCountList_.empty()) {
        displayAlert(kNothingToEditTitle, kNothingToEditMessage);
        return;
    }
    const std::int64_t g = d().highlightedRateIndex();
    const auto count = static_cast<std::int64_t>(localCountList_.size());
    if (g < 0 || g >= count) return;
    const Value& entry = localCountList_[std::size_t(g)];
    // A group stored as the bare number 0 cannot be edited and shows the Whoops alert instead.
    if (entry.isNumber() && !entry.isArray() && entry.toInt() == 0) {
        displayAlert(kWhoopsTitle, kWhoopsMessage);
        return;
    }
    RhythmRestEditInputs in;
    in.noteRestInfo = entry;
    in.noteRateType =
        g < static_cast<std::int64_t>(localNoteRates_.size()) ? localNoteRates_[std::size_t(g)] : 0;
    in.rateIndexOfGroupBeingEdited = g;
    const EntryList accents = accentsForNoteGroupAtRateIndex(g);
    in.accentsForGroup = IntList(accents.begin(), accents.end());
    in.accentsAreDetached = metronome().detachedAccentsValue() != 0;
    in.showPrevButton = g > 0;
    in.showNextButton = g < count - 1;
    // Set before presenting, so DidFinish dismisses only an editor that this model opened.
    restEditorOpen_ = true;
    view_->presentRestEditor(in);
}

void RudimentEntryModel::rhythmRestEditViewControllerDidChangeNoteRestInfo(const Value& noteRestInfo,
                                                                           std::int64_t rateIndex,
                                                                           std::int64_t overNum16ths,
                                                                           const IntList& accents) {
    // An index out of range is ignored. Group accents are replaced only when accents are attached
    // and some were sent; the note rate changes only if that index exists.
    if (rateIndex < 0 || rateIndex >= static_cast<std::int64_t>(localCountList_.size())) return;
    if (!accents.empty() && accentsAttached()) {
        replaceAccentsForNoteGroupAtRateIndex(rateIndex, EntryList(accents.begin(), accents.end()));
        updateMetronome();
    }
    localCountList_[std::size_t(rateIndex)] = noteRestInfo;
    if (rateIndex < static_cast<std::int64_t>(localNoteRates_.size())) {
        localNoteRates_[std::size_t(rateIndex)] = overNum16ths;
    }
    updateRhythm();
    changesMade_ = true;
    updateRhythmView();
    display([rateIndex](RhythmDisplayModel& m) { m.highlightRateIndex(rateIndex); });
}

void RudimentEntryModel::rhythmRestEditViewControllerDidChangeAccentsTo(const IntList& accents,
                                                                        std::int64_t rateIndex) {
    // Accents change only while attached, but the store and view are refreshed either way.
    if (accentsAttached()) {
        replaceAccentsForNoteGroupAtRateIndex(rateIndex, EntryList(accents.begin(), accents.end()));
    }
    updateMetronome();
    updateRhythmView();
}

void RudimentEntryModel::rhythmRestEditViewControllerDidFinish() {
    if (!restEditorOpen_) return;
    view_->dismissRestEditor(guarded([this] { restEditorOpen_ = false; }));
}

void RudimentEntryModel::changeRhythmRestEditorWithIndexAdjustment(std::int64_t adjustment) {
    const auto count = static_cast<std::int64_t>(localCountList_.size());
    if (count == 0) return;
    // The next group is clamped to the existing ones: with 4 groups and the last highlighted, +1
    // reopens that same group.
    const std::int64_t g = std::clamp<std::int64_t>(d().highlightedRateIndex() + adjustment, 0, count - 1);
    view_->dismissRestEditor(guarded([this, g] {
        restEditorOpen_ = false;
        display([g](RhythmDisplayModel& m) { m.highlightRateIndex(g); });
        // The popover closes first; the next one opens once it has gone.
        if (services_.after)
            services_.after(kRestEditorReopenDelay, guarded([this] { editNoteGroupTouched(); }));
    }));
}

void RudimentEntryModel::saveHighlightedToSavedRhythms() {
    const Metronome& met = metronome();
    const std::int64_t g = d().highlightedRateIndex();
    // Saves from the metronome's stored lists, not the working copies. The saved-rhythms view
    // opens even when nothing was saved.
    if (g >= 0 && g < static_cast<std::int64_t>(met.numberOfNoteGroups()) && services_.saveRhythm) {
        services_.saveRhythm(met.rateList().at(std::size_t(g)),
                             met.rateListNoteRates().at(std::size_t(g)).toInt());
    }
    showSavedRhythms();
}

// ---------------------------------------------------------------- Done and Cancel

bool RudimentEntryModel::lineIsStillStored() const {
    // False when there is no metronome, or when it has left its context.
    return inputs_.currentMetronome && inputs_.currentMetronome->isStillInContext();
}

void RudimentEntryModel::done() {
    if (services_.saveKonnakolChains) services_.saveKonnakolChains();
    // The preset can be deleted in the library while the editor is open: the
    // editor then only closes, with nothing to write back or hand over.
    if (!lineIsStillStored()) {
        if (delegate_) delegate_->rudimentEntryViewControllerDidCancel();
        return;
    }
    // A line whose accents are all zero or negative is cleared, so an unaccented rhythm is stored
    // with an empty accent line.
    if (std::none_of(customAccents_.begin(), customAccents_.end(), [](std::int64_t a) { return a > 0; })) {
        customAccents_.clear();
    }
    updateMetronome();
    line2WasEmptyNowHasContent_ = rudimentsBWasEmpty_ && !customRudimentsB_.empty();
    if (delegate_) delegate_->rudimentEntryViewControllerDidFinish(*this, true);
}

void RudimentEntryModel::cancel() {
    if (services_.saveKonnakolChains) services_.saveKonnakolChains();
    changesMade_ = false;
    if (!lineIsStillStored()) {
        if (delegate_) delegate_->rudimentEntryViewControllerDidCancel();
        return;
    }
    // Restores every stored list from the values captured on opening. Sounds come first, so
    // setStateForSound reports the restored sounds to the delegate.
    Metronome& met = metronome();
    met.setSounds(localSoundsUNDO_);
    setStateForSound();
    met.setRateList(localCountListUNDO_);
    met.setRateListNoteRates(localNoteRatesUNDO_);
    met.setCustomAccents(customAccentsUNDO_);
    met.setCustomRudimentA(customRudimentsA_UNDO_);
    met.setCustomRudimentB(customRudimentsB_UNDO_);
    met.setRudimentResetTypeValue(static_cast<std::int16_t>(resetTypeUNDO_));
    met.setAccentResetTypeValue(static_cast<std::int16_t>(accentResetTypeUNDO_));
    if (delegate_) delegate_->rudimentEntryViewControllerDidCancel();
}

void RudimentEntryModel::setStateForSound() {
    if (delegate_)
        delegate_->updateCountSoundsForMetronome(inputs_.initiatingMetronome, false, metronome().sounds());
    changesMade_ = true;
}

// An out-of-range slot or a non-array entry is ignored. Otherwise the entry's first element
// becomes systemIndex (pushed if the entry is empty), and the sounds are stored and reported.
void RudimentEntryModel::soundNumberChangedToSystemIndex(std::int64_t slot, std::int64_t systemIndex) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= localSounds_.size()) return;
    Array* entry = localSounds_[std::size_t(slot)].asArray();
    if (!entry) return;
    if (entry->empty())
        entry->push_back(systemIndex);
    else
        (*entry)[0] = systemIndex;
    metronome().setSounds(localSounds_);
    setStateForSound();
}

}  // namespace tickora
