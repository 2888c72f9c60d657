// The rhythm line editor's model over a real store line and a display model of
// its own: a recording view and opener, and the services as plain values (the
// main queue's delayed work collected in `later`).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "LinearMetrics.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/lines/RudimentEntryModel.h"
#include "rhythm/lines/tests/RecordingLinePorts.h"
#include "sounds/SoundDetailsWrapper.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/StoreServices.h"
#include "store/tests/StoreFixture.h"

namespace tickora::testing {
namespace entry_tests {

// Builds an EntryList from literal values.
inline EntryList list(std::initializer_list<std::int64_t> values) {
    return EntryList(values);
}

// Keeps the last value given to each setter, appends each presented alert, rest editor and picker,
// and counts rebuild-type calls, so a test can read what the editor showed.
struct RecordingEntryView : RecordingRudimentEntryView {
    std::vector<EntryAlert> alerts;
    std::vector<RhythmRestEditInputs> restEditors;
    std::vector<ResetTypeRequest> resetPickers;
    std::string barText;
    std::string timeSig;
    std::string title;
    bool armed = false;
    void setTitle(const std::string& t) override { title = t; }
    void presentAlert(const EntryAlert& alert) override { alerts.push_back(alert); }
    void setBarPercentageText(const std::string& text) override { barText = text; }
    void setTimeSigTitle(const std::string& text) override { timeSig = text; }
    void setAccentArmed(bool on) override { armed = on; }
    void presentRestEditor(const RhythmRestEditInputs& in) override { restEditors.push_back(in); }
    void presentResetTypePicker(const ResetTypeRequest& request) override { resetPickers.push_back(request); }
    // Stays -1 until showInputPanel is called.
    std::int64_t panel = -1;
    std::string inputTitle;
    bool konnakolSelectorsHidden = true;
    bool ellipsisHidden = false;
    int relayouts = 0;
    void showInputPanel(std::int64_t mode) override { panel = mode; }
    void setInputButtonTitle(const std::string& t) override { inputTitle = t; }
    void setKonnakolSelectorsHidden(bool hidden) override { konnakolSelectorsHidden = hidden; }
    void setSoundsEllipsisHidden(bool hidden) override { ellipsisHidden = hidden; }
    void relayoutSoundButtons() override { ++relayouts; }
    // Tips, the rhythm panels and what keys hand to the panels.
    std::vector<std::string> tips;
    int tipDismissals = 0;
    // Returned by rhythmPanelsWidth; a test may change it before the editor asks.
    double panelsWidth = 900;
    bool savedHidden = false, paletteHidden = false, revealHidden = false, closeHidden = false;
    std::vector<std::string> paletteKeys;
    std::vector<std::int64_t> savedDigits;
    std::vector<PaletteButton> flashes;
    std::string debugText;
    int soundNameUpdates = 0;
    void showToolTip(const std::string& text, const std::string&, double) override { tips.push_back(text); }
    void dismissToolTip() override { ++tipDismissals; }
    double rhythmPanelsWidth() const override { return panelsWidth; }
    void setSavedRhythmsHidden(bool h) override { savedHidden = h; }
    void setRhythmPaletteHidden(bool h) override { paletteHidden = h; }
    void setRevealSavedRhythmsButtonHidden(bool h) override { revealHidden = h; }
    void setSavedRhythmsCloseButtonHidden(bool h) override { closeHidden = h; }
    void sendKeyToRhythmPalette(const std::string& key) override { paletteKeys.push_back(key); }
    void sendDigitToSavedRhythms(std::int64_t n) override { savedDigits.push_back(n); }
    void flashAccentPaletteButton(PaletteButton b) override { flashes.push_back(b); }
    void setAccentModeDebugText(const std::string& t) override { debugText = t; }
    void updateSoundNames() override { ++soundNameUpdates; }

    // Taps an action of the last alert.
    void tap(const std::string& action) {
        // An ASSERT here ends only tap itself. The first action with the title is run. A matching
        // action without a handler is treated as found and does nothing; only when no action
        // matches does the test fail.
        ASSERT_FALSE(alerts.empty());
        for (const auto& a : alerts.back().actions) {
            if (a.title != action) continue;
            if (a.handler) a.handler();
            return;
        }
        FAIL() << "no action " << action;
    }
    // Counts every alert presented with this title; an untitled alert compares as the empty
    // string.
    int count(const std::string& title) const {
        return static_cast<int>(std::count_if(alerts.begin(), alerts.end(), [&](const EntryAlert& a) {
            return a.title.value_or("") == title;
        }));
    }
};

// Counts how often the editor reports finishing, cancelling or a count-sound update back to
// whoever opened it.
struct RecordingOpener : RudimentEntryViewControllerDelegate {
    int finished = 0;
    int cancelled = 0;
    int soundUpdates = 0;
    void rudimentEntryViewControllerDidFinish(const RudimentEntryModel&, bool) override { ++finished; }
    void rudimentEntryViewControllerDidCancel() override { ++cancelled; }
    void updateCountSoundsForMetronome(std::int64_t, bool, const Value&) override { ++soundUpdates; }
};

class RudimentEntryModelTest : public StoreFixture {
  protected:
    void SetUp() override {
        // The store fixture comes up first; defaults and services are then reset, and the context
        // is taken from the shared manager.
        StoreFixture::SetUp();
        UserDefaults::resetForTesting();
        StoreServices::resetForTesting();
        context = CoreDataManager::sharedManager().viewContext();
    }
    void TearDown() override {
        // The editor goes before the display it was built over, whose model holds it as delegate;
        // both go before the context and the store.
        editor.reset();
        display.reset();
        context.reset();
        StoreServices::resetForTesting();
        StoreFixture::TearDown();
        UserDefaults::resetForTesting();
    }
    Metronome::Ptr newLine() { return Metronome::createEmptyMetronomeinManagedObjectContext(*context); }
    // A 4/4 line of the given groups, each a quarter note.
    Metronome::Ptr lineOf(std::initializer_list<std::int64_t> groups) {
        // For example, {3, 4, 2} gives rates [3, 4, 2] and note rates [4, 4, 4] in 4/4 with
        // detached accents off.
        auto met = newLine();
        Array rates, lengths;
        for (auto g : groups) {
            rates.emplace_back(g);
            lengths.emplace_back(std::int64_t{4});
        }
        met->setTimeSignatureTopValue(4);
        met->setTimeSignatureBottomValue(4);
        met->setRateList(Value(rates));
        met->setRateListNoteRates(Value(lengths));
        met->setDetachedAccentsValue(0);
        return met;
    }
    RudimentEntryModel& open(const Metronome::Ptr& met, std::int64_t highlight = 2,
                             std::string name = "Groove") {
        // Each call replaces the display and the editor, so any earlier editor is destroyed first.
        display = std::make_unique<StandaloneEntryDisplay>(metrics, 900, 300);
        editor = std::make_unique<RudimentEntryModel>(RudimentEntryInputs{0, std::move(name), met, highlight},
                                                      *display);
        editor->setView(&view);
        editor->setDelegate(&opener);
        RudimentEntryServices services;
        // Delayed work is only recorded, never run; a test runs entries of `later` itself, and
        // `delays` holds each task's delay at the same index.
        services.after = [this](double seconds, std::function<void()> task) {
            delays.push_back(seconds);
            later.push_back(std::move(task));
        };
        services.playSound = [this](std::int64_t index, double volume) {
            played.emplace_back(index, volume);
        };
        services.playSoundNamed = [this](const std::string& name, double volume) {
            playedNamed.emplace_back(name, volume);
        };
        services.voiceSampleForSymbol = sounds::SoundDetailsWrapper::voiceSampleNameForSymbol;
        // Reads use operator[], so an unknown key yields 0 or false and is added to the map.
        services.integerSetting = [this](const std::string& key) { return settings[key]; };
        services.setIntegerSetting = [this](const std::string& key, std::int64_t v) { settings[key] = v; };
        services.boolSetting = [this](const std::string& key) { return bools[key]; };
        services.setBoolSetting = [this](const std::string& key, bool v) { bools[key] = v; };
        services.isShowing4SoundButtons = [this] { return fourButtons; };
        services.setIsShowing4SoundButtons = [this](bool on) { fourButtons = on; };
        editor->setServices(std::move(services));
        // The display model's delegate is set to the editor before viewDidLoad, so anything the
        // model reports during loading reaches the editor.
        display->model().setDelegate(editor.get());
        editor->viewDidLoad();
        return *editor;
    }
    void cursorAtNote(std::int64_t note) {
        display->perform([note](RhythmDisplayModel& m) { m.highlightNoteNumber(note); });
    }
    // Turns a stored line value into the editor's integer list.
    static EntryList stored(const Value& v) { return RudimentEntryModel::integersFrom(v); }

    std::shared_ptr<ManagedObjectContext> context;
    LinearMetrics metrics;
    std::unique_ptr<StandaloneEntryDisplay> display;
    std::unique_ptr<RudimentEntryModel> editor;
    RecordingEntryView view;
    RecordingOpener opener;
    std::vector<double> delays;
    std::vector<std::function<void()>> later;
    std::vector<std::pair<std::int64_t, double>> played;
    std::vector<std::pair<std::string, double>> playedNamed;
    std::map<std::string, std::int64_t> settings;
    std::map<std::string, bool> bools;
    // The four-button layout starts on.
    bool fourButtons = true;
};

}  // namespace entry_tests
}  // namespace tickora::testing
