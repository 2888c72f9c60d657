// The transcribe benchmarks' song: a model over `bars` markers two seconds
// apart (every tenth a section start, shaped further by the caller) with a
// player that is always ready, never plays sound, and reports what it is told.
// The main queue is the manual one, pumped by the benchmark.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora::bench {

class BenchSongProvider : public SongProvider {
  public:
    float position = 0.0f;
    bool playing = false;
    std::optional<double> duration() override { return 4400.0; }
    float currentPosition() override { return position; }
    void seekTo(double seconds) override { position = static_cast<float>(seconds); }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void setSpeed(float) override {}
    bool isPlaying() override { return playing; }
    bool canRealtimeScrub() const override { return true; }
    bool playerIsReady() const override { return true; }
    VideoPlayerType videoPlayerType() const override { return VideoPlayerType::none(); }
};

struct BenchSong {
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    std::shared_ptr<BenchSongProvider> player = std::make_shared<BenchSongProvider>();
    std::shared_ptr<TranscribeModel> model;

    BenchSong(int bars, const std::function<void(Marker&, int index)>& shape) {
        DevLog::setSink([](const std::string&) {});
        UserDefaults::resetForTesting();
        TranscribedSong song;
        song.transcribeVersion = 2;
        for (int i = 0; i < bars; ++i) {
            Marker bar;
            bar.location = i * 2.0;
            bar.isSection = i % 10 == 0;
            if (shape) shape(bar, i);
            song.bars.push_back(bar);
        }
        auto provider = player;
        model = TranscribeModel::create(song, {}, [provider](const TranscribedSong&) -> Result<std::shared_ptr<SongProvider>> {
                    return std::shared_ptr<SongProvider>(provider);
                }).value();
        queue->runPending();
    }
    ~BenchSong() { DevLog::setSink(nullptr); }
};

}  // namespace tickora::bench
