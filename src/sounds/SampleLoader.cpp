/*
 * Walks the special banks and the sound catalogue in a fixed order. It gives every file to the
 * sink under the next index of its bank, and records catalogue entries, hidden indexes and
 * failures as it goes. loadAllSamples does this on any thread. handOverToCatalogue must follow on
 * the main thread to copy the collected names and visible entries into the catalogue object and
 * report failures. loadAllSamplesAsync chains the two across a worker queue and the main queue.
 */
#include "sounds/SampleLoader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/DevLog.h"
#include "platform/Locale.h"
#include "platform/audio/AudioFile.h"
#include "sounds/MelodicSounds.h"
#include "sounds/SampleCatalogue.h"
#include "sounds/SampleFile.h"
#include "sounds/SoundFiles.h"
#include "sounds/SoundsDefaults.h"
#include "sounds/TKSounds.h"

namespace fs = std::filesystem;

namespace tickora::sounds {

namespace {
// The per-bank counters are sized keysBank + 1, so every bank id handed to nextIndex must not
// exceed keysBank.
constexpr std::size_t kBankCount = static_cast<std::size_t>(SampleBankId::keysBank) + 1;
}

SampleLoader::SampleLoader(SampleSink& sink, Hooks hooks)
    : sink_(sink), hooks_(std::move(hooks)), bankCounts_(kBankCount, 0) {}

std::size_t SampleLoader::nextIndex(SampleBankId bank) {
    // Post-increment returns the bank's current count and then advances it, so a bank's indexes
    // run 0, 1, 2… in the order its files are loaded.
    return bankCounts_[static_cast<std::size_t>(bank)]++;
}

bool SampleLoader::loadSamplesFromFile(const std::string& fileName, const std::string& type,
                                       const std::string& displayName, SC_ category, std::int64_t sortOrder,
                                       SampleBankId bank, bool addToList) {
    // Stopping returns before nextIndex, so the stopped file takes no index and nothing reaches
    // the sink for it.
    if (hooks_.shouldStop && hooks_.shouldStop()) return false;
    bool ok = false;
    std::unique_ptr<const engine::SampleSource> source;
    fs::path path = soundFilePath(fileName, type);
    std::error_code ec;
    // The error_code overload keeps a vanished or unreadable file from throwing. An empty path,
    // meaning the file was not found, skips the size query entirely.
    auto byteSize = path.empty() ? 0 : fs::file_size(path, ec);
    if (path.empty() || ec) {
        devlog("ERROR! Couldn't find file: %s", fileName.c_str());
        failures_.push_back({fileName, true, Error{kAudioFileErrorDomain, kAudioFileCannotOpen, "missing"}});
    } else if (Status readable = AudioFile::probe(path); !readable) {
        // The header is read now, so a file that cannot play is reported and
        // kept out of the picker at start; its frames wait for first use.
        failures_.push_back({fileName, false, readable.error()});
    } else {
        source = std::make_unique<SampleFile>(path, fileName, byteSize);
        ok = true;
    }
    // A file that failed still takes its index, as silence: later indexes keep their sounds.
    std::size_t index = nextIndex(bank);
    sink_.appendSample(bank, index, std::move(source));
    if (addToList) {
        // The system index counts addToList calls only, so special-bank files never advance it.
        // fileNames_ and soundChoices_ grow together and stay parallel.
        auto systemIndex = static_cast<std::int64_t>(soundChoices_.size());
        fileNames_.push_back(fileName);
        soundChoices_.push_back(Dictionary{{kLoadSoundSystemIndex, Value(systemIndex)},
                                           {kLoadSoundFileName, Value(fileName)},
                                           {kLoadSoundDisplayName, Value(displayName)},
                                           {kLoadSoundCategory, Value(static_cast<int>(category))},
                                           {kLoadSoundSortOrder, Value(sortOrder)}});
        // A sound that cannot play is kept out of the picker, like the hidden ones.
        if (sortOrder < 0 || !ok) hidden_.push_back(systemIndex);
    }
    return ok;
}

bool SampleLoader::loadVoiceSamplesFromFile(const std::string& fileName, const std::string& type,
                                            const std::string& displayName, SC_ category,
                                            std::int64_t sortOrder, SampleBankId bank, bool addToList) {
    return loadSamplesFromFile(MelodicSounds::fileNameWithPreferredLanguageAppliedTo(fileName), type,
                               displayName, category, sortOrder, bank, addToList);
}

void SampleLoader::loadAllSamples() {
    const auto& catalogue = sampleCatalogue();
    // Special-bank files never join the picker list (addToList is false). longSoundsDisabled only
    // selects which files specialBankFiles returns for the bank.
    auto loadBank = [&](SampleBankId bank, bool longSoundsDisabled) {
        for (const auto& f : specialBankFiles(bank, longSoundsDisabled)) {
            if (f.spoken) {
                loadVoiceSamplesFromFile(f.fileName, "wav", f.displayName, f.category, f.sortOrder, bank,
                                         false);
            } else {
                loadSamplesFromFile(f.fileName, "wav", f.displayName, f.category, f.sortOrder, bank, false);
            }
        }
    };
    // Within loadAllSamples these are the only addToList calls, made for entries 0, 1, 2… in
    // order, so unless shouldStop ends the load, catalogue entry i gets system index i.
    auto loadCatalogueEntry = [&](std::size_t i) {
        const auto& e = catalogue[i];
        if (e.spoken) {
            loadVoiceSamplesFromFile(e.fileName, "wav", e.displayName, e.category, e.sortOrder,
                                     SampleBankId::mainSoundBank, true);
        } else {
            loadSamplesFromFile(e.fileName, "wav", e.displayName, e.category, e.sortOrder,
                                SampleBankId::mainSoundBank, true);
        }
    };

    // The sequence is: early banks, catalogue entry 0, later banks, then entries 1 onward. This
    // sequence decides every bank's index order, and it must stay fixed for stored indexes to keep
    // naming the same sounds.
    for (auto bank : banksLoadedBeforeCatalogueStart()) loadBank(bank, false);
    loadCatalogueEntry(0);
    // The long-sounds setting is read only here, so it affects the later banks; the early banks
    // always load with it off.
    bool longSoundsDisabled = soundsDefaults()->objectForKey(kDisableLoadingLongSoundsIntoMemoryKey).toBool();
    const auto& konnakol = MelodicSounds::shared().arrayOfKonnakolFilesAndNames;
    for (auto bank : banksLoadedAfterCatalogueStart()) {
        // Only a headsUp hook hears about a konnakol count other than kExpectedKonnakolCount. The
        // bank still loads whatever the table holds.
        if (bank == SampleBankId::konnakolBank && konnakol.size() != kExpectedKonnakolCount &&
            hooks_.headsUp) {
            char text[160];
            std::snprintf(
                text, sizeof text,
                "Error!! You need to change KONNAKOL_ENUM_COUNT in tickora.h to be %zu to take long "
                "sounds into account",
                konnakol.size());
            hooks_.headsUp(kKonnakolCountAlertTitle, text);
        }
        loadBank(bank, longSoundsDisabled);
        // After the second konnakol drum bank, the indexes of konnakol entries whose size()
        // exceeds 3 go to the sink as polyphonic. Example: entry sizes 3, 4, 2 give {1}.
        if (bank == SampleBankId::konnakolDrumBank2) {
            polyphonicKonnakol_.clear();
            for (std::size_t k = 0; k < konnakol.size(); ++k)
                if (konnakol[k].size() > 3) polyphonicKonnakol_.push_back(static_cast<std::int64_t>(k));
            sink_.setPolyphonicKonnakolIndexes(polyphonicKonnakol_);
        }
        // The hi-hat list comes from the catalogue table, not from what actually loaded. It is
        // handed to the sink once the static voice count bank is done.
        if (bank == SampleBankId::staticVoiceCountBank) {
            monophonicHihats_ = monophonicHihatCatalogueIndexes();
            sink_.setMonophonicHihatIndexes(monophonicHihats_);
        }
    }
    // Starts at 1 because entry 0 was already loaded before the later banks.
    for (std::size_t i = 1; i < catalogue.size(); ++i) loadCatalogueEntry(i);
}

void SampleLoader::handOverToCatalogue(TKSounds& catalogue) {
    for (const auto& name : fileNames_) catalogue.addSoundFileNameInIndexOrder(name);
    std::vector<Dictionary> visible;
    for (const auto& entry : soundChoices_) {
        // Entries whose system index is in hidden_ are dropped here; those are the ones with a
        // negative sort order or a failed load. Each entry scans hidden_ linearly.
        auto index = entry.at(kLoadSoundSystemIndex).toInt();
        if (std::find(hidden_.begin(), hidden_.end(), index) == hidden_.end()) visible.push_back(entry);
    }
    catalogue.setSounds(visible);
    for (const auto& failure : failures_) {
        if (failure.missing) continue;  // already in the developer log while loading
        std::string message = "Error loading sample: " + failure.fileName;
        if (hooks_.audioError) {
            hooks_.audioError(message, &failure.error);
        } else {
            DevLog::write(message + ": " + failure.error.localizedDescription);
        }
    }
    DevLog::write(kAllSamplesLoadedLog);
    // This release store pairs with the acquire load in didLoadAllSamples, so a thread that reads
    // true also sees the catalogue state written above.
    didLoadAllSamples_.store(true, std::memory_order_release);
}

void SampleLoader::loadAllSamplesAsync(DispatchQueue& worker, TKSounds& catalogue,
                                       std::function<void()> completion) {
    // The loader and the catalogue are captured by pointer and reference, so both must outlive the
    // worker job and the main-queue job it posts. completion is moved through both hops.
    worker.async([this, &catalogue, completion = std::move(completion)]() mutable {
        loadAllSamples();
        DispatchQueue::main().async([this, &catalogue, completion = std::move(completion)] {
            handOverToCatalogue(catalogue);
            if (completion) completion();
        });
    });
}

// Returns a heading line, then one loadSamplesFromFile statement per file number from fromFileNum
// to toFileNum inclusive. A range with from > to gives only the heading.
std::string SampleLoader::outputFileLoadingStringsFromFileNum(int fromFileNum, int toFileNum,
                                                              const std::string& name, SC_ category,
                                                              int startOctave) {
    char line[256];
    std::snprintf(line, sizeof line, "//------------Melodic Sounds : %s -----------\n", name.c_str());
    std::string text = line;
    std::string core = Locale::lowercased(name) + "_";
    const auto& notes = MelodicSounds::DefinedNoteNames();
    for (int n = fromFileNum; n <= toFileNum; ++n) {
        // Example: with fromFileNum 5 and startOctave 2, file 18 gives k = 13, note name index 13
        // % 12 = 1 and octave 2 + 13 / 12 = 3. The file number prints as "18". DefinedNoteNames
        // needs at least 12 entries.
        int k = n - fromFileNum;
        std::snprintf(line, sizeof line,
                      "loadSamplesFromFile(\"%s%02d\", \"wav\", \"%s %s%d\", %d, 1, mainSoundBank, true);\n",
                      core.c_str(), n, name.c_str(), notes[static_cast<std::size_t>(k % 12)],
                      startOctave + k / 12, static_cast<int>(category));
        text += line;
    }
    return text;
}

}  // namespace tickora::sounds
