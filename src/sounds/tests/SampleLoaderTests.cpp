/*
 * Exercises SampleLoader against the generated sounds folder. A loader decodes every catalogue
 * file and special bank into a sink, either a recording sink or the engine's banks, and
 * handOverToCatalogue then fills a TKSounds on the calling thread. Tests that only read the result
 * share one FullLoad, built on first use. Tests that break files work in a LinkedFolder, a
 * symlinked copy installed through setSoundsFolderForTesting. Other cases cover stop requests,
 * language variants of spoken files, the long-notes setting, the worker-and-main-queue path and
 * decoding on demand in the engine's banks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SoundTestSupport.h"
#include "engine/SampleBanks.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleCatalogue.h"
#include "sounds/SampleLoader.h"
#include "sounds/SpecialBanks.h"
#include "sounds/TKSounds.h"

namespace fs = std::filesystem;
using namespace tickora;
using namespace tickora::sounds;
using tickora::sounds::testing::RecordingSink;

namespace {

// One whole load with every generated file present, shared by the tests that only read it.
struct FullLoad {
    // Receives every bank the loader emits, keyed by SampleBankId, along with the ordering flag,
    // polyphonic indices and hi-hat data that the first test reads.
    RecordingSink sink;
    // Declared before catalogue, so it is initialised first; the catalogue is built from it.
    std::shared_ptr<InMemorySoundsDefaults> defaults = std::make_shared<InMemorySoundsDefaults>();
    TKSounds catalogue{defaults};
    // Held by pointer so it can be constructed inside fullLoad after the log capture has started.
    std::unique_ptr<SampleLoader> loader;
    // The log lines captured across load and hand-over, searched later for kAllSamplesLoadedLog.
    std::vector<std::string> log;
};

// Builds the load only on the first call. The pointer is never freed, so every later test in the
// process sees the same banks and catalogue, and any test that changes them must put them back.
FullLoad& fullLoad() {
    static FullLoad* load = [] {
        auto* l = new FullLoad;
        // The capture must exist before the loader is built and run, so it keeps every line they
        // write.
        DevLogCapture capture;
        l->loader = std::make_unique<SampleLoader>(l->sink);
        l->loader->loadAllSamples();
        // The hand-over runs here on the test thread and fills the shared catalogue.
        l->loader->handOverToCatalogue(l->catalogue);
        l->log = capture.lines();
        return l;
    }();
    return *load;
}

// A copy of the sounds folder made of links, so a test can take files away.
struct LinkedFolder {
    // As a member, it is destroyed after the destructor body runs, so the folder override is
    // cleared before the links go away.
    TemporaryDirectory dir;
    LinkedFolder() {
        // soundsFolder() still names the real folder here, because the override is only set after
        // the loop.
        for (const auto& e : fs::directory_iterator(soundsFolder()))
            fs::create_symlink(e.path(), dir.path() / e.path().filename());
        // From here on soundsFolder() names the link folder, so fs::remove in a test deletes a
        // link, not a real file.
        setSoundsFolderForTesting(dir.path());
    }
    // An empty path restores the real folder for later tests.
    ~LinkedFolder() { setSoundsFolderForTesting({}); }
};

}  // namespace

TEST(SampleLoader, FullLoadGivesTheCatalogueAndEveryBank) {
    auto& l = fullLoad();
    EXPECT_FALSE(l.sink.outOfOrder);
    EXPECT_TRUE(l.loader->failures().empty()) << l.loader->failures().front().fileName;
    const auto& main = l.sink.banks[SampleBankId::mainSoundBank];
    ASSERT_EQ(main.size(), 514u);
    // All 514 main-bank slots must hold decoded frames.
    for (std::size_t i = 0; i < main.size(); ++i) EXPECT_FALSE(main[i].empty()) << i;
    // Every special bank holds one sound per file of its table, loaded or not.
    for (int b = 1; b <= static_cast<int>(SampleBankId::keysBank); ++b) {
        auto bank = static_cast<SampleBankId>(b);
        EXPECT_EQ(l.sink.banks[bank].size(), specialBankFiles(bank, false).size()) << b;
    }
    // The sink must have received exactly indices 52 and 54 as polyphonic.
    EXPECT_EQ(l.sink.polyphonic, (std::vector<std::int64_t>{52, 54}));
    EXPECT_EQ(l.sink.hihats.size(), 24u);
    EXPECT_TRUE(l.loader->didLoadAllSamples());
    EXPECT_NE(std::find(l.log.begin(), l.log.end(), kAllSamplesLoadedLog), l.log.end());
}

// Uses the shared catalogue and changes its search string, then resets it to empty at the end so
// other readers of fullLoad see the unfiltered list.
TEST(SampleLoader, CatalogueFactsWithEveryFilePresent) {
    auto& c = fullLoad().catalogue;
    ASSERT_EQ(c.soundFileNamesForIndex.size(), 514u);
    EXPECT_EQ(c.soundFileNamesForIndex[513], "513_voice_snare");
    EXPECT_EQ(c.soundFileNamesForIndex[73], "73_flam-mono");
    EXPECT_EQ(c.soundFileNamesForIndex[86], "73_flam-mono");
    EXPECT_EQ(c.nameForSoundWithSystemIndex(73), "R Flam (lR)");
    EXPECT_EQ(c.nameForSoundWithSystemIndex(86), "L Flam (rL)");
    // 511 is the 514 entries minus the three hidden ones (386, 399 and 400). The list of pickable
    // sounds leaves them out, while the main bank still holds all 514.
    EXPECT_EQ(c.allSounds->size(), 511u);
    EXPECT_FALSE(c.nameForSoundWithSystemIndex(386).has_value());  // hidden, yet loaded
    EXPECT_FALSE(fullLoad().sink.banks[SampleBankId::mainSoundBank][386].empty());

    // After searching for "kick", the SC_Kicks section must list exactly these fifteen system
    // indices.
    c.updateSearchString("kick");
    std::set<std::int64_t> listed;
    for (const auto& section : c.filteredTableArray)
        if (section.sectionCategory == SC_Kicks)
            for (const auto& s : *section.sectionSounds) listed.insert(s->systemIndex);
    EXPECT_EQ(listed,
              (std::set<std::int64_t>{7, 11, 89, 90, 91, 92, 93, 94, 346, 379, 470, 473, 477, 479, 482}));
    c.updateSearchString("");
}

TEST(SampleLoader, AMissingFileKeepsItsIndexAsSilence) {
    // Taken before LinkedFolder changes the folder. If the shared load is not built yet, it is
    // built now from the complete real folder and can serve as the reference.
    auto& full = fullLoad().sink.banks[SampleBankId::mainSoundBank];
    LinkedFolder folder;
    // Removes one main-bank file and one special-bank file. Each must leave an empty slot instead
    // of shifting the sounds after it.
    fs::remove(soundsFolder() / "100_snare3.wav");
    fs::remove(soundsFolder() / "Konnakol_TiT.wav");
    RecordingSink sink;
    TKSounds catalogue{std::make_shared<InMemorySoundsDefaults>()};
    SampleLoader loader(sink);
    DevLogCapture log;
    loader.loadAllSamples();
    loader.handOverToCatalogue(catalogue);
    // The missing file is logged by name, without its extension.
    EXPECT_TRUE(log.contains("ERROR! Couldn't find file: 100_snare3"));
    const auto& main = sink.banks[SampleBankId::mainSoundBank];
    ASSERT_EQ(main.size(), 514u);
    EXPECT_TRUE(main[100].empty());
    for (std::size_t i = 0; i < main.size(); ++i) {
        if (i != 100) {
            // Every other slot must equal the full load, which shows that no index moved.
            EXPECT_EQ(main[i], full[i]) << i;
        }
    }
    EXPECT_EQ(catalogue.soundFileNamesForIndex[101], "101_snare4");
    EXPECT_EQ(catalogue.nameForSoundWithSystemIndex(101), "Snare4");
    EXPECT_FALSE(catalogue.nameForSoundWithSystemIndex(100).has_value());  // kept out of the picker
    // 510 is the 511 pickable sounds minus index 100, which stays out of the picker although its
    // slot remains.
    EXPECT_EQ(catalogue.allSounds->size(), 510u);
    const auto& drums = sink.banks[SampleBankId::konnakolDrumBank2];
    ASSERT_EQ(drums.size(), 70u);
    // Slot 4 of this bank is the one left empty by the removed Konnakol file, and its neighbours
    // still load.
    EXPECT_TRUE(drums[4].empty());
    EXPECT_FALSE(drums[6].empty());
    // One failure for each removed file.
    ASSERT_EQ(loader.failures().size(), 2u);
}

TEST(SampleLoader, AnUndecodableFileIsReportedAndSilent) {
    LinkedFolder folder;
    fs::remove(soundsFolder() / "470_808Kick.wav");
    // Writes text in place of the sound, so the file is found but cannot be decoded.
    std::ofstream(soundsFolder() / "470_808Kick.wav") << "not a sound file at all";
    std::vector<std::string> reported;
    SampleLoader::Hooks hooks;
    hooks.audioError = [&](const std::string& message, const Error* error) {
        reported.push_back(message);
        // The hook receives the message together with a non-null error object.
        EXPECT_NE(error, nullptr);
    };
    RecordingSink sink;
    TKSounds catalogue{std::make_shared<InMemorySoundsDefaults>()};
    SampleLoader loader(sink, hooks);
    loader.loadAllSamples();
    // Failures are collected during loadAllSamples and passed to audioError only at
    // handOverToCatalogue.
    EXPECT_TRUE(reported.empty()) << "reported on the main thread, at hand-over";
    loader.handOverToCatalogue(catalogue);
    EXPECT_EQ(reported, (std::vector<std::string>{"Error loading sample: 470_808Kick"}));
    EXPECT_TRUE(sink.banks[SampleBankId::mainSoundBank][470].empty());
    // The next sound still decodes, so one bad file does not end the load.
    EXPECT_FALSE(sink.banks[SampleBankId::mainSoundBank][471].empty());
}

TEST(SampleLoader, AStopAskedForEndsTheLoadBeforeTheNextFile) {
    int asked = 0;
    SampleLoader::Hooks hooks;
    // The hook returns false for its first three calls and true on the fourth, so exactly three
    // files are decoded before the load stops.
    hooks.shouldStop = [&] { return ++asked > 3; };
    RecordingSink sink;
    SampleLoader loader(sink, hooks);
    loader.loadAllSamples();
    std::size_t decoded = 0;
    for (const auto& [bank, samples] : sink.banks)
        for (const auto& sample : samples) decoded += sample.empty() ? 0 : 1;
    EXPECT_EQ(decoded, 3u);
    // Files skipped because of the stop are not recorded as failures.
    EXPECT_TRUE(loader.failures().empty()) << "the files left out are not failures";
}

TEST(SampleLoader, SpokenFilesFollowTheLanguageAndLongNotesCanStayOut) {
    auto defaults = std::make_shared<InMemorySoundsDefaults>();
    // With the "_SE" suffix, spoken files load their "_SE" variant when one exists. Entries
    // without a variant, such as slot 15 of staticVoiceCountBank, fall back to their base file.
    defaults->setObject(Value("_SE"), kVoiceCountLanguageKey);
    // With this key true, the keys bank takes keys_41, while the shared load, which lacks the key,
    // holds keys_long_41.
    defaults->setObject(Value(true), kDisableLoadingLongSoundsIntoMemoryKey);
    // setSoundsDefaults is global, so it is cleared right after the load, before any assertion can
    // end the test early.
    setSoundsDefaults(defaults);
    RecordingSink sink;
    SampleLoader loader(sink);
    loader.loadAllSamples();
    setSoundsDefaults(nullptr);
    using tickora::sounds::testing::decode;
    EXPECT_EQ(sink.banks[SampleBankId::countNumberBank][6], decode("voice_7_SE"));
    EXPECT_EQ(sink.banks[SampleBankId::mainSoundBank][335], decode("voice_7_SE"));
    EXPECT_EQ(sink.banks[SampleBankId::mainSoundBank][336], decode("voice_8_SE"));
    EXPECT_EQ(sink.banks[SampleBankId::staticVoiceCountBank][15], decode("Konnakol_Silence"));  // no variant
    EXPECT_EQ(sink.banks[SampleBankId::keysBank][40], decode("keys_41"));
    // The cue voice is not spoken, so it keeps its base file despite the language setting.
    EXPECT_EQ(sink.banks[SampleBankId::cueVoiceBank][0], decode("voice_ready"));
    EXPECT_EQ(fullLoad().sink.banks[SampleBankId::keysBank][40], decode("keys_long_41"));
}

// The whole way from the settings screen's switch: the setting writes its key
// into the user defaults, and the loader, reading them as the application
// connects them, takes the short bass and keys notes.
TEST(SampleLoader, TheSettingsSwitchKeepsLongNotesOutOfMemory) {
    TemporaryDirectory dir;
    // Points Paths at the temporary directory and resets UserDefaults, so the preference is
    // written to fresh storage.
    Paths::setRootForTesting(dir.path());
    UserDefaults::resetForTesting();
    DevLogCapture quiet;
    Preferences settings(UserDefaults::standardUserDefaults(), {});
    // Set through Preferences rather than by writing a key directly, so the test depends on the
    // key name Preferences actually writes.
    settings.disableLoadingLongSoundsIntoMemory = true;
    // Both lambdas go to the standard user defaults on every call, so the loader reads the value
    // stored just above.
    setSoundsDefaults(std::make_shared<FunctionSoundsDefaults>(
        [](const std::string& key) { return UserDefaults::standardUserDefaults().objectForKey(key); },
        [](const Value& value, const std::string& key) {
            UserDefaults::standardUserDefaults().setObject(value, key);
        }));
    RecordingSink sink;
    SampleLoader loader(sink);
    loader.loadAllSamples();
    // The overrides are undone in the reverse order they were set, before any assertion.
    setSoundsDefaults(nullptr);
    UserDefaults::resetForTesting();
    Paths::setRootForTesting({});

    using tickora::sounds::testing::decode;
    EXPECT_EQ(sink.banks[SampleBankId::keysBank][40], decode("keys_41"));
    EXPECT_EQ(sink.banks[SampleBankId::bassBank][0], decode("bass_01"));
    // The shared load, made without the setting, kept the long bass note, so the difference comes
    // from the setting alone.
    EXPECT_EQ(fullLoad().sink.banks[SampleBankId::bassBank][0], decode("bass_long_01"));
}

TEST(SampleLoader, LoadsOffTheMainThreadAndHandsOverOnIt) {
    // Main-thread work waits in this queue until runPending is called, which lets the test look at
    // the state between loading and hand-over.
    auto main = ManualMainQueue::install();
    // drain runs the queued load on this one-thread worker until it finishes.
    WorkerQueue worker("sample loading", 1);
    RecordingSink sink;
    TKSounds catalogue{std::make_shared<InMemorySoundsDefaults>()};
    SampleLoader loader(sink);
    bool done = false;
    loader.loadAllSamplesAsync(worker, catalogue, [&] {
        EXPECT_TRUE(isMainThread());
        done = true;
    });
    worker.drain();
    EXPECT_EQ(sink.banks[SampleBankId::mainSoundBank].size(), 514u);
    // Once the worker is done the banks are full, but nothing has been handed over yet:
    // didLoadAllSamples stays false and the catalogue stays empty until the main queue runs.
    EXPECT_FALSE(loader.didLoadAllSamples());
    EXPECT_TRUE(catalogue.soundFileNamesForIndex.empty());
    main->runPending();
    EXPECT_TRUE(done);
    EXPECT_TRUE(loader.didLoadAllSamples());
    EXPECT_EQ(catalogue.allSounds->size(), 511u);
}

TEST(SampleLoader, DeveloperAidWritesOneStatementPerNote) {
    // Numbers 1 through 13 give thirteen statements plus the header line, which makes 14 newlines.
    // Number 13 is named "Keys C 1", in line with keys_37 being "Keys C 3" in the catalogue.
    auto text = SampleLoader::outputFileLoadingStringsFromFileNum(1, 13, "Keys", SC_Keys, 0);
    // rfind with position 0 tests that the text starts with the header.
    EXPECT_EQ(text.rfind("//------------Melodic Sounds : Keys -----------\n", 0), 0u);
    EXPECT_NE(text.find("\"keys_13\", \"wav\", \"Keys C 1\""), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 14);
}

// The sounds are kept as 16-bit frames: every catalogue sound plays as exactly
// the floats a 32-bit decode of its file gives, at half the memory.
TEST(SampleLoader, SixteenBitFramesGiveBackTheDecodedFloatsExactly) {
    auto& l = fullLoad();
    const auto& main = l.sink.banks[SampleBankId::mainSoundBank];
    // The file names line up with the main bank slot by slot, so each slot is compared with a
    // fresh decode of its own file. ASSERT stops at the first mismatch.
    const auto& names = l.loader->fileNamesInIndexOrder();
    ASSERT_EQ(main.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(main[i], tickora::sounds::testing::decode(names[i])) << names[i];
}

// The engine's banks are laid out at start and decoded sound by sound as first
// needed: exactly the frames a whole decode gives, and silence (with a log
// line) for a file that went away after it was found.
TEST(SampleLoader, TheEnginesBanksDecodeEachSoundWhenFirstNeeded) {
    // Links again, so removing 471 later leaves the real folder alone.
    LinkedFolder folder;
    engine::SampleBanks banks;
    EngineSampleBanksSink sink(banks);
    // A temporary loader is enough, because the sink lays out the engine's banks during the load.
    SampleLoader(sink).loadAllSamples();
    ASSERT_EQ(banks.mainSoundBank.size(), 514u);
    // Laying out the banks decodes no frames.
    EXPECT_EQ(banks.mainSoundBank.framesDecoded() + banks.keysBank.framesDecoded(), 0u);
    // at() only looks and returns null for a sound not yet decoded. require() decodes it on
    // demand.
    EXPECT_EQ(banks.mainSoundBank.at(470), nullptr);

    const engine::SampleBuffer* kick = banks.mainSoundBank.require(470);
    ASSERT_NE(kick, nullptr);
    const auto expected = tickora::sounds::testing::decode("470_808Kick");
    ASSERT_EQ(std::size_t(kick->frames()), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(engine::sampleFrameValue(kick->data[i]), expected[i]) << i;
    // The decode counter grows by exactly this sound's frame count.
    EXPECT_EQ(banks.mainSoundBank.framesDecoded(), expected.size());

    // The file is removed after the load has found it. require must still return a buffer, with
    // zero frames, and log a line that starts with the file name and a colon.
    fs::remove(soundsFolder() / "471_808Snare.wav");
    DevLogCapture log;
    const engine::SampleBuffer* gone = banks.mainSoundBank.require(471);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->frames(), 0);
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Error loading sample: 471_808Snare: ", 0) == 0;
    }));
}
