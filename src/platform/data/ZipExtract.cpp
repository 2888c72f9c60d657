// Unpacking zip archives from outside. See Zip.h for what is refused and why.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <unzip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string_view>

#include "platform/Utf8.h"
#include "platform/data/Zip.h"
#include "platform/data/ZipTemporaryFile.h"

namespace tickora {

using ziputil::zipError;

namespace {

constexpr unsigned kHostUnix = 3;
constexpr unsigned long kEncryptedFlag = 1;
constexpr unsigned long kDosDirectoryAttribute = 0x10;
// What one folder costs on disk (a block of the usual file systems): charged
// against the unpacked-size limit, so that entries under many distinct deep
// paths, tiny in the archive, cannot fill the disk with folders.
constexpr std::uint64_t kBytesPerFolder = 4096;

// How many bytes the entries may unpack to, and whether the free space (not a
// fixed cap) set that, which the user is told in other words.
struct ByteBudget {
    std::uint64_t bytes = 0;
    bool byFreeSpace = false;
};

Error unpacksTooLarge(const ByteBudget& budget) {
    return zipError(Zip::kTooLarge, budget.byFreeSpace
                                        ? "There is not enough free space to unpack the archive."
                                        : "The archive unpacks too large.");
}

// Bytes free to this user on the file system `path` is on (or would be on: the
// nearest folder that exists); none when that cannot be known.
std::uint64_t freeBytesFor(std::filesystem::path path) {
    std::error_code ec;
    while (!path.empty() && !std::filesystem::exists(path, ec) && path != path.parent_path())
        path = path.parent_path();
    if (path.empty()) path = ".";
    struct statvfs fs {};
    if (::statvfs(path.c_str(), &fs) != 0) return 0;
    return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

ByteBudget byteBudget(const ZipLimits& limits, std::uint64_t archiveSize,
                      const std::filesystem::path& where) {
    ByteBudget budget{limits.totalByteLimit(archiveSize), false};
    const std::uint64_t free = freeBytesFor(where);
    const std::uint64_t usable = free > limits.keepFreeBytes ? free - limits.keepFreeBytes : 0;
    if (usable < budget.bytes) budget = {usable, true};
    return budget;
}

struct UnzCloser {
    void operator()(void* f) const {
        if (f) unzClose(f);
    }
};
using UnzHandle = std::unique_ptr<void, UnzCloser>;

struct Entry {
    std::string storedName;
    std::string path;  // relative, "/"-separated, no "." or ".." components
    bool directory = false;
    std::uint64_t declaredSize = 0;
};

Error unsafe(const std::string& name, const std::string& why) {
    return zipError(Zip::kUnsafeEntry, "The archive entry \"" + name + "\" " + why + ".");
}

// The entry's relative path, or an error when it could leave the folder or is
// deeper than the limit.
Result<std::string> safeRelativePath(const std::string& stored, std::size_t maxDepth) {
    std::string name = stored;
    for (char& c : name)
        if (c == '\\') c = '/';  // archives made on Windows separate with backslashes
    if (name.empty()) return unsafe(stored, "has no name");
    if (name[0] == '/') return unsafe(stored, "has an absolute name");
    std::string out;
    std::size_t depth = 0;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string_view part = std::string_view(name).substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return unsafe(stored, "points outside its folder");
        if (++depth > maxDepth) return unsafe(stored, "lies too deep");
        if (!out.empty()) out += '/';
        out += part;
    }
    if (out.empty()) return unsafe(stored, "has no name");
    return out;
}

// Every path the archive names, as a tree of components: adding a path costs
// its length in time and memory, however many folders it passes through.
class PathTree {
  public:
    enum class Clash { None, InsideFile, Collides };

    // Folders the paths added so far make, each counted once.
    std::uint64_t folderCount() const { return folders_; }

    // Refuses a path below a file, a file where a folder or file already is,
    // and a folder where a file is.
    Clash add(std::string_view path, bool directory) {
        Node* node = &root_;
        std::size_t start = 0;
        for (;;) {
            const std::size_t slash = path.find('/', start);
            const std::string_view part = path.substr(start, slash - start);
            auto it = node->children.find(part);
            if (it == node->children.end())
                it = node->children.emplace(std::string(part), std::make_unique<Node>()).first;
            Node* child = it->second.get();
            if (slash == std::string_view::npos) {
                const bool taken = child->file || (!directory && child->folder);
                if (taken) return Clash::Collides;
                if (directory && !child->folder) ++folders_;
                (directory ? child->folder : child->file) = true;
                return Clash::None;
            }
            if (child->file) return Clash::InsideFile;
            if (!child->folder) ++folders_;
            child->folder = true;
            node = child;
            start = slash + 1;
        }
    }

  private:
    struct Node {
        bool file = false;
        bool folder = false;
        std::map<std::string, std::unique_ptr<Node>, std::less<>> children;
    };
    Node root_;
    std::uint64_t folders_ = 0;
};

// `folderBytes` is what the folders the entries make count against the limit.
Result<std::vector<Entry>> readDirectory(unzFile zip, const ZipLimits& limits, const ByteBudget& budget,
                                         std::uint64_t& folderBytes) {
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK)
        return zipError(Zip::kNotAZip, "The data is not a zip archive.");
    if (global.number_entry > limits.maxEntries)
        return zipError(Zip::kTooLarge, "The archive holds too many entries.");

    std::vector<Entry> entries;
    // A directory that lists nothing has no first entry to go to.
    if (global.number_entry == 0) return entries;
    PathTree paths;
    std::uint64_t declaredTotal = 0;
    std::string name(limits.maxNameBytes + 1, '\0');
    int status = unzGoToFirstFile(zip);
    while (status == UNZ_OK) {
        if (entries.size() >= limits.maxEntries)
            return zipError(Zip::kTooLarge, "The archive holds too many entries.");
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
            return zipError(Zip::kDamaged, "The archive's directory is damaged.");
        // Checked before anything of the name is kept.
        if (info.size_filename > limits.maxNameBytes)
            return zipError(Zip::kUnsafeEntry, "The archive holds an entry whose name is too long.");
        Entry entry;
        entry.storedName.assign(name.c_str());
        if (entry.storedName.size() != info.size_filename)
            return unsafe(entry.storedName, "has a NUL in its name");
        // Written as it stands, such a name would make a file whose name no
        // UTF-8 program can show or type.
        if ((info.flag & ziputil::kUtf8NamesFlag) && !isWellFormedUTF8(entry.storedName))
            return zipError(Zip::kUnsafeEntry, "The archive holds an entry whose name is not valid UTF-8.");
        auto path = safeRelativePath(entry.storedName, limits.maxPathDepth);
        if (!path) return path.error();
        entry.path = std::move(*path);
        entry.declaredSize = info.uncompressed_size;

        const unsigned mode =
            (info.version >> 8) == kHostUnix ? static_cast<unsigned>(info.external_fa >> 16) : 0;
        const unsigned type = mode & S_IFMT;
        const bool markedFolder = entry.storedName.back() == '/' || entry.storedName.back() == '\\' ||
                                  type == S_IFDIR || (info.external_fa & kDosDirectoryAttribute);
        if (type == S_IFLNK) return unsafe(entry.storedName, "is a link");
        if (type != 0 && type != S_IFREG && type != S_IFDIR)
            return unsafe(entry.storedName, "is a special file");
        if (info.flag & kEncryptedFlag) return unsafe(entry.storedName, "is encrypted");
        if (markedFolder && (info.uncompressed_size != 0 || info.compressed_size > 2))
            return unsafe(entry.storedName, "is a folder that holds data");
        entry.directory = markedFolder;

        switch (paths.add(entry.path, entry.directory)) {
            case PathTree::Clash::None:
                break;
            case PathTree::Clash::InsideFile:
                return unsafe(entry.storedName, "lies inside a file");
            case PathTree::Clash::Collides:
                return unsafe(entry.storedName, "collides with another entry");
        }

        if (paths.folderCount() > limits.maxFolders)
            return zipError(Zip::kTooLarge, "The archive holds too many folders.");
        declaredTotal += info.uncompressed_size;
        folderBytes = paths.folderCount() * kBytesPerFolder;
        if (declaredTotal + folderBytes > budget.bytes) return unpacksTooLarge(budget);
        entries.push_back(std::move(entry));
        status = unzGoToNextFile(zip);
    }
    if (status != UNZ_END_OF_LIST_OF_FILE)
        return zipError(Zip::kDamaged, "The archive's directory is damaged.");
    return entries;
}

// Creates the folders of `relative` below `root`, one component at a time, never
// through anything but a real folder.
Status makeFolders(const std::filesystem::path& root, const std::string& relative,
                   const std::string& storedName) {
    std::filesystem::path current = root;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        current /= relative.substr(start, end - start);
        start = end + 1;
        if (::mkdir(current.c_str(), 0755) != 0 && errno != EEXIST)
            return zipError(Zip::kCannotCreate, "Could not make the folder for \"" + storedName + "\".");
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return unsafe(storedName, "lies inside a file");
    }
    return {};
}

Status extractEntry(unzFile zip, const Entry& entry, const std::filesystem::path& root, std::uint64_t& total,
                    const ByteBudget& budget) {
    if (entry.directory) return makeFolders(root, entry.path, entry.storedName);
    const auto slash = entry.path.rfind('/');
    if (slash != std::string::npos)
        if (Status s = makeFolders(root, entry.path.substr(0, slash), entry.storedName); !s) return s;

    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return zipError(Zip::kDamaged, "The entry \"" + entry.storedName + "\" is damaged.");
    const std::filesystem::path target = root / entry.path;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        unzCloseCurrentFile(zip);
        return zipError(Zip::kCannotCreate, "Could not create \"" + entry.storedName + "\".");
    }
    Status result;
    std::vector<char> buffer(1 << 16);
    std::uint64_t written = 0;
    for (;;) {
        const int got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got == 0) break;
        if (got < 0) {
            result = zipError(Zip::kDamaged, "The entry \"" + entry.storedName + "\" is damaged.");
            break;
        }
        written += static_cast<std::uint64_t>(got);
        total += static_cast<std::uint64_t>(got);
        // Counted on what actually inflates: the sizes an archive declares can lie.
        if (total > budget.bytes) {
            result = unpacksTooLarge(budget);
            break;
        }
        if (written > entry.declaredSize) {
            result =
                zipError(Zip::kDamaged, "The entry \"" + entry.storedName + "\" is larger than it claims.");
            break;
        }
        if (::write(fd, buffer.data(), static_cast<std::size_t>(got)) != got) {
            result = zipError(Zip::kCannotCreate, "Could not write \"" + entry.storedName + "\".");
            break;
        }
    }
    ::close(fd);
    const int closed = unzCloseCurrentFile(zip);
    if (result.ok() && closed != UNZ_OK)
        result = zipError(Zip::kDamaged, "The entry \"" + entry.storedName + "\" is damaged.");
    return result;
}

// The private folder the entries are unpacked into, removed with everything in
// it on every way out (errors and exceptions alike) unless it became the
// destination.
struct StagingFolder {
    std::filesystem::path path;
    ~StagingFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// Whether the file is a zip with no entries: nothing but the end record (and
// its comment). minizip refuses to open one, but it is a valid archive; a
// backup without attachments carries one.
bool isEmptyArchive(const std::filesystem::path& archive) {
    constexpr std::size_t kEndRecordSize = 22;
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(archive, ec);
    if (ec || size < kEndRecordSize || size > kEndRecordSize + 0xFFFF) return false;
    std::ifstream in(archive, std::ios::binary);
    unsigned char end[kEndRecordSize];
    if (!in.read(reinterpret_cast<char*>(end), kEndRecordSize)) return false;
    if (std::memcmp(end, "PK\x05\x06", 4) != 0) return false;
    // Disk numbers, entry counts, the directory's size and offset: all zero.
    for (std::size_t i = 4; i < 20; ++i)
        if (end[i] != 0) return false;
    return end[20] + (std::uint64_t{end[21]} << 8) == size - kEndRecordSize;
}

bool isEmptyFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec) && std::filesystem::is_empty(p, ec) && !ec;
}

}  // namespace

Status Zip::extractArchive(const std::filesystem::path& archive, const std::filesystem::path& destination,
                           const ZipLimits& limits) {
    try {
        return extract(archive, destination, limits);
    } catch (const std::bad_alloc&) {
        return zipError(kTooLarge, "There is not enough memory to unpack the archive.");
    }
}

Status Zip::extract(const std::filesystem::path& archive, const std::filesystem::path& destination,
                    const ZipLimits& limits) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(destination, ec));
    if (exists && !isEmptyFolder(destination))
        return zipError(kDestinationNotEmpty,
                        "The folder " + destination.filename().string() + " is not empty.");

    if (isEmptyArchive(archive)) {
        std::filesystem::create_directories(destination, ec);
        if (ec)
            return zipError(kCannotCreate,
                            "Could not make the folder " + destination.filename().string() + ".");
        return {};
    }
    UnzHandle zip(unzOpen64(archive.c_str()));
    if (!zip) return zipError(kNotAZip, "The data is not a zip archive.");
    const std::uint64_t archiveSize = std::filesystem::file_size(archive, ec);
    if (ec) return zipError(kCannotRead, "The archive could not be read.");
    const ByteBudget budget = byteBudget(limits, archiveSize, destination);
    std::uint64_t folderBytes = 0;
    auto entries = readDirectory(zip.get(), limits, budget, folderBytes);
    if (!entries) return entries.error();

    const auto parent =
        destination.parent_path().empty() ? std::filesystem::path(".") : destination.parent_path();
    std::filesystem::create_directories(parent, ec);
    std::string hidden = ".";
    hidden += destination.filename().string();
    hidden += ".partial-XXXXXX";
    std::string templ = (parent / hidden).string();
    if (!::mkdtemp(templ.data()))
        return zipError(kCannotCreate, "Could not make a folder beside " + destination.string() + ".");
    StagingFolder staging{templ};

    std::uint64_t total = folderBytes;
    int status = unzGoToFirstFile(zip.get());
    for (const Entry& entry : *entries) {
        if (status != UNZ_OK) return zipError(kDamaged, "The archive's directory is damaged.");
        if (Status s = extractEntry(zip.get(), entry, staging.path, total, budget); !s) return s;
        status = unzGoToNextFile(zip.get());
    }

    if (exists) std::filesystem::remove(destination, ec);
    if (::rename(staging.path.c_str(), destination.c_str()) != 0)
        return zipError(kCannotCreate,
                        "Could not move the entries into " + destination.filename().string() + ".");
    staging.path.clear();
    ::chmod(destination.c_str(), 0755);
    return {};
}

Status Zip::extractData(const Data& bytes, const std::filesystem::path& destination,
                        const ZipLimits& limits) {
    ziputil::TemporaryFile temp;
    if (!temp.ok()) return zipError(kCannotCreate, "No temporary file for the archive.");
    {
        std::ofstream out(temp.path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return zipError(kCannotCreate, "Could not write the archive to a temporary file.");
    }
    return extractArchive(temp.path(), destination, limits);
}

Result<std::vector<std::string>> Zip::entryNames(const std::filesystem::path& archive) {
    if (isEmptyArchive(archive)) return std::vector<std::string>{};
    UnzHandle zip(unzOpen64(archive.c_str()));
    if (!zip) return zipError(kNotAZip, "The data is not a zip archive.");
    std::vector<std::string> names;
    for (int status = unzGoToFirstFile(zip.get()); status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
        unz_file_info64 info{};
        char name[65536];
        if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return zipError(kDamaged, "The archive's directory is damaged.");
        names.emplace_back(name);
    }
    return names;
}

}  // namespace tickora
