// Feeds arbitrary bytes to the transcribed-song reader, the one that takes a
// song from a library file's preset data or a saved-song file. Whatever reads
// must write back, and what it writes must read as the same song.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fuzz/FuzzSupport.h"
#include "songs/model/TranscribedSong.h"

using tickora::TranscribedSong;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tickora::fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto song = TranscribedSong::decode(bytes);
    if (!song) return 0;
    // A song read from outside holds only finite numbers, so it always writes.
    auto text = song->encoded();
    if (!text) tickora::fuzz::fail("a song read does not write", text.error().localizedDescription);
    auto again = TranscribedSong::decode(*text);
    if (!again)
        tickora::fuzz::fail("a written song does not read back",
                            again.error().localizedDescription + "\n" + *text);
    if (!(*again == *song)) tickora::fuzz::fail("the round trip changed the song", *text);
    return 0;
}
