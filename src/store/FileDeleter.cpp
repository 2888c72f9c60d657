#include "store/FileDeleter.h"

#include <algorithm>
#include <system_error>

#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "store/CoreDataCleanUp.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/StoreServices.h"

namespace tickora {

namespace {

namespace fs = std::filesystem;

void logDeletion(const std::string& line) {
    DevLog::write(line);
}

// Looked at without following a link: a link named like an attachment is not one.
bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

// The file itself, never what a link points at: removal unlinks the last
// component, and the check right before it refuses anything but a plain file.
void removeRegularFile(const fs::path& path) {
    if (!isRegularFile(path)) return;
    std::error_code ec;
    fs::remove(path, ec);
}

using FolderGetter = Result<fs::path> (*)();
// The cloud-drive folder first, as the file picker stores there by preference.
constexpr FolderGetter kAttachmentFolders[] = {&StoreServices::cloudAttachmentsFolder,
                                               &StoreServices::localAttachmentsFolder};

}  // namespace

Status FileDeleter::deleteFilesInFolder(const fs::path& folder, const std::vector<std::string>& used,
                                        const std::string& prefix) {
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec) return Error(kFileManagerErrorDomain, 0, "Could not delete files");

    // The whole list first, so the log shows what goes before anything has gone.
    std::vector<fs::path> doomed;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (std::find(used.begin(), used.end(), name) != used.end() || name.rfind(prefix, 0) != 0) {
            logDeletion("Used: " + name);
        } else if (!isRegularFile(entry.path())) {
            logDeletion("Not a file, left alone: " + name);
        } else {
            logDeletion("Will Delete: " + name);
            doomed.push_back(entry.path());
        }
    }
    for (const auto& path : doomed) removeRegularFile(path);
    return Status::success();
}

void FileDeleter::cleanUpUnusedFiles(std::function<void()> done) {
    logDeletion("Cleaning up unused files");
    CoreDataCleanUp::allUsedFileAttachmentsWithCompletionHandler(
        [done = std::move(done)](std::vector<std::string> used) {
            for (FolderGetter folderGetter : kAttachmentFolders) {
                const Result<fs::path> folder = folderGetter();
                const Status swept =
                    folder ? deleteFilesInFolder(*folder, used, kTickoraPrefix) : Status(folder.error());
                if (!swept) logDeletion("Problem cleaning up: " + swept.error().localizedDescription);
            }
            if (done) done();
        });
}

void FileDeleter::deleteAttachedFileIfNotUsedElsewhereWithFileToDelete(const std::string& fileToDelete) {
    // Checked before anything else: a name that is not one plain component is
    // no attachment of ours, whoever names it.
    if (Paths::safeChild(fs::path("."), fileToDelete).empty()) {
        logDeletion("Not an attachment file name - NOT DELETING: " + fileToDelete);
        return;
    }
    const auto& context = CoreDataManager::sharedManager().viewContext();
    if (!context) {
        logDeletion("The library is not open - NOT DELETING " + fileToDelete);
        return;
    }
    if (Preset::attachedfileNameIsInUse(fileToDelete, *context)) {
        logDeletion("FileName is in use - NOT DELETING");
        return;
    }
    for (FolderGetter folderGetter : kAttachmentFolders) {
        const Result<fs::path> folder = folderGetter();
        if (!folder) {
            logDeletion("Problem deleting: " + folder.error().localizedDescription);
            continue;
        }
        removeRegularFile(Paths::safeChild(*folder, fileToDelete));
    }
}

}  // namespace tickora
