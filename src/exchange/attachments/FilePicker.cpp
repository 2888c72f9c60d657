/*
 * Stores, finds, previews, reports, moves and unpacks preset attachments, choosing the cloud
 * attachments folder or the device one at each call by whether that folder resolves. Storing
 * builds a fresh name with attachmentFileName, tries the cloud folder and then the device folder,
 * and hands the name back only after one copy succeeded. Lookup tries the device folder first and
 * falls back to the cloud, and preview turns a failed lookup into a bundled placeholder document.
 * The only shared state is the folder opener, installed with setFolderOpener and read under
 * gOpenerMutex.
 */
#include "exchange/attachments/FilePicker.h"

#include <algorithm>
#include <mutex>

#include "exchange/files/CloudDrive.h"
#include "exchange/files/FileCopyError.h"
#include "exchange/files/FileManagerHelpers.h"
#include "exchange/files/SyncedFolder.h"
#include "exchange/files/ZipHelpers.h"
#include "notation/UUID.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// Guards gFolderOpener; viewICloudFolder copies the opener under this lock and calls the copy
// unlocked, so an opener that calls setFolderOpener does not block on this non-recursive mutex.
std::mutex gOpenerMutex;
std::function<bool(const fs::path&)> gFolderOpener;

// Only an error in the "iCloudError" domain with code 0 selects the "fileNotDownloaded"
// placeholder; every other lookup error selects "fileNotFound".
bool isStillDownloading(const Error& error) {
    return error.domain == "iCloudError" && error.code == 0;
}

// Cuts UTF-8 text to at most `bytes` bytes without splitting a character.
std::string cutToBytes(std::string text, std::size_t bytes) {
    // Text already within the limit comes back unchanged; otherwise text[end] exists because size
    // exceeds bytes.
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // Bytes of the form 10xxxxxx continue a character, so stepping back until text[end] starts one
    // drops the partial character. For "aé" (0x61 0xC3 0xA9) cut to 2, text[2] is 0xA9, end
    // becomes 1 and "a" is returned.
    text.resize(end);
    return text;
}

// Regular files at the folder's top level, by name: links and folders are never moved.
std::vector<fs::path> regularFilesIn(const fs::path& folder, std::error_code& ec) {
    std::vector<fs::path> files;
    // The loop stops at the first iteration error, leaving it in ec for the caller; symlink_status
    // keeps links from counting as the files they point to.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (fs::is_regular_file(fs::symlink_status(it->path()))) files.push_back(it->path());
    // Sorted so that files move in name order and a failed run always stops at the same file.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void FilePicker::toggleICloud() {
    auto& defaults = UserDefaults::standardUserDefaults();
    // Flips the stored flag; storing and lookup read folder availability instead.
    defaults.setBool(!defaults.boolForKey(iCloudKey()), iCloudKey());
}

bool FilePicker::isIcloudOn() {
    return CloudDrive::isAvailable();
}

Result<fs::path> FilePicker::iCloudFileAttachmentsDir() {
    return FileManagerHelpers::iCloudDocumentsDirWithSubdir(attachedFilesFolder());
}

Result<fs::path> FilePicker::localFileAttachmentsDir() {
    return FileManagerHelpers::localDirectoryWithSubdir(
        FileManagerHelpers::StandardFolder::applicationSupport, attachedFilesFolder());
}

std::string FilePicker::attachmentFileName(const std::string& presetName, const fs::path& source) {
    const std::string uuid = notation::UUID().uuidString();
    const std::string extension =
        source.has_extension() ? source.extension().string().substr(1) : std::string();
    // A long preset name must not make a name the folder refuses.
    const std::size_t fixed = tickoraPrefix().size() + 1 + uuid.size() + 1 + extension.size();
    // Room is what is left below kMaxNameBytes - 1 after the prefix, the underscore, the UUID, the
    // dot and the extension, and 0 when those already reach it. Were the limit 255 and fixed 43,
    // room would be 255 - 1 - 43 = 211 bytes.
    const std::size_t room =
        fixed < FileManagerHelpers::kMaxNameBytes - 1 ? FileManagerHelpers::kMaxNameBytes - 1 - fixed : 0;
    // Cut after sanitizing, so the length that is checked is the length that is used.
    const std::string safeName = cutToBytes(FileManagerHelpers::sanitizedFileName(presetName), room);
    return tickoraPrefix() + safeName + "_" + uuid + "." + extension;
}

Result<std::string> FilePicker::saveToAppropriatePlace(const fs::path& source,
                                                       const std::string& presetName) {
    const std::string fileName = attachmentFileName(presetName, source);
    // The name is returned only when a copy under it succeeded, so the owner never records a name
    // with no file.
    const Status saved = saveToAppropriatePlaceWithFileName(source, fileName);
    if (!saved.ok()) return saved.error();
    return fileName;
}

Status FilePicker::saveToAppropriatePlaceWithFileName(const fs::path& source, const std::string& fileName) {
    DevLog::write("saveToAppropriatePlace");
    return copyFileToiCloudOrLocal(source, fileName);
}

Status FilePicker::copyFileToiCloudOrLocal(const fs::path& source, const std::string& fileName) {
    // The cloud folder is tried first; a failure there is kept only as text for the combined
    // message.
    const Status cloud = copyFileToiCloud(source, fileName);
    if (cloud.ok()) return cloud;
    const std::string cloudFailure = "iCloud error: " + cloud.error().localizedDescription + ":";
    const Status local = copyFileToLocal(source, fileName);
    if (local.ok()) return local;
    // Both failures are reported in one copyFailed error, cloud first, then local.
    return FileCopyError::copyFailed(cloudFailure + "local error: " + local.error().localizedDescription);
}

Status FilePicker::copyFileToiCloud(const fs::path& source, const std::string& newFileName) {
    DevLog::write("copyFileToiCloud");
    const auto folder = iCloudFileAttachmentsDir();
    // A folder that cannot be resolved is passed on as its own error, not wrapped in copyFailed.
    if (!folder.ok()) return folder.error();
    const auto copied = FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(source, *folder, newFileName);
    if (!copied.ok()) {
        DevLog::write("copyFileToiCloud FAILED : " + copied.error().localizedDescription);
        return FileCopyError::copyFailed(copied.error().localizedDescription);
    }
    DevLog::write("Successfully saved " + newFileName + " to iCloud");
    return {};
}

Status FilePicker::copyFileToLocal(const fs::path& source, const std::string& newFileName) {
    const auto folder = localFileAttachmentsDir();
    if (!folder.ok()) return folder.error();
    const auto copied = FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(source, *folder, newFileName);
    if (!copied.ok()) return FileCopyError::copyFailed(copied.error().localizedDescription);
    DevLog::write("Successfully saved to local");
    return {};
}

Result<fs::path> FilePicker::getFileFromLocal(const std::string& fileName) {
    const auto folder = localFileAttachmentsDir();
    if (!folder.ok()) return folder.error();
    return FileManagerHelpers::getFileURLifExistsWithFileName(fileName, *folder);
}

Result<fs::path> FilePicker::getFileUrlFromICloudWithFilename(const std::string& fileName) {
    const auto folder = iCloudFileAttachmentsDir();
    if (!folder.ok()) return folder.error();
    return FileManagerHelpers::getFileURLifExistsWithFileName(fileName, *folder);
}

Result<fs::path> FilePicker::getURLForFilename(const std::string& fileName) {
    // Any device-side failure falls through to the cloud, so the cloud step's error is the one the
    // caller sees.
    if (auto local = getFileFromLocal(fileName); local.ok()) return local;
    return getFileUrlFromICloudWithFilename(fileName);
}

fs::path FilePicker::resourceURL(const std::string& name, const std::string& type) {
    const fs::path file = Paths::resources() / "documents" / (name + "." + type);
    std::error_code ec;
    // Any error from is_regular_file counts as missing and gives the empty path.
    return fs::is_regular_file(file, ec) ? file : fs::path();
}

fs::path FilePicker::getQuicklookURLForFilename(const std::string& fileName) {
    const auto found = getURLForFilename(fileName);
    if (found.ok()) return *found;
    // A lookup error can only come from the cloud step, which selects between the two
    // placeholders.
    if (isStillDownloading(found.error())) return resourceURL("fileNotDownloaded", "pdf");
    DevLog::write("iCloud error: " + found.error().localizedDescription);
    return resourceURL("fileNotFound", "pdf");
}

void FilePicker::getQuicklookURLForFileName(const std::string& fileName,
                                            const std::function<void(const fs::path&)>& completion) {
    // The completion runs at once on the caller's thread with a path that is never an error.
    if (completion) completion(getQuicklookURLForFilename(fileName));
}

std::string FilePicker::fileReport() {
    std::string report;
    // Each section appears only when its folder resolves; with neither, the report is empty.
    if (const auto cloud = iCloudFileAttachmentsDir(); cloud.ok())
        report += "\n" + SyncedFolder::displayName() + "\n" + FileManagerHelpers::folderSummaryAt(*cloud);
    if (const auto local = localFileAttachmentsDir(); local.ok())
        report += "\n---\nOn Device\n" + FileManagerHelpers::folderSummaryAt(*local);
    return report;
}

FilePicker::FileReportAlert FilePicker::fileReportAlert() {
    // The alert offers the cloud folder only when that folder resolves at the moment of asking.
    return {kFileReportTitle, fileReport(), iCloudFileAttachmentsDir().ok()};
}

void FilePicker::setFolderOpener(std::function<bool(const fs::path&)> opener) {
    std::lock_guard lock(gOpenerMutex);
    gFolderOpener = std::move(opener);
}

bool FilePicker::viewICloudFolder() {
    const auto folder = iCloudFileAttachmentsDir();
    std::function<bool(const fs::path&)> opener;
    {
        std::lock_guard lock(gOpenerMutex);
        opener = gFolderOpener;
    }
    // Without a resolved folder or an installed opener nothing is opened and false is returned.
    if (!folder.ok() || !opener) return false;
    return opener(*folder);
}

std::vector<std::string> FilePicker::getFileListWithUseiCloud(bool useICloud) {
    const auto folder = useICloud ? iCloudFileAttachmentsDir() : localFileAttachmentsDir();
    // A folder that cannot be resolved gives the same empty list as an empty folder, apart from
    // the log line.
    if (!folder.ok()) {
        DevLog::write("Couldn't get a dir");
        return {};
    }
    auto names = FileManagerHelpers::getFilenamesInDirectoryWithDirectoryURL(*folder);
    for (const auto& name : names) DevLog::write(name);
    return names;
}

std::vector<std::string> FilePicker::getNonUsedFilesWithExistingFiles(
    const std::vector<std::string>& existing, const std::vector<std::string>& used) {
    std::vector<std::string> unused;
    // Keeps the order and any duplicates of existing; each name is searched linearly in used.
    for (const auto& name : existing)
        if (std::find(used.begin(), used.end(), name) == used.end()) unused.push_back(name);
    return unused;
}

void FilePicker::checkForLocalAttachmentsThatShouldBeMoved() {
    // What the App kept in its own stand-in for a cloud folder comes to this
    // machine's folders first; from there it moves on like any device file.
    if (const auto local = localFileAttachmentsDir(); local.ok())
        SyncedFolder::moveFilesOfTheOldStandIn(*local, Paths::documents() / "Backups");
    // An empty cloud folder receives nothing: the read-me normally fills it, so
    // files move on the launch after the drive appeared.
    if (getFileListWithUseiCloud(true).empty() || getFileListWithUseiCloud(false).empty()) return;
    // Both folders are resolved again after the checks and the move is skipped if either fails
    // now.
    const auto cloud = iCloudFileAttachmentsDir();
    const auto local = localFileAttachmentsDir();
    if (!cloud.ok() || !local.ok()) return;
    moveContentsOfDirectoryFromLocalURL(*local, *cloud);
}

void FilePicker::moveContentsOfDirectoryFromLocalURL(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const auto files = regularFilesIn(from, ec);
    if (ec) {
        DevLog::write("Error moving contents of directory: " + ec.message());
        return;
    }
    for (const auto& file : files) {
        // An empty target, which childInsideFolder gives for a name that would leave the folder,
        // becomes invalid_argument and stops the run like any move error.
        const fs::path target = FileManagerHelpers::childInsideFolder(to, file.filename().string());
        const std::error_code moveError = target.empty()
                                              ? std::make_error_code(std::errc::invalid_argument)
                                              : FileManagerHelpers::moveItemKeepingExisting(file, target);
        if (moveError) {
            // The first failure ends the run; what moved stays moved, the rest stays here.
            DevLog::write("Error moving contents of directory: " + file.filename().string() + ": " +
                          moveError.message());
            return;
        }
    }
}

Status FilePicker::saveFilesFromZippedData(const Data& zipData) {
    // Unpacks into the cloud folder when it resolves, else into the device folder; only when
    // neither resolves is that error returned.
    auto folder = iCloudFileAttachmentsDir();
    if (!folder.ok()) folder = localFileAttachmentsDir();
    if (!folder.ok()) return folder.error();
    const Status unpacked = ZipHelpers::unzip(zipData, *folder);
    // The unpack status is both logged and returned, so the caller still decides what to show.
    if (!unpacked.ok()) DevLog::write("ERROR: " + unpacked.error().localizedDescription);
    return unpacked;
}

void FilePicker::addReadMeWithOverwriteExisting(bool overwriteExisting) {
    const auto folder = iCloudFileAttachmentsDir();
    if (!folder.ok()) return;
    std::error_code ec;
    // With overwriteExisting false, an existing entry of that name, a link included, leaves the
    // read-me alone.
    if (fs::exists(fs::symlink_status(*folder / kReadMeFileName, ec)) && !overwriteExisting) return;
    const fs::path readMe = resourceURL("_ReadMe", "txt");
    if (readMe.empty()) {
        DevLog::write("Could not find ReadMe file in app bundle");
        return;
    }
    // Replaced in one step: the old read-me stays whole if the copy fails.
    const auto copied =
        FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(readMe, *folder, kReadMeFileName);
    if (!copied.ok()) DevLog::write("Error copying ReadMe file: " + copied.error().localizedDescription);
}

}  // namespace tickora
