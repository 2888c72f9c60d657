/*
 * Asks the cloud drive to start downloading a file and always returns an Error. A refused request
 * returns the drive's own error. An accepted one returns iCloudError stillDownloading, named after
 * the file.
 */
#include "exchange/files/iCloudHelpers.h"

#include "exchange/files/CloudDrive.h"
#include "platform/DevLog.h"
#include "store/iCloudError.h"

namespace tickora {

Error iCloudHelpers::attemptToDownloadFileFromiCloudWithFileURL(const std::filesystem::path& file) {
    DevLog::write("FILE attemptToDownloaded.");
    DevLog::write("FILE startDownloading.");
    const Status requested = CloudDrive::startDownloadingUbiquitousItem(file);
    if (!requested.ok()) {
        DevLog::write("FILE iCloud: notInICloudx");
        return requested.error();
    }
    DevLog::write("FILE iCloud: still Downloading");
    return iCloudError::stillDownloading(file.filename().string()).asError();
}

}  // namespace tickora
