// The line editor's sound side: the input-mode menu and the panel it shows,
// the sounds ellipsis menu, the sound buttons' long-press menu, the two sound
// pickers, auditioning the entry under the cursor, and the keyboard and
// konnakol hand-offs.
#include <algorithm>
#include <array>

#include "rhythm/lines/RudimentEntryModel.h"
#include "rhythm/tools/MetronomeHelpers.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// One row of the input-mode menu: the number passed to showInputMode, the item title and an image
// name.
struct InputMode {
    std::int64_t mode;
    const char* title;
    const char* image;
};

// Each mode number equals its array position, so showInputMode looks up titles by mode.
constexpr std::array<InputMode, 4> kInputModes = {{
    {0, "Sound Buttons", "speaker.circle"},
    {1, "Keyboard", "pianokeys"},
    {2, "Konnakol", "mouth.fill"},
    {3, "Counting", "textformat.123"},
}};

// Symbols that stand for the slot's own sound rather than a spoken count.
bool isSlotSymbol(const std::string& y) {
    // Matched exactly and case-sensitively; repeated entries do not change the result.
    static const std::array<const char*, 31> symbols = {
        "D", "t",  "u", "F", "o",  "c", "©",  "®",  "_",  "i",  "o",  "A",  "A#", "B", "C", "C#",
        "D", "D#", "E", "F", "F#", "G", "G#", "TA", "Ki", "Ta", "Ka", "Di", "Mi", "¬", "ª"};
    return std::find(symbols.begin(), symbols.end(), y) != symbols.end();
}

}  // namespace

// ---------------------------------------------------------------- input modes

MenuDescription RudimentEntryModel::soundButtonMenu() {
    std::vector<MenuItem> items;
    // Each item captures its own mode by value.
    for (const auto& m : kInputModes) {
        const std::int64_t mode = m.mode;
        items.push_back(MenuItem::action(m.title, m.image, guarded([this, mode] {
                                             // The mode is stored before showInputMode, so
                                             // updateLabels sees the new choice.
                                             lastInputMode_ = mode;
                                             if (services_.setIntegerSetting)
                                                 services_.setIntegerSetting(kLastInputModeKey, mode);
                                             showInputMode(mode);
                                         })));
    }
    MenuDescription menu = MenuItem::submenu("Sounds", "", std::move(items));
    return menu;
}

void RudimentEntryModel::showInputMode(std::int64_t mode) {
    // Konnakol selectors show only in mode 2.
    view_->setKonnakolSelectorsHidden(mode != 2);
    // The hidden mode hides the input, falls back to panel 0 and leaves the button title
    // unchanged.
    view_->setSoundInputHidden(mode == kHiddenInputMode);
    switch (mode) {
        case 0:
            view_->showInputPanel(0);
            view_->setInputButtonTitle(kInputModes[0].title);
            break;
        case 1:
            // Keyboard mode first offers to migrate old chromatic sounds.
            migrateMelodies();
            view_->showInputPanel(1);
            view_->setInputButtonTitle(kInputModes[1].title);
            break;
        case 2:
            if (services_.logEvent) services_.logEvent(kKonnakolEvent);
            view_->showInputPanel(2);
            view_->setInputButtonTitle(kInputModes[2].title);
            break;
        case 3:
            view_->showInputPanel(3);
            view_->setInputButtonTitle(kInputModes[3].title);
            break;
        case kHiddenInputMode:
            view_->showInputPanel(0);
            break;
        // Unknown modes change no panel but still set the visibility flags above.
        default:
            break;
    }
    updateLabels();
}

void RudimentEntryModel::updateLabels() {
    // The ellipsis shows only for Sound Buttons. It follows lastInputMode_, so showing the hidden
    // mode leaves it as it was.
    view_->setSoundsEllipsisHidden(lastInputMode_ != 0);
}

MenuDescription RudimentEntryModel::soundButtonEllipsisMenu() {
    // A missing service counts as not showing four buttons; with four showing, the item offers
    // more.
    const bool four = services_.isShowing4SoundButtons && services_.isShowing4SoundButtons();
    return MenuItem::submenu(
        "", "",
        {MenuItem::action(four ? "More Buttons" : "Fewer Buttons", "",
                          guarded([this] { moreSoundsButtonToggled(); })),
         MenuItem::action("Change Button Sounds", "", guarded([this] { callSoundPicker(); }))});
}

void RudimentEntryModel::moreSoundsButtonToggled() {
    const bool four = services_.isShowing4SoundButtons && services_.isShowing4SoundButtons();
    if (services_.setIsShowing4SoundButtons) services_.setIsShowing4SoundButtons(!four);
    view_->relayoutSoundButtons();
    updateLabels();
}

void RudimentEntryModel::migrateMelodies() {
    // The prompt appears only when the metronome still holds old chromatic sounds.
    if (!metronome().containsOldChromaticSounds()) return;
    alert({kMigrateTitle,
           kMigrateMessage,
           {{kOK, EntryAlertAction::Style::Default, guarded([this] {
                 Metronome& met = metronome();
                 met.migrateOldMelodicSoundsToKeyboard();
                 // Migration rewrites the metronome's lines and sounds, so the local copies are
                 // reloaded before anything redraws.
                 customRudimentsA_ = integersFrom(met.customRudimentA());
                 customRudimentsB_ = integersFrom(met.customRudimentB());
                 const Array* sounds = met.sounds().asArray();
                 localSounds_ = sounds ? *sounds : Array{};
                 updateMetronome();
                 display([](RhythmDisplayModel& m) { m.reset(); });
                 updateRhythmView();
                 view_->updateSoundNames();
                 view_->tappedOnLine(kStickingLine1, 0);
                 // This calls migrateMelodies again, which returns at once if no old sounds are
                 // left.
                 showInputMode(1);
             })},
            {kCancel, EntryAlertAction::Style::Cancel, {}}},
           false});
}

// ---------------------------------------------------------------- sound buttons and pickers

MenuDescription RudimentEntryModel::menuForSoundButton(std::int64_t index) {
    return MenuItem::submenu("", "", {MenuItem::action("Change Sound", "", guarded([this, index] {
                                                           showSingleSoundPickerForStickingNumber(index);
                                                       }))});
}

void RudimentEntryModel::showSoundPickerForStickingNumber(std::int64_t n) {
    // Initiating metronome 1 passes 2; any other value passes 1.
    view_->pushSoundAssignment(inputs_.initiatingMetronome == 1 ? 2 : 1, n);
}

void RudimentEntryModel::showSingleSoundPickerForStickingNumber(std::int64_t n) {
    if (services_.markThatUserHasCompletedActionForKey)
        services_.markThatUserHasCompletedActionForKey(kVisitedChangeSoundsKey);
    view_->pushSingleSoundPicker(n);
}

void RudimentEntryModel::singleSoundPickerChoseSound(std::int64_t n, std::int64_t systemIndex) {
    // The sound is changed and the names and line redrawn before the picker is popped.
    soundNumberChangedToSystemIndex(n, systemIndex);
    view_->updateSoundNames();
    updateRhythmView();
    view_->popPicker();
}

void RudimentEntryModel::soundAssignmentViewControllerDidFinish() {
    view_->updateSoundNames();
    updateRhythmView();
    view_->popPicker();
}

// ---------------------------------------------------------------- auditioning

bool RudimentEntryModel::isCurrentlySelectedLine(int stickingLine) const {
    return (stickingLine == 0 && mCurrentLine_ == kStickingLine1) ||
           (stickingLine == 1 && mCurrentLine_ == kStickingLine2);
}

void RudimentEntryModel::playSoundAtIndex(std::int64_t index, int stickingLine, bool audition) {
    const std::int64_t c = d().getSoundNumberFromLine(stickingLine, index);
    const std::string y = d().getSymbolFromLine(stickingLine, index);
    // Sound numbers of zero or less play and flash nothing.
    if (c <= 0) return;
    // Low numbers also flash their sound button, then fall through to the checks below.
    if (c < kNumberOfSoundButtons) view_->flashSoundButton(c);
    // Each of these ranges is handed to its own panel with the audition flag and returns early, so
    // playSoundNum is never reached for them.
    if (c >= 999 && c <= 2999) {
        view_->flashKeyboardButton(c, audition, isCurrentlySelectedLine(stickingLine));
        return;
    }
    if (c >= 9000 && c <= 9069) {
        view_->flashKonnakolButton(c, audition);
        return;
    }
    if (c >= 7000 && c <= 7049) {
        view_->flashCountingButton(c, audition);
        return;
    }
    // A symbol equal to the button label or found in the slot table plays the slot's own sound.
    if (y == MetronomeHelpers::getSoundButtonLabelWithMet(nullptr, c) || isSlotSymbol(y)) {
        if (audition) playSoundNum(c);
        return;
    }
    // Any other symbol is taken as a spoken count. A warning appears if the value occurs in both
    // voice 2 and voice 3.
    checkForDuplicationOfVoiceSoundWithNum(c);
    if (y.empty() || !audition || !services_.playSoundNamed) return;
    // The display draws some counts on glyphs of their own (10 to 20) and "let"
    // as "l", so the sample is found through the voice-count table.
    std::string name = services_.voiceSampleForSymbol ? services_.voiceSampleForSymbol(y) : std::string();
    // With no table entry, the sample name is formed from the symbol.
    if (name.empty()) name = "voice_" + y;
    // A number past the sound list uses a null slot. The volume is the slot's second element,
    // defaulting to 100 and raised to at least 10.
    const Value& slot = c < std::int64_t(localSounds_.size()) ? localSounds_[std::size_t(c)] : Value::null();
    services_.playSoundNamed(name, std::max(slot.at(1).toDouble(100), 10.0));
}

void RudimentEntryModel::playSoundNum(std::int64_t n) {
    // Out-of-range numbers or a missing service play nothing.
    if (n < 0 || n >= std::int64_t(localSounds_.size()) || !services_.playSound) return;
    const Value& slot = localSounds_[std::size_t(n)];
    // A slot must be an array; its first element is passed as the sound to play.
    if (!slot.isArray() || slot.size() < 1) return;
    services_.playSound(slot.at(0).toInt(), std::max(slot.at(1).toDouble(100), 10.0));
}

void RudimentEntryModel::checkForDuplicationOfVoiceSoundWithNum(std::int64_t value) {
    const Metronome& met = metronome();
    // The metronome counts occurrences within one pattern length.
    if (met.getNumberOfOccurencesInSinglePatternLengthOfVoice(value, 2, 0) > 0 &&
        met.getNumberOfOccurencesInSinglePatternLengthOfVoice(value, 3, 0) > 0)
        alert({kSameVoiceWarningTitle,
               kSameVoiceWarningMessage,
               {{kOK, EntryAlertAction::Style::Default, {}}},
               false});
}

// ---------------------------------------------------------------- keyboard and konnakol hand-offs

void RudimentEntryModel::scaleChangedToKeyIndex(std::int64_t key, std::int64_t scale) {
    // The scale is stored against the initiating metronome.
    if (services_.storeScale) services_.storeScale(inputs_.initiatingMetronome, key, scale);
}

void RudimentEntryModel::changeEditChangeModeTo(bool editing) {
    // Konnakol selectors are disabled while edit mode is on.
    view_->setKonnakolSelectorsEnabled(!editing);
}

void RudimentEntryModel::konnakolSoundsOrChainsSelectorChanged(std::int64_t segment) {
    // The stored segment is set before the view is told of the change.
    view_->setKonnakolSelectorSegment(segment);
    view_->konnakolSelectorChanged(segment);
}

}  // namespace tickora
