// One output frame rendered the long way: the line passes of the playing holder
// (positions, cues, cycle and sixteenth events, the count layer, notes), then
// every voice in slot order. The callback runs this on the frames where
// something can happen; between them it mixes whole blocks.
#include "engine/FrameStep.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/LinePosition.h"
#include "engine/OutputRecorder.h"
#include "engine/Voices.h"

namespace tickora::engine {

namespace {

class FrameRenderer {
  public:
    FrameRenderer(RenderContext& c) : c_(c), st_(*c.state) {}

    void renderFrame(float* out, std::uint32_t channels);

  private:
    void send(MusicalEventType type, std::int64_t argument = 0) {
        c_.events->push(MusicalEvent{type, c_.renderedFrames, argument});
    }

    // A count-layer trigger: volume 0 or less is skipped, and the sample's own
    // record gives the length.
    void countTrigger(const SampleBuffer* sample, std::int64_t volume, std::int64_t pan,
                      std::int64_t delay = 0) {
        if (volume <= 0) return;
        triggerVoice(st_, sample ? sample->data : nullptr, sample ? sample->frames() : 0, volume, delay, pan,
                     0, 0, 0, false, volume);
    }

    // One line pass; returns true when the item ended and the passes must restart.
    bool linePass(int pass, std::size_t t, std::size_t u, std::size_t src, bool reversed, bool muteLinked);
    void endOfItem();
    void sixteenthTick(int pass, std::size_t t, std::size_t u, std::size_t h, std::size_t longest);
    void countLayer(std::size_t t, std::size_t h);
    // Both passes of a frame stand on the same sixteenth, unless a restart or a
    // tempo installed at a cycle start moved the counter or the grid between them.
    const GridPosition& gridPosition(const SixteenthGrid& grid, std::int64_t counter) {
        if (grid.length() != found_.length || grid.origin() != found_.origin || counter != found_.counter)
            found_ = {grid.length(), grid.origin(), counter, grid.at(counter)};
        return found_.at;
    }

    RenderContext& c_;
    EngineState& st_;
    struct {
        std::int64_t length = 0, origin = 0, counter = 0;
        GridPosition at;
    } found_;
};

void FrameRenderer::renderFrame(float* out, std::uint32_t channels) {
    MixSums sums;
    if (st_.isPlaying) {
        // Pairs with the fence before the main thread sets isPlaying: the lists it
        // wrote while stopped are complete here.
        std::atomic_thread_fence(std::memory_order_acquire);
        st_.installStagedTiming(false);
        for (std::size_t p = 0; p < kPanChannels; ++p) {
            const float pan = st_.panPositions[p];
            st_.leftGains[p] = std::min(1.0f, 2.0f * (1.0f - pan));
            st_.rightGains[p] = std::min(1.0f, 2.0f * pan);
        }
        bool muteLinked = st_.metMuteLink[std::size_t(st_.currentHolder())] != 0;
        bool reversed = false;
        bool restarted = false;
        for (int i = 0; i < 2; ++i) {
            const auto h = static_cast<std::size_t>(st_.currentHolder());
            const std::int64_t longest = st_.longestLineSlot[h];
            std::size_t u = std::size_t(i);
            if (longest % 2 == 1) {
                // The longer line goes first, so its cycle events lead the frame.
                u = std::size_t(1 - i);
                reversed = true;
            }
            if (!st_.isPlaying) continue;
            st_.voicesActive = true;
            const std::size_t t = u + 2 * h;
            const std::size_t src = muteLinked ? 2 * h : t;
            if (st_.lineIsEmpty[t]) continue;
            if (linePass(i, t, u, src, reversed, muteLinked) && !restarted) {
                // The new state (a rewound or switched holder) plays from this very frame.
                restarted = true;
                muteLinked = st_.metMuteLink[std::size_t(st_.currentHolder())] != 0;
                i = -1;
            }
        }
    }

    const bool stereo = st_.channelCount == 2;
    if (st_.isPlaying || st_.voicesActive) {
        sums = scanVoices(st_, st_.isPlaying, stereo);
        --st_.timerFramesRemaining;
    }
    // Stereo fills the first two channels; mono fills every channel (a one-channel
    // output of a stereo engine gets the left sum).
    if (stereo && channels >= 2) {
        out[0] = static_cast<float>(sums.left);
        out[1] = static_cast<float>(sums.right);
    } else {
        std::fill(out, out + channels, static_cast<float>(stereo ? sums.left : sums.mono));
    }
    ++st_.frameCounter;
}

bool FrameRenderer::linePass(int pass, std::size_t t, std::size_t u, std::size_t src, bool reversed,
                             bool muteLinked) {
    const auto h = static_cast<std::size_t>(st_.currentHolder());
    const auto longest = static_cast<std::size_t>(st_.longestLineSlot[h]);

    // 3. Positions, on the holder's exact grid.
    const SixteenthGrid grid = st_.sixteenthGrid(h);
    if (grid.empty()) return false;  // no timing yet
    const std::int64_t counter = st_.frameCounter;
    const LinePosition at = linePosition(grid, gridPosition(grid, counter), counter,
                                         st_.sixteenthsInPattern[t], st_.sixteenthsPerBar[t]);
    const std::int64_t pip = at.inPattern;
    st_.positionInPattern[t] = pip;
    st_.positionInBar[t] = at.inBar;
    const std::int64_t pis = at.inSixteenth;
    st_.positionInSixteenth = pis;
    st_.sixteenthPhase = at.sixteenth.phase;
    const auto remaining =
        static_cast<std::int64_t>(std::abs(static_cast<std::int32_t>(pip - at.cycleFrames)));

    const bool lastCycle = (st_.timerMode[h] == 1 && st_.timerEndsThisCycle) || st_.repeatsRemaining[h] == 0;

    // 4. Playlist cues before the end of the item: one bar before it, and on the
    // ticks 8 and 4 sixteenths before it.
    const auto lastBarFrames = [&] { return framesBeforeCycleEnd(grid, at, st_.sixteenthsPerBar[t]); };
    if (t == longest && (st_.autoVoiceCue || st_.voiceCue34) && st_.nextItemWillPlayWhenReached &&
        lastCycle && (st_.cueOneBar || st_.voiceCue34) && lastBarFrames() > remaining) {
        if (st_.cueOneBar && remaining == lastBarFrames() - 1) {
            send(MusicalEventType::finalBarBeforeEndOfLastPattern);
        } else if (st_.voiceCue34) {
            if (remaining == framesBeforeCycleEnd(grid, at, 8))
                countTrigger(st_.cueVoiceBank.sampleAt(0), 80, kPanCentre);
            else if (remaining == framesBeforeCycleEnd(grid, at, 4))
                countTrigger(st_.cueVoiceBank.sampleAt(1), 80, kPanCentre);
        }
    }

    // 5. End-of-cycle notice.
    if (t == longest && remaining == st_.notifyFramesBeforeEnd[h]) {
        if (st_.timerMode[h] == 1 && st_.timerEndsThisCycle) {
            st_.completedTimerSeconds = double(st_.timerSecondsForHolder[h].load());
            send(MusicalEventType::aboutToReachEndOfRatesList);
            st_.endOfRatesListNotified = true;
        } else if (st_.repeatsRemaining[h] != 0) {
            send(MusicalEventType::aboutToReachEndOfOneCycle);
        } else {
            send(MusicalEventType::aboutToReachEndOfRatesList);
            st_.endOfRatesListNotified = true;
        }
    }

    // 6. Random mute, with the settings of the mute source line.
    const std::int32_t randomType = st_.randomType[src];
    if (randomType == 0 || st_.muteProbability[src] < 1.0) {
        st_.isRandomlyMuted[t] = false;
    } else {
        bool draw = false;
        if (randomType == 1 || randomType == 2) {
            const std::int64_t g = st_.groupIndex[t];
            const auto& groups = st_.groupNoteOffsets[t];
            if (g >= 0 && std::size_t(g) < groups.size() && !groups[std::size_t(g)].empty()) {
                const auto& offsets = groups[std::size_t(g)];
                const std::int64_t k = st_.noteOffsetIndex[t];
                const bool onGrid = k >= 0 && std::size_t(k) < offsets.size() &&
                                    pis == framesInto(at.sixteenth.phase, offsets[std::size_t(k)]);
                draw = onGrid && (randomType == 1 ? st_.tickInNote[t] == 0 : st_.sixteenthInGroup[t] == 0);
            }
        } else if (randomType == 3 || randomType == 4) {
            const bool allowed = !st_.atPatternStart[t] || st_.autoAdvanceContinuePlaying;
            draw = allowed &&
                   (randomType == 3 ? engineMod(st_.sixteenthInPattern[t], st_.sixteenthsPerBar[t]) == 0
                                    : pip == 0);
        }
        if (draw) st_.isRandomlyMuted[t] = st_.muteProbability[src] > double(randomMuteDraw(*c_.random));
    }

    // 7. Mute linking: rhythm 2 can follow rhythm 1's draw, and the count sounds too.
    const bool overlayLink = st_.overlayMuteLink[h] != 0;
    if (reversed) {
        if (u == 1) {
            st_.linkedMuteState = st_.isRandomlyMuted[t].load();
        } else {
            if (muteLinked) st_.isRandomlyMuted[t] = st_.linkedMuteState.load();
            st_.overlayMutedByLink = overlayLink && st_.isRandomlyMuted[t];
        }
    } else if (u == 0) {
        st_.linkedMuteState = st_.isRandomlyMuted[t].load();
        st_.overlayMutedByLink = overlayLink && st_.linkedMuteState;
    } else if (muteLinked) {
        st_.isRandomlyMuted[t] = st_.linkedMuteState.load();
    }

    // 8. Cycle start.
    if (pip == 0) {
        st_.groupStartFlag[t] = true;
        if (t == longest && !st_.timerEndsThisCycle && st_.timerFramesRemaining < at.cycleFrames)
            st_.timerEndsThisCycle = true;
        st_.positionInBar[t] = 0;
        st_.tripletCounter[t] = 0;
        st_.sixteenthCounter[t] = 0;
        st_.tickInNote[t] = 0;
        st_.soundRoles[t][kRoleBeat].rotation = 0;
        ++st_.cyclesStarted[t];
        send(MusicalEventType::newMetCycleStarted, std::int64_t(u));
        if (t == longest) {
            if (pass == 0 && st_.flashResetChoice == 1) st_.flashCounter = 0;
            send(MusicalEventType::newCycleStarted);
            // A tempo change queued for this cycle takes effect on this frame.
            st_.installStagedTiming(true);
            const bool itemEnds =
                (st_.timerMode[h] == 1 && st_.timerEndsThisCycle && st_.endOfRatesListNotified) ||
                st_.repeatsRemaining[h] == 0 || st_.presetWaitingForNextCycle;
            if (itemEnds) {
                endOfItem();
                return true;
            }
        }
        // A change of this line waiting for its cycle start plays from this frame
        // (after a tempo installed here, on whose grid it may be timed).
        st_.stagedLines.installAtCycleStart(st_, t);
    }

    // 9. Sixteenth tick.
    if (pis == 0 && st_.isPlaying) sixteenthTick(pass, t, u, h, longest);

    // 10. Triplet voices of the count layer.
    if (u == 0 && pis == tripletInSixteenth(grid, at)) {
        const std::int64_t c = engineMod(st_.tripletCounter[t], 3);
        if (c == 1 || c == 2) {
            const SoundRecord& role = st_.soundRoles[t][c == 1 ? kRoleTrip : kRoleLet];
            const SampleBuffer* sample = role.soundIndex < 0
                                             ? st_.tripletVoiceBank.sampleAt(c - 1)
                                             : st_.soundRoleSamples[t][c == 1 ? kRoleTrip : kRoleLet].get();
            if (!st_.overlayMutedByLink) countTrigger(sample, role.volume, kPanCount);
        }
        ++st_.tripletCounter[t];
    }

    // 11. Notes.
    noteStep(st_, t, u);
    return false;
}

void FrameRenderer::endOfItem() {
    st_.presetWaitingForNextCycle = false;
    send(MusicalEventType::stopAtEndOfCountOff);
    if (st_.autoAdvanceContinuePlaying) {
        // The playlist goes on: rewind here, switching in the holder that holds
        // the next item, so that it plays from this frame without a gap and from
        // the exact time the ending item's grid reached.
        st_.timerEndsThisCycle = false;
        const auto h = static_cast<std::size_t>(st_.currentHolder());
        st_.rewind(true, true, true, st_.sixteenthGrid(h).at(st_.frameCounter).phase);
    } else {
        // The main thread runs the full stop; sequencing ends on this frame.
        st_.isPlaying = false;
    }
    if (st_.autoAdvanceContinuePlaying && st_.playSoundWhenAdvancing)
        countTrigger(st_.advanceSoundBank.sampleAt(st_.advanceSoundChoice), 100, kPanCentre);
    st_.endOfRatesListNotified = false;
}

void FrameRenderer::sixteenthTick(int pass, std::size_t t, std::size_t u, std::size_t h,
                                  std::size_t longest) {
    const bool barStart = st_.positionInBar[t] == 0 || st_.positionInPattern[t] == 0;
    if (pass == 0 && barStart && st_.flashResetChoice == 2) st_.flashCounter = 0;
    if (u == 0 && st_.flashPeriod >= 1) {
        if (st_.flashCounter == 0) send(MusicalEventType::flashScreen);
        st_.flashCounter = engineMod(st_.flashCounter + 1, st_.flashPeriod);
    }
    auto resetStickings = [&] {
        st_.rudimentIndex[t] = 0;
        for (std::size_t k = 0; k <= 8; ++k) st_.soundRoles[t][k].rotation = 0;
    };
    if (barStart) {
        st_.sixteenthCounter[t] = 0;
        st_.tripletCounter[t] = 0;
        st_.soundRoles[t][kRoleBeat].rotation = 0;
        if (st_.accentResetType[t] == 5) st_.accentIndex[t] = 0;
        if (st_.rudimentResetType[t] == 5) resetStickings();
    }
    if (u == 0) countLayer(t, h);

    // Bookkeeping, both lines.
    ++st_.sixteenthInPattern[t];
    ++st_.sixteenthCounter[t];
    ++st_.sixteenthsPlayed[t];
    const auto& rates = st_.groupNoteRates[t];
    const auto groupCount = static_cast<std::int64_t>(rates.size());
    if (!st_.atPatternStart[t] && st_.sixteenthInGroup[t] == 0) {
        st_.groupStartFlag[t] = true;
        st_.groupIndex[t] = engineMod(st_.groupIndex[t] + 1, groupCount);
        st_.noteIndexInPattern[t] = -1;
        if (st_.accentResetType[t] == 1) st_.accentIndex[t] = 0;
        if (st_.rudimentResetType[t] == 1) resetStickings();
    }
    st_.atPatternStart[t] = false;
    st_.noteOffsetIndex[t] = 0;
    if (st_.groupIndex[t] == 0 && st_.sixteenthInGroup[t] == 0) {
        st_.patternWrapFlag[t] = true;
        st_.sixteenthInPattern[t] = 1;
        if (t == longest) --st_.repeatsRemaining[h];
        const std::int32_t accentReset = st_.accentResetType[t];
        if (accentReset == 2 || accentReset == 3 || accentReset == 5) st_.accentIndex[t] = 0;
        const std::int32_t rudimentReset = st_.rudimentResetType[t];
        if (rudimentReset == 2 || rudimentReset == 3 || rudimentReset == 5) resetStickings();
    }
    const std::int64_t g = st_.groupIndex[t];
    const std::int64_t rate = g >= 0 && g < groupCount ? rates[std::size_t(g)] : 1;
    st_.sixteenthInGroup[t] = engineMod(st_.sixteenthInGroup[t] + 1, rate);
    st_.tickFlag[t] = true;
}

void FrameRenderer::countLayer(std::size_t t, std::size_t h) {
    auto& roles = st_.soundRoles[t];
    auto& samples = st_.soundRoleSamples[t];
    const bool barStart = st_.positionInBar[t] == 0 || st_.positionInPattern[t] == 0;
    const bool overlayMuted = st_.overlayMutedByLink;

    // 1. Bar sound.
    bool barSpoken = false, quietBeat = false;
    SoundRecord& bar = roles[kRoleBar];
    if (barStart) {
        const SampleBuffer* sample = samples[kRoleBar].get();
        if (bar.soundIndex < 0) {
            sample = st_.countNumberBank.sampleAt(bar.rotation);
            bar.rotation = engineMod(bar.rotation + 1, bar.rotationSize);
            barSpoken = bar.volume > 0;
        }
        quietBeat = (roles[kRoleBeat].soundIndex >= 0 || bar.soundIndex < 0) && bar.volume > 50;
        if (!overlayMuted) countTrigger(sample, bar.volume, kPanCount);
    }

    // 2. Overlay marker.
    if (engineMod(st_.sixteenthsPlayed[t], st_.overlayMarkerPeriod[t]) == 0) {
        SoundRecord& marker = roles[kRoleOverlayMarker];
        const SampleBuffer* sample = samples[kRoleOverlayMarker].get();
        if (marker.soundIndex < 0) {
            sample = st_.countNumberBank.sampleAt(marker.rotation);
            marker.rotation = engineMod(marker.rotation + 1, marker.rotationSize);
        }
        if (!overlayMuted) countTrigger(sample, marker.volume, kPanCount);
    }

    // 3. Partial of the beat and its swing.
    const std::int64_t p = engineMod(st_.sixteenthCounter[t], 4);
    const std::size_t roleIndex = kRoleBeat + std::size_t(p);
    SoundRecord& role = roles[roleIndex];
    // The swung partial sounds on the floor of its exact place.
    std::int64_t swing = 0;
    if (st_.overlaySwingLink[h] != 0) {
        const std::int64_t swingType = st_.swingType[t];
        const double sixteenth = st_.sixteenthGrid(h).frames();
        const double share = (p == 1 || p == 3) && swingType == 1 ? 1.0
                             : p == 2 && swingType != 1           ? double(swingType)
                                                                  : 0.0;
        swing = framesInto(st_.sixteenthPhase, gridUnits(double(st_.swingValue[t]) * sixteenth * share));
    }

    // 4. The LED step. The event carries the sixteenth's place in the bar, not
    // only its partial: the main thread handles it later, when the counter has
    // moved on, and works out the beat and pulse from it.
    send(MusicalEventType::flashLEDfor16thPartial, st_.sixteenthCounter[t]);

    // 5. Partial sound.
    std::int64_t volume = quietBeat ? 0 : role.volume.load();
    const SampleBuffer* sample = samples[roleIndex].get();
    if (role.soundIndex < 0) {
        const bool eighthCount = st_.barlineBottom[t] == 8;
        if (p == 0 || (p == 2 && eighthCount)) {
            SoundRecord& beat = roles[kRoleBeat];
            const std::int64_t entry = beat.rotation;
            sample = st_.countNumberBank.sampleAt(entry);
            beat.rotation = engineMod(engineMod(entry + 1, st_.timeSignatureTop[t]), 20);
            if (entry == 0 && barSpoken) volume = 0;
        } else if (p == 2) {
            sample = st_.partialVoiceBank.sampleAt(1);
        } else {
            sample = st_.partialVoiceBank.sampleAt(eighthCount && roles[12].soundIndex < 0 ? 1 : p - 1);
        }
    }
    if (!overlayMuted) countTrigger(sample, volume, kPanCount, swing);
}

}  // namespace

void renderFrameStep(RenderContext& context, float* out, std::uint32_t channels) {
    FrameRenderer(context).renderFrame(out, channels);
}

bool beginRenderCall(RenderContext& c, float* out, std::uint32_t frameCount, std::uint32_t channels) {
    EngineState& st = *c.state;
    if (st.clearVoicesRequested.exchange(false, std::memory_order_acq_rel)) clearAllVoices(st);
    if (st.channelCount == 0 || frameCount == 0) {
        // Before the audio set-up nothing plays; a device still needs its buffer filled.
        std::fill(out, out + std::size_t(frameCount) * channels, 0.0f);
        return false;
    }
    return true;
}

void endRenderCall(RenderContext& c, const float* out, std::uint32_t frameCount, std::uint32_t channels) {
    if (c.recorder && c.state->isPlaying) c.recorder->append(out, std::size_t(frameCount) * channels);
}

}  // namespace tickora::engine
