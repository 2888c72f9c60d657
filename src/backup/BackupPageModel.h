// The backup page's rules without its widgets: which store is shown (the
// synced folder when the user chose one, else local storage), making a backup into the shown
// store's folder, fetching a cloud backup onto the machine, the selection and
// what the three action buttons do with it (restore, share, delete), the busy
// overlay, and every text the page and its rows show.
//
// The page owns its two stores and nothing else; the backup file is written by
// ZEFExporter and read back by the import queue, both reached through the port.
// A restore asks first, naming the backup's date and contents, because it may
// replace playlists and newer presets. A backup that fails says so in an alert
// and leaves the last-backup date as it was.
//
// The "cloud" store of the design is, on this desktop, the folder the user
// chose (SyncedFolder.h). Without a choice it is not offered; its row in the
// picker then chooses one. Its help text says only what is true of any such
// folder: the backups stay there, and reach other machines only if the user's
// own tool keeps the folder in sync.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backup/BackupFileInfo.h"
#include "backup/LocalBackupFileStore.h"
#include "backup/iCloudBackupFileStore.h"
#include "exchange/files/TKImportExportDataType.h"
#include "platform/Error.h"
#include "platform/Observable.h"
#include "platform/Value.h"
#include "ui/helpers/AlertItem.h"

namespace tickora {

class BackupPageModel : public ObservableObject {
  public:
    static constexpr const char* kTitle = "Backups";
    static constexpr const char* kSaveFilesTo = "Save files to:";
    static constexpr const char* kSyncedFolder = "Synced Folder";
    static constexpr const char* kChooseSyncedFolder = "Choose Synced Folder\u2026";
    static constexpr const char* kChooseAnotherFolder = "Choose Another Folder\u2026";
    static constexpr const char* kFolderRefusedTitle = "Folder Not Used";
    static constexpr const char* kLocalStorage = "Local Storage";
    static constexpr const char* kCreateBackup = " Create Backup";
    static constexpr const char* kCreatingBackup = "Creating Backup...";
    static constexpr const char* kDownloading = "Downloading...";
    static constexpr const char* kDateNotAvailable = "Date Not Available";
    // An empty list says so rather than showing a blank page.
    static constexpr const char* kNoBackups = "No backups here yet. Choose '+ Create Backup' to make one.";
    static constexpr const char* kDeleteTitle = "Are You Sure?";
    static constexpr const char* kDeleteMessagePrefix = "Delete: ";
    static constexpr const char* kDeleteButton = "Delete";
    static constexpr const char* kCancelButton = "Cancel";
    static constexpr const char* kRestoreTitle = "Restore This Backup?";
    static constexpr const char* kRestoreButton = "Restore";
    static constexpr const char* kRestoreWarning =
        "Playlists in the backup replace those of the same name, and presets replace older copies.";
    static constexpr const char* kBackupFailedTitle = "Backup Failed";
    static constexpr const char* kRestoreFailedTitle = "Restore Failed";
    static constexpr const char* kOK = "OK";
    static constexpr const char* kImportingLogLine = "Importing Backup File";
    static constexpr const char* kHelpPageKey = "URL_HelpBackups";
    static constexpr const char* kRowDateFormat = "EEE MMM dd, HH:mm";
    static constexpr const char* kDeleteDateFormat = "EEE MMM dd yyyy, HH:mm";
    static constexpr double kDownloadNoticeSeconds = 1.5;
    // How a restore treats what is already in the library: replace a preset
    // only with a later copy, and replace playlists.
    static constexpr std::uint64_t kRestoreImportAction = 1;

    // One help text: the words, a symbol drawn inline, the words after it.
    struct HelpText {
        std::string before;
        std::string symbol;
        std::string after;
    };
    // Before and after the folder's name and path.
    static constexpr const char* kCloudHelpBefore = "Backups in the synced folder ";
    static constexpr const char* kCloudHelpMiddle =
        " stay there if you delete the App. They reach your other devices only if a sync tool of yours keeps "
        "that folder in sync.\nSelect a backup then click ";
    static constexpr const char* kCloudHelpAfter = " to import its contents.";
    static constexpr const char* kCloudUnavailableHelp =
        "The synced folder is not there any more. Choose a folder to keep backups in.";
    static constexpr const char* kLocalHelpBefore =
        "Backups in Local Storage will be deleted if you delete the App. To save a backup elsewhere, "
        "choose '+ Create Backup' then select it and choose ";

    // What the page calls outside itself; empty members are skipped.
    struct Port {
        // Writes a full backup into the folder (ZEFExporter's full backup).
        std::function<void(const std::filesystem::path& folder, std::function<void(const Status&)> done)>
            createBackup;
        // Reads a backup file, bounded as any library file from outside.
        std::function<Result<Data>(const std::filesystem::path& file)> readFile;
        // The import queue's entry for archive bytes.
        std::function<void(const Data& bytes, std::uint64_t importAction, TKDataSourceOrDestination source)>
            importArchiveData;
        // Asks the cloud drive to bring a file to this machine.
        std::function<Status(const std::filesystem::path& file)> startDownloading;
        std::function<void(const std::string& text)> writeToLogFile;
        std::function<void(const std::string& key)> stampNowForKey;
        // This device's identifier as backup names carry it.
        std::function<std::string()> thisDevice;
        // Opens the help page (its key is kHelpPageKey).
        std::function<void()> openHelp;
        std::function<void()> dismiss;
        std::function<void()> silentDismiss;
    };

    // The port over the real exporter, import queue, cloud drive, log and defaults.
    static Port defaultPort();

    BackupPageModel(Port port, std::shared_ptr<LocalBackupFileStore> localStore,
                    std::shared_ptr<iCloudBackupFileStore> cloudStore);
    ~BackupPageModel() override;

    Published<bool> isBackupInProgress{this, false};
    Published<bool> isShowingDownloadProgress{this, false};
    Published<bool> showiCloudStore{this, true};
    Published<bool> showDeleteConfirmation{this, false};
    Published<bool> showRestoreConfirmation{this, false};
    Published<std::optional<BackupFileInfo>> selectedFile{this, std::nullopt};
    Published<bool> isShare{this, false};
    Published<std::optional<AlertItem>> alert{this, std::nullopt};

    LocalBackupFileStore& localStore() { return *localStore_; }
    iCloudBackupFileStore& iCloudStore() { return *cloudStore_; }
    // The store shown and written to.
    BackupFileStore& shownStore();
    // Whether the synced folder is there to be offered.
    bool isSyncedFolderOffered() const { return cloudStore_->isAvailable(); }

    // ------------------------------------------------------------ operations
    // Each time the page comes on screen: the cloud drive when it is there.
    void pageAppeared();
    void setShowiCloudStore(bool cloud);
    void createBackup();
    // The folder chosen in the folder picker: remembered, then shown; a folder
    // that cannot be used is refused with an alert saying why.
    void chooseSyncedFolder(const std::filesystem::path& folder);
    void cloudBackupTapped(const BackupFileInfo& file);
    void localBackupTapped(const BackupFileInfo& file);
    // The row tap of whichever list is shown.
    void backupTapped(const BackupFileInfo& file);
    // The list's own deletion (swipe or edit mode): the selection goes first.
    void deleteFromList(const BackupFileInfo& file);

    // Import button: asks first.
    void importSelectedBackup();
    void confirmRestore();
    void cancelRestore();
    void shareTapped();
    void shareFinished();
    void deleteTapped();
    void deleteSelectedBackup();
    void cancelDelete();
    void dismissPage();
    void helpTapped();

    // ------------------------------------------------------------ texts
    std::string cloudOptionLabel() const;
    bool isCreateEnabled() const;
    HelpText helpText() const;
    bool isOverlayShown() const { return isBackupInProgress() || isShowingDownloadProgress(); }
    std::string overlayText() const;
    std::string selectedDescription() const;
    std::string deleteMessage() const;
    std::string restoreMessage() const;

    // Row texts.
    static std::string rowDateText(const BackupFileInfo& file);
    std::string rowDeviceText(const BackupFileInfo& file) const;
    static std::string rowRelativeText(const BackupFileInfo& file, Date now);
    // "37%" while partly here (the fraction cut off); empty otherwise.
    static std::string rowPercentText(const BackupFileInfo& file);
    // "icloud.and.arrow.down" at 0 %, ".fill" while arriving, empty once here.
    static std::string rowBadgeSymbol(const BackupFileInfo& file);
    static bool canDelete(const BackupFileInfo& file) { return file.isDownloaded(); }

  private:
    std::string thisDevice() const;

    Port port_;
    std::shared_ptr<LocalBackupFileStore> localStore_;
    std::shared_ptr<iCloudBackupFileStore> cloudStore_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
