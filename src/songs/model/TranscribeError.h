// Why the song of a transcribe preset cannot be found, read or made. Alerts and
// the transcribe host show `errorDescription`, so the texts are what the user
// reads; they are fixed English texts, not looked up in a string table.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kTranscribeErrorDomain = "TranscribeError";

class TranscribeError {
  public:
    enum class Case {
        cannotFindAudioFile,
        missingFileName,
        cannotCreateData,
        invalidFileURL,
        noAppleId,
        appleMusicSongForPersistentIDNotFound,
        noYouTubeAudioStream,
        notAvailableOnMac,
    };

    static TranscribeError cannotFindAudioFile(std::string filename) {
        return TranscribeError(Case::cannotFindAudioFile, std::move(filename));
    }
    static TranscribeError missingFileName() { return TranscribeError(Case::missingFileName); }
    static TranscribeError cannotCreateData() { return TranscribeError(Case::cannotCreateData); }
    static TranscribeError invalidFileURL() { return TranscribeError(Case::invalidFileURL); }
    static TranscribeError noAppleId() { return TranscribeError(Case::noAppleId); }
    static TranscribeError appleMusicSongForPersistentIDNotFound() {
        return TranscribeError(Case::appleMusicSongForPersistentIDNotFound);
    }
    static TranscribeError noYouTubeAudioStream() { return TranscribeError(Case::noYouTubeAudioStream); }
    static TranscribeError notAvailableOnMac() { return TranscribeError(Case::notAvailableOnMac); }

    Case errorCase() const { return case_; }
    const std::string& filename() const { return filename_; }

    std::string errorDescription() const;
    // This domain, the case's position as code, errorDescription as the text.
    Error asError() const;

  private:
    explicit TranscribeError(Case c, std::string filename = {}) : case_(c), filename_(std::move(filename)) {}
    Case case_;
    std::string filename_;
};

}  // namespace tickora
