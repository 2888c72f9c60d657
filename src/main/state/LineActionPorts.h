// What the main screen's mixer and line-action models ask of their neighbours,
// one interface per neighbour:
//   LineActionsView   the main screen widget's part: the mixer area, the rhythm
//                     panels' volume and swing labels, the mute buttons, the
//                     shuffle-lock strip, the session-timer button;
//   MixerPanelPort    the mixer panel of the sounds screens, while it is shown;
//   LineEditorsPort   the editors and pickers other subsystems build (random
//                     mute, transpose, displace and shuffle, swing, the rhythm
//                     editor, the sound pickers, paste, the timer pages …),
//                     registered at start-up;
//   LineActionServices the store's line edits and the library's playlist-wide
//                     actions, installed by their owners.
// Every call of a port is answered by its one implementer; until one attaches,
// the models talk to the detached stand-in, which shows and opens nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "main/state/ViewGeometry.h"
#include "platform/Value.h"

namespace tickora {

class Metronome;
class Preset;
class TempoEntryModel;

inline constexpr std::size_t kFaderPositionCount = 37;
using FaderVolumes = std::array<std::int64_t, kFaderPositionCount>;
using FaderTitles = std::map<std::int64_t, std::string>;

// The mixer panel (the sounds screens' volume mixer) while it is on screen.
class MixerPanelPort {
  public:
    virtual ~MixerPanelPort() = default;
    virtual void setFaderVolumes(const FaderVolumes& /*volumes*/) = 0;
    virtual void setFaderVolume(std::int64_t /*value*/, std::int64_t /*position*/) = 0;
    // 0.0 to 1.0.
    virtual void setMasterVolume(float /*volume*/) = 0;
    virtual void updateMixerHidingFadersInArray(const std::set<std::int64_t>& /*hidden*/,
                                                const FaderTitles& /*titles*/) = 0;
    virtual void setSwingLinkState(bool /*on*/) = 0;
    virtual void setDelayLinkState(bool /*on*/) = 0;
    virtual void setHapticState(bool /*on*/) = 0;
    virtual void updateMixerLockState(bool /*on*/) = 0;
    // The visible fader beside the one of `tag`; none at either end.
    virtual std::optional<std::int64_t> adjacentFaderTo(std::int64_t /*tag*/, bool /*requestPrevious*/) = 0;
    virtual void showMetronomeSection() = 0;
    virtual void updateChangeableThings() = 0;
};

// The buttons of the shuffle-lock strip.
enum class ShuffleStripButton { dice, displaceLeft, displaceRight };

// What the strip shows: hidden when the lock is off; the locked action's button
// in the selected colour; the counter's title.
struct ShuffleStripState {
    bool shown = false;
    bool diceSelected = false;
    bool displaceLeftSelected = false;
    bool displaceRightSelected = false;
    std::string counterTitle;
};

// The main screen widget's part in the mixer and the line actions.
class LineActionsView {
  public:
    virtual ~LineActionsView() = default;

    // ------------------------------------------------------------ the mixer area
    // Makes the mixer panel in its parent, `height` points tall, placed for the
    // tall or the regular layout, with the practice-event editor's left edge and
    // width; returns it (none: no panel can be shown).
    virtual MixerPanelPort* showVolumeMixer(double /*height*/, bool /*tallLayout*/) = 0;
    // Fades the panel out over 0.25 s, then removes it and hides its parent.
    virtual void dismissVolumeMixer() = 0;
    virtual bool isMixerButtonOn() = 0;
    virtual void setMixerButtonOn(bool /*on*/) = 0;
    // The volume-change display over the screen: fades in (0.2 s) with the
    // fader's label in the given font, or out (0.3 s); its value label.
    virtual void showVolumeChangeDisplay(const std::string& /*label*/, const std::string& /*fontName*/) = 0;
    virtual void hideVolumeChangeDisplay() = 0;
    virtual void setVolumeChangeValueText(const std::string& /*text*/) = 0;
    // The practice-event editor slides in (on) or out over 0.2 s, brought to the front.
    virtual void setPracticeEventEditorShown(bool /*on*/) = 0;
    virtual void setPracticeEventPopOutButtonOn(bool /*on*/) = 0;
    // While stopped, the big-numbers display shows what it would show playing.
    virtual void showBigNumbersDemo() = 0;

    // ------------------------------------------------------------ the rhythm panels
    // A line volume (hand line 1 or 2) as the panel draws it.
    virtual void setPanelVolumeForLine(std::int64_t /*line*/, std::int64_t /*handLine*/,
                                       std::int64_t /*volume*/) = 0;
    virtual void updateSwingLabelWithDelay(std::int64_t /*line*/, std::int64_t /*delayPercent*/,
                                           std::int64_t /*delayType*/) = 0;
    virtual void setPanelStoredZoom(std::int64_t /*line*/, double /*zoom*/) = 0;
    virtual void setMuteButtonSelected(std::int64_t /*line*/, bool /*selected*/) = 0;
    // Frames, in the main view's points, for the editors' popovers.
    virtual ViewRect rhythmPanelFrame(std::int64_t /*line*/) = 0;
    virtual ViewRect sequencerParentFrame() = 0;
    virtual double mainViewWidth() = 0;
    virtual double mainViewHeight() = 0;

    // ------------------------------------------------------------ the shuffle lock
    virtual void updateShuffleLockStrip(const ShuffleStripState& /*state*/) = 0;
    virtual void setShuffleCounterTitle(const std::string& /*title*/) = 0;
    // A queued change's title over rhythm `line`, until the change is applied (hideHUDs).
    virtual void showShuffleLockHUD(std::int64_t /*line*/, const std::string& /*title*/) = 0;
    // Emphasis 18, bounce 25.
    virtual void drawAttentionToShuffleButton(ShuffleStripButton /*button*/) = 0;

    // ------------------------------------------------------------ the session timer
    // The navigation bar's session-timer item comes (with its title) or goes;
    // its button is enabled exactly when the title is not empty.
    virtual void setSessionTimerBarItem(bool /*present*/) = 0;
    virtual void setSessionTimerButton(const std::string& /*title*/, bool /*enabled*/) = 0;

    // A tip about the sticking letters' faders, after stickings were entered.
    virtual void showTipAboutRLKHFaders() = 0;
};

// ---------------------------------------------------------------- editors

struct RandomMuteRequest {
    std::int64_t initiatingMet = 0;
    bool alignRight = false;
    std::int64_t randomMuteProbability = 0;
    std::int64_t randomTypeValue = 0;
    bool muteOverlayLink = false;
    bool linkMetsStatus = false;
};

struct TransposeRequest {
    std::int64_t initiatingMet = 0;
    bool alignRight = false;
    bool hideLinkMetSwitch = false;
};

struct DisplaceShuffleRequest {
    std::int64_t initiatingMet = 0;
    bool alignRight = false;
    bool containsSounds = false;
    bool containsAccents = false;
    bool canShuffleAccentGroups = false;
};

struct SwingRequest {
    std::int64_t initiatingMet = 0;
    bool alignRight = false;
    std::int64_t swingPercentage = 0;
    std::int64_t swingType = 0;
    bool swingMetLink = false;
    bool swingOverlayLink = false;
};

struct PasteAttributesRequest {
    std::string clipboardName;
    std::string destinationName;
    std::int64_t numberOfSelectedPresets = 1;
    std::int64_t destinationMetronome = 0;
    // Only when the source is chosen for the user.
    std::optional<std::int64_t> sourceMetronome;
    bool bothButtonHidden = true;
};

struct RudimentEditorRequest {
    std::int64_t initiatingMetronome = 0;
    std::string presetName;
    std::shared_ptr<Metronome> currentMetronome;
    // 0 accents, 1 rhythm, 2 sounds.
    std::int64_t lineTypeToHighlight = 0;
};

// What the rhythm editor reports when it finishes.
struct RudimentEditorResult {
    std::int64_t initiatingMetronome = 0;
    // The line as edited (its summary, detached accents and auto counting are taken).
    std::shared_ptr<Metronome> currentMetronome;
    bool line2WasEmptyNowHasContent = false;
    bool changesMade = false;
};

// The preset-timer page's result.
struct PresetTimerResult {
    bool cleared = false;
    bool alarmOn = false;
    std::int64_t alarmSoundIndex = 0;
    std::int64_t totalSeconds = 0;
};

// A sound of the catalogue, as the single-sound picker hands it back.
struct ChosenSound {
    std::string fileName;
    std::int64_t systemIndex = 0;
};

// The editors and pickers of other subsystems, as the main screen opens them.
// Each result comes back through the named callback or the line models'
// delegate operations.
class LineEditorsPort {
  public:
    virtual ~LineEditorsPort() = default;
    virtual void presentRandomMuteEditor(const RandomMuteRequest& /*request*/) = 0;
    virtual void presentTransposeEditor(const TransposeRequest& /*request*/) = 0;
    virtual void presentDisplaceShuffleEditor(const DisplaceShuffleRequest& /*request*/) = 0;
    virtual void presentSwingEditor(const SwingRequest& /*request*/) = 0;
    // "Max Fader Delay", a sheet with detents; the chosen delay type.
    virtual void presentDelayPicker(std::int64_t /*type*/, std::function<void(std::int64_t)> /*done*/) = 0;
    // "Marker Position"; the chosen type and "every" number.
    virtual void presentMarkerPicker(std::int64_t /*type*/, std::int64_t /*number*/,
                                     std::function<void(std::int64_t, std::int64_t)> /*done*/) = 0;
    // "Preset Timer" for the loaded preset; the result on the main queue.
    virtual void presentPresetTimer(std::function<void(const PresetTimerResult&)> /*done*/) = 0;
    // "Session Timer"; `finished`, with the alarm sound's index, when the session ends.
    virtual void presentSessionTimer(std::function<void(std::int64_t)> /*finished*/) = 0;
    // "Choose Sound" with detents; a chosen sound, or the ask for the full picker.
    virtual void presentSingleSoundPicker(std::int64_t /*type*/,
                                          std::function<void(const ChosenSound&)> /*chosen*/,
                                          std::function<void()> /*openFullPicker*/) = 0;
    // "Choose Sounds", 450 x 620, for the loaded preset (type 0 count sounds, 1 and 2 the rhythms).
    virtual void presentFullSoundPicker(std::int64_t /*type*/) = 0;
    // A popover of 200 x 200 at the line's time-signature button.
    virtual void presentTimeSignaturePicker(std::int64_t /*line*/, std::int64_t /*top*/,
                                            std::int64_t /*bottom*/, bool /*allowCompoundButton*/) = 0;
    // "Paste Attributes", 320 x 480.
    virtual void presentPasteAttributes(const PasteAttributesRequest& /*request*/) = 0;
    // "Sounds", 580 x 555, full screen.
    virtual void presentRudimentEditor(const RudimentEditorRequest& /*request*/) = 0;
    // The single-fader page over the fader of `tag`, unanimated.
    virtual void presentGiantFader(std::int64_t /*tag*/, bool /*showMixerLock*/) = 0;
    virtual void dismissGiantFader() = 0;
    // Dismisses what the main screen presented (popViewControllerInAppropriateWay).
    virtual void dismissPresented(bool /*animated*/) = 0;
    // The help page of a number (38: creating a stroke guide).
    virtual void openHelpPage(std::int64_t /*page*/) = 0;
};

// Before the screen attaches: no editor or picker opens.
class DetachedLineEditorsPort final : public LineEditorsPort {
  public:
    void presentRandomMuteEditor(const RandomMuteRequest&) override {}
    void presentTransposeEditor(const TransposeRequest&) override {}
    void presentDisplaceShuffleEditor(const DisplaceShuffleRequest&) override {}
    void presentSwingEditor(const SwingRequest&) override {}
    void presentDelayPicker(std::int64_t, std::function<void(std::int64_t)>) override {}
    void presentMarkerPicker(std::int64_t, std::int64_t,
                             std::function<void(std::int64_t, std::int64_t)>) override {}
    void presentPresetTimer(std::function<void(const PresetTimerResult&)>) override {}
    void presentSessionTimer(std::function<void(std::int64_t)>) override {}
    void presentSingleSoundPicker(std::int64_t, std::function<void(const ChosenSound&)>,
                                  std::function<void()>) override {}
    void presentFullSoundPicker(std::int64_t) override {}
    void presentTimeSignaturePicker(std::int64_t, std::int64_t, std::int64_t, bool) override {}
    void presentPasteAttributes(const PasteAttributesRequest&) override {}
    void presentRudimentEditor(const RudimentEditorRequest&) override {}
    void presentGiantFader(std::int64_t, bool) override {}
    void dismissGiantFader() override {}
    void dismissPresented(bool) override {}
    void openHelpPage(std::int64_t) override {}
};

// ---------------------------------------------------------------- services

// The store's edits of a rhythm line, a seam that tests fill with predictable
// edits (the store's shuffles are random). An order lists, for each position of
// the result, the source position it takes. An entry left empty changes nothing.
struct RhythmLineEdits {
    // The store's own edits.
    static RhythmLineEdits fromStore();

    using Order = std::vector<std::int64_t>;
    std::function<Order(Metronome&, std::int64_t steps, bool shuffle, const std::optional<Order>& newIndexes,
                        bool linkSounds, bool linkAccents)>
        displaceRhythmBy;
    // line 0: sticking line A, else B.
    std::function<void(Metronome&, std::int64_t line, std::int64_t steps)> displaceLine;
    std::function<void(Metronome&, std::int64_t steps)> displaceAccentsBy;
    std::function<Order(Metronome&, std::int64_t line, const std::optional<Order>& order)>
        shuffleSoundsForLine;
    std::function<Order(Metronome&, const std::optional<Order>& order)> shuffleAccentsUsingOrderIfPossible;
    std::function<void(Metronome&)> shuffleSoundsGroupedByAccents;
    std::function<void(Metronome&)> invertAccents;
    // lines: 0 line A, 1 line B, 2 both.
    std::function<void(Metronome&, std::int64_t semitones, std::int64_t lines)> transposeChromaticBy;
    std::function<void(Metronome&, std::int64_t lines)> swapBassAndKeysForLines;
    std::function<bool(Metronome&)> containsChromaticSounds;
    // 1 sticking line A, 2 line B, 0 off.
    std::function<void(Metronome&, std::int64_t line)> applyAutoVoiceCountingToLine;
    // Line 2 becomes the stroke guide of line 1; the result code (1-5, else built) and the unstable flag.
    std::function<void(Preset&, const std::function<void(std::int64_t result, bool unstable)>&)>
        createStrokeGuideForMet2FromMet1;
    // The chosen attributes of a line of `source` onto a line of each target.
    std::function<void(const Preset& source, std::int64_t sourceLine,
                       const std::vector<std::shared_ptr<Preset>>&, std::int64_t targetLine,
                       const std::vector<std::string>& keys)>
        pasteFromPreset;
};

// The library screen's playlist-wide actions. Fallbacks: no playlist may be
// modified, no description, no selection, nothing done (the final completion runs).
struct LibraryLineServices {
    std::function<bool()> canPlaylistModifyOtherItems;
    std::function<std::string()> playlistItemsBeingModifiedByActionBlock;
    std::function<bool()> isSectionHeaderOrEditModeWithSelectedItems;
    // `line` of every item in scope (all, or the selected ones).
    std::function<void(std::int64_t line, const std::function<void(Metronome&)>&)>
        onMetOfAllOrSelectedSetlistSongsPerformAction;
    std::function<void(const std::function<void(Preset&)>&, const std::function<void()>& finalCompletion)>
        onPresetOfAllOrSelectedSetlistSongsPerformAction;
};

struct LineActionServices {
    RhythmLineEdits edits = RhythmLineEdits::fromStore();
    LibraryLineServices library;
    // The device's output volume (0-1) and setting it, for a master volume linked
    // to it. Fallback: no device volume, so the master volume is the mixer's own.
    std::function<std::optional<float>()> deviceOutputVolume;
    std::function<void(float)> setDeviceOutputVolume;
    // The main screen's layout state, by which the panels keep their zoom. Fallback: 0.
    std::function<std::uint64_t()> currentLayoutMask;
};

}  // namespace tickora
