// The documents attached to presets. The class-level operations are the
// storage side, so that no picker is needed to store, find, preview, move,
// report or unpack attachments. An instance is the picker one preset screen
// keeps for its four attachment buttons: the sources to attach from, turning
// captured pictures into one file, and what the owner is told. It never changes
// a preset itself; the owner records the name it hands back. Everything that
// shows or captures goes through FilePickerPort (the views' presenter).
//
// A preset records only its attachment's file name ("z_" + the preset's name
// made file-safe + "_" + a new UUID + "." + the source's extension). The file
// lives in "Attached_Files" of the synced folder when the user chose one
// (SyncedFolder.h), else in "Attached_Files" of the application-support folder; a name is
// looked up on the device first. A file is stored where it can be stored at
// that moment; the "isIcloudEnabled" setting plays no part.
//
// Names come from records and library files, so every name is one path
// component that stays inside its folder (a name that would leave it is simply
// not found), and only regular files at a folder's top level are ever moved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

class FilePickerPort;
class PickedImage;
using PickedImages = std::vector<std::shared_ptr<const PickedImage>>;

class FilePicker : public std::enable_shared_from_this<FilePicker> {
  public:
    // ------------------------------------------------------------ one preset's picker
    static constexpr const char* kAttachFile = "Attach File";
    static constexpr const char* kChooseFile = "Choose File";
    static constexpr const char* kPhotoLibrary = "Photo Library";
    static constexpr const char* kTakePhoto = "Take Photo";
    static constexpr const char* kScanDocument = "Scan Document";
    static constexpr const char* kUseFileFromCopiedPreset = "Use File From Copied Preset";
    static constexpr const char* kSingleImageFileName = "tempImage.jpg";
    static constexpr const char* kScannedFileName = "scannedFile.pdf";
    static constexpr double kSingleImageJpegQuality = 0.5;
    // A picked file larger than this is refused before anything is copied.
    static constexpr std::uintmax_t kMaximumPickedFileBytes = 256ull * 1024 * 1024;

    // One source of the Add menu and of the alert form.
    struct ActionItem {
        std::string title;
        std::string image;  // a system-symbol name
        std::function<void()> handler;
        bool enabled = true;  // false where the desktop has no such device
    };

    using CompletionHandler = std::function<void(const std::string& newFileName)>;

    FilePicker(std::shared_ptr<FilePickerPort> port, std::string callingPresetName,
               CompletionHandler completionHandler);
    ~FilePicker();
    FilePicker(const FilePicker&) = delete;
    FilePicker& operator=(const FilePicker&) = delete;

    const std::string& callingPresetName() const { return callingPresetName_; }
    FilePickerPort& port() { return *port_; }

    // The extensions "Choose File" and drops accept, in order.
    static const std::vector<std::string>& attachmentExtensions();

    // The sources in menu order; "Use File From Copied Preset" only when the
    // clipboard preset has both a name and a document.
    std::vector<ActionItem> sourceItems(const std::optional<std::string>& clipboardPresetName,
                                        const std::optional<std::string>& clipboardPresetLinkedDoc,
                                        std::function<void()> pasteCompletionHandler);
    // The same sources as an alert titled "Attach File", without a cancel button.
    void showPickerAlertWithClipboardPresetName(const std::optional<std::string>& clipboardPresetName,
                                                const std::optional<std::string>& clipboardPresetLinkedDoc,
                                                std::function<void()> pasteCompletionHandler);

    void chooseFiles();
    void openPhotos();
    void openCamera();
    void scanDocument();

    // One picture becomes "tempImage.jpg", several one "scannedFile.pdf"; none stores nothing.
    void saveImages(const PickedImages& images);
    Status saveFileToCacheAndCopyAndCompleteWithNewFileNameWithData(const Data& data, const std::string& fileName);
    // Stores a picked file for the preset; the first of several is taken.
    void documentsPicked(const std::optional<std::vector<std::filesystem::path>>& files);

    // The View, Remove and Copy buttons' taps.
    void viewFileNamed(const std::string& fileName);
    void confirmRemove(std::function<void()> removeCompletionHandler);
    void copyTapped(std::function<void()> copyCompletionHandler);

    static constexpr const char* kFailed = "Failed";
    static constexpr const char* kOK = "OK";
    static constexpr const char* kNotReady = "Not Ready";
    static constexpr const char* kNotReadyMessage = "Close and reopen this page to view";
    static constexpr const char* kRemove = "Remove";
    static constexpr const char* kCopy = "Copy";
    static constexpr const char* kView = "View";
    static constexpr const char* kRemoveMessage =
        "Are you sure you want to remove this attachment? Only the Tickora copy will be deleted - the "
        "original file will not be affected.";
    static constexpr const char* kCopied = "Copied";
    static constexpr const char* kCopiedMessage =
        "You can paste into another Preset by choosing 'Add -> Use File from Copied Preset'";

    // ------------------------------------------------------------ storage
    static std::string attachedFilesFolder() { return "Attached_Files"; }
    static std::string tickoraPrefix() { return "z_"; }
    static std::string iCloudKey() { return "isIcloudEnabled"; }
    static constexpr const char* kReadMeFileName = "_ReadMe.txt";
    static constexpr const char* kFileReportTitle = "Attached Files";
    static constexpr const char* kViewICloudFolder = "View Synced Folder";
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

    // "\nSynced Folder\n3 files, 1.2 MB\n---\nOn Device\n..." for the folders there are (the
    // synced folder under its own name when the user chose it).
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
    // The zip is refused whole when any entry is unsafe; the status says why.
    static Status saveFilesFromZippedData(const Data& zipData);
    static void addReadMeWithOverwriteExisting(bool overwriteExisting);

  private:
    std::weak_ptr<FilePicker> weakSelf() { return weak_from_this(); }

    std::shared_ptr<FilePickerPort> port_;
    std::string callingPresetName_;
    CompletionHandler completionHandler_;
};

}  // namespace tickora
