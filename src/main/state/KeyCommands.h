// The main screen's hardware-keyboard commands: one fixed table of 33 commands
// (title, key, modifiers, action) and what each action does. Keys arrive as
// plain values, so the table and its actions run without a display; the screen
// turns its key events into them.
//
// The design's modifiers are a phone keyboard's: Command becomes Ctrl on the
// desktop and Control becomes Alt (Meta stays the desktop's own). Commands act
// only while the "kDefault_keyboardShortcutsEnabled" setting is on, no text
// input has the focus and no page-turner pedal claims the keys. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "main/state/MainQueueWork.h"

namespace tickora {

// Modifier flags as the design names them.
enum KeyModifier : std::uint32_t {
    kKeyModifierNone = 0,
    kKeyModifierShift = 1,
    kKeyModifierControl = 2,  // Alt on the desktop
    kKeyModifierCommand = 4,  // Ctrl on the desktop
    kKeyModifierOption = 8,   // Alt on the desktop too: no table has a key with both
};

// The keys of the table that are not characters.
inline constexpr const char* kKeyInputLeftArrow = "UIKeyInputLeftArrow";
inline constexpr const char* kKeyInputRightArrow = "UIKeyInputRightArrow";
inline constexpr const char* kKeyInputUpArrow = "UIKeyInputUpArrow";
inline constexpr const char* kKeyInputDownArrow = "UIKeyInputDownArrow";
inline constexpr const char* kKeyInputBackspace = "\b";

enum class KeyAction {
    previousItem,
    nextItem,
    keyboardIncTempo,
    keyboardDecTempo,
    keyboardIncTempoJump,
    keyboardDecTempoJump,
    spacebar,
    shiftSpacebar,
    keyboardShowTempo,
    keyboardTapTempo,
    keyboardShortcutShowPresets,
    showPlaylistManager,
    showGoalList,
    keyboardShortcutShowPlaylist,
    editSeq1,
    editSeq2,
    keyboardCMDf,
    keyboardDelete,
    keyboardN,
    keyboardNumberPressed,
};

struct KeyCommand {
    std::string title;
    std::string input;
    std::uint32_t modifiers = kKeyModifierNone;
    KeyAction action = KeyAction::spacebar;
    // The arrow commands come before what the system would do with the arrows.
    bool wantsPriorityOverSystemBehavior = false;
};

// What the commands reach: the remote-command dispatcher, the tempo setter and
// keypad, heads-up messages, pages, the library and the rhythm editor.
class KeyCommandTarget {
  public:
    virtual ~KeyCommandTarget() = default;
    // A remote action: 1 start or stop, 4 tempo up, 5 tempo down, 6 tap tempo.
    virtual void executeFunction(std::int64_t /*action*/) = 0;
    virtual void tempoTweakJumpWithDirectionUp(bool /*up*/) = 0;
    virtual void showHUDWithTitle(const std::string& /*title*/) = 0;
    // The tempo keypad holding a first digit (0: empty); the library's keypad
    // while a playlist item is loaded.
    virtual void showAppropriateTempoControllerWithFirstDigit(std::int64_t /*digit*/) = 0;
    virtual void keyboardShortcutShowPresets() = 0;
    virtual void keyboardShortcutShowPlaylist() = 0;
    virtual void showPlaylistManager() = 0;
    virtual void showGoalList() = 0;
    virtual void editSeq1() = 0;
    virtual void editSeq2() = 0;
    // The library controller's methods of the same names.
    virtual void keyboardCMDf() = 0;
    virtual void keyboardDelete() = 0;
    virtual void keyboardN() = 0;
    virtual void previousItem() = 0;
    virtual void nextItem() = 0;
};

class KeyCommands {
  public:
    static constexpr double kDelayedPlaySeconds = 2.0;
    static constexpr const char* kDelayedPlayTitle = "Delayed Play";

    explicit KeyCommands(KeyCommandTarget& target) : target_(target) {}

    // Builds the list (again) into keyCommandsInUse.
    void setupKeyCommands();
    // "Updating AirTurn Key Commands", then the list again.
    void updateAirturnKeyCommands();
    const std::optional<std::vector<KeyCommand>>& keyCommandsInUse() const { return inUse_; }
    // The published list: none while a pedal is connected, while commands cannot
    // be used (the setting is off or a text input has the focus) or before set-up.
    std::vector<KeyCommand> keyCommands(bool pedalConnected, bool canUseKeyCommands) const;
    static std::vector<KeyCommand> numberKeyCommands();

    // The command of the list in use that a key with these modifiers means, if any.
    // Letters match in either case.
    std::optional<KeyCommand> commandFor(const std::string& input, std::uint32_t modifiers) const;
    void perform(const KeyCommand& command);

    // The actions whose effect is the main screen's own.
    void spacebar() { target_.executeFunction(1); }
    void shiftSpacebar(bool isPlaying);
    void keyboardIncTempo() { target_.executeFunction(4); }
    void keyboardDecTempo() { target_.executeFunction(5); }
    void keyboardTapTempo() { target_.executeFunction(6); }
    void keyboardShowTempo() { target_.showAppropriateTempoControllerWithFirstDigit(0); }
    void keyboardNumberPressed(const KeyCommand& command);

  private:
    KeyCommandTarget& target_;
    std::optional<std::vector<KeyCommand>> inUse_;
    MainQueueWork work_;
};

}  // namespace tickora
