// The main thread's cost of one display poll at 2,000 BPM: a sixteenth lasts
// 7.5 ms, so nearly every 10-ms poll finds both lines moved, a note and a new
// group on each, and the longest line's progress changed. Measured with every
// flag raised on every poll (the worst case), the poll's copies into the rhythm
// panels' labels, the rates display's labels, a row of LEDs per line flashing,
// the progress bar, and the offscreen repaint of what changed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>

#include <array>
#include <cstdlib>
#include <memory>

#include "main/screen/PendulumAndProgressViews.h"
#include "main/state/AppData.h"
#include "main/state/DisplayPoll.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/Transition.h"
#include "ui/controls/LEDDot.h"

namespace {

using namespace tickora;

QApplication& application() {
    static std::unique_ptr<QApplication> app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "tickora-bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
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

    PresetProgressBar* progress = nullptr;

  private:
    std::array<QLabel*, 2> panels_{}, rates_{};
    std::array<std::array<LEDDot*, kLeds>, 2> leds_{};
};

// `repaint`: whether each poll is followed by the repaint of what it changed.
void pollAt2000Bpm(benchmark::State& state, bool repaint) {
    application();
    Animations::setEnabled(false);
    auto queue = ManualMainQueue::install();
    TemporaryDirectory dir;
    Paths::setRootForTesting(dir.path());

    engine::EngineState st;
    st.isPlaying = true;
    st.longestLineSlot[0] = 0;
    st.repeats[0] = 4;
    st.sixteenthsInPattern[0] = st.sixteenthsInPattern[1] = 16;
    st.secondsPerBeat[0] = 0.03f;
    st.secondsPerSixteenth[0] = 0.0075f;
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
        ++sixteenth;
        for (std::size_t s : {0, 1}) {
            st.tickFlag[s] = st.noteFlag[s] = st.groupStartFlag[s] = true;
            st.sixteenthInPattern[s] = sixteenth % 16;
            st.notesPlayed[s] = sixteenth;
            st.noteIndexInPattern[s] = sixteenth % 16;
            st.currentGroupNoteCount[s] = 4;
            st.currentGroupNoteRate[s] = 4;
        }
        st.sixteenthsPlayed[0] = sixteenth % 64;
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

}  // namespace
