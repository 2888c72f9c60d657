// The music folder's index: a walk that reads tags with TagLib, and equality
// queries over the result.
#include "platform/musiclibrary/MusicFolderLibrary.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

std::string tagText(const TagLib::String& text) {
    return text.to8Bit(true);
}

std::optional<MusicLibraryItem> readItem(const fs::path& root, const fs::path& file) {
    // TagLib opens the file by name; the walk has already made sure that name is
    // a regular file and not a link.
    TagLib::FileRef ref(file.c_str(), true, TagLib::AudioProperties::Fast);
    // TagLib takes almost any bytes behind an ".mp3" name for a stream; a file
    // with no playable length is not a song.
    if (ref.isNull() || !ref.audioProperties() || ref.audioProperties()->lengthInMilliseconds() <= 0)
        return std::nullopt;
    MusicLibraryItem item;
    const fs::path relative = file.lexically_relative(root);
    item.persistentID = MusicFolderLibrary::persistentIDForRelativePath(relative);
    item.file = file;
    if (const TagLib::Tag* tag = ref.tag()) {
        item.title = tagText(tag->title());
        item.artist = tagText(tag->artist());
        item.albumTitle = tagText(tag->album());
    }
    // A song without a title tag is known by its file name, as file managers show it.
    if (item.title.empty()) item.title = file.stem().string();
    item.playbackDuration = ref.audioProperties()->lengthInMilliseconds() / 1000.0;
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
    for (; !ec && walk != fs::recursive_directory_iterator(); walk.increment(ec)) {
        const auto status = walk->symlink_status(ec);
        if (ec || !fs::is_regular_file(status) || !isAudioFileName(walk->path())) continue;
        if (++seen > maximumFiles) {
            devlog("Music folder: stopped indexing after %zu files", maximumFiles);
            break;
        }
        if (auto item = readItem(root, walk->path())) items.push_back(std::move(*item));
    }
    // The walk's order depends on the file system; the library's is by path.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return items;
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
