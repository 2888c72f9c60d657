/*
 * Builds a backup record from its file name and derives the device label and description shown for
 * it. Also orders lists newest first and hashes a record over the same six fields its defaulted
 * equality compares.
 */
#include "backup/BackupFileInfo.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "exchange/files/BackupFileName.h"

namespace tickora {

BackupFileInfo BackupFileInfo::fromFileName(const std::filesystem::path& url, double percentDownloaded,
                                            std::string backupSize) {
    const std::string name = url.filename().string();
    BackupFileInfo info;
    info.url = url;
    // A name without a date gets the distant past, so the file fails hasValidDate and sorts last.
    info.date = BackupFileName::dateFromFileName(name).value_or(Date::distantPast());
    info.percentDownloaded = percentDownloaded;
    info.contentsDescription = BackupFileName::descriptionOfBackupFromFileNameWithFileName(name);
    info.deviceID = BackupFileName::getBackupDeviceFromFileName(name).value_or(std::string());
    info.backupSize = std::move(backupSize);
    return info;
}

std::string BackupFileInfo::deviceDisplayName(const std::string& thisDevice) const {
    // An empty identifier never counts as this device, even when `thisDevice` is empty.
    if (!deviceID.empty() && deviceID == thisDevice) return kThisDevice;
    // Text before the first '-', or the whole identifier without one: "Laptop-1234" gives
    // "Laptop", and "-abc" gives "Unknown Device".
    const std::string name = deviceID.substr(0, deviceID.find('-'));
    return name.empty() ? kUnknownDevice : name;
}

std::string BackupFileInfo::backupDescription(const std::string& thisDevice) const {
    return contentsDescription + kCreatedOn + deviceDisplayName(thisDevice);
}

void sortNewestFirst(std::vector<BackupFileInfo>& files) {
    // Stable, so files with equal dates keep the order they were found in.
    std::stable_sort(files.begin(), files.end(),
                     [](const BackupFileInfo& a, const BackupFileInfo& b) { return a.date > b.date; });
}

}  // namespace tickora

std::size_t std::hash<tickora::BackupFileInfo>::operator()(
    const tickora::BackupFileInfo& info) const noexcept {
    std::size_t seed = std::hash<std::string>{}(info.url.string());
    const auto mix = [&seed](std::size_t h) {
        // Mixes each field's hash into the seed, so the same values in a different field order
        // give another hash.
        seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<double>{}(info.date.timeIntervalSinceReferenceDate));
    mix(std::hash<double>{}(info.percentDownloaded));
    mix(std::hash<std::string>{}(info.contentsDescription));
    mix(std::hash<std::string>{}(info.deviceID));
    mix(std::hash<std::string>{}(info.backupSize));
    return seed;
}
