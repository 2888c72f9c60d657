/*
 * Converts the shift-and-randomize settings to and from a flat dictionary for presets and user
 * defaults. dictOfValues always writes all nine keys; updateValuesWithShuffleLockDict reads back
 * only the keys present, so a partial dictionary changes only those fields.
 */
#include "rhythm/tools/ShuffleDisplaceSettings.h"

namespace tickora {

Dictionary ShuffleDisplaceSettings::dictOfValues() const {
    return Dictionary{
        {kShuffleSettingsLockOn, Value(shuffleLockIsOn)},
        {kShuffleSettingsRepsBeforeAction, Value(repsBeforeAction)},
        {kShuffleSettingsPage, Value(static_cast<std::uint32_t>(page))},
        {kShuffleSettingsLockButton, Value(static_cast<std::int64_t>(lockButton))},
        {kShuffleSettingsLockCallingMet, Value(lockCallingMet)},
        {kShuffleSettingsLinkAccents, Value(linkAccents)},
        {kShuffleSettingsLinkSounds, Value(linkSounds)},
        {kShuffleSettingsLinkMets, Value(linkMets)},
        {kShuffleSettingsLinesSelected, Value(linesSelected)},
    };
}

namespace {

// Unknown stored values, including negatives, read as randomize, so a bad preset cannot produce an
// action outside the four.
DisplaceShuffleAction actionFromStored(std::int64_t raw) {
    switch (raw) {
        case 1:
            return DisplaceShuffleAction::shiftRight;
        case 2:
            return DisplaceShuffleAction::shiftLeft;
        case 3:
            return DisplaceShuffleAction::randomizeAccentGroups;
        default:
            return DisplaceShuffleAction::randomize;
    }
}

}  // namespace

void ShuffleDisplaceSettings::updateValuesWithShuffleLockDict(const Dictionary& dict) {
    // Keys not named below are skipped, and settings the dictionary lacks keep their current
    // values.
    for (const auto& [key, value] : dict) {
        // The dictionary comes from presets and settings files; a value of the
        // wrong kind is not a setting.
        if (!value.isNumber()) continue;
        if (key == kShuffleSettingsLockOn) {
            // A Boolean is stored as a number here, which is why the number check above admits it.
            shuffleLockIsOn = value.toBool();
        } else if (key == kShuffleSettingsRepsBeforeAction) {
            repsBeforeAction = value.toInt();
        } else if (key == kShuffleSettingsPage) {
            // The page is an unsigned 32-bit number in the stored form.
            page = static_cast<RhythmSoundOrAccent>(static_cast<std::uint32_t>(value.toInt()));
        } else if (key == kShuffleSettingsLockButton) {
            lockButton = actionFromStored(value.toInt());
        } else if (key == kShuffleSettingsLockCallingMet) {
            lockCallingMet = value.toInt();
        } else if (key == kShuffleSettingsLinkAccents) {
            linkAccents = value.toBool();
        } else if (key == kShuffleSettingsLinkSounds) {
            linkSounds = value.toBool();
        } else if (key == kShuffleSettingsLinkMets) {
            linkMets = value.toBool();
        } else if (key == kShuffleSettingsLinesSelected) {
            linesSelected = value.toInt();
        }
    }
}

}  // namespace tickora
