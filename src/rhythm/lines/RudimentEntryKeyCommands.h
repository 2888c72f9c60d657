// The rhythm line editor's hardware-keyboard commands: three fixed lists
// (arrows, digits, the rest), each command with its discoverability title, and
// what each does on the current line. Keys arrive as plain values (the input
// and the design's modifier flags), so the table and its actions run without a
// display; the editor's widget turns its key events into them.
//
// The design's modifiers are a phone keyboard's: Command is Ctrl on the
// desktop, and Control and Option are both Alt (no key of this table has both,
// so an Alt key still finds its one command). The list is built once, when the
// editor loads, and only while "kDefault_keyboardShortcutsEnabled" is on; the
// editor answers keys only while no text input has the focus. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "main/state/KeyCommands.h"

namespace tickora {

class RudimentEntryModel;
class RudimentEntryLineTools;

enum class EditorKeyAction {
    keyboardLeft,
    keyboardCMDLeft,
    keyboardRight,
    keyboardCMDRight,
    keyboardUp,
    keyboardDown,
    keyboardAltLeft,
    keyboardAltRight,
    keyboardNumberPressed,
    keyboardEsc,
    keyboardEnter,
    keyboardBackspace,
    keyboardDelete,
    keyboard_r,
    keyboard_R,
    keyboard_ctrl_r,
    keyboard_l,
    keyboard_L,
    keyboard_ctrl_l,
    keyboard_h,
    keyboard_k,
    keyboardSpace,
    keyboard_caret,
    keyboard_alt_caret,
    keyboard_alt_t,
    keyboard_alt_f,
    keyboard_alt_slash,
    keyboard_t,
    keyboard_f,
    keyboard_slash,
    keyboard_s,
    keyboard_e,
    keyboard_q,
    keyboard_w,
    keyboard_b,
    keyboard_period,
    keyboard_cmd_e,
    keyboard_cmd_s,
    keyboard_cmd_c,
    keyboard_cmd_v,
    keyboard_cmd_d,
};

struct EditorKeyCommand {
    std::string input;
    std::uint32_t modifiers = kKeyModifierNone;  // the design's flags
    std::string title;                           // empty: not listed
    EditorKeyAction action = EditorKeyAction::keyboardSpace;
    bool wantsPriorityOverSystemBehavior = false;
};

class RudimentEntryKeyCommands {
  public:
    static constexpr const char* kEscapeInput = "UIKeyInputEscape";
    static constexpr const char* kReturnInput = "\r";
    static constexpr const char* kBackspaceInput = "\b";
    static constexpr const char* kDeleteInput = "\x7f";

    RudimentEntryKeyCommands(RudimentEntryModel& editor, RudimentEntryLineTools& tools)
        : editor_(editor), tools_(tools) {}

    static std::vector<EditorKeyCommand> arrowKeyCommands();
    static std::vector<EditorKeyCommand> numberKeyCommandsWithModifiers(std::uint32_t modifiers);
    static std::vector<EditorKeyCommand> numberKeyCommands();
    static std::vector<EditorKeyCommand> otherKeyCommands();

    // Builds keyCommandsInUse: the three lists when `allowed` (the keyboard-shortcut
    // setting), else none.
    void setupKeyCommands(bool allowed);
    // The list in use; empty before set-up.
    const std::vector<EditorKeyCommand>& keyCommands() const { return inUse_; }

    // The design's modifiers as the desktop sends them: Option and Control both Alt.
    static std::uint32_t desktopModifiers(std::uint32_t designModifiers);
    // The command a key means: `pressed` is the desktop's flags in the design's
    // names (Ctrl as Command, Alt as Control). Letters match in either case.
    std::optional<EditorKeyCommand> commandFor(const std::string& input, std::uint32_t pressed) const;
    // Runs the command of a key; false when there is none.
    bool performKey(const std::string& input, std::uint32_t pressed);
    void perform(const EditorKeyCommand& command);

  private:
    void numberPressed(const EditorKeyCommand& command);
    void soundButton(std::int64_t number);
    void toggleOnAccentLine(int which, bool flash);

    RudimentEntryModel& editor_;
    RudimentEntryLineTools& tools_;
    std::vector<EditorKeyCommand> inUse_;
};

}  // namespace tickora
