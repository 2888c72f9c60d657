/*
 * Takes library files from local file addresses, web links and the demo library, and hands their
 * bytes to LibraryArchiveReader and then to a ZEFImporter. A local file first passes
 * openCheckedFile's type and size checks. A download already in the temporary folder is read
 * directly; any other file is copied piece by piece to a unique temporary file, which is read
 * instead and removed when the open ends. Web links are fetched with a time and size limit and
 * finished in finishDownload. importZippedData refuses unreadable, kindless or fully damaged files
 * with an alert, queues each attached-file zip on the main queue and then starts the importer.
 */
#include "exchange/import/ImportQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "app/shell/AppDetails.h"
#include "app/shell/MakerWebsite.h"
#include "app/shell/StartupCode.h"
#include "exchange/attachments/FilePicker.h"
#include "exchange/files/LibraryArchiveReader.h"
#include "exchange/files/LibraryFileSource.h"
#include "exchange/import/ImportServices.h"
#include "exchange/import/ZEFImporter.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/URLComponents.h"
#include "platform/data/KeyedUnarchiver.h"
#include "platform/data/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "store/LibraryArchiveKeys.h"

namespace tickora {
namespace {

// One instance lives in this function-local static. shared() makes it on first use, and
// setSharedForTesting can replace it or empty it so that the next shared() makes a fresh one.
std::shared_ptr<ImportQueue>& sharedSlot() {
    static std::shared_ptr<ImportQueue> slot;
    return slot;
}

// Closes a descriptor on every path.
struct FileDescriptor {
    // -1 stands for no descriptor, and the destructor closes only values of 0 or more.
    int fd = -1;
    explicit FileDescriptor(int f) : fd(f) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Copying is deleted, so one owner closes each descriptor exactly once.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
};

// Removes the temporary copy whatever way the open ends.
struct RemoveOnExit {
    std::filesystem::path path;
    ~RemoveOnExit() {
        // The path is set only once a file of ours exists, so an open that fails earlier removes
        // nothing.
        if (path.empty()) return;
        // The error_code overload keeps the destructor from throwing; a failure is only logged.
        std::error_code error;
        std::filesystem::remove(path, error);
        if (error) devlog("‼️Failed to handle the file: %s", error.message().c_str());
    }
};

Error fileError(ImportQueue::ErrorCode code, const std::string& message) {
    return Error(kImportQueueErrorDomain, code, message);
}

// Opens a file from outside without blocking (a FIFO would wait for a writer)
// and checks it is a regular file of an allowed size before anything is read.
Result<std::pair<int, std::uintmax_t>> openCheckedFile(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of child processes, and O_NOCTTY stops a terminal device
    // from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fileError(ImportQueue::kUnreadableFile, "The file could not be opened: " + std::string(std::strerror(errno)) + ".");
    struct stat info {};
    // fstat runs on the open descriptor rather than the path, so the type and size checks describe
    // the very file that is then read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fileError(ImportQueue::kNotARegularFile, "Only regular files can be imported.");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > ImportQueue::kMaximumFileBytes) {
        ::close(fd);
        return fileError(ImportQueue::kFileTooLarge, "The file is larger than 512 MB.");
    }
    return std::pair<int, std::uintmax_t>{fd, static_cast<std::uintmax_t>(info.st_size)};
}

// Reads at most `limit` bytes; more than that is refused, so a file that grows
// while it is read is no way around the size check.
Result<Data> readAll(int fd, std::uintmax_t expected) {
    Data bytes;
    // The stat size only reserves capacity; the bound that holds is the check against
    // kMaximumFileBytes inside the loop.
    bytes.reserve(static_cast<std::size_t>(expected));
    unsigned char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried rather than reported as a failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fileError(ImportQueue::kUnreadableFile, "The file could not be read: " + std::string(std::strerror(errno)) + ".");
        // End of file returns whatever was read, which can be shorter than the stat size if the
        // file shrank in the meantime.
        if (got == 0) return bytes;
        // The check comes before the insert, so the buffer never grows past the limit.
        if (bytes.size() + static_cast<std::size_t>(got) > ImportQueue::kMaximumFileBytes)
            return fileError(ImportQueue::kFileTooLarge, "The file is larger than 512 MB.");
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

// write may take fewer bytes than asked, so the loop keeps going until all of them are written. A
// result of 0 counts as a failure so the loop cannot spin forever.
Status writeAll(int fd, const unsigned char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return fileError(ImportQueue::kCopyFailed, "The file could not be copied: " + std::string(std::strerror(errno)) + ".");
        done += static_cast<std::size_t>(put);
    }
    return {};
}

// Copies a piece at a time, so the copy never holds the file in memory; at most
// the size limit, so a file that grows while it is copied is no way around it.
Status copyAll(int from, int to) {
    unsigned char buffer[64 * 1024];
    std::uintmax_t copied = 0;
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            return fileError(ImportQueue::kUnreadableFile,
                             "The file could not be read: " + std::string(std::strerror(errno)) + ".");
        if (got == 0) return {};
        // The total is counted before the write, so the piece that crosses the limit is never
        // written to the copy.
        copied += static_cast<std::uintmax_t>(got);
        if (copied > ImportQueue::kMaximumFileBytes)
            return fileError(ImportQueue::kFileTooLarge, "The file is larger than 512 MB.");
        if (Status written = writeAll(to, buffer, static_cast<std::size_t>(got)); !written) return written;
    }
}

// Both paths are resolved through weakly_canonical before they are compared. The path counts as
// inside only when the relative form is non-empty, does not climb out with "..", and is not "."
// (the folder itself). With folder /tmp, /tmp/a.zef gives "a.zef" (inside), while /tmp gives "."
// (not inside).
bool isInside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::error_code error;
    const auto canonicalFolder = std::filesystem::weakly_canonical(folder, error);
    const auto canonicalPath = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const auto relative = canonicalPath.lexically_relative(canonicalFolder);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// The address as the source test reads it: percent-encoded, so "{lib}" reads "%7Blib%7D".
std::string encodedAddress(const std::string& url) {
    // Parsing and printing the address again yields its percent-encoded form; an address that does
    // not parse is used as given.
    const auto link = URLComponents::parse(url);
    return link ? link->string() : url;
}

// A demo file counts as one only when it comes from the configured website.
bool isFromMakerWebsite(const std::string& url) {
    const auto root = MakerWebsite::siteRoot();
    return root && url.rfind(*root + "/", 0) == 0;
}

}  // namespace

// The version integer is cached once, at construction.
ImportQueue::ImportQueue() { setVersionStrings(); }

ImportQueue& ImportQueue::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot.reset(new ImportQueue());
    return *slot;
}

void ImportQueue::setSharedForTesting(std::shared_ptr<ImportQueue> queue) { sharedSlot() = std::move(queue); }

void ImportQueue::markThatLatestDemoWasImported() {
    UserDefaults::standardUserDefaults().setInteger(kDemoVersion, kLatestDemoVersionInstalledKey);
    devlog(">>> Keys.latestDemoVersionInstalled = %lld", static_cast<long long>(kDemoVersion));
}

// ---------------------------------------------------------------- files and links

std::optional<std::string> ImportQueue::pathOfFileURL(const std::string& url) {
    // Only the file scheme with no host or "localhost" gives a path; any other address gives
    // nothing.
    const auto link = URLComponents::parse(url);
    if (!link || link->scheme != "file" || link->path.empty()) return std::nullopt;
    if (!link->host.empty() && link->host != "localhost") return std::nullopt;
    return link->path;
}

std::string ImportQueue::pathExtensionOf(const std::string& url) {
    const auto link = URLComponents::parse(url);
    const std::string path = link ? link->path : url;
    // When there is no slash, find_last_of gives npos, and npos plus one wraps to 0, so the whole
    // path is the name. A name with no dot, or whose only dot is its first character, has no
    // extension: "a/b.tar.zef" gives "zef", and ".zef" gives "".
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

TKDataSourceOrDestination ImportQueue::sourceForURL(const std::string& url) {
    return importSourceForFileAddress(encodedAddress(url));
}

// The descriptor closes when this returns, whether the read succeeded or not.
Result<Data> ImportQueue::readLibraryFile(const std::string& path) {
    auto opened = openCheckedFile(path);
    if (!opened) return opened.error();
    FileDescriptor fd(opened->first);
    return readAll(fd.fd, opened->second);
}

void ImportQueue::handleOpenWebOrFileURL(const std::string& url, bool openInPlace) {
    // Any address that is not a local file address is treated as a web link.
    if (pathOfFileURL(url))
        handleOpenFileURL(url, openInPlace);
    else
        handleOpenWebURL(url);
}

void ImportQueue::handleOpenFileURL(const std::string& fileURL, bool openInPlace) {
    devlog("handleOpenFileURL: %s", fileURL.c_str());
    TKDataSourceOrDestination source = sourceForURL(fileURL);
    // The demo library's name stands for the program's own demo files only,
    // which never come this way (they are downloaded from the maker's website
    // or read from the resources, and imported directly): a local file named
    // like one is imported as any other file, with its summary, and its
    // presets keep their own dates instead of joining the built-in ones.
    if (source == TKDataSourceOrDestination::demo) source = TKDataSourceOrDestination::notSet;
    const auto path = pathOfFileURL(fileURL);
    if (!path) {
        devlog("‼️Failed to handle the file: not a local file");
        showImportFailed("The file could not be opened.");
        return;
    }
    auto opened = openCheckedFile(*path);
    if (!opened) {
        devlog("‼️Failed to handle the file: %s", opened.error().localizedDescription.c_str());
        showImportFailed(opened.error().localizedDescription);
        return;
    }
    FileDescriptor sourceFile(opened->first);
    // A file is taken as ours only when it is not opened in place and lies in the temporary
    // folder. Only such a file is read directly and removed afterwards.
    const bool ours = !openInPlace && isInside(Paths::temporary(), *path);

    Result<Data> bytes = Data{};
    // From here on, every return, early or late, runs removal's destructor, which deletes
    // whichever file its path names.
    RemoveOnExit removal;
    if (ours) {
        // A download of ours: read it and let it go.
        bytes = readAll(sourceFile.fd, opened->second);
        removal.path = *path;
    } else {
        // The user's file stays untouched; a unique copy in the private folder is
        // what is read, so two files opened together never share one.
        devlog("Before secureCopy");
        std::string pattern = (Paths::temporary() / "tempZEFImport-XXXXXX.zef").string();
        // mkstemps replaces the XXXXXX and keeps the last 4 characters, ".zef", as a suffix. It
        // creates the file exclusively, so two imports never get the same copy.
        const int copy = ::mkstemps(pattern.data(), 4);
        if (copy < 0) {
            devlog("Error copying file to import: %s", std::strerror(errno));
            showImportFailed("The file could not be copied for importing.");
            return;
        }
        FileDescriptor copyFile(copy);
        removal.path = pattern;
        const Status written = copyAll(sourceFile.fd, copy);
        if (!written) {
            devlog("Error copying file to import: %s", written.error().localizedDescription.c_str());
            showImportFailed(written.error().localizedDescription);
            return;
        }
        devlog("After secureCopy");
        devlog("deletableFileURLToImport = %s", pattern.c_str());
        // The copy is read through readLibraryFile, so it is opened and checked again as a regular
        // file within the size limit.
        bytes = readLibraryFile(pattern);
    }
    if (!bytes) {
        devlog("‼️Failed to handle the file: %s", bytes.error().localizedDescription.c_str());
        showImportFailed(bytes.error().localizedDescription);
        return;
    }
    auto data = std::make_shared<const Data>(std::move(*bytes));
    // The bytes go into shared ownership so the queued block and the reader can keep them alive;
    // the import starts on the main queue after the progress display is dismissed.
    DispatchQueue::main().async([this, data, source] {
        if (const auto& dismiss = ImportServices::current().dismissProgress) dismiss();
        importZippedData(data, kImportWhenNewer, source);
    });
}

void ImportQueue::handleOpenWebURL(const std::string& url) {
    // Links without the library file extension are only logged and not fetched.
    if (pathExtensionOf(url) != kLibraryFileExtension) {
        devlog("%s", kNotZefFileMessage);
        return;
    }
    devlog("handleOpenWebURL: %s", url.c_str());
    TKDataSourceOrDestination source = sourceForURL(url);
    // A demo-style path from any host but the maker's website is treated as unset. A real demo
    // always overwrites (kImportAlways) and shows no progress, while everything else imports only
    // when newer.
    if (source == TKDataSourceOrDestination::demo && !isFromMakerWebsite(url)) source = TKDataSourceOrDestination::notSet;
    const std::uint64_t action = source == TKDataSourceOrDestination::demo ? kImportAlways : kImportWhenNewer;
    const auto& services = ImportServices::current();
    if (source != TKDataSourceOrDestination::demo && services.showProgress) services.showProgress(kDownloadingHUDTitle, 0);

    auto request = HttpRequest::get(url);
    request.timeoutInterval = kDownloadTimeout;
    // The response size is capped, so a download is bounded before any reading starts.
    request.maximumResponseBytes = kMaximumDownloadBytes;
    HttpClient::shared().send(std::move(request), [this, action, source](Result<HttpResponse> result) {
        finishDownload(result, action, source);
    });
}

void ImportQueue::finishDownload(const Result<HttpResponse>& result, std::uint64_t action,
                                 TKDataSourceOrDestination source) {
    const auto dismiss = [] {
        if (const auto& hide = ImportServices::current().dismissProgress) hide();
    };
    // A failed request or a non-200 status is only logged, and no alert is shown; the progress
    // display is dismissed on every path.
    if (!result.ok()) {
        devlog("DataTask error: %s", result.error().localizedDescription.c_str());
        dismiss();
        return;
    }
    const HttpResponse& response = result.value();
    if (response.statusCode != 200) {
        devlog("Missing folder/file some kind of http error: status %d", response.statusCode);
        dismiss();
        return;
    }
    dismiss();
    importZippedData(std::make_shared<const Data>(response.body.begin(), response.body.end()), action,
                     source);
}

void ImportQueue::showImportFailed(const std::string& reason) {
    // Without a showAlert service installed, the failure goes unseen apart from the callers' log
    // lines.
    if (const auto& show = ImportServices::current().showAlert) show({kImportFailedTitle, reason, {{kCloseButton, {}}}});
}

// ---------------------------------------------------------------- archives

void ImportQueue::importZippedData(const Data& bytes, std::uint64_t importAction, TKDataSourceOrDestination source) {
    // The bytes are copied into shared ownership before taking the same path as a download.
    importZippedData(std::make_shared<const Data>(bytes), importAction, source);
}

void ImportQueue::importZippedData(std::shared_ptr<const Data> bytes, std::uint64_t importAction,
                                   TKDataSourceOrDestination source) {
    // Opening rather than reading leaves the records in the bytes; the record lists share
    // ownership of them until the last one is taken.
    auto contents = LibraryArchiveReader::open(std::move(bytes));
    if (!contents) {
        showImportFailed(contents.error().localizedDescription);
        return;
    }
    // The refusals are checked in order: unreadable, then no importable archive, then every record
    // refused. Each one ends with an alert.
    if (contents->unreadable) {
        showImportFailed("The file is not a Tickora library file, or it is damaged.");
        return;
    }
    if (contents->importableArchives == 0) {
        DevLog::write("Not importing unknown data type");
        showImportFailed("The file holds no presets, playlists or practice log to import.");
        return;
    }
    if (contents->isEmpty() && contents->refusedRecords > 0) {
        // Every record was damaged: nothing to import, and the user learns why.
        showImportFailed("The file holds nothing that could be imported." +
                         ZEFImporter::refusedRecordsSentence(contents->refusedRecords));
        return;
    }
    // The zip tasks hold only a weak pointer, so a save that finishes after the importer is gone
    // changes nothing.
    auto importer = ZEFImporter::create();
    // Saved before the import's first phase, which starts a main-queue turn
    // later: a refused zip is known by the time the summary is written.
    for (auto& zip : contents->attachedFileZips)
        DispatchQueue::main().async([zip = std::move(zip), weak = std::weak_ptr<ZEFImporter>(importer)] {
            const Status saved = FilePicker::saveFilesFromZippedData(zip);
            if (auto importer = weak.lock(); importer && !saved.ok()) importer->attachedFilesRefused = true;
        });
    // Each list is moved only when the file held that kind, so an importer list for an absent kind
    // keeps what create() gave it.
    if (contents->hasPresetList) importer->presetsToImport = std::move(contents->presets);
    if (contents->hasPlaylistList) importer->playlistsToImport = std::move(contents->playlists);
    if (contents->hasPracticeEventList) importer->practiceEventsToImport = std::move(contents->practiceEvents);
    importer->importAction = importAction;
    importer->importSource = source;
    importer->recordsRefusedOnReading = contents->refusedRecords;
    importer->startImport();
}

// On failure a dictionary holding only "fault" is returned; it has no type key, so
// dictionariesFromZippedData gives nothing for it.
Dictionary ImportQueue::dictForZippedDate(const Data& bytes) {
    auto root = KeyedUnarchiver::unarchivedObjectFromData(bytes);
    if (root && root->isDictionary()) return *root->asDictionary();
    DevLog::write("Couldn't unzip data");
    return Dictionary{{"fault", Value("fault")}};
}

Array ImportQueue::dictionariesFromZippedData(const Data& bytes) {
    const Dictionary root = dictForZippedDate(bytes);
    const auto typeEntry = root.find(kArchiveTypeKey);
    const std::string* raw = typeEntry == root.end() ? nullptr : typeEntry->second.asString();
    // The type must be a string that matches a raw value exactly; a string that matches nothing is
    // logged as an unknown type.
    const auto type = raw ? importExportDataTypeFromRawValue(*raw) : std::nullopt;
    if (raw && !type) DevLog::write(kUnknownDataTypeMessage);
    if (!type || *type == TKImportExportDataType::unknownType) {
        DevLog::write("We want to abort here");
        return {};
    }
    // A single-kind archive comes back as a one-element list holding its root.
    if (*type != TKImportExportDataType::mixOfTypes) return Array{Value(root)};
    DevLog::write("Importing mixOfTypes");
    Array out;
    const auto items = root.find(rawValue(*type));
    if (items == root.end() || !items->second.asArray()) return out;
    // A mix expands one level only. Entries that are not data are skipped, and an entry that fails
    // to unarchive still appears, as the "fault" dictionary.
    for (const Value& item : *items->second.asArray()) {
        const Data* nested = item.asData();
        if (!nested) continue;
        DevLog::write("appending subdict");
        out.push_back(Value(dictForZippedDate(*nested)));
    }
    return out;
}

// ---------------------------------------------------------------- demo library

std::optional<std::string> ImportQueue::demoFileAddress(const std::string& fileName) {
    // This gives nothing when no maker website is configured, which sends the installer to the
    // bundled file.
    return MakerWebsite::urlForPath("/default_tickora_install/version_" + std::to_string(kDemoVersion) + "/" + fileName);
}

// The website copy is tried first and the bundled copy only without a website; an error is logged
// only when both are unavailable.
void ImportQueue::installDemoPresets() {
    DevLog::write("Attempting to install demo presets");
    const auto address = demoFileAddress(kPresetsDemoFileName);
    if (address) {
        handleOpenWebURL(*address);
    } else if (!installBundledDemoFile(kPresetsDemoFileName)) {
        DevLog::write("Error getting presets URL");
    }
}

void ImportQueue::installDemoPlaylists() {
    DevLog::write("Attempting to install demo playlists");
    const auto address = demoFileAddress(kPlaylistsDemoFileName);
    if (address) {
        handleOpenWebURL(*address);
    } else if (!installBundledDemoFile(kPlaylistsDemoFileName)) {
        DevLog::write("Error getting playlists URL");
    }
}

std::filesystem::path ImportQueue::bundledDemoFilePath(const std::string& fileName) {
    return Paths::resources() / "demo" / ("version_" + std::to_string(kDemoVersion)) / fileName;
}

// A build without the maker's website ships the demo library beside its other
// resources; it imports as a download of it would (overwrite, no progress).
bool ImportQueue::installBundledDemoFile(const std::string& fileName) {
    const auto path = bundledDemoFilePath(fileName);
    auto bytes = readLibraryFile(path.string());
    if (!bytes.ok()) {
        devlog("No bundled demo file %s: %s", path.c_str(), bytes.error().localizedDescription.c_str());
        return false;
    }
    importZippedData(std::make_shared<const Data>(std::move(bytes).value()), kImportAlways,
                     TKDataSourceOrDestination::demo);
    return true;
}

void ImportQueue::autoDownloadDemoFiles() {
    // "<= kDemoVersion - 1" is the same test as newerVersionOfDemosAvailable: a stored 3 against a
    // demo version of 4 reimports both demo files.
    if (latestDemoVersionInstalled() <= kDemoVersion - 1) reImportDemoFiles();
}

void ImportQueue::reImportDemoFiles() {
    installDemoPresets();
    installDemoPlaylists();
}

bool ImportQueue::newerVersionOfDemosAvailable() { return latestDemoVersionInstalled() < kDemoVersion; }

std::int64_t ImportQueue::latestDemoVersionInstalled() {
    return UserDefaults::standardUserDefaults().integerForKey(kLatestDemoVersionInstalledKey);
}

// ---------------------------------------------------------------- versions

std::string ImportQueue::versionString() const { return AppDetails::shortVersionString(); }
std::string ImportQueue::versionBuildString() const { return AppDetails::buildString(); }
// The integer is read from StartupCode once and kept in versionInteger_.
void ImportQueue::setVersionStrings() { versionInteger_ = StartupCode::versionInteger(); }

}  // namespace tickora
