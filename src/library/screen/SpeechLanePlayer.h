// Plays spoken utterances on the engine's one-shot lane, so announcements are
// heard in, and rendered with, the metronome's own output.
//
// The lane reads an utterance's frames from the audio thread for as long as it
// sounds, so the frames stay here until the lane is done with them: when its time
// is up the utterance's sound is stopped on the lane, and the frames are freed
// once the lane has taken that stop. Frames the lane may still read when the
// player goes are kept for the life of the process. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/OneShotLane.h"
#include "engine/SampleBuffer.h"
#include "platform/DispatchTimer.h"

namespace tickora {

class SpeechLanePlayer {
  public:
    // How often frames waiting for the lane are looked at again.
    static constexpr double kCollectSeconds = 0.25;

    explicit SpeechLanePlayer(engine::OneShotLane& lane) : lane_(lane) {}
    ~SpeechLanePlayer();
    SpeechLanePlayer(const SpeechLanePlayer&) = delete;
    SpeechLanePlayer& operator=(const SpeechLanePlayer&) = delete;

    void play(std::vector<float> frames, float gain);
    // Utterances whose frames are still held.
    std::size_t framesHeld() const { return held_.size(); }

  private:
    struct Held {
        std::unique_ptr<engine::OwnedSample> sample;
        std::uint32_t soundId = 0;
        // The place of the stop of its sound; none until its time is up.
        std::optional<std::size_t> stopPlace;
        bool timeUp = false;
    };
    void timeIsUp(std::uint32_t soundId);
    void collect();

    engine::OneShotLane& lane_;
    std::vector<Held> held_;
    std::uint32_t nextId_ = 0;
    bool collecting_ = false;
    CancelToken alive_;
};

}  // namespace tickora
