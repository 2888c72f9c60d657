// The backups in the cloud drive's "Backups" (on this desktop the synced
// folder the user chose, SyncedFolder.h). The list follows the
// drive's query of that folder: it is rebuilt on the query's first gathering
// and on each update, with each file's download percentage, so a backup made on
// another device shows while it is still arriving. Without a drive the store is
// unavailable and stays empty.
#pragma once

#include <memory>

#include "backup/BackupFileStore.h"
#include "exchange/files/CloudDrive.h"
#include "platform/NotificationCenter.h"

namespace tickora {

class iCloudBackupFileStore : public BackupFileStore {
  public:
    iCloudBackupFileStore();
    ~iCloudBackupFileStore() override;

    Published<bool> isAvailable{this, false};

    std::optional<std::filesystem::path> baseURL() const override { return baseURL_; }
    // The record goes at once; the query's next update confirms the file is gone.
    void deleteFile(const BackupFileInfo& file) override;
    // Asks the query to look at the folder again.
    void refresh() override;
    // Finds the drive's folder again (after the user chose another) and
    // follows it from now on; unavailable without one.
    void reopen();
    // Rebuilds the list from the query's results (run on each of its notices).
    void updateFromQuery();

    const std::vector<CloudDriveQuery::Item>& results() const { return results_; }

  private:
    std::optional<std::filesystem::path> baseURL_;
    std::shared_ptr<CloudDriveQuery> query_;
    std::vector<CloudDriveQuery::Item> results_;
    ScopedObserver finishGatheringObserver_;
    ScopedObserver didUpdateObserver_;
};

}  // namespace tickora
