// The backups kept on this machine, in "Backups" of the documents folder. The
// folder is read when the store is made and again on refresh; every visible
// item is listed, whatever its extension, so a stray file shows (as "Unknown
// contents", last) and can be deleted.
#pragma once

#include "backup/BackupFileStore.h"

namespace tickora {

class LocalBackupFileStore : public BackupFileStore {
  public:
    // `documents` stands in for the documents folder (tests); Paths' by default.
    explicit LocalBackupFileStore(std::optional<std::filesystem::path> documents = std::nullopt);
    ~LocalBackupFileStore() override;

    std::optional<std::filesystem::path> baseURL() const override { return baseURL_; }
    void deleteFile(const BackupFileInfo& file) override;
    void refresh() override;

  private:
    std::optional<std::filesystem::path> baseURL_;
};

}  // namespace tickora
