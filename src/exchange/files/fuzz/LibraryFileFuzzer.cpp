// Feeds arbitrary bytes to the library-file readers every import and restore
// uses: the container (a keyed archive naming its kind, mixes of archives one
// level deep) and, for short inputs, the backup file name and the file address
// an import reads its source from. Whatever the container lets through must
// keep within its limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/files/BackupFileName.h"
#include "exchange/files/LibraryArchiveReader.h"
#include "exchange/files/LibraryFileSource.h"
#include "platform/fuzz/FuzzSupport.h"

using namespace tickora;

namespace {

// Small record caps, so that a file of a few kilobytes can reach them.
LibraryArchiveLimits limits() {
    LibraryArchiveLimits limits;
    limits.maxPresets = 50;
    limits.maxPlaylists = 20;
    limits.maxPracticeEvents = 100;
    limits.maxNestedArchives = 8;
    return limits;
}

void checkContents(const LibraryArchiveContents& contents, const LibraryArchiveLimits& limits) {
    if (contents.presets.size() > limits.maxPresets) fuzz::fail("more presets than the cap", "");
    if (contents.playlists.size() > limits.maxPlaylists) fuzz::fail("more playlists than the cap", "");
    if (contents.practiceEvents.size() > limits.maxPracticeEvents) fuzz::fail("more events than the cap", "");
    if (contents.archivesRead > limits.maxNestedArchives + 1)
        fuzz::fail("more archives read than the cap", "");
    if (contents.unreadable && !contents.isEmpty()) fuzz::fail("records from an unreadable file", "");
}

void readNames(const std::string& text) {
    (void)importSourceForFileAddress(text);
    (void)BackupFileName::dateFromFileName(text);
    (void)BackupFileName::descriptionOfBackupFromFileNameWithFileName(text);
    (void)BackupFileName::getBackupDeviceFromFileName(text);
    const std::string cleaned = BackupFileName::cleanedFileName(text);
    if (cleaned.find('/') != std::string::npos) fuzz::fail("a cleaned name holds a folder", cleaned);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LibraryArchiveLimits caps = limits();
    auto contents = LibraryArchiveReader::read(Data(data, data + size), caps);
    if (contents) checkContents(*contents, caps);
    if (size <= 512) readNames(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
