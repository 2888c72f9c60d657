// The music folder's index: a walk that reads tags with TagLib (in a module
// loaded at the first walk, see SongFileTags.h), and equality
// queries over the result.
#include "platform/musiclibrary/MusicFolderLibrary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <mutex>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ModuleOnFirstUse.h"
#include "platform/musiclibrary/SongFileTags.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// TagLib's reader, loaded the first time a walk needs it (walks run on the
// global queue, so the loading is guarded); null when the module cannot be
// loaded, which its loader logs once.
std::mutex gTagModuleMutex;

ModuleOnFirstUse& tagModule() {
    static ModuleOnFirstUse module(kSongTagsModuleFileName, TICKORA_SONG_TAGS_MODULE_BUILD_PATH,
                                   kReadSongFileTagsSymbol, "Song files cannot be read");
    return module;
}

ReadSongFileTags tagReader() {
    std::lock_guard lock(gTagModuleMutex);
    const auto symbol = tagModule().symbol();
    return symbol.ok() ? reinterpret_cast<ReadSongFileTags>(symbol.value()) : nullptr;
}

std::optional<MusicLibraryItem> readItem(ReadSongFileTags readTags, const fs::path& root,
                                         const fs::path& file) {
    SongFileTags tags;
    if (!readTags(file.c_str(), &tags)) return std::nullopt;
    MusicLibraryItem item;
    const fs::path relative = file.lexically_relative(root);
    item.persistentID = MusicFolderLibrary::persistentIDForRelativePath(relative);
    item.file = file;
    item.title = tags.title;
    item.artist = tags.artist;
    item.albumTitle = tags.album;
    // A song without a title tag is known by its file name, as file managers show it.
    if (item.title.empty()) item.title = file.stem().string();
    item.playbackDuration = tags.lengthMilliseconds / 1000.0;
    return item;
}

}  // namespace

bool MusicLibraryQuery::matches(const MusicLibraryItem& item) const {
    return (!title || *title == item.title) && (!artist || *artist == item.artist) &&
           (!albumTitle || *albumTitle == item.albumTitle) &&
           (!persistentID || *persistentID == item.persistentID);
}

MusicFolderLibrary::MusicFolderLibrary(fs::path root) : root_(std::move(root)) {}

MusicFolderLibrary::~MusicFolderLibrary() = default;

std::uint64_t MusicFolderLibrary::persistentIDForRelativePath(const fs::path& relativePath) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char c : relativePath.generic_string()) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    // 0 means "no persistent id" to the song players.
    return hash == 0 ? 1 : hash;
}

bool MusicFolderLibrary::isAudioFileName(const fs::path& file) {
    static constexpr std::array<const char*, 14> kExtensions = {".mp3", ".m4a",  ".aac", ".flac", ".ogg",
                                                                ".oga", ".opus", ".wav", ".aif",  ".aiff",
                                                                ".wma", ".ape",  ".wv",  ".mpc"};
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

std::vector<MusicLibraryItem> MusicFolderLibrary::scan(const fs::path& root, std::size_t maximumFiles) {
    std::vector<MusicLibraryItem> items;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(root, ec))) return items;
    // Without follow_directory_symlink the walk never enters a linked folder.
    fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, ec);
    std::size_t seen = 0;
    ReadSongFileTags readTags = nullptr;
    for (; !ec && walk != fs::recursive_directory_iterator(); walk.increment(ec)) {
        const auto status = walk->symlink_status(ec);
        if (ec || !fs::is_regular_file(status) || !isAudioFileName(walk->path())) continue;
        if (++seen > maximumFiles) {
            devlog("Music folder: stopped indexing after %zu files", maximumFiles);
            break;
        }
        // Loaded at the first song file: a folder without any never loads TagLib.
        if (!readTags && !(readTags = tagReader())) break;
        if (auto item = readItem(readTags, root, walk->path())) items.push_back(std::move(*item));
    }
    // The walk's order depends on the file system; the library's is by path.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return items;
}

void MusicFolderLibrary::setTagModuleFileForTesting(const std::string& file) {
    std::lock_guard lock(gTagModuleMutex);
    tagModule().setModuleFileForTesting(file);
}

void MusicFolderLibrary::startIndexing() {
    std::lock_guard lock(mutex_);
    if (index_.valid()) return;
    auto promise = std::make_shared<std::promise<std::vector<MusicLibraryItem>>>();
    index_ = promise->get_future().share();
    DispatchQueue::global().async([promise, root = root_] { promise->set_value(scan(root)); });
}

std::vector<MusicLibraryItem> MusicFolderLibrary::items(const MusicLibraryQuery& query) {
    startIndexing();
    std::shared_future<std::vector<MusicLibraryItem>> index;
    {
        std::lock_guard lock(mutex_);
        index = index_;
    }
    std::vector<MusicLibraryItem> found;
    for (const auto& item : index.get())
        if (query.matches(item)) found.push_back(item);
    return found;
}

}  // namespace tickora
