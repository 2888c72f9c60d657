/*
 * Maps key presses to actions of the rudiment editor. setupKeyCommands fills inUse_ from three
 * fixed lists: arrows, digits under three modifier sets, and letters and editing keys. performKey
 * looks up the first listed command whose modifiers, translated by desktopModifiers, equal the
 * pressed mask and whose input matches ignoring case. perform then dispatches that command's
 * action to editor_, the editor's view or tools_. Several keys share one action, and what a key
 * does often depends on the editor's current line.
 */
#include "rhythm/lines/RudimentEntryKeyCommands.h"

#include <algorithm>
#include <cctype>

#include "rhythm/lines/RudimentEntryModel.h"

namespace tickora {

namespace {

using A = EditorKeyAction;
constexpr std::uint32_t kNone = kKeyModifierNone;
constexpr std::uint32_t kShift = kKeyModifierShift;
constexpr std::uint32_t kControl = kKeyModifierControl;
constexpr std::uint32_t kOption = kKeyModifierOption;
constexpr std::uint32_t kCommand = kKeyModifierCommand;

// The digits and the note groups they add.
constexpr const char* kDigitNames[] = {"Rest",     "Single note", "2-tuplet", "3-tuplet", "4-tuplet",
                                       "5-tuplet", "6-tuplet",    "7-tuplet", "8-tuplet", "9-tuplet"};

enum PaletteToggle : int { kAccent, kTie, kFlamDrag, kDiddle };

// The four-iterator std::equal requires equal lengths, so "R" matches "r" but inputs of different
// lengths never match.
bool sameInput(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// ---------------------------------------------------------------- the lists

std::vector<EditorKeyCommand> RudimentEntryKeyCommands::arrowKeyCommands() {
    // Option with left or right steps between note groups, while plain left or right step within
    // the current line.
    return {
        {kKeyInputLeftArrow, kNone, "Move Left", A::keyboardLeft, true},
        {kKeyInputLeftArrow, kCommand, "Move To Start", A::keyboardCMDLeft, true},
        {kKeyInputRightArrow, kNone, "Move Right", A::keyboardRight, true},
        {kKeyInputRightArrow, kCommand, "Move To End", A::keyboardCMDRight, true},
        {kKeyInputUpArrow, kNone, "Move Up", A::keyboardUp, true},
        {kKeyInputDownArrow, kNone, "Move Down", A::keyboardDown, true},
        {kKeyInputLeftArrow, kOption, "Move To Previous Note Group", A::keyboardAltLeft, true},
        {kKeyInputRightArrow, kOption, "Move To Next Note Group", A::keyboardAltRight, true},
    };
}

std::vector<EditorKeyCommand> RudimentEntryKeyCommands::numberKeyCommandsWithModifiers(
    std::uint32_t modifiers) {
    // With no modifiers this builds ten commands, "Add Rest" to "Add 9-tuplet". Any other modifier
    // skips 0 and builds nine. Command gives "Add & Edit" titles, and any other modifier gives
    // saved-rhythm titles; for example, Option with 3 is titled "Enter Saved Rhythm #3". All of
    // them share one action, and numberPressed reads the digit back from input.
    std::vector<EditorKeyCommand> list;
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string input = std::to_string(digit);
        std::string title;
        if (modifiers == kNone) {
            title = std::string("Add ") + kDigitNames[digit];
        } else if (digit == 0) {
            // A rest group has nothing to edit and no saved rhythm is numbered 0.
            continue;
        } else if (modifiers == kCommand) {
            title = std::string("Add & Edit ") + kDigitNames[digit];
        } else {
            title = "Enter Saved Rhythm #" + input;
        }
        list.push_back({input, modifiers, title, A::keyboardNumberPressed, false});
    }
    return list;
}

std::vector<EditorKeyCommand> RudimentEntryKeyCommands::numberKeyCommands() {
    std::vector<EditorKeyCommand> list;
    // Gives 10 + 9 + 9 = 28 digit commands.
    for (std::uint32_t modifiers : {kNone, kCommand, kOption}) {
        const auto part = numberKeyCommandsWithModifiers(modifiers);
        list.insert(list.end(), part.begin(), part.end());
    }
    return list;
}

std::vector<EditorKeyCommand> RudimentEntryKeyCommands::otherKeyCommands() {
    // Some actions have more than one key. Shift with "." and plain "a" both toggle the accent,
    // Command with Backspace and Delete both delete, and Option with "/" or "s" both add slashes.
    return {
        {kEscapeInput, kNone, "Cancel", A::keyboardEsc},
        {kReturnInput, kNone, "Done", A::keyboardEnter},
        {kBackspaceInput, kNone, "Delete \u2190", A::keyboardBackspace},
        {kDeleteInput, kNone, "", A::keyboardDelete},
        {kBackspaceInput, kCommand, "Delete \u2192", A::keyboardDelete},
        {"r", kNone, "r", A::keyboard_r},
        {"r", kShift, "R", A::keyboard_R},
        {"r", kControl, "R2", A::keyboard_ctrl_r},
        {"l", kNone, "l", A::keyboard_l},
        {"l", kShift, "L", A::keyboard_L},
        {"l", kControl, "L2", A::keyboard_ctrl_l},
        {"h", kNone, "H", A::keyboard_h},
        {"k", kNone, "K", A::keyboard_k},
        {" ", kNone, "Space", A::keyboardSpace},
        {".", kShift, "Toggle Accents", A::keyboard_caret},
        {"a", kOption, "Toggle Accents", A::keyboard_alt_caret},
        {"t", kOption, "Toggle Tie", A::keyboard_alt_t},
        {"f", kOption, "Flam/Drag/Ruff", A::keyboard_alt_f},
        {"/", kOption, "Slashes", A::keyboard_alt_slash},
        {"s", kOption, "Slashes", A::keyboard_alt_slash},
        {"a", kNone, "Toggle Accent", A::keyboard_caret},
        {"t", kNone, "Toggle Tie", A::keyboard_t},
        {"f", kNone, "Flam/Drag/Ruff", A::keyboard_f},
        {"/", kNone, "Slashes", A::keyboard_slash},
        {"s", kNone, "sixteenth note divisions", A::keyboard_s},
        {"e", kNone, "eighth note divisions", A::keyboard_e},
        {"q", kNone, "quarter note divisions", A::keyboard_q},
        {"w", kNone, "whole note divisions", A::keyboard_w},
        {"b", kNone, "bar divisions", A::keyboard_b},
        {".", kNone, "Dotted divisions", A::keyboard_period},
        {"e", kCommand, "Edit Rhythm", A::keyboard_cmd_e},
        {"s", kCommand, "Save Rhythm to Favorites", A::keyboard_cmd_s},
        {"c", kCommand, "Copy Highlighted Rhythm", A::keyboard_cmd_c},
        {"v", kCommand, "Paste Copied Rhythm", A::keyboard_cmd_v},
        {"d", kCommand, "Duplicate Highlighted Rhythm", A::keyboard_cmd_d},
    };
}

void RudimentEntryKeyCommands::setupKeyCommands(bool allowed) {
    // Clearing first keeps repeated calls from adding duplicates. When keys are not allowed,
    // inUse_ stays empty and performKey returns false for every key.
    inUse_.clear();
    if (!allowed) return;
    for (const auto& list : {arrowKeyCommands(), numberKeyCommands(), otherKeyCommands()})
        inUse_.insert(inUse_.end(), list.begin(), list.end());
}

// ---------------------------------------------------------------- finding a key's command

std::uint32_t RudimentEntryKeyCommands::desktopModifiers(std::uint32_t design) {
    // Translates modifiers as written in the lists into the pressed mask. Shift, Command and
    // Control pass through, Option becomes Control, and any other bit is dropped. For example,
    // Option with Shift is matched by a Control and Shift press, so Option with 3 is found by
    // Control with 3.
    std::uint32_t desktop = design & (kShift | kCommand | kControl);
    if (design & kOption) desktop |= kControl;
    return desktop;
}

std::optional<EditorKeyCommand> RudimentEntryKeyCommands::commandFor(const std::string& input,
                                                                     std::uint32_t pressed) const {
    // A linear scan in list order, so the first match wins.
    for (const EditorKeyCommand& command : inUse_)
        if (desktopModifiers(command.modifiers) == pressed && sameInput(command.input, input)) return command;
    return std::nullopt;
}

bool RudimentEntryKeyCommands::performKey(const std::string& input, std::uint32_t pressed) {
    const auto command = commandFor(input, pressed);
    // An unknown key returns false without doing anything.
    if (!command) return false;
    perform(*command);
    return true;
}

// ---------------------------------------------------------------- what the keys do

void RudimentEntryKeyCommands::soundButton(std::int64_t number) {
    // Passes along whether an accent is armed, so the entry can carry that state.
    editor_.soundButtonClickedWithButtonNum(number, editor_.accentArmed());
}

void RudimentEntryKeyCommands::toggleOnAccentLine(int which, bool flash) {
    using Button = RudimentEntryView::PaletteButton;
    static constexpr Button kButtons[] = {Button::accent, Button::tie, Button::flamDrag, Button::diddle};
    // which indexes kButtons in the order of PaletteToggle. The flash only highlights the palette
    // button; the switch below does the toggling, and any value after kFlamDrag toggles the
    // diddle.
    if (flash) editor_.view().flashAccentPaletteButton(kButtons[which]);
    switch (which) {
        case kAccent:
            return editor_.accentButtonTouched();
        case kTie:
            return editor_.tieButtonTouched();
        case kFlamDrag:
            return editor_.flamDragButtonTouched();
        default:
            return editor_.diddleButtonTouched();
    }
}

void RudimentEntryKeyCommands::numberPressed(const EditorKeyCommand& command) {
    // Takes the digit from the first character, so "7" gives 7 and an empty input gives 0.
    const std::int64_t digit = command.input.empty() ? 0 : command.input[0] - '0';
    // Digit commands are built with exactly one modifier or none. Option sends the digit to the
    // saved rhythms. Otherwise the digit goes to the rhythm palette, and Command then also opens
    // the note group for editing.
    if (command.modifiers & kOption) {
        editor_.view().sendDigitToSavedRhythms(digit);
        return;
    }
    editor_.view().sendKeyToRhythmPalette(command.input);
    if (command.modifiers & kCommand) editor_.editNoteGroupTouched();
}

void RudimentEntryKeyCommands::perform(const EditorKeyCommand& command) {
    const int line = editor_.currentLine();
    const bool rhythm = line == kRhythmLine;
    const bool accents = line == kAccentLine;
    const bool sticking = editor_.isEnteringSticking();
    // Letter keys add sounds only while sticking is being entered, and do nothing otherwise.
    const auto letter = [&](std::int64_t number) {
        if (sticking) soundButton(number);
    };
    switch (command.action) {
        case A::keyboardEsc:
            return editor_.cancel();
        case A::keyboardEnter:
            return editor_.done();
        case A::keyboardBackspace:
            return editor_.backSpace();
        case A::keyboardDelete:
            return editor_.del();
        case A::keyboardLeft:
        case A::keyboardRight: {
            const std::int64_t step = command.action == A::keyboardLeft ? -1 : 1;
            editor_.centerNotationBecauseOfKeyboard();
            // On the rhythm line left and right move the group highlight; on other lines they move
            // the cursor.
            return rhythm ? editor_.moveRateHighlightByAmount(step) : editor_.moveCursorByAmount(step);
        }
        case A::keyboardAltLeft:
        case A::keyboardAltRight:
            editor_.centerNotationBecauseOfKeyboard();
            return editor_.moveRateHighlightByAmount(command.action == A::keyboardAltLeft ? -1 : 1);
        case A::keyboardCMDLeft:
            return editor_.moveToStartOfLine();
        case A::keyboardCMDRight:
            return editor_.moveToEndOfLine();
        case A::keyboardUp:
        case A::keyboardDown:
            return editor_.selectNextLineWithDirectionUp(command.action == A::keyboardUp);
        case A::keyboardSpace:
            // A rest on a sticking line; an empty entry on a detached accent line.
            if (!accents) return soundButton(0);
            if (editor_.accentsDetached()) editor_.accentButtonClickedWithAccent(0);
            return;
        // Letters map to sound buttons as follows: L is 1, R is 2, h is 3, k is 4, l is 5, r is 6,
        // Control with l is 7 and Control with r is 8. On the rhythm line, h goes to the palette
        // and r toggles replace mode instead.
        case A::keyboard_L:
            return letter(1);
        case A::keyboard_R:
            return letter(2);
        case A::keyboard_h:
            if (rhythm) return editor_.view().sendKeyToRhythmPalette("h");
            return letter(3);
        case A::keyboard_k:
            return letter(4);
        case A::keyboard_l:
            return letter(5);
        case A::keyboard_r:
            if (rhythm) return editor_.toggleReplaceMode();
            return letter(6);
        case A::keyboard_ctrl_l:
            return letter(7);
        case A::keyboard_ctrl_r:
            return letter(8);
        // Plain s picks sixteenth divisions on the rhythm line and toggles slashes on the accent
        // line. On sticking lines it does nothing.
        case A::keyboard_s:
            if (rhythm) return editor_.view().sendKeyToRhythmPalette("s");
            if (accents) toggleOnAccentLine(kDiddle, true);
            return;
        // Division keys go to the rhythm palette whatever line is current.
        case A::keyboard_e:
            return editor_.view().sendKeyToRhythmPalette("e");
        case A::keyboard_q:
            return editor_.view().sendKeyToRhythmPalette("q");
        case A::keyboard_w:
            return editor_.view().sendKeyToRhythmPalette("w");
        case A::keyboard_b:
            return editor_.view().sendKeyToRhythmPalette("b");
        case A::keyboard_period:
            return editor_.view().sendKeyToRhythmPalette(".");
        // Unmodified palette keys act only on the accent line and flash their button. The Option
        // forms below act from any line without a flash.
        case A::keyboard_caret:
            if (accents) toggleOnAccentLine(kAccent, true);
            return;
        case A::keyboard_t:
            if (accents) toggleOnAccentLine(kTie, true);
            return;
        case A::keyboard_f:
            if (accents) toggleOnAccentLine(kFlamDrag, true);
            return;
        case A::keyboard_slash:
            if (accents) toggleOnAccentLine(kDiddle, true);
            return;
        case A::keyboard_alt_caret:
            return toggleOnAccentLine(kAccent, false);
        case A::keyboard_alt_t:
            return toggleOnAccentLine(kTie, false);
        case A::keyboard_alt_f:
            return toggleOnAccentLine(kFlamDrag, false);
        case A::keyboard_alt_slash:
            return toggleOnAccentLine(kDiddle, false);
        case A::keyboardNumberPressed:
            return numberPressed(command);
        case A::keyboard_cmd_e:
            return editor_.editNoteGroupTouched();
        case A::keyboard_cmd_s:
            return editor_.saveHighlightedToSavedRhythms();
        case A::keyboard_cmd_c:
            // Copy, paste and duplicate go to tools_ rather than to the editor.
            return tools_.copyHighlightedRhythm();
        case A::keyboard_cmd_v:
            return tools_.pasteRhythm();
        case A::keyboard_cmd_d:
            return tools_.duplicateRhythm();
    }
}

}  // namespace tickora
