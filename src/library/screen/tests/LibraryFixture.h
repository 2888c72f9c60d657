// The library screen's model over the real main screen model: a real store, the
// engine rendering offline with the generated samples, the manual main queue,
// and a voice that records what it is asked to say. Playlists of one-bar 4/4
// items of clicks play through by themselves; the render is read back per
// channel (the clicks pan hard left, the one-shot lane sounds in both, so the
// right channel holds cues, loop sounds and speech alone).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MainViewFixture.h"
#include "RenderTestSupport.h"
#include "engine/SampleBanks.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/LibraryViewController.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/audio/AudioFile.h"
#include "sounds/SampleLoader.h"
#include "sounds/SoundPreviews.h"
#include "sounds/TKSounds.h"
#include "store/PlaylistServices.h"

namespace tickora::testing {

struct RecordingVoice : SpeechSynthesizer {
    RecordingVoice() : SpeechSynthesizer({}) {}
    void speakUtterance(SpeechUtterance utterance) override { spoken.push_back(std::move(utterance)); }
    std::vector<SpeechUtterance> spoken;
};

struct RecordingLibraryView : DetachedLibraryView {
    std::vector<std::string> labels;
    std::vector<std::string> tips;
    struct Alert {
        std::string title, message;
        std::vector<AlertChoice> actions;
    };
    std::vector<Alert> alerts;
    std::shared_ptr<TempoEntryModel> keypad;
    LibraryKeypadPresentation keypadHow;
    bool sliderVisible = true;
    void setTempoPercentageLabel(const std::string& text) override { labels.push_back(text); }
    void showToolTip(const std::string& text, LibraryTipAnchor, double) override { tips.push_back(text); }
    void presentAlert(const std::string& title, const std::string& message,
                      std::vector<AlertChoice> actions) override {
        alerts.push_back({title, message, std::move(actions)});
    }
    void presentKeypad(std::shared_ptr<TempoEntryModel> k, const LibraryKeypadPresentation& how) override {
        keypad = std::move(k);
        keypadHow = how;
    }
    bool isTempoPercentageSliderVisible() override { return sliderVisible; }
};

class LibraryFixture : public MainViewFixture {
  protected:
    void SetUp() override {
        MainViewFixture::SetUp();
        loadGeneratedSamples(*banks);
        fillCatalogueOnce();
        sounds::playPreviewsThroughSamplePlayer(sounds::TKSounds::shared());
        engine.state().masterVolume = 0.7f;
        engine.state().panPositions[0] = 0.0f;
        mvc->loader().setStaticSounds(*banks);

        LibraryScreenServices::resetForTesting();
        AppDataServices services;
        services.isPlaying = [] { return TKState::isPlaying(); };
        LibraryScreenServices::addPlaylistStateEntries(services);
        AppDataServices::install(std::move(services));
        PlaylistServices playlists;
        playlists.isPlaying = [] { return TKState::isPlaying(); };
        PlaylistServices::install(std::move(playlists));

        auto recording = std::make_unique<RecordingVoice>();
        voice = recording.get();
        library = std::make_unique<LibraryViewController>(*mvc, app(), std::move(recording));
        library->setView(&libraryView);
        library->viewDidLoad();
        mvc->setDelegate(library.get());
    }
    void TearDown() override {
        library.reset();
        PlaylistServices::install({});
        LibraryScreenServices::resetForTesting();
        MainViewFixture::TearDown();
    }

    // The tool-tip facility: each numbered tip shows ("tip N") while asked for
    // no more than `times` times; `tipCounts` counts the requests.
    void installCountingTips() {
        MenusServices menus;
        menus.tip = [this](std::int64_t tip, std::int64_t times, std::function<void(const std::string&)> show) {
            if (++tipCounts[tip] > times) return false;
            show("tip " + std::to_string(tip));
            return true;
        };
        MenusServices::install(std::move(menus));
    }
    std::map<std::int64_t, std::int64_t> tipCounts;

    // The catalogue's file names, in index order, as the application hands them over once.
    static void fillCatalogueOnce() {
        static bool filled = false;
        if (filled) return;
        filled = true;
        struct NoSink : sounds::SampleSink {
            void appendSample(sounds::SampleBankId, std::size_t,
                              std::unique_ptr<const engine::SampleSource>) override {}
            void setMonophonicHihatIndexes(const std::vector<std::int64_t>&) override {}
            void setPolyphonicKonnakolIndexes(const std::vector<std::int64_t>&) override {}
        };
        NoSink sink;
        sounds::SampleLoader loader(sink);
        loader.loadAllSamples();
        loader.handOverToCatalogue(sounds::TKSounds::shared());
    }

    // One bar of 4/4 at `tempo`: four clicks, played once.
    Preset::Ptr bar(const std::string& name, std::int16_t tempo) {
        auto p = preset(name, tempo);
        asClickBar(p);
        return p;
    }
    // Makes `p` that bar, played once, keeping its name and tempo.
    static void asClickBar(const Preset::Ptr& p) {
        p->setRepeatsValue(1);
        auto line = p->met0();
        line->setRateList(Value(Array{Value(4)}));
        line->setRateListNoteRates(Value(Array{Value(16)}));
        line->setDefaultSoundToIndex(kClickSoundIndex);
        line->setCountMainVolumeLevelValue(100);
        line->changeVolForStickingLetters({9, 10, 11, 12, 13, 14, 15, 16}, 0);
    }

    // A playlist that plays through by itself, loaded with its first item.
    Setlist::Ptr playlistOf(const std::vector<std::pair<std::string, std::int16_t>>& items) {
        auto playlist = Setlist::createSetlistWithName("Gig", *view);
        for (const auto& [name, tempo] : items) SetlistSong::createNewSetlistSongFor(playlist, bar(name, tempo), -1);
        playlist->setAutoAdvanceValue(true);
        playlist->setAutoAdvanceContinuePlayingValue(true);
        playlist->setAutoAdvanceLoopingEnabledValue(false);
        return playlist;
    }
    void loops(const Setlist::Ptr& playlist, std::uint16_t passes, std::int16_t change) {
        playlist->setAutoAdvanceLoopingEnabledValue(true);
        playlist->setAutoAdvanceLoopNumberValue(passes);
        playlist->setBpmChangeEnabledValue(true);
        playlist->setBpmChangeValue(change);
        playlist->shouldPlaySoundWhenLooping(true);
    }
    void boundaries(const Setlist::Ptr& playlist, std::int64_t lower, std::int64_t upper, std::int64_t action) {
        playlist->updateDictOfExtraPropertiesValue(Value(true), tempo_boundary_enabled);
        playlist->updateDictOfExtraPropertiesValue(Value(lower), tempo_boundary_lower_limit);
        playlist->updateDictOfExtraPropertiesValue(Value(upper), tempo_boundary_upper_limit);
        playlist->updateDictOfExtraPropertiesValue(Value(action), tempo_boundary_action);
    }
    void load(const Setlist::Ptr& playlist) {
        app().setCurrentlyLoadedSetlist(playlist);
        library->loading().loadSetlistSong(playlist->setlistSongs().front());
        library->transport().updateStaticPlaylistVars();
        mainQueue->runPending();
    }

    // Renders in small slices so the main queue follows the device closely.
    std::vector<float> playFor(double seconds) { return play(seconds, 128.0 / 44100.0); }

    // The clicks alone (left minus right) and the one-shot lane alone (right).
    static std::vector<std::int64_t> clickOnsets(const std::vector<float>& out) {
        std::vector<float> split(out.size());
        for (std::size_t k = 0; 2 * k + 1 < out.size(); ++k) {
            split[2 * k] = out[2 * k] - out[2 * k + 1];
            split[2 * k + 1] = out[2 * k + 1];
        }
        return onsetsIn(split, 0);
    }
    static std::vector<std::int64_t> laneOnsets(const std::vector<float>& out) { return onsetsIn(out, 1); }

    // The first frame of each item (items of four clicks), from the first click.
    static std::vector<std::int64_t> itemStarts(const std::vector<std::int64_t>& clicks) {
        std::vector<std::int64_t> starts;
        for (std::size_t i = 0; i < clicks.size(); i += 4) starts.push_back(clicks[i] - clicks[0]);
        return starts;
    }
    // Each item's tempo from the length of its bar.
    static std::vector<std::int64_t> itemTempos(const std::vector<std::int64_t>& starts) {
        std::vector<std::int64_t> tempos;
        for (std::size_t i = 0; i + 1 < starts.size(); ++i)
            tempos.push_back(std::llround(4.0 * kFramesPerMinute / double(starts[i + 1] - starts[i])));
        return tempos;
    }

    // Which loop sound starts at `onset` in the lane's channel: 0, 1, -1, or 99 for none.
    static std::int64_t loopSoundAt(const std::vector<float>& out, std::int64_t onset) {
        const std::pair<const char*, std::int64_t> kinds[] = {
            {kLoopSoundSame, 0}, {kLoopSoundInc, 1}, {kLoopSoundDec, -1}};
        for (const auto& [name, kind] : kinds) {
            auto sample = AudioFile::decodeMono(sounds::soundFilePath(name, kLoopSoundType));
            if (!sample) continue;
            // The sound's first frames may be silent: it starts at most a few frames before the onset.
            for (std::int64_t lead = 0; lead < 8; ++lead) {
                const std::int64_t start = onset - lead;
                bool same = start >= 0;
                for (std::size_t i = 0; same && i < 2000 && i < sample->size(); ++i) {
                    const std::size_t at = 2 * std::size_t(start + std::int64_t(i)) + 1;
                    same = at < out.size() && std::fabs(out[at] - (*sample)[i]) < 1e-6f;
                }
                if (same) return kind;
            }
        }
        return 99;
    }

    std::unique_ptr<engine::SampleBanks> banks = std::make_unique<engine::SampleBanks>();
    RecordingVoice* voice = nullptr;
    RecordingLibraryView libraryView;
    std::unique_ptr<LibraryViewController> library;
};

}  // namespace tickora::testing
