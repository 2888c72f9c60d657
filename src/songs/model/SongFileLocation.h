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
#include <optional>
#include <string>

#include "platform/Error.h"
#include "platform/Value.h"
#include "songs/model/TranscribedSong.h"

namespace tickora {

class SongFileLocation {
  public:
    // missingFileName without a name, invalidFileURL for a name of the wrong
    // form or source, and the attachment look-up's own error (a cloud file still
    // downloading) or cannotFindAudioFile when the file is nowhere.
    static Result<std::filesystem::path> fileURL(const TranscribedSong& song);

    // The name of the song file a transcribe preset keeps among the attachments
    // (a file song whose name has the attachment form), read from the preset's
    // song data; none for other songs and for data that does not read.
    static std::optional<std::string> attachedSongFileName(const Data& songData);
    static bool isAttachmentName(const std::string& name);
};

}  // namespace tickora
