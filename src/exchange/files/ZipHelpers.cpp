/*
 * Wraps the zip layer for attachments. zip turns a list of files into archive bytes, and on
 * failure logs the reason and returns none. unzip writes the bytes to a file in a fresh working
 * folder and extracts them there. It then moves the regular top-level entries into the destination
 * one by one. A scope guard removes the working folder on every return.
 */
#include "exchange/files/ZipHelpers.h"

#include <cerrno>
#include <fstream>

#include "exchange/files/FileManagerHelpers.h"
#include "notation/UUID.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/Zip.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// Removes the working folder on every way out.
struct WorkingFolder {
    // A new UUID per object gives each unpack a folder of its own under the temporary directory.
    fs::path path = Paths::temporary() / notation::UUID().uuidString();
    ~WorkingFolder() {
        // Errors are ignored here, since the destructor has no way to report them.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

Error zipExtractorError() {
    return Error(kZipExtractorErrorDomain, 1, "Failed to extract zip archive");
}

}  // namespace

std::optional<Data> ZipHelpers::zip(const std::vector<fs::path>& files) {
    auto bytes = Zip::archiveData(files);
    if (!bytes.ok()) {
        devlog("Attachments not zipped: %s", bytes.error().localizedDescription.c_str());
        return std::nullopt;
    }
    return std::move(bytes).value();
}

Status ZipHelpers::unzip(const Data& zipData, const fs::path& destination) {
    WorkingFolder work;
    std::error_code ec;
    fs::create_directories(work.path, ec);
    if (ec) return Error("NSPOSIXErrorDomain", ec.value(), ec.message());
    {
        const fs::path archive = work.path / "archive.zip";
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(zipData.data()),
                  static_cast<std::streamsize>(zipData.size()));
        // A stream that failed to open or to write reports failure here, so both cases surface as
        // an EIO error.
        if (!out.flush()) return Error("NSPOSIXErrorDomain", EIO, "The archive could not be written.");
    }
    const fs::path extracted = work.path / "entries";
    const Status unpacked = Zip::extractArchive(work.path / "archive.zip", extracted);
    // The archive file is removed whether extraction worked or not; the entries folder goes with
    // the working folder.
    fs::remove(work.path / "archive.zip", ec);
    if (!unpacked.ok()) {
        devlog("Zip extraction refused: %s", unpacked.error().localizedDescription.c_str());
        // Every refusal from the zip layer becomes the same code 1 error, with the detail only in
        // the log.
        return zipExtractorError();
    }

    for (fs::directory_iterator it(extracted, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Attachments are files at the top level; folders and anything else stay behind.
        if (!fs::is_regular_file(fs::symlink_status(it->path()))) {
            DevLog::write("ERROR: \"" + name + "\" is not a file and was not moved.");
            continue;
        }
        const fs::path target = FileManagerHelpers::childInsideFolder(destination, name);
        if (target.empty()) {
            DevLog::write("ERROR: \"" + name + "\" cannot be used as a file name.");
            continue;
        }
        // An existing file of that name is kept and reported; any other move failure is logged.
        // The loop goes on in both cases.
        const std::error_code moveError = FileManagerHelpers::moveItemKeepingExisting(it->path(), target);
        if (moveError == std::errc::file_exists)
            DevLog::write("ERROR: \"" + name +
                          "\" couldn't be moved because an item with the same name already exists.");
        else if (moveError)
            DevLog::write("ERROR: " + moveError.message());
    }
    // Only a failure to list the extracted entries fails the call, possibly after some entries
    // were already moved.
    if (ec) return Error("NSPOSIXErrorDomain", ec.value(), ec.message());
    return {};
}

}  // namespace tickora
