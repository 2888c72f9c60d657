/*
 * Holds one drive backend and one folder-watch factory in globals guarded by a mutex. CloudDrive's
 * static calls fetch the backend, creating a LocalCloudDrive on first use, and forward to it. A
 * CloudDriveQuery copies the factory when started and installs a watch whose changes reach
 * refresh() on the main queue. It posts its first gathering on a later main-queue turn. Both paths
 * hold the query only weakly, so a query destroyed before they run is skipped.
 */
#include "exchange/files/CloudDrive.h"

#include <algorithm>
#include <mutex>

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "exchange/files/SyncedFolder.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

std::mutex gCloudMutex;
std::shared_ptr<CloudDriveBackend> gBackend;
FolderWatchFactory gWatchFactory;

bool isInside(const fs::path& item, const fs::path& folder) {
    // The test is purely lexical and does not resolve links. The folder itself gives "." and
    // counts as inside, while a path that cannot be made relative gives an empty result and does
    // not.
    const auto relative = item.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

bool sameItems(const std::vector<CloudDriveQuery::Item>& a, const std::vector<CloudDriveQuery::Item>& b) {
    // Order matters here: both lists come sorted by url from gather(), so the same items always
    // line up.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.url == y.url && x.percentDownloaded == y.percentDownloaded && x.size == y.size;
    });
}

}  // namespace

bool LocalCloudDrive::isAvailable() const {
    return SyncedFolder::chosen().has_value();
}

fs::path LocalCloudDrive::container() const {
    return SyncedFolder::chosen().value_or(fs::path());
}

Result<CloudItemStatus> LocalCloudDrive::statusOfItem(const fs::path& item) const {
    CloudItemStatus status;
    if (isInside(item, container())) {
        status.isUbiquitousItem = true;
        status.downloadingStatus = UbiquitousItemDownloadingStatus::current;
        status.percentDownloaded = 100;
    }
    return status;
}

void ScriptedCloudDrive::setPending(const fs::path& item, double percentDownloaded) {
    // Drops any earlier entry first, so each path has at most one pending percent and setting it
    // again replaces it.
    finishDownloading(item);
    pending_.emplace_back(item.lexically_normal(), percentDownloaded);
}

void ScriptedCloudDrive::finishDownloading(const fs::path& item) {
    const auto normal = item.lexically_normal();
    std::erase_if(pending_, [&](const auto& entry) { return entry.first == normal; });
}

Result<CloudItemStatus> ScriptedCloudDrive::statusOfItem(const fs::path& item) const {
    CloudItemStatus status;
    if (!isInside(item, container_)) return status;
    status.isUbiquitousItem = true;
    status.downloadingStatus = UbiquitousItemDownloadingStatus::current;
    status.percentDownloaded = 100;
    const auto normal = item.lexically_normal();
    for (const auto& [path, percent] : pending_)
        if (path == normal) {
            status.downloadingStatus = UbiquitousItemDownloadingStatus::notDownloaded;
            status.percentDownloaded = percent;
        }
    return status;
}

Status ScriptedCloudDrive::startDownloadingUbiquitousItem(const fs::path& item) {
    // Recorded before the refusal check, so a refused request still appears in downloadRequests().
    requests_.push_back(item);
    if (refusesDownloads_) return Error("NSCocoaErrorDomain", 4, "The file couldn't be downloaded.");
    return {};
}

std::shared_ptr<CloudDriveBackend> CloudDrive::backend() {
    std::lock_guard lock(gCloudMutex);
    // Created lazily, so after setBackend(nullptr) the next call gets a fresh LocalCloudDrive.
    if (!gBackend) gBackend = std::make_shared<LocalCloudDrive>();
    return gBackend;
}

void CloudDrive::setBackend(std::shared_ptr<CloudDriveBackend> backend) {
    std::lock_guard lock(gCloudMutex);
    gBackend = std::move(backend);
}

bool CloudDrive::isAvailable() {
    return backend()->isAvailable();
}

std::optional<fs::path> CloudDrive::container() {
    // One backend is fetched and used for both the check and the path, so a backend swapped in
    // meanwhile cannot mix the two.
    const auto drive = backend();
    if (!drive->isAvailable()) return std::nullopt;
    return drive->container();
}

std::optional<fs::path> CloudDrive::documents() {
    const auto drive = backend();
    if (!drive->isAvailable()) return std::nullopt;
    return drive->documents();
}

Result<CloudItemStatus> CloudDrive::statusOfItem(const fs::path& item) {
    return backend()->statusOfItem(item);
}

Status CloudDrive::startDownloadingUbiquitousItem(const fs::path& item) {
    return backend()->startDownloadingUbiquitousItem(item);
}

// ---------------------------------------------------------------- query

std::shared_ptr<CloudDriveQuery> CloudDriveQuery::make(fs::path folder) {
    // The constructor is private, so make_shared cannot reach it; shared ownership is what lets
    // start() take weak_from_this().
    return std::shared_ptr<CloudDriveQuery>(new CloudDriveQuery(std::move(folder)));
}

CloudDriveQuery::~CloudDriveQuery() {
    stop();
}

void CloudDriveQuery::setFolderWatchFactory(FolderWatchFactory factory) {
    std::lock_guard lock(gCloudMutex);
    gWatchFactory = std::move(factory);
}

void CloudDriveQuery::start() {
    if (running_) return;
    running_ = true;
    FolderWatchFactory factory;
    {
        std::lock_guard lock(gCloudMutex);
        factory = gWatchFactory;
    }
    std::weak_ptr<CloudDriveQuery> weak = weak_from_this();
    if (factory)
        watch_ = factory(folder_, [weak] {
            // The watch may call back on any thread; hopping to the main queue runs refresh() on
            // the same queue as the gathering turn.
            DispatchQueue::main().async([weak] {
                if (auto query = weak.lock()) query->refresh();
            });
        });
    // Gathering reports on a later turn of the main queue, as the platform's
    // query does, so an observer added right after start() still hears it.
    DispatchQueue::main().async([weak] {
        auto query = weak.lock();
        // A stop() before this turn suppresses the first gathering and its notice.
        if (!query || !query->running_) return;
        query->results_ = query->gather();
        NotificationCenter::defaultCenter().post(kDidFinishGathering, query.get());
    });
}

void CloudDriveQuery::stop() {
    // With running_ false, pending refresh and gathering turns do nothing; start() can run again
    // afterwards.
    running_ = false;
    watch_.reset();
}

void CloudDriveQuery::refresh() {
    if (!running_) return;
    auto items = gather();
    if (sameItems(items, results_)) return;
    results_ = std::move(items);
    NotificationCenter::defaultCenter().post(kDidUpdate, this);
}

std::vector<CloudDriveQuery::Item> CloudDriveQuery::gather() const {
    std::vector<Item> items;
    std::error_code ec;
    // The error_code forms turn a missing or unreadable folder into an empty list rather than an
    // exception.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        // Names like "notes" or ".hidden" have no extension and are skipped, as are folders.
        if (!path.has_extension() || !it->is_regular_file(ec)) continue;
        Item item;
        item.url = path;
        // Items the drive does not hold count as 100; a failed status lookup leaves the percent
        // empty.
        if (const auto status = CloudDrive::statusOfItem(path); status.ok())
            item.percentDownloaded = status->isUbiquitousItem ? status->percentDownloaded : 100.0;
        std::error_code sizeError;
        const auto size = it->file_size(sizeError);
        if (!sizeError) item.size = static_cast<std::int64_t>(size);
        items.push_back(std::move(item));
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.url < b.url; });
    return items;
}

}  // namespace tickora
