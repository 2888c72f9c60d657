/*
 * Handles the end-of-item notices that the main screen forwards. Each handler reads the loaded
 * playlist and the last tapped preset or item from the shared screen context, then hands loading
 * to the loading model and cueing to the transport. Work that has to wait for the pattern's lead
 * is posted with onMainAfter, and speech is posted with onMain. The static helpers work out the
 * lead, the speech volume and the text with its marks removed.
 */
#include "library/screen/EndOfItemEvents.h"

#include <algorithm>

#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistTransport.h"
#include "main/state/TKState.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "preferences/Prefs.h"

namespace tickora {

double EndOfItemEvents::secondsBeforeEndOfPattern(const AppData& app) {
    // A negative published lead becomes 0, so onMainAfter never gets a negative delay.
    return std::max(0.0, double(app.secondsBeforeEndOfPatternToNotify));
}

float EndOfItemEvents::speechVolumeForLimitingFactor(float factor) {
    // Worked values: a factor of 1 gives 0.9, 0.5 gives 0.4, 0.1 gives 0, and 1.2 gives 1.1, which
    // is clamped to 1.
    return std::clamp(float(0.9 - (1.0 - double(factor))), 0.0f, 1.0f);
}

std::string EndOfItemEvents::withoutMarks(std::string text) {
    for (const std::string mark : {kImportMark, kLibraryMark})
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
    return text;
}

void EndOfItemEvents::finalBarBeforeEndOfLastPattern() {
    auto playlist = c_.loadedPlaylist();
    // Without a loaded playlist or a next playable item, no cue is scheduled.
    if (!playlist) return;
    // A look ahead: section repeat counters are not used up.
    auto next = playlist->nextPlayableSetlistSongInListAfterSetlistSong(c_.appData.currentlyLoadedSetlistSong, false);
    if (!next) return;
    c_.onMainAfter(std::max(0.0f, c_.appData.graceNoteSecondsDelay),
                   [this, next] { c_.transport->playCueSoundForSetlistSong(next); });
}

void EndOfItemEvents::aboutToReachEndOfOneCycle() {
    // The queue flag is set only when an item or preset was tapped; otherwise the repeating item
    // keeps cycling.
    if (!c_.state.lastTappedSetlistSong && !c_.appData.lastTappedPreset) return;
    // The queued item replaces the repeating one at this cycle's end.
    c_.appData.presetWaitingInQueue = true;
    aboutToReachEndOfLastPattern();
}

void EndOfItemEvents::aboutToReachEndOfLastPattern() {
    AppData& app = c_.appData;
    LibraryScreenState& st = c_.state;
    // A tapped preset takes priority, and the playlist path below is not reached.
    if (app.lastTappedPreset) {
        if (TKState::isPlaying() && Prefs::shouldWaitForNextCycle()) {
            c_.onMainAfter(secondsBeforeEndOfPattern(app), [this] {
                // The preset is read again when the delay ends, so one cleared in the meantime is
                // not loaded, but the queue is cleared either way.
                if (auto preset = c_.appData.lastTappedPreset) c_.loading->loadPreset(preset);
                c_.loading->clearQueuedPresetsAndSetlistSongs();
            });
        } else {
            c_.loading->loadPreset(app.lastTappedPreset);
        }
        return;
    }
    // The playlist steps run only when play was started by auto-advance.
    if (!app.playCalledByAutoAdvance) return;
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    if (!playlist->autoAdvanceValue() && !st.lastTappedSetlistSong) {
        c_.view->updatePlayButtonImage();
        return;
    }
    if (auto tapped = st.lastTappedSetlistSong) {
        // The tapped item is cued, as it was at this moment.
        c_.transport->scheduleCueForSetlistSong(tapped);
        c_.loading->loadSetlistSong(tapped);
    } else {
        c_.transport->loadNextSongImmediately(true);
    }
    c_.view->updatePlayButtonImage();
}

void EndOfItemEvents::speak(const std::string& text) {
    std::string clean = withoutMarks(text);
    // Text that is empty or only whitespace once the marks are gone is not spoken.
    if (clean.find_first_not_of(" \t\r\n") == std::string::npos) return;
    const float volume = speechVolumeForLimitingFactor(Prefs::volumeLimitingFactor());
    // Always on a later turn of the main queue.
    c_.onMain([this, clean = std::move(clean), volume] {
        // The voice pointer is checked when the posted block runs; when it is null, nothing is
        // spoken.
        if (voiceSynthesizer_) voiceSynthesizer_->speakUtterance({clean, volume});
    });
}

}  // namespace tickora
