// The one seam between the program and TagLib, which reads a song file's tags
// and length. TagLib lives in a module of ours that alone links it, loaded the
// first time the music folder is indexed, so that a start does not map it. The
// module shares no code and no static state with the program: both sides meet
// through this struct and one C function.
#pragma once

#include <string>

namespace tickora {

struct SongFileTags {
    long long lengthMilliseconds = 0;
    std::string title;
    std::string artist;
    std::string album;
};

// Reads `file`'s tags into `tags`; false when the file is no song (TagLib
// cannot read it, or it has no playable length). Safe on any one thread.
using ReadSongFileTags = bool (*)(const char* file, SongFileTags* tags);
inline constexpr const char* kReadSongFileTagsSymbol = "tickora_read_song_file_tags";
inline constexpr const char* kSongTagsModuleFileName = "libtickora_song_tags.so";

}  // namespace tickora
