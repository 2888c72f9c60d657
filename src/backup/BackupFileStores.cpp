// The two backup stores: the device folder read on demand, the cloud-drive
// folder followed through the drive's query.
#include <algorithm>

#include "backup/LocalBackupFileStore.h"
#include "backup/iCloudBackupFileStore.h"
#include "exchange/files/FileManagerHelpers.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace tickora {

// The record is matched by url alone, so of two records with one path only the first goes; the
// list is assigned back only when a record was removed, and the file is removed either way.
void BackupFileStore::removeEntryAndFile(const BackupFileInfo& record) {
    // A copy: the caller may hand in a record of the list about to change.
    const BackupFileInfo file = record;
    // The published list is copied, edited and assigned back whole, so observers see a single
    // change.
    auto list = files();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const BackupFileInfo& f) { return f.url == file.url; });
    if (it != list.end()) {
        list.erase(it);
        files = std::move(list);
    }
    std::error_code ec;
    // fs::remove returns false with no error code when nothing was at the path, so that case is
    // logged with a fixed text; a real failure logs ec's message.
    if (!fs::remove(file.url, ec) || ec)
        devlog("Failed to delete file at %s: %s", file.url.c_str(),
               ec ? ec.message().c_str() : "No such file or directory");
}

// ------------------------------------------------------------------ device

LocalBackupFileStore::LocalBackupFileStore(std::optional<fs::path> documents) {
    // An empty documents path leaves baseURL_ unset, so refresh returns at once and the list stays
    // empty.
    const fs::path folder = documents.value_or(Paths::documents());
    if (folder.empty()) {
        devlog("Error: can't get local folder");
    } else {
        baseURL_ = folder / kBackupsFolderName;
        // A failure to create the folder is ignored here; it surfaces as the directory_iterator
        // error in refresh.
        std::error_code ignored;
        fs::create_directories(*baseURL_, ignored);
    }
    refresh();
}

LocalBackupFileStore::~LocalBackupFileStore() {
    devlog("LocalBackupFileStore instance is being deallocated.");
}

void LocalBackupFileStore::refresh() {
    if (!baseURL_) return;
    std::error_code ec;
    fs::directory_iterator it(*baseURL_, ec);
    if (ec) {
        devlog("Error refreshing files");
        return;
    }
    std::vector<BackupFileInfo> list;
    // increment with an error code ends the loop on a read error instead of throwing; the check
    // after the loop then keeps the old list published.
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path& item = it->path();
        // Names starting with a dot are hidden files and are not listed.
        if (item.filename().string().starts_with(".")) continue;
        // A file in the device folder is already here, so it is recorded as 100 percent
        // downloaded.
        list.push_back(
            BackupFileInfo::fromFileName(item, 100, FileManagerHelpers::fileSizeStringForURL(item)));
    }
    if (ec) {
        devlog("Error refreshing files");
        return;
    }
    sortNewestFirst(list);
    files = std::move(list);
}

void LocalBackupFileStore::deleteFile(const BackupFileInfo& file) {
    removeEntryAndFile(file);  // copies the record first
    // The folder is read again after the deletion, so the list matches the disk even when the url
    // matched no record.
    refresh();
}

// ------------------------------------------------------------------ cloud drive

iCloudBackupFileStore::iCloudBackupFileStore() {
    reopen();
}

void iCloudBackupFileStore::reopen() {
    // Observers go first so no notification reaches a query being torn down; all state of the
    // previous folder is cleared before the lookup, so a failed lookup leaves an empty,
    // unavailable store.
    finishGatheringObserver_.reset();
    didUpdateObserver_.reset();
    if (query_) query_->stop();
    query_.reset();
    results_.clear();
    baseURL_.reset();
    files = {};
    const auto documents = CloudDrive::documents();
    if (!documents) {
        devlog("Error: iCloud Drive is not enabled.");
        isAvailable = false;
        return;
    }
    baseURL_ = *documents / kBackupsFolderName;
    std::error_code ignored;
    fs::create_directories(*baseURL_, ignored);
    isAvailable = true;
    // The query is made only once the folder exists, and both observers listen only to this query
    // object.
    query_ = CloudDriveQuery::make(*baseURL_);
    // The store is owned by its page and outlives neither observer: both end with it.
    auto& center = NotificationCenter::defaultCenter();
    finishGatheringObserver_ =
        ScopedObserver(center, center.addObserver(CloudDriveQuery::kDidFinishGathering, query_.get(),
                                                  [this](const Notification&) { updateFromQuery(); }));
    didUpdateObserver_ =
        ScopedObserver(center, center.addObserver(CloudDriveQuery::kDidUpdate, query_.get(),
                                                  [this](const Notification&) { updateFromQuery(); }));
    // The query starts after both observers are registered, so its first gathering reaches
    // updateFromQuery.
    query_->start();
}

iCloudBackupFileStore::~iCloudBackupFileStore() {
    // Observers are removed before the query stops, so stopping it cannot call updateFromQuery on
    // a store being destroyed.
    finishGatheringObserver_.reset();
    didUpdateObserver_.reset();
    devlog("iCloudBackupFileStore instance is being deallocated.");
    if (query_) query_->stop();
}

void iCloudBackupFileStore::updateFromQuery() {
    if (!query_) return;
    results_ = query_->results();
    std::vector<BackupFileInfo> list;
    for (const auto& item : results_) {
        // Items with no url or no known download percentage are left out; a missing size is
        // formatted as 1 byte.
        if (item.url.empty() || !item.percentDownloaded) continue;
        list.push_back(
            BackupFileInfo::fromFileName(item.url, *item.percentDownloaded,
                                         FileManagerHelpers::fileSizeStringForSize(item.size.value_or(1))));
    }
    sortNewestFirst(list);
    files = std::move(list);
}

void iCloudBackupFileStore::deleteFile(const BackupFileInfo& file) {
    // No refresh follows: the list changes again only when the query reports an update.
    removeEntryAndFile(file);
}

void iCloudBackupFileStore::refresh() {
    // Only asks the query to look again; the list itself is rebuilt in updateFromQuery when the
    // query notifies.
    if (query_) query_->refresh();
}

}  // namespace tickora
