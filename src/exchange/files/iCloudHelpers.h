// Asking the cloud drive for a file that is not on this machine yet. The
// request never gives the file: an accepted request answers stillDownloading
// (the caller waits and asks again), a refused one the drive's own error.
#pragma once

#include <filesystem>

#include "platform/Error.h"

namespace tickora {

class iCloudHelpers {
  public:
    static Error attemptToDownloadFileFromiCloudWithFileURL(const std::filesystem::path& file);
};

}  // namespace tickora
