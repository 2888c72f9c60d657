// File operations the attachments, backups, exports, imports and drops share:
// the caches folder, folders on the machine and in the cloud drive, copying a
// file into a folder, listing a folder, whether a cloud-drive file is on the
// machine yet, and size texts.
//
// Names that come from outside (records, zip entries, drops) go through
// childInsideFolder: one path component of fewer than 255 bytes whose resolved
// path stays in the folder, so a name cannot reach another folder or follow a
// link out of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

inline constexpr const char* kFileManagerErrorDomain = "FileManagerError";
inline constexpr const char* kSaveToCacheErrorDomain = "saveToCache";

class FileManagerHelpers {
  public:
    enum class StandardFolder { documents, applicationSupport, caches };
    static constexpr std::size_t kMaxNameBytes = 255;

    // The error of this domain with this text (code 0, or 2 for "Unknown iCloud Status").
    static Error fileManagerError(const std::string& text, std::int64_t code = 0);

    static std::filesystem::path cachesDirectory();
    // Writes the data under the name in the caches folder, replacing a file of that name.
    static Result<std::filesystem::path> saveToCacheWithData(const Data& data, const std::string& fileName);

    // Removes a file of that name first, in effect: the copy is made under a
    // temporary name in the folder and renamed over, so a failure leaves the
    // old file whole. Fails with FileCopyError's copyFailed.
    static Result<std::filesystem::path> copyFileToFolderWithFileURLtoCopy(
        const std::filesystem::path& source, const std::filesystem::path& folder,
        const std::string& fileName);
    // Copies a regular file (links are not followed out of their folder).
    static Status securelyCopyFileWithFileURL(const std::filesystem::path& source,
                                              const std::filesystem::path& destination);

    // Moves an item without ever replacing one already there (no window between
    // a check and the move); across file systems, a copy that refuses an
    // existing target. std::errc::file_exists when the name is taken.
    static std::error_code moveItemKeepingExisting(const std::filesystem::path& from,
                                                   const std::filesystem::path& to);

    // Names of the folder's entries, hidden ones too; empty when it cannot be listed.
    static std::vector<std::string> getFilenamesInDirectoryWithDirectoryURL(
        const std::filesystem::path& folder);
    static std::set<std::filesystem::path> urlsForMatchingFilesIn(const std::filesystem::path& folder,
                                                                  const std::set<std::string>& names);

    // "Documents/<name>" of the cloud drive, made when missing.
    static Result<std::filesystem::path> iCloudDocumentsDirWithSubdir(const std::string& name);
    static Result<std::filesystem::path> localDirectoryWithSubdir(StandardFolder kind,
                                                                  const std::string& name);

    // The file, when it is there and on this machine; a cloud-drive file still
    // on its way is asked for and fails with iCloudError's stillDownloading.
    static Result<std::filesystem::path> getFileURLifExistsWithFileName(const std::string& fileName,
                                                                        const std::filesystem::path& folder);

    // `name` in `folder` when it is a safe single component whose resolved
    // path stays in the folder; empty otherwise.
    static std::filesystem::path childInsideFolder(const std::filesystem::path& folder,
                                                   const std::string& name);

    static std::string fileSizeStringForURL(const std::filesystem::path& file);
    static std::string fileSizeStringForSize(std::int64_t bytes);
    // "3 files, 1.2 MB": entries with a size, folders included.
    static std::string folderSummaryAt(const std::filesystem::path& folder);

    // The text without ":", "/", line ends, control characters and characters
    // that are not assigned or are non-characters.
    static std::string sanitizedFileName(const std::string& text);
};

}  // namespace tickora
