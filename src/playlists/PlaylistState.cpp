/*
 * The loaded playlist's settings are kept in two process-wide statics: t() holds the
 * PlaylistTransportSettings the transport steps with, and x() holds the rest, such as the row
 * flags, the suffixes and the unsigned change with its sign. A refresh reads a
 * PlaylistControlsModel of the playlist, copies its values, and then derives which settings rows
 * show from the values just set. The two controls-row texts are composed only from this cache.
 * port() wraps the very same settings object, so whatever the library screen writes through it is
 * what the cache reads.
 */
#include "playlists/PlaylistState.h"

#include <cstdlib>

#include "playlists/PlaylistControlsModel.h"
#include "preferences/PickerOption.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// Icon-font code points the playlist controls row draws with the icon font:
// the gears before the summary, the speaker for the advance and loop sounds.
constexpr const char* kGearsGlyph = "\uF085";
constexpr const char* kSpeakerGlyph = "\uF028";
// A change whose magnitude equals this step is shown as "Standard" in the detail text instead of
// as a number.
constexpr std::int64_t kStandardTempoStep = PlaylistTransportSettings::kClassicalStep;
constexpr std::int64_t kLargestCompensationLock = 4;

// The library screen's view of the same storage: no copy of its own.
class CachePort : public PlaylistStatePort {
  public:
    // The reference points at the function-local static behind t(), so it stays valid for the
    // whole process; each port made by port() shares it.
    explicit CachePort(PlaylistTransportSettings& settings) : settings_(settings) {}
    PlaylistTransportSettings& settings() override { return settings_; }
    // Refreshing through the port refreshes the whole cache, including the x() values, not only
    // the shared settings.
    void updateWithPlaylist(const Setlist& playlist) override {
        PlaylistState::updateWithPlaylistWithPlaylist(playlist);
    }
    void reverseDirection() override { PlaylistState::reverseDirection(); }
    void stayAtTempo() override { PlaylistState::stayAtTempo(); }
    std::string controlsSummaryText() override { return PlaylistState::setlistControlsSummaryString(); }
    std::string controlsDetailText() override { return PlaylistState::setlistControlsDetailString(); }

  private:
    PlaylistTransportSettings& settings_;
};

// Maps a boundary action type to the word inside the detail text's brackets; 0 and any value
// outside 1 to 5 show " - ".
const char* boundaryActionWord(std::int64_t action) {
    switch (action) {
        case 1: return "STOP";
        case 2: return "RESET";
        case 3: return "REVERSE";
        case 4: return "HOLD";
        case 5: return "REV/STOP";
        default: return " - ";
    }
}

}  // namespace

PlaylistTransportSettings& PlaylistState::t() {
    static PlaylistTransportSettings settings;
    return settings;
}

PlaylistState::Extra& PlaylistState::x() {
    static Extra extra;
    return extra;
}

// Rebuilds the signed change from the stored magnitude and sign, undoing reverseDirection or
// stayAtTempo; for example, with magnitude 5 and the negative flag set, a 0 left by stayAtTempo
// becomes -5 again.
void PlaylistState::resetBpmChange() {
    setBpmChange(bpmChangeIsNegative() ? -x().bpmChangeAmount : x().bpmChangeAmount);
}

void PlaylistState::updateWithPlaylistWithPlaylist(const Setlist& playlist) {
    const PlaylistControlsModel m(playlist);
    setAutoAdvance(m.autoAdvance());
    setPlayWhenAdvancing(m.playWhenAdvancing());
    setCountInReps(m.countInReps());
    setPlaySoundWhenAdvancing(m.playSoundWhenAdvancing());
    setPlaySoundWhenLooping(m.playSoundWhenLooping());
    setVoiceCue34(m.voiceCue34());
    setAutoVoiceCue(m.autoVoiceCue());
    setCue1Bar(m.cue1Bar());
    setJumpAction(rawValue(m.jumpAction()));
    setSetlistLoopingEnabled(m.setlistLoopingEnabled());
    setLoopNumber(m.loopNumber());
    setBpmChangeEnabled(m.bpmChangeEnabled());
    setTempoBoundaryEnabled(m.tempoBoundaryEnabled());

    // The model's figure is kept as the magnitude, and the signed value is written last; for
    // example, a figure of 5 with the negative flag gives bpmChange -5.
    setBpmChange(m.bpmChange());
    x().bpmChangeAmount = m.bpmChange();
    setBpmChangeIsNegative(m.bpmChangeIsNegative());
    setBpmChange(x().bpmChangeAmount * (bpmChangeIsNegative() ? -1 : 1));

    setUsePercent(m.usePercent());
    setUsePercentForBoundary(m.usePercentForBoundary());
    setTempoBoundaryMin(m.tempoBoundaryMin());
    setTempoBoundaryMax(m.tempoBoundaryMax());
    setTempoBoundaryActionType(rawValue(m.tempoBoundaryActionType()));

    // These flags are set after every value they read, and each builds on the one before it:
    // tempo-change rows need the looping rows, and boundary rows need the tempo-change rows. A
    // playlist with looping inactive therefore shows neither, even when its tempo change is
    // enabled.
    setShowPlayWhenAdvancing(autoAdvance());
    setShowPlayWhenAdvancingSettings(autoAdvance() && playWhenAdvancing());
    setShow1BarBefore(m.isVoiceCueActive());
    setShowPlaylistLoopingToggle(autoAdvance() && playWhenAdvancing());
    setShowPlaylistLoopingSettings(m.isLoopingActive());
    setShowTempoChangeSettings(showPlaylistLoopingSettings() && bpmChangeEnabled());
    setShowBoundarySettings(showTempoChangeSettings() && tempoBoundaryEnabled());

    setChangeSuffix(m.usePercent() ? "%" : "bpm");
    setCheckSuffix(m.usePercentForBoundary() ? "%" : "bpm");

    setShowAccentFaderForAllItems(playlist.showAccentFaderForAllItems());

    // The engine only knows leads 0 to 4; any other figure gets none.
    const std::int64_t lead = playlist.longestLatencyRequired();
    // The lead counts only while the playlist plays on when advancing; for example, a lead of 3
    // gives 3, while a lead of 7, a lead of -1 or play-when-advancing off gives 0.
    setPlaylistCompensationLock(playWhenAdvancing() && lead >= 0 && lead <= kLargestCompensationLock ? lead : 0);
}

std::string PlaylistState::autoAdvanceCycleState() {
    // With looping off the loop count is ignored; for example, auto advance on, looping on and
    // loopNumber 3 gives "3 reps".
    if (!autoAdvance() || !setlistLoopingEnabled()) return "Play Once";
    if (loopNumber() == 0) return "Loop Forever";
    if (loopNumber() == 1) return "1 rep";
    return std::to_string(loopNumber()) + " reps";
}

std::string PlaylistState::setlistControlsSummaryString() {
    // For example, auto advance on, play when advancing, a sound enabled and jump action 2 gives
    // the gears, " AutoAdvance: ON + Play + ", the speaker, a space and the up arrow; the speaker
    // never appears with "+ Stop".
    std::string text = std::string(kGearsGlyph) + " AutoAdvance: " + (autoAdvance() ? "ON" : "OFF") + " ";
    if (autoAdvance()) {
        text += playWhenAdvancing() ? "+ Play" : "+ Stop";
        if (playWhenAdvancing() && (playSoundWhenAdvancing() || playSoundWhenLooping()))
            text += std::string(" + ") + kSpeakerGlyph;
    }
    text += " ";
    if (jumpAction() >= 1 && jumpAction() <= 3) text += "\u2191";
    return text;
}

std::string PlaylistState::setlistControlsDetailString() {
    std::string text = autoAdvanceCycleState();
    if (showTempoChangeSettings()) {
        // Uses the stored magnitude and sign rather than the live bpmChange, so a reversed or held
        // transport leaves the text unchanged.
        const std::int64_t amount = std::abs(x().bpmChangeAmount);
        text += ", ";
        if (amount == kStandardTempoStep)
            text += "Standard";
        else
            text += std::to_string(amount) + changeSuffix() + " " + (bpmChangeIsNegative() ? "dec" : "inc");
    } else {
        text += ", Tempo Automation OFF";
    }
    if (showBoundarySettings()) {
        // For example, with boundaries 60 to 120 in bpm and action 3, the text gains "
        // [60-120bpm,REVERSE]".
        text += " [" + std::to_string(tempoBoundaryMin()) + "-" + std::to_string(tempoBoundaryMax()) +
                checkSuffix() + "," + boundaryActionWord(tempoBoundaryActionType()) + "]";
    }
    return text;
}

std::shared_ptr<PlaylistStatePort> PlaylistState::port() {
    // A new port on each call, but every port refers to the one settings object, so no second copy
    // of the values exists.
    return std::make_shared<CachePort>(t());
}

void PlaylistState::resetForTesting() {
    // Both statics go back to their defaults; the suffixes become empty until the next refresh.
    t() = {};
    x() = {};
}

}  // namespace tickora
