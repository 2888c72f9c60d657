// The main thread's cost of one display poll at 2,000 BPM: a sixteenth lasts
// 7.5 ms, so nearly every 10-ms poll finds both lines moved, a note and a new
// group on each, and the longest line's progress changed. Measured with every
// flag raised on every poll (the worst case), the poll's copies into the rhythm
// panels' labels, the rates display's labels, a row of LEDs per line flashing,
// the progress bar, and the offscreen repaint of what changed. A third case
// runs the poll over the assembled main screen itself, showing the default
// preset with the rates display over its rhythm area.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "../QtBenchApplication.h"
#include "main/screen/MainScreenDisplays.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/PendulumAndProgressViews.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/DisplayPoll.h"
#include "main/state/MainScreenServices.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"
#include "preferences/Preferences.h"
#include "store/CoreDataManager.h"
#include "store/StoreServices.h"
#include "ui/controls/LEDDot.h"

namespace {

using namespace tickora;

QApplication& application() {
    static QApplication& app = [&]() -> QApplication& {
        QApplication& made = bench::application();
        assets::registerApplicationFonts();
        return made;
    }();
    return app;
}

constexpr int kLeds = 16;

// A screen of the widgets the poll feeds.
class PollScreen : public QWidget, public DisplayPollView {
  public:
    PollScreen() {
        resize(900, 400);
        for (int line = 0; line < 2; ++line) {
            panels_[line] = new QLabel(this);
            panels_[line]->setGeometry(10, 10 + 60 * line, 400, 40);
            rates_[line] = new QLabel(this);
            rates_[line]->setGeometry(420, 10 + 60 * line, 120, 40);
            for (int i = 0; i < kLeds; ++i)
                leds_[line][i] = new LEDDot(QRect(10 + 30 * i, 140 + 40 * line, 24, 24), QColor("#FFAA2B"),
                                            0.2, true, true, QString::number(i + 1), std::nullopt, this);
        }
        progress = new PresetProgressBar(this);
        progress->setGeometry(0, 396, 900, PresetProgressBar::kHeight);
    }
    void updateRhythmPanel(std::int64_t line, const RhythmPanelPosition& p) override {
        panels_[line]->setText(QString("%1 / %2").arg(p.current16thNoteInList).arg(p.totalCountsPlayed));
    }
    void updateRateForMet(std::int64_t line, std::int64_t notes, std::int64_t sixteenths) override {
        rates_[line]->setText(QString("%1:%2").arg(notes).arg(sixteenths));
    }
    void flashLedForMet(std::int64_t line, std::int64_t count, double decay) override {
        leds_[line][std::size_t(count % kLeds)]->flashWithDecay(decay);
    }

    // The big numbers, cycle counts, calculated lines, rates line and title are
    // not on this screen: their calls land nowhere, and the rate numbers count
    // as shown so the poll feeds the rates labels on every tick (the worst case).
    void setBigNumbersPercentComplete(float) override {}
    void rebuildCalculatedLineViews(std::int64_t) override {}
    void updateCurrentCycle(std::int64_t, std::int64_t) override {}
    bool rateNumbersVisible() override { return true; }
    void rotateLineForMet(std::int64_t, double) override {}
    void updatePresetTitle(const std::string&) override {}

    PresetProgressBar* progress = nullptr;

  private:
    std::array<QLabel*, 2> panels_{}, rates_{};
    std::array<std::array<LEDDot*, kLeds>, 2> leds_{};
};

// One poll's worth of engine changes at 2,000 BPM: both lines moved, each on a
// note that starts a new group, and the longest line's progress.
void advanceAt2000Bpm(engine::EngineState& st, std::int64_t sixteenth) {
    for (std::size_t s : {0, 1}) {
        st.tickFlag[s] = st.noteFlag[s] = st.groupStartFlag[s] = true;
        st.sixteenthInPattern[s] = sixteenth % 16;
        st.notesPlayed[s] = sixteenth;
        st.noteIndexInPattern[s] = sixteenth % 16;
        st.currentGroupNoteCount[s] = 4;
        st.currentGroupNoteRate[s] = 4;
    }
    st.sixteenthsPlayed[0] = sixteenth % 64;
}

void playingAt2000Bpm(engine::EngineState& st) {
    st.isPlaying = true;
    st.longestLineSlot[0] = 0;
    st.repeats[0] = 4;
    st.sixteenthsInPattern[0] = st.sixteenthsInPattern[1] = 16;
    st.secondsPerBeat[0] = 0.03f;
    st.secondsPerSixteenth[0] = 0.0075f;
}

// `repaint`: whether each poll is followed by the repaint of what it changed.
void pollAt2000Bpm(benchmark::State& state, bool repaint) {
    application();
    Animations::setEnabled(false);
    auto queue = ManualMainQueue::install();
    TemporaryDirectory dir;
    Paths::setRootForTesting(dir.path());

    engine::EngineState st;
    playingAt2000Bpm(st);
    PollScreen screen;
    screen.show();
    PresetProgress progress(st);
    progress.setView(screen.progress);
    ChangePropagation changes(AppData::data());
    DisplayPoll poll(st, AppData::data(), progress, changes);
    poll.setView(&screen);
    QApplication::processEvents();

    std::int64_t sixteenth = 0;
    for (auto _ : state) {
        advanceAt2000Bpm(st, ++sixteenth);
        poll.updateCountUIElements();
        if (repaint) QApplication::processEvents();
    }
    Paths::setRootForTesting({});
}

void BM_DisplayPollBothLinesAt2000Bpm(benchmark::State& state) {
    pollAt2000Bpm(state, true);
}
BENCHMARK(BM_DisplayPollBothLinesAt2000Bpm)->Unit(benchmark::kMicrosecond);

// The poll's own share: reading the record and handing the values to the widgets.
void BM_DisplayPollWithoutRepaint(benchmark::State& state) {
    pollAt2000Bpm(state, false);
}
BENCHMARK(BM_DisplayPollWithoutRepaint)->Unit(benchmark::kMicrosecond);

// The poll over the main screen as the application shows it (1280×800, the
// default preset, rates display over the rhythm area), each poll followed by
// the repaint of what it changed.
void BM_DisplayPollOnTheMainScreenAt2000Bpm(benchmark::State& state) {
    application();
    DevLogCapture quiet;
    auto queue = ManualMainQueue::install();
    TemporaryDirectory dir;
    Paths::setRootForTesting(dir.path());
    const auto resetShared = [] {
        AppData::resetForTesting();
        AppDataServices::resetForTesting();
        StoreServices::resetForTesting();
        CoreDataManager::resetSharedManagerForTesting();
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
        MainScreenServices::resetForTesting();
        TKState::resetForTesting();
    };
    resetShared();
    {
        auto screen = std::make_shared<MainScreenViewController>();
        Window window;
        window.resize(1280, 800);
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        screen->model().navigation().appDidFinishLaunchingWithShortCutItem(std::nullopt, true);
        queue->advance(1.0);
        QApplication::processEvents();

        engine::EngineState st;
        playingAt2000Bpm(st);
        PresetProgress progress(st);
        progress.setView(screen.get());
        ChangePropagation changes(AppData::data());
        DisplayPoll poll(st, AppData::data(), progress, changes);
        poll.setView(screen.get());
        MainScreenDisplays& displays = screen->displays();
        displays.feedback().turnRatesDisplayOn(true);
        displays.showRatesUI(true);
        displays.placeRatesDisplay(RatesDisplayPosition::pattern);
        queue->runPending();
        QApplication::processEvents();

        std::int64_t sixteenth = 0;
        for (auto _ : state) {
            advanceAt2000Bpm(st, ++sixteenth);
            poll.updateCountUIElements();
            QApplication::processEvents();
        }
    }
    resetShared();
    Paths::setRootForTesting({});
}
BENCHMARK(BM_DisplayPollOnTheMainScreenAt2000Bpm)->Unit(benchmark::kMicrosecond);

}  // namespace
