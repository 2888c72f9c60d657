// The application as the launch builds it, for tests that use it as a user
// would: the main screen in its window on a fresh home of the test's own, the
// engine playing into an offline output with the generated samples, the main
// queue on virtual time; the render pulls the output and moves the clock on
// together, as the device would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "app/LaunchServices.h"
#include "app/MainScreenLaunch.h"
#include "engine/AudioEngine.h"
#include "engine/SampleBanks.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainScreenServices.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/GreetingQueue.h"
#include "platform/Paths.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Window.h"
#include "preferences/DefaultsCloudSynchronizer.h"
#include "preferences/Preferences.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleLoader.h"
#include "sounds/SoundsDefaults.h"
#include "sounds/TKSounds.h"
#include "store/CoreDataManager.h"
#include "store/PlaylistServices.h"
#include "store/StoreServices.h"

namespace tickora {
namespace {

// The first frame of every sound in a channel: the first sounding frame after at
// least 50 ms of silence (the samples end in true silence).
std::vector<std::int64_t> userTestOnsets(const std::vector<float>& stereo, int channel) {
    std::vector<std::int64_t> out;
    std::size_t quiet = 44100;
    for (std::size_t k = 0; 2 * k + 1 < stereo.size(); ++k) {
        const bool loud = stereo[2 * k + std::size_t(channel)] != 0.0f;
        if (loud && quiet > 2205) out.push_back(std::int64_t(k));
        quiet = loud ? 0 : quiet + 1;
    }
    return out;
}

class MainScreenUserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        prepareFreshHome();
        LaunchSettings settings;
        settings.readyAudio = false;  // the test brings its own output unit
        launched =
            launchApplication([this](ApplicationServices& s) { return launch.makeMainScreen(s); }, settings);
        engine().state().channelCount = 2;
        auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
        offline = unit.get();
        engine().useOutputUnit(std::move(unit));
        sounds::EngineSampleBanksSink sink(banks);
        sounds::SampleLoader loader(sink);
        loader.loadAllSamples();
        // The sound lists' catalogue, as the launch's own loading hands it over:
        // once, since the catalogue is the process's.
        static bool catalogued = false;
        if (!std::exchange(catalogued, true)) loader.handOverToCatalogue(sounds::TKSounds::shared());
        engine().setStaticSounds(banks);
        launched->window->resize(1280, 800);
        settle();
        queue->advance(1.0);
    }
    void TearDown() override {
        launched.reset();
        settle();
        resetShared();
        sounds::setSoundsDefaults(nullptr);
        Paths::setRootForTesting({});
    }
    // The application object, the manual main queue, and a home of this test's own.
    void prepareFreshHome() {
        apptest::delegateTestApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        resetShared();
        // The sounds' settings fall back to one kept in memory for the process;
        // a fresh home starts them afresh, whatever the tests before left there
        // (a help card shown only while its counter is low, among others).
        sounds::setSoundsDefaults(nullptr);
    }
    static void resetShared() {
        TKState::resetForTesting();
        AppData::resetForTesting();
        AppDataServices::resetForTesting();
        MainScreenServices::resetForTesting();
        CoreDataManager::resetSharedManagerForTesting();
        Preferences::resetSharedForTesting();
        DefaultsCloudSynchronizer::resetSharedForTesting();
        UserDefaults::resetForTesting();
        CloudKeyValueStore::resetForTesting();
        StoreServices::resetForTesting();
        PlaylistServices::resetForTesting();
        GreetingQueue::shared().resetForTesting();
    }
    void settle() {
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        for (int i = 0; i < 4; ++i) {
            global.drain();
            queue->runPending();
        }
    }
    engine::AudioEngine& engine() { return launched->services->engine(); }
    MainScreenViewController& screen() {
        return static_cast<MainScreenViewController&>(*launched->window->rootViewController());
    }
    void pressSpace() {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(screen().view(), &down);
    }
    // The output and the main thread side by side, as the device runs them.
    std::vector<float> render(double seconds) {
        std::vector<float> out;
        const auto total = std::size_t(seconds * 44100.0 + 0.5);
        for (std::size_t done = 0; done < total;) {
            const std::size_t n = std::min<std::size_t>(882, total - done);
            const auto block = offline->pull(n);
            out.insert(out.end(), block.begin(), block.end());
            done += n;
            queue->advance(double(n) / 44100.0);
        }
        return out;
    }

    // Space, `seconds` of output, Space: the first frame of each sound in the
    // left channel, the frames of one beat at the tempo, and how many beats
    // the stretch holds.
    struct PlayedBeats {
        std::vector<std::int64_t> onsets;
        double beatFrames = 0;
        std::size_t beats = 0;
    };
    PlayedBeats playBeats(double seconds) {
        const double bpm = double(AppData::data().tempo());
        pressSpace();
        const std::vector<float> out = render(seconds);
        pressSpace();
        PlayedBeats played;
        played.onsets = userTestOnsets(out, 0);
        played.beatFrames = 60.0 * 44100.0 / bpm;
        played.beats = std::size_t(std::ceil((seconds * 44100.0 - 2205) / played.beatFrames));
        return played;
    }

    DevLogCapture quiet;
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    MainScreenLaunch launch;
    std::unique_ptr<LaunchedApplication> launched;
    engine::SampleBanks banks;
    OfflineAudioOutputUnit* offline = nullptr;
};

}  // namespace
}  // namespace tickora
