// The application as a user meets it: the launch opens the main metronome screen
// with the default preset loaded; Space starts it, four seconds play into the
// offline output, Space stops it; every click of the default preset is in the
// render at its frame on the exact grid, and the four seconds are one practice
// event of the default preset.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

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
#include "platform/Paths.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/DefaultsCloudSynchronizer.h"
#include "preferences/Preferences.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleLoader.h"
#include "sounds/SoundsDefaults.h"
#include "store/CoreDataManager.h"
#include "store/PlaylistServices.h"
#include "store/PracticeEvent.h"
#include "store/StoreServices.h"

namespace tickora {
namespace {

void ensureApplicationForUserTests() {
    static int argc = 1;
    static char name[] = "tickora-user-tests";
    static char* argv[] = {name, nullptr};
    static Application* application = new Application(argc, argv);
    (void)application;
    uitest::ensureApplication();
}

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
        ensureApplicationForUserTests();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        resetShared();
        LaunchSettings settings;
        settings.readyAudio = false;  // the test brings its own output unit
        launched =
            launchApplication([this](ApplicationServices& s) { return launch.makeMainScreen(s); }, settings);
        engine().state().channelCount = 2;
        auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
        offline = unit.get();
        engine().useOutputUnit(std::move(unit));
        sounds::EngineSampleBanksSink sink(banks);
        sounds::SampleLoader(sink).loadAllSamples();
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

    DevLogCapture quiet;
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    MainScreenLaunch launch;
    std::unique_ptr<LaunchedApplication> launched;
    engine::SampleBanks banks;
    OfflineAudioOutputUnit* offline = nullptr;
};

TEST_F(MainScreenUserTest, SpacePlaysTheDefaultPresetsClicksAtTheirFramesAndSpaceStopsThem) {
    auto view = CoreDataManager::sharedManager().viewContext();
    ASSERT_EQ(AppData::data().currentlyLoadedPreset()->objectID(),
              Preset::getDefaultPresetInMoc(*view)->objectID());
    const double bpm = double(AppData::data().tempo());

    pressSpace();
    EXPECT_TRUE(TKState::isPlaying());
    const std::vector<float> out = render(4.0);
    pressSpace();
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_FALSE(engine().state().isPlaying);

    // One click per beat from the first frame, on the exact grid: 2,646,000 / BPM frames apart.
    const auto onsets = userTestOnsets(out, 0);
    const double beat = 60.0 * 44100.0 / bpm;
    const auto beats = std::size_t(std::ceil((4.0 * 44100.0 - 2205) / beat));
    ASSERT_EQ(onsets.size(), beats) << "at " << bpm << " BPM";
    const std::int64_t leadIn = onsets[0];
    EXPECT_LT(leadIn, 64);
    for (std::size_t i = 0; i < onsets.size(); ++i)
        EXPECT_NEAR(double(onsets[i] - leadIn), double(i) * beat, 1.0) << "click " << i;

    // The played stretch is one practice event of four seconds, of the default preset.
    auto events = PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view);
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ(events->front()->secondsValue(), 4);
    EXPECT_EQ(events->front()->preset()->objectID(), Preset::getDefaultPresetInMoc(*view)->objectID());

    // Stopped: nothing more sounds.
    const auto after = offline->pull(44100);
    EXPECT_TRUE(std::all_of(after.begin() + 4410, after.end(), [](float s) { return s == 0.0f; }));
}

}  // namespace
}  // namespace tickora

namespace tickora {
namespace {

// Pages of subsystems not built yet open as a placeholder that says so, and close again.
TEST_F(MainScreenUserTest, APageNotBuiltYetSaysSo) {
    screen().model().navigation().showPreferences();
    settle();
    auto page = uitest::topPresented(launched->window.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "Settings");
    EXPECT_NE(uitest::labelText(page->view(), "pageNotAvailable").find(PageNotAvailableScreen::kMessage),
              std::string::npos);
    EXPECT_TRUE(launched->window->rect().contains(page->view()->geometry()));
    ASSERT_TRUE(uitest::saveScreenshot(launched->window.get(),
                                       uitest::screenshotPath("main_screen_page_placeholder.png")));
    uitest::pressEscape(launched->window.get());
    settle();
    EXPECT_EQ(uitest::topPresented(launched->window.get()), nullptr);
}

}  // namespace
}  // namespace tickora
