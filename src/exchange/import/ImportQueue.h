// The one door through which library files reach the importer: a file opened
// into the program, a web link to one, the bytes of a backup. It gets the
// bytes, works out where they come from, reads the archive and starts a
// ZEFImporter of their own for each request (nothing is queued: two files give
// two importers, and the store's job queue orders their work). It also installs
// the demo library (from the maker's website, or the copy among the
// resources when the build names no website) and answers the version numbers.
//
// Everything here comes from outside, so it is checked before it is read: a
// file must be a regular file of at most kMaximumFileBytes (a FIFO or a device
// never blocks the main thread), a download must be https and at most
// kMaximumDownloadBytes, and an archive that holds nothing importable ends in an
// "Import Failed" alert with the reason. A file opened where it lies is copied
// to a unique file in the private temporary folder, read, and the copy removed
// on every path; the user's own file is never deleted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "exchange/files/TKImportExportDataType.h"
#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/net/HttpResponse.h"

namespace tickora {

inline constexpr const char* kLatestDemoVersionInstalledKey = "latestDemoVersionInstalled";
inline constexpr const char* kDownloadingHUDTitle = "Downloading";
inline constexpr const char* kNotZefFileMessage = "Can't import none .zef file";
inline constexpr const char* kLibraryFileExtension = "zef";
inline constexpr const char* kImportQueueErrorDomain = "ImportQueueError";

class ImportQueue {
  public:
    static constexpr std::int64_t kDemoVersion = 4;
    static constexpr std::uintmax_t kMaximumFileBytes = 512ull * 1024 * 1024;
    static constexpr std::size_t kMaximumDownloadBytes = 64 * 1024 * 1024;
    static constexpr double kDownloadTimeout = 30;
    // The import actions of the store: replace only with a later copy, or always.
    static constexpr std::uint64_t kImportWhenNewer = 1;
    static constexpr std::uint64_t kImportAlways = 2;

    enum ErrorCode { kNotARegularFile = 1, kFileTooLarge = 2, kUnreadableFile = 3, kCopyFailed = 4 };

    virtual ~ImportQueue() = default;

    // Created on first use and kept; a test may put its own in place (none: a
    // fresh one on the next call).
    static ImportQueue& shared();
    static ImportQueue& sharedInstance() { return shared(); }
    static void setSharedForTesting(std::shared_ptr<ImportQueue> queue);

    // Writes the newest demo version under "latestDemoVersionInstalled".
    static void markThatLatestDemoWasImported();

    // ------------------------------------------------------------ files and links
    // A "file:" URL goes to the file path, anything else to the download path.
    virtual void handleOpenWebOrFileURL(const std::string& url, bool openInPlace);
    // `openInPlace`: the file is the user's and stays where it is. A file handed
    // over to the program is removed after reading only when it lies inside the
    // private temporary folder (a download of ours); anything else is the user's.
    virtual void handleOpenFileURL(const std::string& fileURL, bool openInPlace);
    virtual void handleOpenWebURL(const std::string& url);

    // Reads archive bytes and starts an importer; bytes that hold nothing
    // importable end in the "Import Failed" alert instead. Main queue.
    void importZippedData(const Data& bytes, std::uint64_t importAction, TKDataSourceOrDestination source);
    // The same for bytes the import may keep without a copy: records stay in
    // them until the importer takes them.
    void importZippedData(std::shared_ptr<const Data> bytes, std::uint64_t importAction,
                          TKDataSourceOrDestination source);
    void importArchiveData(const Data& bytes, std::uint64_t importAction, TKDataSourceOrDestination source) {
        importZippedData(bytes, importAction, source);
    }
    // The archive's dictionaries, a mix opened one level; empty when it has no type.
    static Array dictionariesFromZippedData(const Data& bytes);
    // The root dictionary, or { "fault": "fault" } when the bytes do not read as one.
    static Dictionary dictForZippedDate(const Data& bytes);

    // ------------------------------------------------------------ demo library
    void autoDownloadDemoFiles();
    void reImportDemoFiles();
    void downloadDemoPresetsAndPlaylists() { reImportDemoFiles(); }
    void downloadDemoPresets() { installDemoPresets(); }
    void downloadDemoPlaylists() { installDemoPlaylists(); }
    void installDemoPresets();
    void installDemoPlaylists();
    static bool newerVersionOfDemosAvailable();
    static std::int64_t latestDemoVersionInstalled();
    // The demo file's address under the configured website; none without one.
    static std::optional<std::string> demoFileAddress(const std::string& fileName);
    // Without a website the demo library comes from the resources, in
    // "demo/version_<demo version>/" (made by tools/make-demo-library).
    static std::filesystem::path bundledDemoFilePath(const std::string& fileName);

    // ------------------------------------------------------------ versions
    std::int64_t versionInteger() const { return versionInteger_; }
    void setVersionInteger(std::int64_t value) { versionInteger_ = value; }
    std::string versionString() const;
    std::string versionBuildString() const;
    void setVersionStrings();

    // Reads a file that came from outside: a regular file no larger than
    // kMaximumFileBytes, checked before a byte is read. Safe on FIFOs and devices.
    static Result<Data> readLibraryFile(const std::string& path);
    // The local path a "file:" URL names; none for anything else.
    static std::optional<std::string> pathOfFileURL(const std::string& url);
    // Where a file or link comes from, read from its percent-encoded address.
    static TKDataSourceOrDestination sourceForURL(const std::string& url);
    // The last path component's extension, as written; empty without one.
    static std::string pathExtensionOf(const std::string& url);

  protected:
    ImportQueue();

  private:
    bool installBundledDemoFile(const std::string& fileName);
    void showImportFailed(const std::string& reason);
    void finishDownload(const Result<HttpResponse>& result, std::uint64_t importAction,
                        TKDataSourceOrDestination source);
    std::int64_t versionInteger_ = 0;
};

}  // namespace tickora
