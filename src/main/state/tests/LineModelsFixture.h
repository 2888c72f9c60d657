// The mixer and line-action models inside the real main screen model: a screen
// that records the mixer area, the strip and the panels, a mixer panel that
// records what it is shown, editors of other subsystems that record what they
// are opened with, and the store's line edits done in a few plain ways that a
// test can predict (a "shuffle" reverses, a displacement rotates).
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "MainViewFixture.h"
#include "RenderTestSupport.h"
#include "main/state/TempoEntryModel.h"
#include "main/state/tests/RecordingMainPorts.h"

namespace tickora::testing {

// A mixer panel double that keeps the last value each call gave, so a test can read what the mixer
// models sent.
struct RecordingMixerPanel : RecordingMixerPanelPort {
    FaderVolumes volumes{};
    std::map<std::int64_t, std::int64_t> moved;  // position → value
    std::set<std::int64_t> hidden;
    FaderTitles titles;
    bool lock = false, swingLink = false, metronomeSection = false;
    std::optional<std::int64_t> adjacent;
    void setFaderVolumes(const FaderVolumes& v) override { volumes = v; }
    // Each call overwrites the entry at its position, so moved holds only the latest value per
    // fader.
    void setFaderVolume(std::int64_t value, std::int64_t position) override { moved[position] = value; }
    void updateMixerHidingFadersInArray(const std::set<std::int64_t>& h, const FaderTitles& t) override {
        hidden = h;
        titles = t;
    }
    void setSwingLinkState(bool on) override { swingLink = on; }
    void updateMixerLockState(bool on) override { lock = on; }
    // Both arguments are ignored; a test sets adjacent to choose the answer, which is empty by
    // default.
    std::optional<std::int64_t> adjacentFaderTo(std::int64_t, bool) override { return adjacent; }
    void showMetronomeSection() override { metronomeSection = true; }
};

// A main-screen double that records the mixer area, the shuffle strip, the mute buttons and the
// session timer.
struct LineScreen : RecordingScreen {
    RecordingMixerPanel panel;
    std::shared_ptr<TempoEntryModel> keypad;
    // Keeps the tempo keypad model so a test can drive it after it was presented.
    void presentTempoEntry(std::shared_ptr<TempoEntryModel> k, bool) override { keypad = std::move(k); }
    void dismissTempoEntry() override { note("dismissTempoEntry"); }
    bool mixerButton = false;
    std::vector<std::string> counterTitles;
    ShuffleStripState strip;
    std::map<std::int64_t, bool> muteSelected;
    std::string sessionTitle;
    bool sessionEnabled = false, sessionItem = false;
    // The note holds the height cut to an int, e.g. "showVolumeMixer 180". The returned pointer is
    // always the member panel, so tests read lines.panel and the pointer lasts as long as this
    // screen.
    MixerPanelPort* showVolumeMixer(double height, bool) override {
        note("showVolumeMixer " + std::to_string(int(height)));
        return &panel;
    }
    void dismissVolumeMixer() override { note("dismissVolumeMixer"); }
    bool isMixerButtonOn() override { return mixerButton; }
    void setMixerButtonOn(bool on) override { mixerButton = on; }
    // Titles are appended, so the whole sequence of counter titles stays readable.
    void setShuffleCounterTitle(const std::string& t) override { counterTitles.push_back(t); }
    void updateShuffleLockStrip(const ShuffleStripState& s) override { strip = s; }
    void showShuffleLockHUD(std::int64_t line, const std::string& title) override {
        note("shuffleHUD " + std::to_string(line) + " " + title);
    }
    void hideHUDs() override { note("hideHUDs"); }
    // Keyed by line, so each line holds its latest selected state.
    void setMuteButtonSelected(std::int64_t line, bool on) override { muteSelected[line] = on; }
    void setSessionTimerBarItem(bool present) override { sessionItem = present; }
    void setSessionTimerButton(const std::string& title, bool enabled) override {
        sessionTitle = title;
        sessionEnabled = enabled;
    }
};

// Records each editor opening as text such as "transpose 0" and keeps the request objects and
// callbacks handed to the editors.
struct RecordingEditors : RecordingLineEditorsPort {
    std::vector<std::string> calls;
    std::vector<RudimentEditorRequest> rudimentEditors;
    std::vector<PasteAttributesRequest> pastes;
    std::function<void(const ChosenSound&)> soundChosen;
    std::function<void(const PresetTimerResult&)> presetTimerDone;
    // Looks anywhere in the history, so it proves a call was made but not its order or count.
    bool called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    void presentDisplaceShuffleEditor(const DisplaceShuffleRequest& r) override {
        calls.push_back("displaceShuffle " + std::to_string(r.initiatingMet));
    }
    void presentTransposeEditor(const TransposeRequest& r) override {
        calls.push_back("transpose " + std::to_string(r.initiatingMet));
    }
    // Keeps the chosen callback so a test can answer as if a sound were picked; the cancel
    // callback is dropped.
    void presentSingleSoundPicker(std::int64_t type, std::function<void(const ChosenSound&)> chosen,
                                  std::function<void()>) override {
        calls.push_back("singleSoundPicker " + std::to_string(type));
        soundChosen = std::move(chosen);
    }
    void presentFullSoundPicker(std::int64_t type) override {
        calls.push_back("fullSoundPicker " + std::to_string(type));
    }
    void presentTimeSignaturePicker(std::int64_t line, std::int64_t top, std::int64_t bottom, bool) override {
        calls.push_back("timeSignaturePicker " + std::to_string(line) + " " + std::to_string(top) + "/" +
                        std::to_string(bottom));
    }
    void presentPasteAttributes(const PasteAttributesRequest& r) override { pastes.push_back(r); }
    void presentRudimentEditor(const RudimentEditorRequest& r) override { rudimentEditors.push_back(r); }
    // Keeps done so a test can finish the preset timer later with a result of its choice.
    void presentPresetTimer(std::function<void(const PresetTimerResult&)> done) override {
        presetTimerDone = std::move(done);
        calls.push_back("presetTimer");
    }
    void dismissPresented(bool) override { calls.push_back("dismiss"); }
};

// A rhythm line's notes per quarter-note group, e.g. {2, 1, 1, 1}: two eighths, then quarters.
inline void setBeats(Metronome& line, const std::vector<std::int64_t>& notesPerBeat) {
    // Every count is paired with a rate of 4, so both lists have the same length: {2, 1} gives
    // notes {2, 1} and rates {4, 4}.
    Array notes, rates;
    for (std::int64_t n : notesPerBeat) {
        notes.push_back(Value(n));
        rates.push_back(Value(4));
    }
    line.setRateList(Value(notes));
    line.setRateListNoteRates(Value(rates));
}

inline std::vector<std::int64_t> integersOf(const Value& list) {
    std::vector<std::int64_t> out;
    // A value that is not an array gives an empty vector instead of failing.
    if (const Array* a = list.asArray())
        for (const Value& v : *a) out.push_back(v.toInt());
    return out;
}

inline Array arrayOf(const std::vector<std::int64_t>& values) {
    Array out;
    for (std::int64_t v : values) out.push_back(Value(v));
    return out;
}

// The store's edits in predictable forms: a shuffle reverses, a displacement rotates.
inline RhythmLineEdits predictableLineEdits() {
    RhythmLineEdits e;
    // Reverses a list's integers; used as the predictable shuffle.
    auto reversed = [](const Value& list) {
        auto v = integersOf(list);
        std::reverse(v.begin(), v.end());
        return arrayOf(v);
    };
    // Rotates right by steps. For {1, 2, 3} and steps 1, the start index is ((-1 % 3) + 3) % 3 =
    // 2, giving {3, 1, 2}; steps -1 gives index 1 and {2, 3, 1}.
    auto rotated = [](const Value& list, std::int64_t steps) {
        auto v = integersOf(list);
        // The empty case returns early so the modulo below never divides by zero.
        if (v.empty()) return arrayOf(v);
        const auto n = std::int64_t(v.size());
        // C++'s % keeps the sign of the dividend ((-1) % 3 is -1), so n is added and the modulo
        // repeated to land in 0..n-1.
        std::rotate(v.begin(), v.begin() + ((-steps) % n + n) % n, v.end());
        return arrayOf(v);
    };
    // Shuffle reverses and displacement rotates, each applied to both the notes and their rates so
    // the two lists stay paired. The returned Order is empty.
    e.displaceRhythmBy = [=](Metronome& m, std::int64_t steps, bool shuffle,
                             const std::optional<RhythmLineEdits::Order>&, bool, bool) {
        m.setRateList(Value(shuffle ? reversed(m.rateList()) : rotated(m.rateList(), steps)));
        m.setRateListNoteRates(
            Value(shuffle ? reversed(m.rateListNoteRates()) : rotated(m.rateListNoteRates(), steps)));
        return RhythmLineEdits::Order{};
    };
    e.displaceLine = [=](Metronome& m, std::int64_t line, std::int64_t steps) {
        if (line == 0)
            m.setCustomRudimentA(Value(rotated(m.customRudimentA(), steps)));
        else
            m.setCustomRudimentB(Value(rotated(m.customRudimentB(), steps)));
    };
    // Same line rule as displaceLine: 0 is A, anything else B, reversed instead of rotated.
    e.shuffleSoundsForLine = [=](Metronome& m, std::int64_t line,
                                 const std::optional<RhythmLineEdits::Order>&) {
        if (line == 0)
            m.setCustomRudimentA(Value(reversed(m.customRudimentA())));
        else
            m.setCustomRudimentB(Value(reversed(m.customRudimentB())));
        return RhythmLineEdits::Order{};
    };
    // Adds the semitones to every entry of rudiment A only and ignores the third argument: {1000}
    // by 3 gives {1003}.
    e.transposeChromaticBy = [](Metronome& m, std::int64_t semitones, std::int64_t) {
        auto v = integersOf(m.customRudimentA());
        for (auto& x : v) x += semitones;
        m.setCustomRudimentA(Value(arrayOf(v)));
    };
    return e;
}

class LineModelsFixture : public MainViewFixture {
  protected:
    // The base set-up runs first so the model exists. The recording screen and editors are then
    // attached, and the line services are replaced by a set holding only the predictable edits;
    // every other hook stays default.
    void SetUp() override {
        MainViewFixture::SetUp();
        mvc->setView(&lines);
        mvc->lines().setEditors(&editors);
        LineActionServices services;
        services.edits = predictableLineEdits();
        mvc->lines().setServices(services);
    }
    // The view is detached before the base tears down, so the model holds no pointer to this
    // fixture's screen while it is destroyed.
    void TearDown() override {
        mvc->setView(nullptr);
        MainViewFixture::TearDown();
    }
    MainLineModels& m() { return mvc->lines(); }
    // The engine's slot of a line in the playing holder.
    std::size_t slot(std::int64_t line) { return st().getStateMetronome(std::size_t(line), false); }
    // Loads a preset and opens the mixer panel on it.
    Preset::Ptr loadWithMixer(const std::string& name = "Groove") {
        // Loading the mixer queues work; running the queue makes the panel's recorded state ready
        // before the preset is returned.
        auto p = loadPreset(name);
        m().mixerLayout().loadMixer(true);
        mainQueue->runPending();
        return p;
    }

    // Installed as the main view in SetUp and detached in TearDown.
    LineScreen lines;
    RecordingEditors editors;
};

}  // namespace tickora::testing
