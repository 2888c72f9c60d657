/*
 * Finds or makes the song folders and reads the cloud folder's song files into the published list.
 * loadSavedSongs makes the folders first and hands the cloud folder to loadSongs. loadSongs
 * filters, size-checks, reads and decodes each file. The result is sorted by normalized title
 * before one assignment to savedSongs.
 */
#include "songs/model/SavedSongsModel.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/DevLog.h"
#include "platform/Locale.h"
#include "platform/Paths.h"
#include "store/StoreServices.h"
#include "ui/controls/FileManagerExtensions.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// A failed folder look-up gives none without touching the disk.
std::optional<fs::path> madeFolder(const Result<fs::path>& folder) {
    if (!folder.ok()) return std::nullopt;
    return FileManagerExtensions::createDirectoryIfNeeded(folder.value());
}

// A name starting with a dot; an empty name does not count as hidden.
bool isHidden(const fs::path& file) {
    const std::string name = file.filename().string();
    return !name.empty() && name.front() == '.';
}

}  // namespace

std::optional<fs::path> SavedSongsModel::libraryDirectory() const {
    return FileManagerExtensions::createDirectoryIfNeeded(Paths::root() / "Library");
}

std::optional<fs::path> SavedSongsModel::cloudFolder() const {
    return madeFolder(StoreServices::cloudAttachmentsFolder());
}

std::optional<fs::path> SavedSongsModel::localFolder() const {
    return madeFolder(StoreServices::localAttachmentsFolder());
}

void SavedSongsModel::loadSavedSongs() {
    const auto cloud = cloudFolder();
    (void)localFolder();
    if (const auto library = libraryDirectory())
        FileManagerExtensions::createDirectoryIfNeeded(*library / "TranscribedSongs");
    if (!cloud) {
        DevLog::write("NO DIR");
        return;
    }
    std::vector<std::pair<std::string, TranscribedSong>> keyed;
    // A missing title takes the empty key and sorts first. After NFC, a title typed with a
    // combining accent sorts with its precomposed twin. Byte order puts "Beta" before "alpha", and
    // stable_sort keeps listing order among equal keys.
    for (auto& song : loadSongs(*cloud))
        keyed.emplace_back(Locale::precomposed(song.title.value_or("")), std::move(song));
    // UTF-8 bytes compare in code-point order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TranscribedSong> songs;
    songs.reserve(keyed.size());
    for (auto& [title, song] : keyed) songs.push_back(std::move(song));
    // The whole list is replaced in one step.
    savedSongs = std::move(songs);
}

std::vector<TranscribedSong> SavedSongsModel::loadSongs(const fs::path& folder) const {
    std::vector<TranscribedSong> songs;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    // An unreadable folder yields an empty list and a log line, not an error.
    if (error) {
        DevLog::write("Error loading : " + error.message());
        DevLog::write("Error loading saved songs: " + error.message());
        return songs;
    }
    for (const auto& entry : entries) {
        const fs::path& file = entry.path();
        if (isHidden(file) || file.extension() != ".json") continue;
        std::error_code ec;
        // Links are not followed out of the folder.
        if (!fs::is_regular_file(entry.symlink_status(ec))) continue;
        const auto size = fs::file_size(file, ec);
        // A size that cannot be read skips the file, as one over the cap does.
        if (ec || size > kMaximumFileSize) {
            DevLog::write("Saved song skipped, larger than 8 MiB: " + file.filename().string());
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that failed to open leaves the stream neither good nor at its end, so it is
        // skipped here.
        if (!in.good() && !in.eof()) {
            DevLog::write("The file could not be read: " + file.filename().string());
            continue;
        }
        auto song = TranscribedSong::decode(text);
        // A file that is not a whole, valid song is logged with the decoder's reason and skipped;
        // the rest still load.
        if (!song.ok()) {
            DevLog::write(song.error().localizedDescription);
            continue;
        }
        songs.push_back(std::move(song).value());
    }
    return songs;
}

}  // namespace tickora
