/*
 * Turns the loaded preset's two rhythm lines into the mixer panel's fader values, titles and
 * hidden positions, and opens, closes and remembers the panel and the practice-event editor.
 * updateMixerVolumes is the refresh path: it sets both swing labels at once, then on the main
 * queue pushes faderVolumes to the panel. updateMixerLayout then pushes the link states, haptics,
 * hidden faders and titles. loadMixer creates the panel once and stores its visibility. On a
 * phone, opening the mixer closes the practice-event editor and opening the editor closes the
 * mixer, but neither direction calls back into the other.
 */
#include "main/state/MixerLayout.h"

#include <cmath>

#include "main/state/LineSoundsAndMutes.h"
#include "main/state/MixerVolumes.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Prefs.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

// Sticking sounds in the order of fader positions 4-11 (rhythm 1) and 15-22 (rhythm 2).
constexpr std::int64_t kRhythm1SoundsByPosition[8] = {3, 5, 7, 1, 2, 8, 6, 4};
// Rhythm 2 orders the same eight sounds differently, so equal indexes do not give equal sounds
// across the two rhythms.
constexpr std::int64_t kRhythm2SoundsByPosition[8] = {5, 7, 1, 3, 4, 2, 8, 6};
// Rhythm 1's overlay roles 9-16 fill fader positions 23-30, with role 9 at position 23.
constexpr std::int64_t kFirstOverlayRole = 9;
constexpr std::int64_t kOverlayPositions = 23;

std::int64_t volumeOf(const Metronome& line, std::int64_t slot) {
    return static_cast<std::int64_t>(line.volForStickingLetter(slot));
}

// The sticking lists of a line: A followed by B (B alone when A is absent).
std::vector<std::int64_t> stickingsOf(const Metronome& line) {
    std::vector<std::int64_t> out;
    // A is read before B, so A's stickings come first; a list that is not an array adds nothing.
    for (const Value* list : {&line.customRudimentA(), &line.customRudimentB()})
        if (const Array* entries = list->asArray())
            for (const Value& v : *entries) out.push_back(v.toInt());
    return out;
}

}  // namespace

FaderVolumes MixerLayout::faderVolumes() {
    // Value-initialised, so any position not set below reads 0. That includes rhythm 2's overlay
    // slots and every field of a missing line.
    FaderVolumes v{};
    // Master volume as a percentage: 0.8 gives 80, and the cast truncates rather than rounds.
    v[0] = static_cast<std::int64_t>(c_.mixer->masterVolume() * 100.0f);
    const auto met0 = c_.line(0), met1 = c_.line(1);
    if (met0) {
        v[1] = met0->countMainVolumeLevelValue();
        v[2] = met0->countMainVolumeLevelBValue();
        v[3] = met0->accentVolumeLevelValue();
        for (std::size_t i = 0; i < 8; ++i) v[4 + i] = volumeOf(*met0, kRhythm1SoundsByPosition[i]);
        for (std::int64_t r = 0; r < 8; ++r)
            v[std::size_t(kOverlayPositions + r)] = volumeOf(*met0, kFirstOverlayRole + r);
        // Swing as a truncated percentage: 0.5 gives 50.
        v[33] = static_cast<std::int64_t>(met0->swingValueValue() * 100.0f);
    }
    if (met1) {
        v[12] = met1->countMainVolumeLevelValue();
        v[13] = met1->countMainVolumeLevelBValue();
        v[14] = met1->accentVolumeLevelValue();
        for (std::size_t i = 0; i < 8; ++i) v[15 + i] = volumeOf(*met1, kRhythm2SoundsByPosition[i]);
        v[34] = static_cast<std::int64_t>(met1->swingValueValue() * 100.0f);
    }
    // Position 31 carries the big numbers' opacity as a percentage, so 0.25 gives 25.
    v[31] = static_cast<std::int64_t>(c_.properties().mBigNumbersAlpha * 100.0);
    if (auto preset = c_.preset()) {
        // Positions 35 and 36 take each line's delay as the preset stores it, unscaled.
        v[35] = preset->delayForMet(0);
        v[36] = preset->delayForMet(1);
    }
    return v;
}

FaderTitles MixerLayout::faderTitles() {
    FaderTitles titles;
    const auto met0 = c_.line(0), met1 = c_.line(1);
    // Sticking letters 1-8 title each line's letter positions; rhythm 1 also titles position 30
    // from sticking 16.
    for (std::int64_t k = 1; k <= 8; ++k) {
        if (met0) titles[kRhythm1LetterPositions[k - 1]] = met0->letterForStickingNum(k);
        if (met1) titles[kRhythm2LetterPositions[k - 1]] = met1->letterForStickingNum(k);
    }
    if (met0) titles[30] = met0->letterForStickingNum(16);
    auto preset = c_.preset();
    // With the stroke guide on, positions 1, 12 and 13 get the hand titles; with it off they are
    // cleared to empty strings.
    const bool guide = preset && preset->strokeGuideIsOn();
    titles[1] = guide ? kStrokeGuideHandsTitle : "";
    titles[12] = guide ? kStrokeGuideRightHandTitle : "";
    titles[13] = guide ? kStrokeGuideLeftHandTitle : "";
    return titles;
}

std::set<std::int64_t> MixerLayout::hiddenFaderPositions() {
    // Starts with every position from 3 to 22 hidden (20 in all) and reveals the ones the lines
    // use; positions outside that range are never hidden.
    std::set<std::int64_t> hidden{12, 13, 8, 7, 9, 6, 10, 5, 11, 4, 3, 20, 17, 21, 16, 22, 15, 19, 18, 14};
    const auto& item = c_.app().currentlyLoadedSetlistSong;
    // A loaded section header hides nothing.
    if (item && item->isSectionHeader()) return {};
    const bool accentFaderForAll =
        c_.app().isSetlistLoaded() && c_.app().currentlyLoadedSetlistShowsAccentFaderForAllItems;
    const auto met0 = c_.line(0), met1 = c_.line(1);
    // A non-empty rhythm 2 reveals positions 12 and 13.
    if (met1 && !met1->isEmpty()) {
        hidden.erase(12);
        hidden.erase(13);
    }
    // Each line's accent fader (3 for rhythm 1, 14 for rhythm 2) shows when the line has accents
    // or when the loaded playlist shows it for all items.
    if (met0 && (met0->containsAccents() || accentFaderForAll)) hidden.erase(3);
    if (met1 && (met1->containsAccents() || accentFaderForAll)) hidden.erase(14);
    const std::pair<std::shared_ptr<Metronome>, const std::int64_t*> lines[] = {
        {met0, kRhythm1LetterPositions}, {met1, kRhythm2LetterPositions}};
    for (const auto& [line, positions] : lines) {
        if (!line) continue;
        // Stickings outside 1-8 reveal nothing. A line with stickings 1 and 3 reveals the first
        // and third of its letter positions, and a duplicate sticking just erases the same
        // position again.
        for (std::int64_t sticking : stickingsOf(*line))
            if (sticking >= 1 && sticking <= 8) hidden.erase(positions[sticking - 1]);
    }
    return hidden;
}

void MixerLayout::updateMixerVolumes() {
    // The swing labels update at once; the faders wait for the main queue.
    updateSwingLabelForMet(0);
    updateSwingLabelForMet(1);
    c_.main.onMain([this] {
        // Skipped when, by the time it runs, the panel is closed or either line is missing.
        if (!c_.mixerPanel || !c_.line(0) || !c_.line(1)) return;
        c_.mixerPanel->setFaderVolumes(faderVolumes());
        updateMixerLayout();
        c_.sounds->updateMuteButtonForMet(0);
        c_.sounds->updateMuteButtonForMet(1);
    });
}

void MixerLayout::updateMixerLayout() {
    auto preset = c_.preset();
    // Needs both the panel and a preset with a second line; otherwise nothing is pushed.
    if (!c_.mixerPanel || !preset || !preset->met1()) return;
    c_.mixerPanel->setSwingLinkState(preset->swingLink());
    c_.mixerPanel->setHapticState(Prefs::isHapticOn());
    c_.mixerPanel->setDelayLinkState(preset->delayLink());
    c_.mixerPanel->updateMixerHidingFadersInArray(hiddenFaderPositions(), faderTitles());
}

void MixerLayout::updateSwingLabelForMet(std::int64_t line) {
    if (line != 0 && line != 1) return;
    const std::size_t slot = c_.state().getStateMetronome(std::size_t(line), false);
    // The state's delay for the line's slot, scaled by 100 and truncated toward zero: 0.256
    // becomes 25 and -0.256 becomes -25.
    const auto delay = static_cast<std::int64_t>(std::trunc(double(c_.state().delayValue[slot]) * 100.0));
    c_.view().updateSwingLabelWithDelay(line, delay, c_.loader().mDelayType);
}

// ---------------------------------------------------------------- showing the panel

void MixerLayout::loadMixer(bool on) {
    // The switch is stored before anything is shown, whether the mixer is turned on or off.
    volumeMixerShouldBeVisible(on);
    if (!on) {
        volumeMixerDismissed();
        return;
    }
    // The panel is built only when none exists; a second call with on only repeats the phone check
    // and the relayout.
    if (!c_.mixerPanel) {
        const double height = DeviceInfo::isIpad() ? kTabletMixerHeight : kPhoneMixerHeight;
        c_.properties().mVolumeMixerHeight = height;
        c_.mixerPanel = c_.view().showVolumeMixer(height, c_.properties().mLayoutIsTall);
        updateMixerVolumes();
        // The lock check runs later on the main queue, not during the load.
        c_.main.onMain([this] { c_.mixer->isMixerLockOn(); });
    }
    // On a phone the panel and the practice-event pop-out share the lower area.
    if (!DeviceInfo::isIpad() && c_.main.practiceLogView().practiceEventPopOutButtonIsOn()) {
        // This passes false to togglePracticeEventEditor, which never closes the mixer, so the two
        // methods cannot loop.
        c_.view().setPracticeEventPopOutButtonOn(false);
        togglePracticeEventEditor(false);
    }
    c_.main.view->layoutChanged();
}

void MixerLayout::volumeMixerDismissed() {
    // The view is asked to dismiss only when a panel exists, but the pointer and the layout are
    // reset either way; with no panel, the call just relayouts.
    if (c_.mixerPanel) c_.view().dismissVolumeMixer();
    c_.mixerPanel = nullptr;
    c_.main.view->layoutChanged();
}

// ---------------------------------------------------------------- stored switches

bool MixerLayout::shouldDisplayVolumeMixer() {
    auto& defaults = UserDefaults::standardUserDefaults();
    // Registered defaults are only fallbacks, so a stored choice wins; with no stored choice, the
    // mixer shows.
    defaults.registerDefaults({{kVolumeMixerOnKey, Value(true)}});
    return defaults.boolForKey(kVolumeMixerOnKey);
}

void MixerLayout::volumeMixerShouldBeVisible(bool visible) {
    auto& defaults = UserDefaults::standardUserDefaults();
    // Every start stores the state it shows; only a switch the user made is
    // written at once, so a start syncs no settings file before its first screen.
    const bool switched = shouldDisplayVolumeMixer() != visible;
    defaults.setBool(visible, kVolumeMixerOnKey);
    if (switched) defaults.synchronize();
}

bool MixerLayout::shouldDisplayPracticeEventEditor() {
    auto& defaults = UserDefaults::standardUserDefaults();
    // With no stored choice, the editor starts shown on a tablet and hidden on a phone.
    defaults.registerDefaults({{kPracticeEventEditorOnKey, Value(DeviceInfo::isIpad())}});
    return defaults.boolForKey(kPracticeEventEditorOnKey);
}

void MixerLayout::practiceEventEditorShouldBeVisible(bool visible) {
    // Unlike the mixer's switch, this write never forces a synchronize.
    UserDefaults::standardUserDefaults().setBool(visible, kPracticeEventEditorOnKey);
}

void MixerLayout::togglePracticeEventEditor(bool on) {
    // On a phone, turning the editor on while the mixer button is on turns the mixer off first;
    // loadMixer(false) stores that choice and dismisses the panel.
    if (on && !DeviceInfo::isIpad() && c_.view().isMixerButtonOn()) {
        c_.view().setMixerButtonOn(false);
        loadMixer(false);
    }
    practiceEventEditorShouldBeVisible(on);
    c_.view().setPracticeEventEditorShown(on);
    c_.main.view->layoutChanged();
    // The relayout flag is cleared once the editor has been laid out again.
    if (c_.properties().mEventEditorNeedsReLayout) c_.properties().mEventEditorNeedsReLayout = false;
}

}  // namespace tickora
