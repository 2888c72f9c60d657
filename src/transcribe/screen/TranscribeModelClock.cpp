// The transcribe model's time base: the ready step once the player knows the
// song's length, the 0.03 s clock that moves the position slider, keeps the
// selected bar in step, jumps back at a loop end and stops or restarts at the
// end of the playable range, and seeking, trimming and the editor's preview.
//
// Marker positions are doubles; the slider, its range and the player's position
// are 32-bit floats, narrowed and widened where they meet.
#include <algorithm>
#include <cmath>

#include "engine/Haptics.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/MonotonicClock.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/screen/TranscribeTexts.h"

namespace tickora {

void TranscribeModel::setDuration() {
    auto duration = providerDuration();
    if (!duration) return;
    songPlayerIsReady = true;
    songPlayer_->seekTo(0.0);
    currentSong_.durationInSecs = *duration;
    updateIfOldVersion();
    nameUnnamedSections();
    updateSectionMarkers();
    updateBarNumbering();
    selectBar(barMatching(selectedBarMarker.get().id));
    validateSongRange();
    if (currentSong_.isZoomed.value_or(false)) toggleSongZoom();
    updateSliderRange();
    if (!timer_) {
        std::weak_ptr<TranscribeModel> weak = weak_from_this();
        timer_ = DispatchTimer::repeating(DispatchQueue::main(), kTimerInterval, [weak] {
            if (auto self = weak.lock()) self->timerFired();
        });
    }
    songPlayer_->setSpeed(currentSpeed);
    selectFirstBarIfAtStart();
}

void TranscribeModel::timerFired() {
    if (!songPlayer_) return;
    countPlayedTime();
    if (isPlaying.get() && !isDraggingPositionSlider) {
        if (loopParams.get().loopingEnabled && songPlayer_->currentPosition() >= loopParams.get().end) {
            seekToLocation(loopStartLocation());
        }
        sliderPosition = songPlayer_->currentPosition();
        checkPlaybackLocation();
    }
    if (isPlaying.get() || isDraggingPositionSlider) updateSelectionForLocation(sliderPosition);
}

// Played time is read on one clock, the one the practice log measures its
// stretches on (MonotonicClock): the time from one tick that found the song
// moved on to the next such tick counts, so a player whose position moves in
// coarse steps still counts all of it. The song's position only says whether
// it played, never for how long: it runs on the player's own clock, which need
// not keep step with ours (ticks that come late and then in a burst, the
// virtual time of a test), and mixing the two lost the time between them. A
// player that says it plays but stays where it is adds nothing, and a still
// spell longer than kLongestStillSpell was the song held up (waiting for data,
// stalled), not played. A step back (a loop's jump, the user's drag) counts
// afresh from where it landed.
void TranscribeModel::countPlayedTime() {
    if (!isPlaying.get() || isDraggingPositionSlider) {
        lastMovedTick_.reset();
        return;
    }
    const float position = songPlayer_->currentPosition();
    const double now = MonotonicClock::now();
    if (!lastMovedTick_ || position < lastMovedTick_->first) {
        lastMovedTick_ = std::make_pair(position, now);
        return;
    }
    if (position == lastMovedTick_->first) return;
    const double still = now - lastMovedTick_->second;
    if (still > 0.0 && still <= kLongestStillSpell) secondsPlayed_ += still;
    lastMovedTick_ = std::make_pair(position, now);
}

void TranscribeModel::checkPlaybackLocation() {
    if (isShowingEditMarkerSheet.get() && editingMarkerEndLocation) {
        const float t = songPlayer_->currentPosition();
        if (*editingMarkerEndLocation <= t && nudgedStartLocation) {
            songPlayer_->seekTo(*nudgedStartLocation);
            if (!isPlaying.get()) startPlayback();
            return;
        }
    }
    const bool endReached =
        songPlayer_->currentPosition() >= sliderEndLocation.get() || songPlayer_->currentPosition() >= consideredEnd();
    if (!endReached) return;
    songPlayer_->seekTo(sliderStartLocation.get());
    if (isLoopingSong()) {
        if (isPlaying.get()) return;
        startPlayback();
        return;
    }
    songPlayer_->pause();
    notifyPlayButtonHandler();
}

void TranscribeModel::seekToLocation(float location) {
    lastSeekPosition = location;
    if (songPlayer_) songPlayer_->seekTo(static_cast<double>(location));
    sliderPosition = location;
    // Paused on a bar line, the position belongs to the bar that starts there.
    if (!providerIsPlaying()) location += kEdgeMargin;
    updateSelectionForLocation(location);
    updateLoopEnd();
}

void TranscribeModel::updateSelectionForLocation(float location) {
    const Marker& selected = selectedBarMarker.get();
    const double x = location;
    if (!selected.isEmptyMarker.value_or(false) && selected.endLocation && *selected.endLocation >= selected.location &&
        selected.location <= x && x <= *selected.endLocation) {
        return;
    }
    if (selected.endLocation && *selected.endLocation < selected.location) updateBarNumbering();
    const auto& list = bars.get();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (static_cast<float>(it->location) <= location) {
            selectBar(*it);
            break;
        }
    }
    updateLoopSelection(location);
}

void TranscribeModel::updateLoopEnd() {
    if (!songPlayer_) return;
    const double p = static_cast<double>(songPlayer_->currentPosition()) + static_cast<double>(kEdgeMargin);
    LoopParams params = loopParams.get();
    params.end = LoopParams::kNoLoopEnd;
    bool found = false;
    for (const auto& marker : loopMarkers.get()) {
        if (!marker.isSection && marker.location >= p) {
            params.end = static_cast<float>(marker.location);
            found = true;
            break;
        }
    }
    if (!found) devlog("Can't find loop end");
    if (!(params == loopParams.get())) loopParams = params;
}

float TranscribeModel::loopStartLocation() {
    const float t = songPlayer_ ? songPlayer_->currentPosition() : 0.0f;
    const auto& list = loopMarkers.get();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->isSection && t >= it->location) return static_cast<float>(it->location);
    }
    return 0.0f;
}

void TranscribeModel::toggleLooping() {
    LoopParams params = loopParams.get();
    params.loopingEnabled = !params.loopingEnabled;
    loopParams = params;
    updateLoopEnd();
    if (!loopParams.get().loopingEnabled) clearSelection(selectedLoopMarker.get().id);
}

bool TranscribeModel::isLoopingSong() const {
    return currentSong_.isZoomed.value_or(false) || currentSong_.loop.value_or(false);
}

void TranscribeModel::startPlayback() {
    userHasPressedPlay = true;
    // A player that ran to the song's end by itself (faster than the clock
    // noticed) stays paused there, so "play" would play nothing: it starts
    // again from the range's start, as the clock's own end does.
    if (songPlayer_ && songPlayer_->currentPosition() >= std::min(sliderEndLocation.get(), consideredEnd()))
        seekToLocation(sliderStartLocation.get());
    else if (isTranscribeMode.get())
        seekToLocation(lastSeekPosition);
    updateLoopEnd();
    if (songPlayer_) songPlayer_->play();
}

void TranscribeModel::notifyPlayButtonHandler() {
    if (handlers_.playButtonHandler) handlers_.playButtonHandler(providerIsPlaying());
}

void TranscribeModel::playbackStateChanged(bool playing) {
    isPlaying = playing;
    updateShouldUpdateTimeLines();
    // The editor's play button follows every report, not just the state at
    // the moment the editor was made.
    auto& editor = markerEditViewModel();
    if (editor.markerManager() && editor.isPlaying.get() != isPlaying.get()) editor.isPlaying = isPlaying.get();
    if (!playing && handlers_.stopBecauseOfError) handlers_.stopBecauseOfError();
}

void TranscribeModel::updateShouldUpdateTimeLines() {
    const bool value = isPlaying.get() || isDraggingPositionSlider;
    if (value != shouldUpdateTimeLines.get()) shouldUpdateTimeLines = value;
}

float TranscribeModel::consideredEnd() {
    if (consideredEndLocation) return *consideredEndLocation;
    auto duration = providerDuration();
    if (!duration) return 1000.0f;
    consideredEndLocation = static_cast<float>(*duration) - 0.1f;
    return *consideredEndLocation;
}

float TranscribeModel::songDuration() const {
    auto duration = providerDuration();
    return duration ? static_cast<float>(*duration) : 10000.0f;
}

void TranscribeModel::validateSongRange() {
    auto duration = providerDuration();
    if (!duration) {
        engine::Haptics::shared().errorNotification();
        return;
    }
    const float d = static_cast<float>(*duration);
    auto& s = currentSong_;
    s.songStartLocation = s.songStartLocation.value_or(0.0f);
    s.zoomStartLocation = s.zoomStartLocation.value_or(0.0f);
    s.songEndLocation = s.songEndLocation ? std::min(*s.songEndLocation, d) : d;
    s.zoomEndLocation = s.zoomEndLocation ? std::min(*s.zoomEndLocation, d) : d;
    if (*s.songStartLocation >= *s.songEndLocation) {
        s.songStartLocation = 0.0f;
        s.songEndLocation = d;
    }
}

void TranscribeModel::updateSliderRange() {
    const auto& s = currentSong_;
    isZoomed = s.isZoomed.value_or(false);
    float start = 0.0f;
    float end = songDuration();
    if (s.isZoomed.value_or(false)) {
        start = s.zoomStartLocation.value_or(0.0f);
        end = s.zoomEndLocation.value_or(songDuration());
    } else if (s.isTrimmed.value_or(false)) {
        start = s.songStartLocation.value_or(0.0f);
        end = s.songEndLocation.value_or(songDuration());
    }
    if (end < start) return;
    sliderStartLocation = start;
    sliderEndLocation = end;
    if (sliderPosition < start || sliderPosition > end) seekToLocation(start);
}

void TranscribeModel::selectFirstBarIfAtStart() {
    if (bars.get().empty()) return;
    const Marker first = bars.get().front();
    if (first.location <= 1.0 && first.location >= currentSong_.songStartLocation.value_or(0.0f) &&
        !currentSong_.isTrimmed.value_or(false)) {
        menuOpen = false;
        tapMarker(first, false, true);
    }
}

float TranscribeModel::progressThroughMarker(const Marker& marker) {
    if (!marker.endLocation) return 0.0f;
    const float length = static_cast<float>(*marker.endLocation - marker.location);
    if (!(length > 0.0f)) return 0.0f;
    const float p = isDraggingPositionSlider ? sliderPosition : (songPlayer_ ? songPlayer_->currentPosition() : 0.0f);
    return (p - static_cast<float>(marker.location)) / length;
}

std::optional<float> TranscribeModel::transcribeStartProgress() const {
    const double start = sliderStartLocation.get(), end = sliderEndLocation.get();
    if (!isTranscribeMode.get() || !(start < end) || lastSeekPosition < start || lastSeekPosition > end) {
        return std::nullopt;
    }
    return static_cast<float>((lastSeekPosition - start) / (end - start));
}

void TranscribeModel::prepareEditPreview(const Marker& marker, bool wholeSection) {
    nudgedStartLocation = marker.location;
    std::optional<double> end;
    if (wholeSection) {
        auto last = lastBarOfSection(marker.sectionNumber);
        end = last && last->endLocation ? *last->endLocation : static_cast<double>(songDuration());
    } else {
        end = selectedBarMarker.get().endLocation;
    }
    // A bar without an end (no length known yet) has no preview loop.
    if (end) {
        editingMarkerEndLocation = static_cast<float>(*end);
    } else {
        editingMarkerEndLocation.reset();
    }
}

double TranscribeModel::nudgePreviewStart(double start, double step) {
    auto duration = providerDuration();
    if (!duration) return start;
    double r = std::min(*duration, start + step);
    if (r <= 0.0) r = 0.0;
    nudgedStartLocation = r;
    seekToLocation(static_cast<float>(r));
    if (step != 0.0 && providerIsPlaying()) return r;
    notifyPlayButtonHandler();
    return r;
}

void TranscribeModel::toggleTrim() {
    currentSong_.isTrimmed = !currentSong_.isTrimmed.value_or(false);
    updateSliderRange();
}

void TranscribeModel::setSongStartToCurrentPosition() {
    if (!providerDuration()) {
        engine::Haptics::shared().errorNotification();
        return;
    }
    const float t = songPlayer_->currentPosition();
    if (currentSong_.songEndLocation && t > *currentSong_.songEndLocation) currentSong_.songEndLocation = songDuration();
    currentSong_.songStartLocation = t;
    updateSliderRange();
}

void TranscribeModel::setSongEndToCurrentPosition() {
    if (!providerDuration()) {
        engine::Haptics::shared().errorNotification();
        return;
    }
    const float t = songPlayer_->currentPosition();
    if (currentSong_.songStartLocation && t < *currentSong_.songStartLocation) currentSong_.songStartLocation = 0.0f;
    currentSong_.songEndLocation = t;
    updateSliderRange();
}

bool TranscribeModel::hasSongStartTrim() const {
    if (!providerDuration()) return false;
    return currentSong_.songStartLocation && *currentSong_.songStartLocation > 0.0f;
}

bool TranscribeModel::hasSongEndTrim() const {
    auto duration = providerDuration();
    if (!duration) return false;
    return currentSong_.songEndLocation && *currentSong_.songEndLocation < static_cast<float>(*duration);
}

}  // namespace tickora
