// Where the documents attached to presets live: the storage side of the file
// picker, as class-level operations so that no picker is needed to store, find,
// preview, move, report or unpack attachments.
//
// A preset records only its attachment's file name ("z_" + the preset's name
// made file-safe + "_" + a new UUID + "." + the source's extension). The file
// lives in "Attached_Files" of the cloud drive's "Documents" when the drive is
// there, else in "Attached_Files" of the application-support folder; a name is
// looked up on the device first. A file is stored where it can be stored at
// that moment; the "isIcloudEnabled" setting plays no part.
//
// Names come from records and library files, so every name is one path
// component that stays inside its folder (a name that would leave it is simply
// not found), and only regular files at a folder's top level are ever moved.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

class FilePicker {
  public:
    static std::string attachedFilesFolder() { return "Attached_Files"; }
    static std::string tickoraPrefix() { return "z_"; }
    static std::string iCloudKey() { return "isIcloudEnabled"; }
    static constexpr const char* kReadMeFileName = "_ReadMe.txt";
    static constexpr const char* kFileReportTitle = "Attached Files";
    static constexpr const char* kViewICloudFolder = "View iCloud Folder";
    static constexpr const char* kDone = "Done";

    static void toggleICloud();
    static bool isIcloudOn();

    static Result<std::filesystem::path> iCloudFileAttachmentsDir();
    static Result<std::filesystem::path> localFileAttachmentsDir();

    // The preset's name without ":", "/", line ends, controls and characters
    // unknown to file names; cut so that the whole attachment name stays under
    // 255 bytes.
    static std::string attachmentFileName(const std::string& presetName, const std::filesystem::path& source);

    // Stores a copy for the preset and returns the new name; fails (copyFailed)
    // only when neither folder takes it.
    static Result<std::string> saveToAppropriatePlace(const std::filesystem::path& source,
                                                      const std::string& presetName);
    static Status saveToAppropriatePlaceWithFileName(const std::filesystem::path& source,
                                                     const std::string& fileName);
    static Status copyFileToiCloudOrLocal(const std::filesystem::path& source, const std::string& fileName);
    static Status copyFileToiCloud(const std::filesystem::path& source, const std::string& newFileName);
    static Status copyFileToLocal(const std::filesystem::path& source, const std::string& newFileName);

    // The device folder first; the cloud step's answer otherwise.
    static Result<std::filesystem::path> getURLForFilename(const std::string& fileName);
    static Result<std::filesystem::path> getFileFromLocal(const std::string& fileName);
    static Result<std::filesystem::path> getFileUrlFromICloudWithFilename(const std::string& fileName);

    // What to preview: the file, or the "fileNotDownloaded" / "fileNotFound"
    // placeholder. Never fails.
    static std::filesystem::path getQuicklookURLForFilename(const std::string& fileName);
    static void getQuicklookURLForFileName(
        const std::string& fileName, const std::function<void(const std::filesystem::path&)>& completion);
    // A document of the application's resources ("fileNotFound", "pdf"); empty when missing.
    static std::filesystem::path resourceURL(const std::string& name, const std::string& type);

    // "\niCloud Drive\n3 files, 1.2 MB\n---\nOn Device\n..." for the folders there are.
    static std::string fileReport();
    // The report's alert: the message, and whether it offers to show the cloud folder.
    struct FileReportAlert {
        std::string title;
        std::string message;
        bool offersViewICloudFolder = false;
    };
    static FileReportAlert fileReportAlert();
    // Opens the cloud attachments folder in the desktop's file manager; false when it cannot.
    static bool viewICloudFolder();
    // How a folder is opened outside the application; installed at launch.
    static void setFolderOpener(std::function<bool(const std::filesystem::path&)> opener);

    // Moves the device's attachments to the cloud folder once that folder holds something.
    static void checkForLocalAttachmentsThatShouldBeMoved();
    static void moveContentsOfDirectoryFromLocalURL(const std::filesystem::path& from,
                                                    const std::filesystem::path& to);
    static std::vector<std::string> getFileListWithUseiCloud(bool useICloud);
    static std::vector<std::string> getNonUsedFilesWithExistingFiles(const std::vector<std::string>& existing,
                                                                     const std::vector<std::string>& used);

    // Unpacks a library file's attachments into the folder in use; errors are logged.
    static void saveFilesFromZippedData(const Data& zipData);
    static void addReadMeWithOverwriteExisting(bool overwriteExisting);
};

}  // namespace tickora
