/*
 * Builds the hardware-key command list, finds the command a key press means and runs its action.
 * setupKeyCommands must run before commandFor or keyCommands find anything: it fills inUse_ with
 * the fixed table, then the ten digit commands. perform sends each action either straight to the
 * target or through this class's helpers, which turn play, tempo and tap into numbered remote
 * actions.
 */
#include "main/state/KeyCommands.h"

#include <algorithm>
#include <cctype>

#include "main/state/TKState.h"
#include "platform/DevLog.h"

namespace tickora {

namespace {

constexpr std::uint32_t kShift = kKeyModifierShift;
constexpr std::uint32_t kControl = kKeyModifierControl;
constexpr std::uint32_t kCommand = kKeyModifierCommand;

// The fixed commands, in the order the screen lists them.
std::vector<KeyCommand> fixedKeyCommands() {
    using A = KeyAction;
    // There are twenty-three entries, and only the six arrow commands ask for priority over the
    // system. Each input and modifier pair appears once, so lookup order never changes which
    // command a key finds.
    return {
        {"Previous Playlist Item", kKeyInputLeftArrow, kKeyModifierNone, A::previousItem, true},
        {"Next Playlist Item", kKeyInputRightArrow, kKeyModifierNone, A::nextItem, true},
        {"+ Tempo", kKeyInputUpArrow, kKeyModifierNone, A::keyboardIncTempo, true},
        {"- Tempo", kKeyInputDownArrow, kKeyModifierNone, A::keyboardDecTempo, true},
        {"+ Tempo", kKeyInputUpArrow, kShift, A::keyboardIncTempoJump, true},
        {"- Tempo", kKeyInputDownArrow, kShift, A::keyboardDecTempoJump, true},
        {"Play/Stop", " ", kKeyModifierNone, A::spacebar},
        {"Delayed Play", " ", kShift, A::shiftSpacebar},
        {"Tempo", "T", kCommand, A::keyboardShowTempo},
        {"Tap Tempo", "T", kKeyModifierNone, A::keyboardTapTempo},
        {"Presets Library", "1", kCommand, A::keyboardShortcutShowPresets},
        {"Playlists Library", "2", kCommand, A::showPlaylistManager},
        {"Goals Library", "3", kCommand, A::showGoalList},
        {"Playlist", "4", kCommand, A::keyboardShortcutShowPlaylist},
        {"Edit Rhythm 1", "1", kControl, A::editSeq1},
        {"Edit Rhythm 2", "2", kControl, A::editSeq2},
        {"- Tempo", "-", kKeyModifierNone, A::keyboardDecTempo},
        {"+ Tempo", "=", kKeyModifierNone, A::keyboardIncTempo},
        {"-- Tempo", "-", kShift, A::keyboardDecTempoJump},
        {"++ Tempo", "=", kShift, A::keyboardIncTempoJump},
        {"Search", "f", kCommand, A::keyboardCMDf},
        {"Delete Selected Item(s)", kKeyInputBackspace, kCommand, A::keyboardDelete},
        {"New Preset/Playlist Item", "n", kCommand, A::keyboardN},
    };
}

// Strings are equal only at equal length. Each character is compared after lowercasing, so "F"
// matches "f", while multi-byte text is compared byte by byte.
bool sameInput(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::vector<KeyCommand> KeyCommands::numberKeyCommands() {
    std::vector<KeyCommand> digits;
    // Ten commands, "0" through "9", each titled "Tempo Entry: " plus its digit; all share one
    // action, which reads the digit back from the input.
    for (char d = '0'; d <= '9'; ++d) {
        const std::string input(1, d);
        digits.push_back(
            {"Tempo Entry: " + input, input, kKeyModifierNone, KeyAction::keyboardNumberPressed});
    }
    return digits;
}

void KeyCommands::setupKeyCommands() {
    std::vector<KeyCommand> list = fixedKeyCommands();
    const auto digits = numberKeyCommands();
    list.insert(list.end(), digits.begin(), digits.end());
    // This replaces any earlier list wholesale, so calling it again leaves the same 33 commands
    // rather than duplicates.
    inUse_ = std::move(list);
}

void KeyCommands::updateAirturnKeyCommands() {
    DevLog::write("Updating AirTurn Key Commands");
    setupKeyCommands();
}

std::vector<KeyCommand> KeyCommands::keyCommands(bool pedalConnected, bool canUse) const {
    // Each refused case gives an empty list; otherwise the result is a copy of the list in use.
    if (pedalConnected || !canUse || !inUse_) return {};
    return *inUse_;
}

std::optional<KeyCommand> KeyCommands::commandFor(const std::string& input, std::uint32_t modifiers) const {
    if (!inUse_) return std::nullopt;
    // Modifiers must match exactly: Command with Shift and "f" finds no command, since only
    // Command alone is listed.
    for (const KeyCommand& command : *inUse_)
        if (command.modifiers == modifiers && sameInput(command.input, input)) return command;
    return std::nullopt;
}

void KeyCommands::perform(const KeyCommand& command) {
    using A = KeyAction;
    // Tempo steps, play and tap go through the helpers to numbered remote actions; the jumps and
    // the pages go straight to the target.
    switch (command.action) {
        case A::previousItem:
            return target_.previousItem();
        case A::nextItem:
            return target_.nextItem();
        case A::keyboardIncTempo:
            return keyboardIncTempo();
        case A::keyboardDecTempo:
            return keyboardDecTempo();
        case A::keyboardIncTempoJump:
            return target_.tempoTweakJumpWithDirectionUp(true);
        case A::keyboardDecTempoJump:
            return target_.tempoTweakJumpWithDirectionUp(false);
        case A::spacebar:
            return spacebar();
        case A::shiftSpacebar:
            // The playing state is read when the key is performed, not when the list was built.
            return shiftSpacebar(TKState::isPlaying());
        case A::keyboardShowTempo:
            return keyboardShowTempo();
        case A::keyboardTapTempo:
            return keyboardTapTempo();
        case A::keyboardShortcutShowPresets:
            return target_.keyboardShortcutShowPresets();
        case A::showPlaylistManager:
            return target_.showPlaylistManager();
        case A::showGoalList:
            return target_.showGoalList();
        case A::keyboardShortcutShowPlaylist:
            return target_.keyboardShortcutShowPlaylist();
        case A::editSeq1:
            return target_.editSeq1();
        case A::editSeq2:
            return target_.editSeq2();
        case A::keyboardCMDf:
            return target_.keyboardCMDf();
        case A::keyboardDelete:
            return target_.keyboardDelete();
        case A::keyboardN:
            return target_.keyboardN();
        case A::keyboardNumberPressed:
            return keyboardNumberPressed(command);
    }
}

void KeyCommands::shiftSpacebar(bool isPlaying) {
    target_.showHUDWithTitle(kDelayedPlayTitle);
    if (isPlaying) {
        // While playing, remote action 1 (start or stop) runs at once. When stopped, it runs
        // kDelayedPlaySeconds later, so playback starts two seconds after the heads-up.
        target_.executeFunction(1);
        return;
    }
    work_.after(kDelayedPlaySeconds, [this] { target_.executeFunction(1); });
}

void KeyCommands::keyboardNumberPressed(const KeyCommand& command) {
    // Example: input "7" gives 7; an input that is not a single digit gives 0, which the keypad
    // shows as empty.
    const std::int64_t digit =
        command.input.size() == 1 && std::isdigit(static_cast<unsigned char>(command.input[0]))
            ? command.input[0] - '0'
            : 0;
    target_.showAppropriateTempoControllerWithFirstDigit(digit);
}

}  // namespace tickora
