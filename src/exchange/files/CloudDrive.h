// The cloud drive as the file services see it: whether it is there, its
// container folder, the download state of an item, a request to download one,
// and a query that lists a folder's items and reports changes.
//
// Linux has no cloud drive of ours; what stands in for it is the folder the
// user chose (SyncedFolder.h), which their own tool may keep in sync. Without
// a choice there is no drive. Everything in the folder is on the machine, so
// every item reads as downloaded. The backend is replaceable so that tests
// (and a future real drive) can have items that are still on their way.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace tickora {

enum class UbiquitousItemDownloadingStatus { notDownloaded, downloaded, current };

struct CloudItemStatus {
    bool isUbiquitousItem = false;
    std::optional<UbiquitousItemDownloadingStatus> downloadingStatus;
    std::optional<double> percentDownloaded;  // 0 to 100
};

class CloudDriveBackend {
  public:
    virtual ~CloudDriveBackend() = default;
    // A signed-in identity and a container: without them the drive is not there.
    virtual bool isAvailable() const = 0;
    virtual std::filesystem::path container() const = 0;
    // Where the drive keeps the App's documents (backups, attachments).
    virtual std::filesystem::path documents() const = 0;
    virtual Result<CloudItemStatus> statusOfItem(const std::filesystem::path& item) const = 0;
    // Asks for the item to be brought to this machine; the download runs on its own.
    virtual Status startDownloadingUbiquitousItem(const std::filesystem::path& item) = 0;
};

// The chosen synced folder: available while there is one, every item in it
// downloaded, and the documents right in it.
class LocalCloudDrive : public CloudDriveBackend {
  public:
    bool isAvailable() const override;
    std::filesystem::path container() const override;
    std::filesystem::path documents() const override { return container(); }
    Result<CloudItemStatus> statusOfItem(const std::filesystem::path& item) const override;
    Status startDownloadingUbiquitousItem(const std::filesystem::path&) override { return {}; }
};

// A drive whose items can be made to wait: tests of the lookups, previews and
// backup lists use it. Items are named by their path; an item not set pending
// is downloaded. A download request is remembered and, when refused, fails.
class ScriptedCloudDrive : public CloudDriveBackend {
  public:
    explicit ScriptedCloudDrive(std::filesystem::path container) : container_(std::move(container)) {}

    void setAvailable(bool available) { available_ = available; }
    void setPending(const std::filesystem::path& item, double percentDownloaded);
    void finishDownloading(const std::filesystem::path& item);
    void setRefusesDownloads(bool refuses) { refusesDownloads_ = refuses; }
    const std::vector<std::filesystem::path>& downloadRequests() const { return requests_; }

    bool isAvailable() const override { return available_; }
    std::filesystem::path container() const override { return container_; }
    // As a signed-in drive keeps them: a folder of their own in the container.
    std::filesystem::path documents() const override { return container_ / "Documents"; }
    Result<CloudItemStatus> statusOfItem(const std::filesystem::path& item) const override;
    Status startDownloadingUbiquitousItem(const std::filesystem::path& item) override;

  private:
    std::filesystem::path container_;
    bool available_ = true;
    bool refusesDownloads_ = false;
    std::vector<std::pair<std::filesystem::path, double>> pending_;
    std::vector<std::filesystem::path> requests_;
};

class CloudDrive {
  public:
    static bool isAvailable();
    // The container folder; none when the drive is not available.
    static std::optional<std::filesystem::path> container();
    // Its documents folder; none when the drive is not available.
    static std::optional<std::filesystem::path> documents();
    static Result<CloudItemStatus> statusOfItem(const std::filesystem::path& item);
    static Status startDownloadingUbiquitousItem(const std::filesystem::path& item);

    // Null restores the stand-in folder.
    static void setBackend(std::shared_ptr<CloudDriveBackend> backend);
    static std::shared_ptr<CloudDriveBackend> backend();
};

// Watches one folder and calls back, on any thread, when something in it may
// have changed. The application installs one over the desktop's file-change
// notices; without it a query gathers once and updates only when refreshed.
class FolderWatch {
  public:
    virtual ~FolderWatch() = default;
};
using FolderWatchFactory = std::function<std::unique_ptr<FolderWatch>(const std::filesystem::path& folder,
                                                                      std::function<void()> changed)>;

// The items of one folder whose names have an extension, with their download
// state, like the platform's metadata query: after start() it posts
// kDidFinishGathering, and on each change kDidUpdate, both on the main queue
// with the query as the object.
class CloudDriveQuery : public std::enable_shared_from_this<CloudDriveQuery> {
  public:
    static constexpr const char* kDidFinishGathering = "NSMetadataQueryDidFinishGatheringNotification";
    static constexpr const char* kDidUpdate = "NSMetadataQueryDidUpdateNotification";

    struct Item {
        std::filesystem::path url;
        std::optional<double> percentDownloaded;
        std::optional<std::int64_t> size;
    };

    static std::shared_ptr<CloudDriveQuery> make(std::filesystem::path folder);
    ~CloudDriveQuery();

    void start();
    void stop();
    // Lists the folder again; posts kDidUpdate when the list differs.
    void refresh();
    const std::vector<Item>& results() const { return results_; }

    static void setFolderWatchFactory(FolderWatchFactory factory);

  private:
    explicit CloudDriveQuery(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::vector<Item> gather() const;

    std::filesystem::path folder_;
    std::vector<Item> results_;
    std::unique_ptr<FolderWatch> watch_;
    bool running_ = false;
};

}  // namespace tickora
