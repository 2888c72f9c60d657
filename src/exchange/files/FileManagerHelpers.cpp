/*
 * Performs the file work of the exchange code through std::filesystem, passing std::error_code
 * everywhere so failures come back as Error values rather than exceptions. Names from outside go
 * through childInsideFolder, and an empty path from it means the name is refused. Writes go to a
 * hidden temporary sibling that is then renamed into place, so the target holds either the old
 * file or the whole new one. Cloud-drive state comes from CloudDrive and iCloudHelpers, and sizes
 * are formatted by ByteCountFormatter.
 */
#include "exchange/files/FileManagerHelpers.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cerrno>
#include <fstream>

#include "exchange/files/ByteCountFormatter.h"
#include "exchange/files/CloudDrive.h"
#include "exchange/files/FileCopyError.h"
#include "exchange/files/iCloudHelpers.h"
#include "notation/UUID.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// The folder is checked again after create_directories instead of trusting its result, so a folder
// that already existed or was made meanwhile counts as success, while a plain file at that path
// fails with `failure`.
Result<fs::path> folderMadeWhenMissing(const fs::path& folder, const char* failure) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return FileManagerHelpers::fileManagerError(failure);
    return folder;
}

// A name beside the destination that no other copy uses; hidden, so listings
// that skip hidden names never see a half-made file.
fs::path temporarySibling(const fs::path& destination) {
    // Being in the destination's own folder keeps the later rename on one file system.
    return destination.parent_path() / (".tickora-copy-" + notation::UUID().uuidString());
}

Error systemError(const std::error_code& ec) {
    return Error("NSPOSIXErrorDomain", ec.value(), ec.message());
}

}  // namespace

Error FileManagerHelpers::fileManagerError(const std::string& text, std::int64_t code) {
    return Error(kFileManagerErrorDomain, code, text);
}

// Errors are ignored, so the path may not exist; writes into it then fail later.
fs::path FileManagerHelpers::cachesDirectory() {
    const fs::path caches = Paths::root() / "Caches";
    std::error_code ec;
    if (!fs::is_directory(caches, ec)) {
        fs::create_directories(caches, ec);
        fs::permissions(caches, fs::perms::owner_all, ec);
    }
    return caches;
}

// A refused name, a failed write and a failed rename all give the same saveToCache error; in the
// last two cases the temporary file is removed first.
Result<fs::path> FileManagerHelpers::saveToCacheWithData(const Data& data, const std::string& fileName) {
    const fs::path target = childInsideFolder(cachesDirectory(), fileName);
    const Error failure(kSaveToCacheErrorDomain, 0, "couldn't save to cache");
    if (target.empty()) return failure;
    const fs::path temporary = temporarySibling(target);
    {
        // The stream is scoped so it is closed before the rename; testing it after flush also
        // catches a failed write.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out.flush()) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return failure;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return failure;
    }
    return target;
}

// The paths are only normalised lexically, not resolved. A missing source is reported as
// no_such_file_or_directory, and copy_options::none makes copy_file fail on an existing
// destination, so nothing is overwritten here.
Status FileManagerHelpers::securelyCopyFileWithFileURL(const fs::path& source, const fs::path& destination) {
    std::error_code ec;
    const fs::path from = source.lexically_normal();
    const fs::path to = destination.lexically_normal();
    if (!fs::is_regular_file(from, ec)) ec = std::make_error_code(std::errc::no_such_file_or_directory);
    if (!ec) fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) {
        devlog("Copy failed of [%s] to [%s]: %s", from.c_str(), to.c_str(), ec.message().c_str());
        return systemError(ec);
    }
    return {};
}

// The temporary name does not exist yet, so securelyCopyFileWithFileURL can create it; the rename
// then replaces a file of the destination's name in one step.
Result<fs::path> FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(const fs::path& source,
                                                                       const fs::path& folder,
                                                                       const std::string& fileName) {
    DevLog::write("copyFileToFolder: " + source.string());
    const fs::path destination = childInsideFolder(folder, fileName);
    if (destination.empty()) {
        DevLog::write("File Copy error: not a file name: " + fileName);
        return FileCopyError::copyFailed("The file name \"" + fileName + "\" cannot be used.");
    }
    std::error_code ec;
    // Only logs; the replacing is done by the rename below, not by a removal.
    if (fs::exists(fs::symlink_status(destination, ec)))
        DevLog::write("FILE ALREADY EXISTS. Remove then copy. " + destination.string());
    else
        DevLog::write("FILE DOESN'T EXIST. Just copy. " + destination.string());

    const fs::path temporary = temporarySibling(destination);
    Status copied = securelyCopyFileWithFileURL(source, temporary);
    if (copied.ok()) {
        // A folder in the way is not replaced: rename refuses it, and the old entry stays.
        fs::rename(temporary, destination, ec);
        if (ec) copied = systemError(ec);
    }
    if (!copied.ok()) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        DevLog::write("File Copy error: " + copied.error().localizedDescription);
        return FileCopyError::copyFailed(copied.error().localizedDescription);
    }
    return destination;
}

// RENAME_NOREPLACE has the kernel refuse an existing target in the same call. Only EXDEV, a move
// across file systems, falls back: a regular file (a link is refused) is copied without
// overwriting, and the source is removed only after the copy succeeds; a failed removal is
// returned with both files left.
std::error_code FileManagerHelpers::moveItemKeepingExisting(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EXDEV) return std::error_code(errno, std::generic_category());
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(from, ec)))
        return std::make_error_code(std::errc::operation_not_supported);
    fs::copy_file(from, to, fs::copy_options::none, ec);
    if (!ec) fs::remove(from, ec);
    return ec;
}

// An error while opening or while advancing discards the names gathered so far, so an unreadable
// folder looks like an empty one except in the log.
std::vector<std::string> FileManagerHelpers::getFilenamesInDirectoryWithDirectoryURL(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) {
        DevLog::write("Error reading contents of directory at " + folder.string() + ": " + ec.message());
        return {};
    }
    return names;
}

// Matching compares the exact bytes of each file name; any listing error gives an empty set.
std::set<fs::path> FileManagerHelpers::urlsForMatchingFilesIn(const fs::path& folder,
                                                              const std::set<std::string>& names) {
    std::set<fs::path> matches;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (names.count(it->path().filename().string())) matches.insert(it->path());
    return ec ? std::set<fs::path>{} : matches;
}

Result<fs::path> FileManagerHelpers::iCloudDocumentsDirWithSubdir(const std::string& name) {
    const auto documents = CloudDrive::documents();
    if (!documents) return fileManagerError("iCloud not available");
    const fs::path folder = childInsideFolder(*documents, name);
    if (folder.empty()) return fileManagerError("Could not create subdir");
    return folderMadeWhenMissing(folder, "Could not create subdir");
}

// A value outside the three kinds leaves base empty and is refused below.
Result<fs::path> FileManagerHelpers::localDirectoryWithSubdir(StandardFolder kind, const std::string& name) {
    fs::path base;
    switch (kind) {
        case StandardFolder::documents:
            base = Paths::documents();
            break;
        case StandardFolder::applicationSupport:
            base = Paths::applicationSupport();
            break;
        case StandardFolder::caches:
            base = cachesDirectory();
            break;
    }
    if (base.empty()) return fileManagerError("Could not get local documents directory");
    const fs::path folder = childInsideFolder(base, name);
    if (folder.empty()) return fileManagerError("Could not create local subdir");
    return folderMadeWhenMissing(folder, "Could not create local subdir");
}

// The checks run in this order: a refused name or missing file, an error from the status query, a
// file outside the cloud drive (returned), an unknown downloading status (code 2), then any status
// but notDownloaded (returned). Otherwise a download is requested and its Error is the result.
Result<fs::path> FileManagerHelpers::getFileURLifExistsWithFileName(const std::string& fileName,
                                                                    const fs::path& folder) {
    const fs::path url = childInsideFolder(folder, fileName);
    std::error_code ec;
    if (url.empty() || !fs::exists(url, ec)) {
        DevLog::write("FILE DOES NOT exist at path " + (folder / fileName).string());
        return fileManagerError("File Does Not Exist");
    }
    const auto status = CloudDrive::statusOfItem(url);
    if (!status.ok()) {
        DevLog::write("Error checking download status: " + status.error().localizedDescription);
        return status.error();
    }
    if (!status->isUbiquitousItem) {
        DevLog::write("FILE exists at path " + url.string() + "\nSupposed to mean it's local");
        return url;
    }
    if (!status->downloadingStatus) {
        const Error unknown = fileManagerError("Unknown iCloud Status", 2);
        DevLog::write("Error checking download status: " + unknown.localizedDescription);
        return unknown;
    }
    if (*status->downloadingStatus != UbiquitousItemDownloadingStatus::notDownloaded) {
        DevLog::write("FILE exists and is downloaded at path " + url.string());
        return url;
    }
    DevLog::write("FILE exists but is not downloaded at path " + url.string());
    const Error pending = iCloudHelpers::attemptToDownloadFileFromiCloudWithFileURL(url);
    DevLog::write("Error checking download status: " + pending.localizedDescription);
    return pending;
}

// A link at the child must resolve directly into the folder: with folder /a, a link to /a/y is
// kept, while one to /a/b/y has parent /a/b and is refused.
fs::path FileManagerHelpers::childInsideFolder(const fs::path& folder, const std::string& name) {
    // A name of 255 bytes is refused; 254 passes.
    if (name.size() >= kMaxNameBytes) return {};
    const fs::path child = Paths::safeChild(folder, name);
    if (child.empty()) return {};
    // A link in the folder may point anywhere: what it resolves to must stay inside.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(child, ec))) {
        const fs::path resolved = fs::weakly_canonical(child, ec);
        const fs::path base = fs::weakly_canonical(folder, ec);
        if (ec || resolved.parent_path() != base) return {};
    }
    return child;
}

// A size that cannot be read, such as a folder's, shows as zero bytes.
std::string FileManagerHelpers::fileSizeStringForURL(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return fileSizeStringForSize(ec ? 0 : static_cast<std::int64_t>(size));
}

std::string FileManagerHelpers::fileSizeStringForSize(std::int64_t bytes) {
    return ByteCountFormatter::stringFromByteCount(bytes);
}

// lstat counts a link or folder by its own entry's size, not by what it holds. A folder that
// cannot be opened gives "0 files"; a failed lstat stops there and reports what was summed before
// it.
std::string FileManagerHelpers::folderSummaryAt(const fs::path& folder) {
    std::int64_t files = 0, total = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) DevLog::write("Error: " + ec.message());
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0) {
            DevLog::write("Error: cannot read the attributes of " + it->path().string());
            break;
        }
        ++files;
        total += static_cast<std::int64_t>(info.st_size);
    }
    const std::string count = files == 1 ? "1 file" : std::to_string(files) + " files";
    return count + ", " + fileSizeStringForSize(total);
}

// U8_NEXT steps one code point at a time, and each kept code point's original bytes are appended,
// so nothing is re-encoded; an ill-formed sequence comes back as a negative c and is skipped.
std::string FileManagerHelpers::sanitizedFileName(const std::string& text) {
    std::string kept;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < length;) {
        const std::int32_t start = at;
        UChar32 c;
        U8_NEXT(bytes, at, length, c);
        if (c < 0) continue;  // not UTF-8
        if (c == ':' || c == '/') continue;
        const auto category = u_charType(c);
        if (category == U_CONTROL_CHAR || category == U_FORMAT_CHAR) continue;
        if (c == 0x0085 || c == 0x2028 || c == 0x2029) continue;  // line ends beyond the controls
        if (category == U_UNASSIGNED || U_IS_UNICODE_NONCHAR(c)) continue;
        // Characters the platform's file names knew: those of Unicode 3.2.
        UVersionInfo age;
        u_charAge(c, age);
        // A character of age 4.0 fails the first test, 3.3 fails the second, and 3.2 or 3.1 passes
        // both.
        if (age[0] > 3 || (age[0] == 3 && age[1] > 2)) continue;
        kept.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
    }
    return kept;
}

}  // namespace tickora
