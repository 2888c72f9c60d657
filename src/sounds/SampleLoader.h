// Finding every sample: the sound catalogue (sound indexes 0-513) and the
// twelve special banks, in one fixed order. Each file is looked up and its
// header read, so a file that cannot play is known at start; its frames are
// decoded (16-bit mono at 44,100 Hz) only when first needed, off the audio
// thread, through the source the sink is given (see engine/SampleBanks.h).
//
// Loading runs off the main thread (`loadAllSamples`, or `loadAllSamplesAsync`
// on a worker queue); the catalogue object is then filled on the main thread
// (`handOverToCatalogue`), which also reports the files that failed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/Error.h"
#include "platform/Value.h"
#include "sounds/SampleSink.h"
#include "sounds/SoundCategory.h"
#include "sounds/SpecialBanks.h"

namespace tickora::sounds {

class TKSounds;

inline constexpr const char* kAllSamplesLoadedLog = "--> All Samples Loaded";
inline constexpr const char* kKonnakolCountAlertTitle = "Error";
inline constexpr std::size_t kExpectedKonnakolCount = 70;

struct SampleLoadFailure {
    std::string fileName;
    bool missing = false;  // else: found but not decodable
    Error error;
};

class SampleLoader {
  public:
    struct Hooks {
        // The heads-up message (title, text) shown when the konnakol table is not 70 long.
        std::function<void(const std::string& title, const std::string& text)> headsUp;
        // Audio error reporting for a file that cannot be decoded: "Error loading sample: <name>".
        std::function<void(const std::string& message, const Error* error)> audioError;
        // Asked before each file (any thread): true ends the load early, every
        // later file left out (the program is quitting).
        std::function<bool()> shouldStop;
    };

    explicit SampleLoader(SampleSink& sink, Hooks hooks = {});

    // Finds everything, in order, and gives it to the sink. Any thread; touches no catalogue object.
    void loadAllSamples();
    // loadAllSamples on `worker`, then handOverToCatalogue and `completion` on the main queue.
    void loadAllSamplesAsync(DispatchQueue& worker, TKSounds& catalogue, std::function<void()> completion);
    // Main thread: registers the file names in index order, gives the visible
    // entries to the catalogue, reports failures and sets didLoadAllSamples.
    void handOverToCatalogue(TKSounds& catalogue);

    // One file into a bank; with addToList, also a catalogue entry. False when
    // the file is missing or cannot be decoded (its index then holds silence).
    bool loadSamplesFromFile(const std::string& fileName, const std::string& type,
                             const std::string& displayName, SC_ category, std::int64_t sortOrder,
                             SampleBankId bank, bool addToList);
    // The same, for a spoken file: its name goes through the language variant first.
    bool loadVoiceSamplesFromFile(const std::string& fileName, const std::string& type,
                                  const std::string& displayName, SC_ category, std::int64_t sortOrder,
                                  SampleBankId bank, bool addToList);

    bool didLoadAllSamples() const { return didLoadAllSamples_.load(std::memory_order_acquire); }
    const std::vector<std::int64_t>& indexesOfPolyPhonicKonnakolSounds() const { return polyphonicKonnakol_; }
    const std::vector<std::int64_t>& indexesOfMonoPhonicHihatSounds() const { return monophonicHihats_; }
    // The catalogue entries being built, and the indexes hidden from the sound picker.
    const std::vector<Dictionary>& soundChoicesWhileInitializing() const { return soundChoices_; }
    const std::vector<std::int64_t>& soundChoicesToHideInSoundPickerPage() const { return hidden_; }
    const std::vector<std::string>& fileNamesInIndexOrder() const { return fileNames_; }
    const std::vector<SampleLoadFailure>& failures() const { return failures_; }

    // A developer aid: one loading statement per melodic note file of a range of
    // file numbers, under a heading naming the range. Loading does not use it.
    static std::string outputFileLoadingStringsFromFileNum(int fromFileNum, int toFileNum,
                                                           const std::string& name, SC_ category,
                                                           int startOctave);

  private:
    std::size_t nextIndex(SampleBankId bank);

    SampleSink& sink_;
    Hooks hooks_;
    std::vector<std::size_t> bankCounts_;
    std::vector<Dictionary> soundChoices_;
    std::vector<std::int64_t> hidden_;
    std::vector<std::string> fileNames_;
    std::vector<std::int64_t> polyphonicKonnakol_;
    std::vector<std::int64_t> monophonicHihats_;
    std::vector<SampleLoadFailure> failures_;
    std::atomic<bool> didLoadAllSamples_{false};
};

}  // namespace tickora::sounds
