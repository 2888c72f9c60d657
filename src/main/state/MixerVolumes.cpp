/*
 * Turns fader reports from the mixer panel into engine, preset and settings changes. While a fader
 * moves, volumeValueChangedTo sends the value to the engine through the loader. On release,
 * volumeValueFinishedAt stores it in the preset, its undo copy or the settings, and copies it to
 * other playlist items when canPlaylistModifyOtherItems allows. Linked hand lines, swing and delay
 * repeat a change on the other side and move that fader to match.
 */
#include "main/state/MixerVolumes.h"

#include <algorithm>
#include <cmath>

#include "main/state/ChangePropagation.h"
#include "main/state/LineSoundsAndMutes.h"
#include "main/state/MixerLayout.h"
#include "platform/data/UserDefaults.h"
#include "preferences/PreferenceNotifications.h"
#include "preferences/Prefs.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

namespace {

// Overlay tags 9 to 16 double as the engine role numbers, so they are passed on unchanged.
bool isOverlayTag(std::int64_t tag) {
    return tag >= kTagFirstOverlaySound && tag <= kTagLastOverlaySound;
}
bool isRhythm1LetterTag(std::int64_t tag) {
    return tag >= kTagRhythm1FirstLetter && tag <= kTagRhythm1LastLetter;
}
bool isRhythm2LetterTag(std::int64_t tag) {
    return tag >= kTagRhythm2FirstLetter && tag <= kTagRhythm2LastLetter;
}

// The fader positions of a rhythm's two hand lines, its swing and its delay.
constexpr std::int64_t kLinePositions[2][2] = {{1, 2}, {12, 13}};
// Each table is indexed by rhythm, 0 or 1; a linked change looks up the other side's fader
// position here.
constexpr std::int64_t kSwingPositions[2] = {33, 34};
constexpr std::int64_t kDelayPositions[2] = {35, 36};

}  // namespace

bool MixerVolumes::lineLinkIsOn(std::int64_t line) {
    return UserDefaults::standardUserDefaults().boolForKey(line == 1 ? kLineLinkMet1Key : kLineLinkMet0Key);
}

void MixerVolumes::showValue(std::int64_t value) {
    c_.view().setVolumeChangeValueText(std::to_string(value) + "%");
}

void MixerVolumes::moveFader(std::int64_t value, std::int64_t position) {
    // Without a shown panel there is no fader to move, so the call does nothing.
    if (c_.mixerPanel) c_.mixerPanel->setFaderVolume(value, position);
}

// ---------------------------------------------------------------- the mixer's delegate

void MixerVolumes::volumeWillChangeForFaderLabel(const std::string& text, std::int64_t tag,
                                                 const std::string& fontName) {
    // Master, big numbers, accent, swing, delay and unlabelled faders open no label display while
    // moving.
    switch (tag) {
        case kTagMasterVolume:
        case kTagBigNumbers:
        case kTagRhythm1Accent:
        case kTagRhythm2Accent:
        case kTagRhythm1Swing:
        case kTagRhythm2Swing:
        case kTagRhythm1Delay:
        case kTagRhythm2Delay:
        case kTagNoLabel:
            return;
        default:
            break;
    }
    std::string label = text;
    // Which playlist items a released fader will change too.
    const std::string items = c_.playlistItemsBeingModifiedByActionBlock();
    // An item list shorter than two characters is left off the label.
    if (items.size() >= 2) label += " (" + items + ")";
    c_.view().showVolumeChangeDisplay(label, fontName);
}

void MixerVolumes::volumeValueChangedTo(std::int64_t v, std::int64_t tag) {
    if (isOverlayTag(tag)) {
        setOverlayVolumeForIndex(tag, v);
        showValue(v);
    } else if (isRhythm1LetterTag(tag)) {
        // Letter tags 108 to 115 map to letters 1 to 8 by subtracting 107; rhythm 2's tags 116 to
        // 123 subtract 115.
        setLetterVolumeForMet(0, tag - 107, v);
        showValue(v);
    } else if (isRhythm2LetterTag(tag)) {
        setLetterVolumeForMet(1, tag - 115, v);
        showValue(v);
    } else if (tag >= kTagRhythm1LineA && tag <= kTagRhythm2LineB) {
        // Tags 104 and 105 belong to rhythm 1, and 106 and 107 to rhythm 2. An even offset from
        // 104 is hand 1 and an odd one hand 2, so tag 107 is rhythm 2, hand 2.
        const std::int64_t line = tag <= kTagRhythm1LineB ? 0 : 1;
        const std::int64_t hand = (tag - kTagRhythm1LineA) % 2 + 1;
        setVolumeForMetronome(line, hand, v);
        showValue(v);
        if (lineLinkIsOn(line)) {
            // With the line link on, the other hand gets the same value and its fader follows;
            // moving hand 1 of rhythm 2 moves position 13.
            setVolumeForMetronome(line, 3 - hand, v);
            moveFader(v, kLinePositions[line][2 - hand]);
        }
    } else if (tag == kTagMasterVolume) {
        setMasterVolume(v);
    } else if (tag == kTagBigNumbers) {
        if (!c_.playing()) c_.view().showBigNumbersDemo();
        c_.properties().mBigNumbersAlpha = double(v) / 100.0;
        c_.main.visuals().bigNumbersAlpha(c_.properties().mBigNumbersAlpha);
    } else if (tag == kTagRhythm1Accent || tag == kTagRhythm2Accent) {
        // Accent tags 201 and 202 become rhythm 0 and 1. Only the engine changes here; the preset
        // changes on release.
        c_.loader().updateAccentVolumeForMetronome(tag - kTagRhythm1Accent, false, double(v));
    } else if (tag == kTagRhythm1Swing || tag == kTagRhythm2Swing) {
        const std::int64_t line = tag - kTagRhythm1Swing;
        applySwing(line, v);
        auto preset = c_.preset();
        if (preset && preset->swingLink()) {
            applySwing(1 - line, v);
            moveFader(v, kSwingPositions[1 - line]);
        }
    } else if (tag == kTagRhythm1Delay || tag == kTagRhythm2Delay) {
        const std::int64_t line = tag - kTagRhythm1Delay;
        delayFromMixer(line, v);
        auto preset = c_.preset();
        if (preset && preset->delayLink()) {
            delayFromMixer(1 - line, v);
            moveFader(v, kDelayPositions[1 - line]);
        }
    }
}

void MixerVolumes::applySwing(std::int64_t line, std::int64_t percent) {
    c_.loader().updateSwingValueForMetronome(line, false, double(percent) / 100.0);
    // The line stores swing as a fraction, so 60 becomes 0.6.
    if (auto met = c_.line(line)) met->setSwingValueValue(float(percent) / 100.0f);
    c_.mixerLayout->updateSwingLabelForMet(line);
}

void MixerVolumes::delayFromMixer(std::int64_t line, std::int64_t value) {
    c_.loader().updateDelayValueForMetronome(line, false, value);
    c_.mixerLayout->updateSwingLabelForMet(line);
}

void MixerVolumes::volumeValueFinishedAt(std::int64_t v, std::int64_t tag) {
    c_.view().hideVolumeChangeDisplay();
    auto preset = c_.preset();
    const bool others = c_.canPlaylistModifyOtherItems();
    if (tag == kTagBigNumbers) {
        c_.properties().mBigNumbersAlpha = double(v) / 100.0;
        // When playback is stopped, the big numbers become invisible again on release. The new
        // alpha still goes to the settings.
        c_.main.visuals().bigNumbersAlpha(c_.playing() ? c_.properties().mBigNumbersAlpha : 0.0);
        Prefs::setBigNumbersAlpha(float(c_.properties().mBigNumbersAlpha));
    } else if (tag == kTagMasterVolume) {
        saveMasterVolume();
    } else if (tag >= kTagRhythm1LineA && tag <= kTagRhythm2LineB) {
        // setVolumeForMetronome already wrote the hand level into the loaded line during the move,
        // so release has only the other playlist items left to update.
        if (!others) return;
        const std::int64_t line = tag <= kTagRhythm1LineB ? 0 : 1;
        const bool handA = (tag - kTagRhythm1LineA) % 2 == 0;
        const bool both = lineLinkIsOn(line);
        const auto volume = static_cast<std::int16_t>(v);
        c_.onMetOfAllOrSelectedSetlistSongs(line, [handA, both, volume](Metronome& m) {
            // With the link on, both hand levels get the value; otherwise only the released hand's
            // level does.
            if (handA || both) m.setCountMainVolumeLevelValue(volume);
            if (!handA || both) m.setCountMainVolumeLevelBValue(volume);
        });
    } else if (tag == kTagRhythm1Accent || tag == kTagRhythm2Accent) {
        const std::int64_t line = tag - kTagRhythm1Accent;
        const auto level = static_cast<std::int16_t>(v);
        if (auto met = c_.line(line)) met->setAccentVolumeLevelValue(level);
        // With auto-save on, the undo copy gets the level too, so the move is no unsaved change;
        // otherwise the preset is marked changed.
        if (Prefs::autoSaveMixerVolumes()) {
            if (auto undo = c_.undoLine(line)) undo->setAccentVolumeLevelValue(level);
        } else {
            c_.changesMade();
        }
        if (others) {
            c_.onMetOfAllOrSelectedSetlistSongs(
                line, [level](Metronome& m) { m.setAccentVolumeLevelValue(level); });
            // Copying an accent level to the other playlist items also turns on the current
            // setlist's accent lock.
            c_.app().turnOnAccentLockForCurrentSetlist();
        }
    } else if (isOverlayTag(tag) || isRhythm1LetterTag(tag) || isRhythm2LetterTag(tag)) {
        const std::int64_t line = isRhythm2LetterTag(tag) ? 1 : 0;
        // An overlay tag is its own letter number, and letter tags map to 1 to 8 as during the
        // move. Overlay and rhythm-1 letters act on rhythm 1, and rhythm-2 letters on rhythm 2.
        const std::int64_t letter = isOverlayTag(tag) ? tag : isRhythm1LetterTag(tag) ? tag - 107 : tag - 115;
        auto met = c_.line(line);
        if (met) met->changeVolForStickingLetter(letter, double(v));
        if (Prefs::autoSaveMixerVolumes()) {
            // The undo copy takes the loaded line's whole sounds array, not just the moved letter.
            if (auto undo = c_.undoLine(line); undo && met) undo->setSounds(met->sounds());
        } else {
            c_.changesMade();
        }
        if (others)
            c_.onMetOfAllOrSelectedSetlistSongs(
                line, [letter, v](Metronome& m) { m.changeVolForStickingLetter(letter, double(v)); });
    } else if (tag == kTagRhythm1Delay || tag == kTagRhythm2Delay) {
        const std::int64_t line = tag - kTagRhythm1Delay;
        const bool linked = preset && preset->delayLink();
        if (preset) {
            preset->updateDelayForMet(line, v);
            if (linked) preset->updateDelayForMet(1 - line, v);
        }
        c_.changesMade();
        if (others)
            c_.onPresetOfAllOrSelectedSetlistSongs(
                [line, v, linked](Preset& p) {
                    p.updateDelayForMet(line, v);
                    if (linked) p.updateDelayForMet(1 - line, v);
                },
                {});
    } else if (tag == kTagRhythm1Swing || tag == kTagRhythm2Swing) {
        const std::int64_t line = tag - kTagRhythm1Swing;
        // applySwing already set the loaded line's swing during the move, so release only marks
        // the change and copies it to other items.
        c_.changesMade();
        const bool linked = preset && preset->swingLink();
        if (others) {
            // Other items get the swing as a fraction, so 55 becomes 0.55. With the swing link on,
            // both rhythms get it.
            const float swing = float(v) / 100.0f;
            c_.onMetOfAllOrSelectedSetlistSongs(line, [swing](Metronome& m) { m.setSwingValueValue(swing); });
            if (linked)
                c_.onMetOfAllOrSelectedSetlistSongs(1 - line,
                                                    [swing](Metronome& m) { m.setSwingValueValue(swing); });
        }
    }
}

void MixerVolumes::volumeMixerDismissed() {
    c_.mixerLayout->volumeMixerDismissed();
}

// ---------------------------------------------------------------- engine setters

void MixerVolumes::setOverlayVolumeForIndex(std::int64_t role, std::int64_t volume) {
    c_.loader().updateRoleVolumeForMetronome(0, false, role, volume);
}

void MixerVolumes::setLetterVolumeForMet(std::int64_t line, std::int64_t letter, std::int64_t volume) {
    c_.loader().updateRoleVolumeForMetronome(line, false, letter, volume);
}

void MixerVolumes::setVolumeForMetronome(std::int64_t line, std::int64_t handLine, std::int64_t volume) {
    c_.view().setPanelVolumeForLine(line, handLine, volume);
    if (handLine != 1 && handLine != 2) return;
    const auto level = static_cast<std::int16_t>(volume);
    auto setLevel = [handLine, level](Metronome& m) {
        if (handLine == 1)
            m.setCountMainVolumeLevelValue(level);
        else
            m.setCountMainVolumeLevelBValue(level);
    };
    if (auto met = c_.line(line)) setLevel(*met);
    c_.loader().updateLineVolumeForMetronome(line, false, handLine, volume);
    // Auto-save mirrors the level into the undo copy instead of marking the preset changed.
    if (Prefs::autoSaveMixerVolumes()) {
        if (auto undo = c_.undoLine(line)) setLevel(*undo);
    } else {
        c_.changesMade();
    }
}

void MixerVolumes::setMetronomeVolumesTo(std::int64_t volume, const std::vector<std::int64_t>& tags) {
    for (std::int64_t tag : tags) {
        // Each tag runs a full move and release, as if it were dragged, and the panel is redrawn
        // once at the end.
        volumeValueChangedTo(volume, tag);
        volumeValueFinishedAt(volume, tag);
    }
    c_.mixerLayout->updateMixerVolumes();
}

void MixerVolumes::setAllSoundVolumesToMaxForMetronome(std::int64_t line) {
    static const std::vector<std::int64_t> rhythm1{104, 105, 108, 109, 111, 110, 112, 113, 115, 114};
    static const std::vector<std::int64_t> rhythm2{106, 107, 116, 117, 119, 118, 120, 121, 123, 122};
    setMetronomeVolumesTo(100, line == 0 ? rhythm1 : rhythm2);
}

// ---------------------------------------------------------------- master volume

float MixerVolumes::masterVolume() {
    // When the master is linked to the device and the device volume can be read, the device's
    // volume wins. A read that returns nothing falls through to the stored value.
    if (Prefs::linkToMasterDeviceVolume() && c_.services.deviceOutputVolume)
        if (auto device = c_.services.deviceOutputVolume()) return *device;
    auto& master = c_.state().masterVolume;
    // A value above 1 marks the master as not read yet. Stored 0.4 gives 0.4 and stored 1.7 gives
    // 1; a stored 0 or non-finite value gives 1.
    if (master.load() > 1.0f) {
        // Not read yet: a stored 0 counts as never stored.
        const double stored = UserDefaults::standardUserDefaults().doubleForKey(kDefault_MasterVolKey);
        master = stored > 0.0 && std::isfinite(stored) ? float(std::min(stored, 1.0)) : 1.0f;
    }
    const float volume = master.load();
    return volume < 0.0f ? 1.0f : volume;
}

void MixerVolumes::setMasterVolume(std::int64_t value) {
    // A fader value of 50 gives 0.5, and values outside 0 to 100 are clamped.
    const float volume = std::clamp(float(value) / 100.0f, 0.0f, 1.0f);
    if (Prefs::linkToMasterDeviceVolume() && c_.services.setDeviceOutputVolume) {
        // When linked, the app's own master is held at full and the level goes to the device.
        c_.state().masterVolume = 1.0f;
        c_.services.setDeviceOutputVolume(volume);
        return;
    }
    c_.state().masterVolume = volume;
}

void MixerVolumes::saveMasterVolume() {
    UserDefaults::standardUserDefaults().setDouble(double(masterVolume()), kDefault_MasterVolKey);
}

void MixerVolumes::updateMixerFromSystemVolume() {
    // The master fader moves only when the master is linked, the device volume can be read and the
    // panel is shown.
    if (!Prefs::linkToMasterDeviceVolume() || !c_.services.deviceOutputVolume || !c_.mixerPanel) return;
    if (auto device = c_.services.deviceOutputVolume()) c_.mixerPanel->setMasterVolume(*device);
}

// ---------------------------------------------------------------- pans and the volume limit

void MixerVolumes::panChanged(const Notification& notification) {
    const Value& info = notification.userInfo;
    if (!info[kNC_panItemToUpdate].isNumber() || !info[kNC_panValue].isNumber()) return;
    panChanged(info[kNC_panItemToUpdate].toInt(), info[kNC_panValue].toDouble());
}

void MixerVolumes::panChanged(std::int64_t item, double value) {
    // Synced settings are outside input: a level outside its range is ignored,
    // not played (a limit of 0 would make every voice infinitely loud).
    if (!std::isfinite(value)) return;
    auto& st = c_.state();
    // Items 0 to 2 are pans, kept only inside 0 to 1. Item 3 is the volume limit, turned into a
    // divisor: a limit of 51 gives 102 / 51 = 2.
    if (item >= 0 && item <= 2) {
        if (value >= 0.0 && value <= 1.0) st.panPositions[std::size_t(item)] = float(value);
    } else if (item == 3) {
        if (value > 0.0) st.gainDivisor = kGainNumerator / float(value);
    }
}

// ---------------------------------------------------------------- giant fader and mixer lock

void MixerVolumes::showGiantFaderForFader(std::int64_t tag) {
    c_.editors->presentGiantFader(tag, c_.app().isSetlistLoaded());
}

void MixerVolumes::giantFaderDidFinish() {
    c_.editors->dismissGiantFader();
}

std::optional<std::int64_t> MixerVolumes::nextFaderFromFaderTag(std::int64_t tag) {
    return c_.mixerPanel ? c_.mixerPanel->adjacentFaderTo(tag, false) : std::nullopt;
}

std::optional<std::int64_t> MixerVolumes::previousFaderFromFaderTag(std::int64_t tag) {
    return c_.mixerPanel ? c_.mixerPanel->adjacentFaderTo(tag, true) : std::nullopt;
}

void MixerVolumes::setMixerLock(bool on) {
    // The lock is stored on the playlist only when one is loaded; a shown panel is updated either
    // way.
    if (c_.app().isSetlistLoaded())
        if (auto playlist = c_.app().currentlyLoadedSetlist()) playlist->isMixerLockOn(on);
    if (c_.mixerPanel) c_.mixerPanel->updateMixerLockState(on);
}

bool MixerVolumes::isMixerLockOn() {
    // Reading the lock also pushes the result to a shown panel.
    const bool on = c_.app().isSetlistLoaded() && c_.canPlaylistModifyOtherItems();
    if (c_.mixerPanel) c_.mixerPanel->updateMixerLockState(on);
    return on;
}

// ---------------------------------------------------------------- sound sets

void MixerVolumes::changeSoundsForMet(std::int64_t line) {
    c_.sounds->showSoundPickerFor(line == 1 ? 2 : 1);
}

void MixerVolumes::soundAssignmentViewControllerDidCancel() {
    c_.editors->dismissPresented(true);
}

void MixerVolumes::soundAssignmentViewControllerDidFinishWithSoundsets() {
    c_.changesMade();
    c_.editors->dismissPresented(true);
}

}  // namespace tickora
