/*
 * Turns an error case into the user's text and into a platform Error in this domain.
 */
#include "songs/model/TranscribeError.h"

namespace tickora {

std::string TranscribeError::errorDescription() const {
    switch (case_) {
        case Case::cannotFindAudioFile:
            // Only this case carries a name, placed between fixed lines.
            return "Cannot find audio file with filename:\n" + filename_ +
                   "\n\nIt's possible that it isn't downloaded from iCloud.\nPlease check in:\niCloud "
                   "Drive/Tickora/Attached_Files";
        case Case::missingFileName:
            return "Missing filename";
        case Case::cannotCreateData:
            return "Can't create data from Song";
        case Case::invalidFileURL:
            return "Invalid file URL.";
        case Case::noAppleId:
            return "No Apple ID found.";
        case Case::appleMusicSongForPersistentIDNotFound:
            return "Apple Music Song For Persistent ID Not Found";
        case Case::noYouTubeAudioStream:
            return "No YouTube audio stream available.";
        case Case::notAvailableOnMac:
            return "Apple Music tracks can't be played on the mac version of Tickora.";
    }
    // Reached only for a value outside the named cases, giving an empty text.
    return {};
}

Error TranscribeError::asError() const {
    // The code is the case's position in the enum: invalidFileURL, fourth, gives 3.
    return Error(kTranscribeErrorDomain, static_cast<std::int64_t>(case_), errorDescription());
}

}  // namespace tickora
