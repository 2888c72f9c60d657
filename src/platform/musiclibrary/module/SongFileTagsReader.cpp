// The song tags module's one exported function (see SongFileTags.h).
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <type_traits>

#include "platform/musiclibrary/SongFileTags.h"

extern "C" __attribute__((visibility("default"))) bool tickora_read_song_file_tags(
    const char* file, tickora::SongFileTags* tags) {
    // TagLib opens the file by name; the caller has made sure that name is a
    // regular file and not a link.
    TagLib::FileRef ref(file, true, TagLib::AudioProperties::Fast);
    // TagLib takes almost any bytes behind an ".mp3" name for a stream; a file
    // with no playable length is not a song.
    if (ref.isNull() || !ref.audioProperties() || ref.audioProperties()->lengthInMilliseconds() <= 0)
        return false;
    tags->lengthMilliseconds = ref.audioProperties()->lengthInMilliseconds();
    if (const TagLib::Tag* tag = ref.tag()) {
        tags->title = tag->title().to8Bit(true);
        tags->artist = tag->artist().to8Bit(true);
        tags->album = tag->album().to8Bit(true);
    }
    return true;
}

static_assert(std::is_same_v<decltype(&tickora_read_song_file_tags), tickora::ReadSongFileTags>,
              "the exported function has the type the program looks it up as");
