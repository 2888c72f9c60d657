/*
 * Turns a song's stored fileName into a local path, checking its form before any path is built.
 * Attachment names go through the attachment look-up. Library addresses go through a URL parse and
 * a containment check against the music folder. Every rejection becomes a TranscribeError, except
 * a cloud file still downloading.
 */
#include "songs/model/SongFileLocation.h"

#include <cctype>

#include "exchange/attachments/FilePicker.h"
#include "platform/Paths.h"
#include "platform/URLComponents.h"
#include "songs/model/TranscribeError.h"
#include "store/iCloudError.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// The first dot must sit at index 36, after a UUID's text, and the extension must be 1 to 16
// letters or digits. So "<uuid>.m4a" passes, while "<uuid>.tar.gz" or a name with no dot fails.
bool attachmentForm(const std::string& name) {
    const auto dot = name.find('.');
    if (dot != 36 || !notation::UUID::fromString(std::string_view(name).substr(0, 36))) return false;
    const std::string extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > 16) return false;
    for (const char c : extension)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Both paths are resolved through links and ".." first. Example: folder /M and file /M/../x
// resolve to /x, relative "../x", so false.
bool isInside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path resolvedFolder = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path resolvedFile = fs::weakly_canonical(file, ec);
    if (ec) return false;
    const fs::path relative = resolvedFile.lexically_relative(resolvedFolder);
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

Result<fs::path> attachment(const std::string& name) {
    if (!attachmentForm(name)) return TranscribeError::invalidFileURL().asError();
    auto found = FilePicker::getURLForFilename(name);
    if (found.ok()) return found;
    // Only the still-downloading error passes through unchanged, so callers can tell waiting apart
    // from a missing file.
    if (found.error().domain == kiCloudErrorDomain &&
        found.error().code == static_cast<std::int64_t>(iCloudError::Case::stillDownloading))
        return found.error();
    return TranscribeError::cannotFindAudioFile(name).asError();
}

Result<fs::path> musicFile(const std::string& address) {
    const auto url = URLComponents::parse(address);
    if (!url || url->scheme != "file" || (!url->host.empty() && url->host != "localhost") ||
        url->path.empty() || url->path.front() != '/' || url->path.find('\0') != std::string::npos)
        return TranscribeError::invalidFileURL().asError();
    const fs::path file(url->path);
    if (!isInside(file, Paths::music())) return TranscribeError::invalidFileURL().asError();
    return file;
}

}  // namespace

bool SongFileLocation::isAttachmentName(const std::string& name) {
    return attachmentForm(name);
}

std::optional<std::string> SongFileLocation::attachedSongFileName(const Data& songData) {
    if (songData.empty()) return std::nullopt;
    auto song = TranscribedSong::decode(
        std::string_view(reinterpret_cast<const char*>(songData.data()), songData.size()));
    if (!song.ok() || song->sourceType != SongSourceType::fileSystem || !song->fileName ||
        !attachmentForm(*song->fileName))
        return std::nullopt;
    return song->fileName;
}

Result<fs::path> SongFileLocation::fileURL(const TranscribedSong& song) {
    if (!song.fileName || song.fileName->empty()) return TranscribeError::missingFileName().asError();
    switch (song.sourceType) {
        case SongSourceType::fileSystem:
            return attachment(*song.fileName);
        case SongSourceType::iPodLibrary:
            return musicFile(*song.fileName);
        // appleMusic and youTubeUrl songs have no local file.
        default:
            return TranscribeError::invalidFileURL().asError();
    }
}

}  // namespace tickora
