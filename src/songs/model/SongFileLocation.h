// Where the media file of a file-based transcribed song lies, for the file
// player. The song's fileName comes from preset data and saved files, which
// arrive from outside (library files, sync), so it is held to its form before
// any path is made of it:
//  - fileSystem: one "<UUID>.<extension>" component, looked up in the attachment
//    folders (the device's first, then the cloud drive's), never outside them;
//  - iPodLibrary: a "file:" address whose path lies inside the music folder
//    once links and ".." are resolved.
// Other sources have no local file.
#pragma once

#include <filesystem>

#include "platform/Error.h"
#include "songs/model/TranscribedSong.h"

namespace tickora {

class SongFileLocation {
  public:
    // missingFileName without a name, invalidFileURL for a name of the wrong
    // form or source, and the attachment look-up's own error (a cloud file still
    // downloading) or cannotFindAudioFile when the file is nowhere.
    static Result<std::filesystem::path> fileURL(const TranscribedSong& song);
};

}  // namespace tickora
