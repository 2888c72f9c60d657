// What the backup page asks of a folder of backups: the list of its files,
// newest first, published so the page redraws when it changes, the folder new
// backups go into, and deleting one. LocalBackupFileStore keeps the device's
// "Documents/Backups"; iCloudBackupFileStore the cloud drive's. Main thread.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "backup/BackupFileInfo.h"
#include "platform/Observable.h"

namespace tickora {

inline constexpr const char* kBackupsFolderName = "Backups";

class BackupFileStore : public ObservableObject {
  public:
    Published<std::vector<BackupFileInfo>> files{this, {}};

    // The folder new backups are written into; none when there is no such folder.
    virtual std::optional<std::filesystem::path> baseURL() const = 0;
    // Removes the record at once and the file after; a failure is logged.
    virtual void deleteFile(const BackupFileInfo& file) = 0;
    // Reads the folder again (the device store; the cloud store follows its query).
    virtual void refresh() = 0;

  protected:
    // Takes the first record with the file's url out of the list and removes the file.
    void removeEntryAndFile(const BackupFileInfo& record);
};

}  // namespace tickora
