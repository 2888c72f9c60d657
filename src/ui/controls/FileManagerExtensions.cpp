/*
 * Returns the folder path once something exists there, or once the folder and any missing parents
 * are made; on failure the error is logged and no path is returned.
 */
#include "ui/controls/FileManagerExtensions.h"

#include <system_error>

#include "platform/DevLog.h"

namespace tickora {

std::optional<std::filesystem::path> FileManagerExtensions::createDirectoryIfNeeded(
    const std::filesystem::path& location) {
    std::error_code error;
    // symlink_status looks at a link itself, so a dangling link also counts as existing.
    if (std::filesystem::exists(std::filesystem::symlink_status(location, error))) return location;
    std::filesystem::create_directories(location, error);
    if (error) {
        DevLog::write("Error creating directory: " + error.message());
        return std::nullopt;
    }
    return location;
}

}  // namespace tickora
