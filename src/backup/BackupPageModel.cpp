/*
 * Implements the backup page model: the port connects the page to the exporter, import queue,
 * cloud drive, log and defaults, and each operation reads or sets the model's published flags.
 * shownStore picks a store from showiCloudStore, and backups, deletions and row taps go to that
 * store. Asynchronous work (a backup's completion, the download notice timer) holds only a weak
 * reference to alive_, which the model alone owns, so a callback that arrives after the model is
 * gone fails to lock it and leaves the model's members alone. The text getters build strings from
 * the selection and the stores and change no state.
 */
#include "backup/BackupPageModel.h"

#include <cmath>

#include "app/shell/LogFile.h"
#include "app/shell/MenuViewModel.h"
#include "backup/ZEFExporter.h"
#include "exchange/files/CloudDrive.h"
#include "exchange/files/SyncedFolder.h"
#include "exchange/import/ImportQueue.h"
#include "platform/DispatchQueue.h"
#include "preferences/UserDefaultsDates.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/RelativeDateText.h"

namespace tickora {

namespace {

// Made once and shared by every row and page.
const DateFormatter& rowDateFormatter() {
    // A function-local static is built on first use and only once, even if the first calls come
    // from several threads; every later call reuses it.
    static const DateFormatter formatter(BackupPageModel::kRowDateFormat);
    return formatter;
}
const DateFormatter& deleteDateFormatter() {
    static const DateFormatter formatter(BackupPageModel::kDeleteDateFormat);
    return formatter;
}

}  // namespace

BackupPageModel::Port BackupPageModel::defaultPort() {
    Port port;
    // Each member wraps a shared service; openHelp, dismiss and silentDismiss stay empty here, and
    // the model skips empty members.
    port.createBackup = [](const std::filesystem::path& folder, std::function<void(const Status&)> done) {
        ZEFExporter::createBackupAndSaveToFolderWithDestinationFolderURL(folder, std::move(done));
    };
    port.readFile = [](const std::filesystem::path& file) {
        return ImportQueue::readLibraryFile(file.string());
    };
    port.importArchiveData = [](const Data& bytes, std::uint64_t action, TKDataSourceOrDestination source) {
        ImportQueue::shared().importArchiveData(bytes, action, source);
    };
    port.startDownloading = [](const std::filesystem::path& file) {
        return CloudDrive::startDownloadingUbiquitousItem(file);
    };
    port.writeToLogFile = [](const std::string& text) { LogFile::write(text); };
    port.stampNowForKey = [](const std::string& key) { UserDefaultsDates::setNowForKey(key); };
    port.thisDevice = [] { return ZEFExporter::deviceIdentifierString(); };
    return port;
}

BackupPageModel::BackupPageModel(Port port, std::shared_ptr<LocalBackupFileStore> localStore,
                                 std::shared_ptr<iCloudBackupFileStore> cloudStore)
    : port_(std::move(port)), localStore_(std::move(localStore)), cloudStore_(std::move(cloudStore)) {}

BackupPageModel::~BackupPageModel() {
    *alive_ = false;
}

BackupFileStore& BackupPageModel::shownStore() {
    if (showiCloudStore()) return *cloudStore_;
    return *localStore_;
}

std::string BackupPageModel::thisDevice() const {
    // With no thisDevice function the identifier is empty, and the row and description texts
    // receive that empty string.
    return port_.thisDevice ? port_.thisDevice() : std::string();
}

// ------------------------------------------------------------------ operations

void BackupPageModel::pageAppeared() {
    // On each appearance the cloud list is shown exactly when the cloud store is available,
    // whatever the user picked last time.
    showiCloudStore = cloudStore_->isAvailable();
}

void BackupPageModel::setShowiCloudStore(bool cloud) {
    showiCloudStore = cloud;
    // Switching lists drops the selection, because the selected record belongs to the other
    // store's list.
    selectedFile = std::nullopt;
}

void BackupPageModel::createBackup() {
    // isCreateEnabled refuses a second backup while one runs, and refuses writing while the cloud
    // list is shown without a cloud folder.
    if (!isCreateEnabled()) return;
    selectedFile = std::nullopt;
    isBackupInProgress = true;
    // The kind of store is captured now, so the completion refreshes the store the backup went
    // into even if the user switches lists in the meantime.
    const bool cloud = showiCloudStore();
    BackupFileStore& store = shownStore();
    const auto folder = store.baseURL();
    // With no folder or no exporter the busy flag is cleared at once and nothing is written.
    if (!folder || !port_.createBackup) {
        isBackupInProgress = false;
        return;
    }
    // The page may close while the backup is written: only the stores' owner
    // (this model) is checked, and the date is stamped only for a whole backup.
    std::weak_ptr<LocalBackupFileStore> local = localStore_;
    std::weak_ptr<iCloudBackupFileStore> remote = cloudStore_;
    // The stamp function is copied out of port_ so the completion can call it without reaching
    // through this.
    const auto stamp = port_.stampNowForKey;
    port_.createBackup(*folder, [this, alive = std::weak_ptr<bool>(alive_), local, remote, cloud,
                                 stamp](const Status& result) {
        if (cloud) {
            if (auto store = remote.lock()) store->refresh();
        } else if (auto store = local.lock()) {
            store->refresh();
        }
        // The date is stamped before the alive check, so a successful backup records its date even
        // when the page has already closed.
        if (result && stamp) stamp(kDefault_dateLastBackupAll);
        if (!alive.lock()) return;
        // Only a failure raises an alert; on success the refreshed list is the only visible
        // result.
        if (!result) alert = AlertItem::make(kBackupFailedTitle, result.error().localizedDescription, kOK);
        isBackupInProgress = false;
    });
}

void BackupPageModel::chooseSyncedFolder(const std::filesystem::path& folder) {
    // A refused folder leaves the cloud store and the shown list unchanged.
    if (const Status chosen = SyncedFolder::choose(folder); !chosen) {
        alert = AlertItem::make(kFolderRefusedTitle, chosen.error().localizedDescription, kOK);
        return;
    }
    // reopen drops the old query and starts again on the chosen folder; the list then shows that
    // folder if it is available, else local storage with no selection.
    cloudStore_->reopen();
    setShowiCloudStore(cloudStore_->isAvailable());
}

void BackupPageModel::cloudBackupTapped(const BackupFileInfo& file) {
    // A backup with nothing downloaded yet is fetched rather than selected; the notice stays up
    // for kDownloadNoticeSeconds (1.5 s) whatever the download does, and the Status of
    // startDownloading is not looked at.
    if (file.percentDownloaded == 0) {
        selectedFile = std::nullopt;
        if (port_.startDownloading) (void)port_.startDownloading(file.url);
        isShowingDownloadProgress = true;
        DispatchQueue::main().asyncAfter(kDownloadNoticeSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.lock()) isShowingDownloadProgress = false;
        });
    } else if (file.percentDownloaded == 100) {
        selectedFile = file;
    }
}

void BackupPageModel::localBackupTapped(const BackupFileInfo& file) {
    selectedFile = file;
}

void BackupPageModel::backupTapped(const BackupFileInfo& file) {
    if (showiCloudStore())
        cloudBackupTapped(file);
    else
        localBackupTapped(file);
}

void BackupPageModel::deleteFromList(const BackupFileInfo& file) {
    // canDelete requires a fully downloaded file, so a cloud backup that is still arriving cannot
    // be removed from the list.
    if (!canDelete(file)) return;
    selectedFile = std::nullopt;
    shownStore().deleteFile(file);
}

void BackupPageModel::importSelectedBackup() {
    if (!selectedFile()) return;
    // Only raises the confirmation; confirmRestore does the reading and importing.
    showRestoreConfirmation = true;
}

void BackupPageModel::confirmRestore() {
    showRestoreConfirmation = false;
    const auto file = selectedFile();
    if (!file || !port_.readFile) return;
    // The file is read before the page closes, so a failed read can still be shown in this page's
    // alert.
    auto bytes = port_.readFile(file->url);
    if (!bytes) {
        // The page stays open with the backup still selected.
        alert = AlertItem::make(kRestoreFailedTitle, bytes.error().localizedDescription, kOK);
        return;
    }
    // The page closes before the import is queued; the import uses kRestoreImportAction (1) with
    // backup as its source.
    dismissPage();
    if (port_.writeToLogFile) port_.writeToLogFile(kImportingLogLine);
    if (port_.importArchiveData)
        port_.importArchiveData(bytes.value(), kRestoreImportAction, TKDataSourceOrDestination::backup);
}

void BackupPageModel::cancelRestore() {
    showRestoreConfirmation = false;
}

void BackupPageModel::shareTapped() {
    if (selectedFile()) isShare = true;
}

void BackupPageModel::shareFinished() {
    isShare = false;
}

void BackupPageModel::deleteTapped() {
    if (selectedFile()) showDeleteConfirmation = true;
}

void BackupPageModel::deleteSelectedBackup() {
    showDeleteConfirmation = false;
    // The selection is cleared whether or not there was one to delete.
    if (const auto file = selectedFile()) shownStore().deleteFile(*file);
    selectedFile = std::nullopt;
}

void BackupPageModel::cancelDelete() {
    showDeleteConfirmation = false;
}

void BackupPageModel::dismissPage() {
    // dismiss is preferred; silentDismiss is used only when dismiss is empty, and with neither set
    // nothing happens.
    if (port_.dismiss)
        port_.dismiss();
    else if (port_.silentDismiss)
        port_.silentDismiss();
}

void BackupPageModel::helpTapped() {
    if (port_.openHelp) port_.openHelp();
}

// ------------------------------------------------------------------ texts

std::string BackupPageModel::cloudOptionLabel() const {
    return cloudStore_->isAvailable() ? kSyncedFolder : kChooseSyncedFolder;
}

bool BackupPageModel::isCreateEnabled() const {
    if (isBackupInProgress()) return false;
    // Disabled only while a backup runs or while the cloud list is shown with no cloud folder; the
    // local list otherwise allows it.
    return !(showiCloudStore() && !cloudStore_->isAvailable());
}

BackupPageModel::HelpText BackupPageModel::helpText() const {
    if (!showiCloudStore()) return {kLocalHelpBefore, "square.and.arrow.up", ""};
    if (cloudStore_->isAvailable()) {
        // parent_path drops the "Backups" folder, so the path shown is the chosen folder itself;
        // without a baseURL the path is empty and the parentheses are empty.
        const auto folder = cloudStore_->baseURL().value_or(std::filesystem::path()).parent_path();
        return {std::string(kCloudHelpBefore) + "\u201C" + SyncedFolder::displayName() + "\u201D (" +
                    folder.string() + ")" + kCloudHelpMiddle,
                "square.and.arrow.down", kCloudHelpAfter};
    }
    // An unavailable folder gives plain text with no inline symbol.
    return {kCloudUnavailableHelp, "", ""};
}

std::string BackupPageModel::overlayText() const {
    // When both flags are set, the backup text wins over the download text.
    return isBackupInProgress() ? kCreatingBackup : kDownloading;
}

std::string BackupPageModel::selectedDescription() const {
    const auto file = selectedFile();
    return file ? file->backupDescription(thisDevice()) : std::string();
}

std::string BackupPageModel::deleteMessage() const {
    const auto file = selectedFile();
    // With no selection the message is the prefix alone, "Delete: ".
    return std::string(kDeleteMessagePrefix) + (file ? deleteDateFormatter().stringFromDate(file->date) : "");
}

std::string BackupPageModel::restoreMessage() const {
    const auto file = selectedFile();
    if (!file) return {};
    const std::string date =
        file->hasValidDate() ? deleteDateFormatter().stringFromDate(file->date) : kDateNotAvailable;
    return date + "\n" + file->contentsDescription + "\n\n" + kRestoreWarning;
}

std::string BackupPageModel::rowDateText(const BackupFileInfo& file) {
    return file.hasValidDate() ? rowDateFormatter().stringFromDate(file.date) : kDateNotAvailable;
}

std::string BackupPageModel::rowDeviceText(const BackupFileInfo& file) const {
    return file.deviceDisplayName(thisDevice()) + ", " + file.backupSize;
}

std::string BackupPageModel::rowRelativeText(const BackupFileInfo& file, Date now) {
    return file.hasValidDate() ? RelativeDateText::relativeText(file.date, now) : std::string();
}

std::string BackupPageModel::rowPercentText(const BackupFileInfo& file) {
    // For example 37.8 gives "37%"; exactly 0 or 100 gives an empty string, so rows not started or
    // finished show no number.
    if (file.percentDownloaded <= 0 || file.percentDownloaded >= 100) return {};
    return std::to_string(static_cast<int>(std::trunc(file.percentDownloaded))) + "%";
}

std::string BackupPageModel::rowBadgeSymbol(const BackupFileInfo& file) {
    // Local files are listed at 100, so local rows get no badge.
    if (file.percentDownloaded >= 100) return {};
    return file.percentDownloaded == 0 ? "icloud.and.arrow.down" : "icloud.and.arrow.down.fill";
}

}  // namespace tickora
