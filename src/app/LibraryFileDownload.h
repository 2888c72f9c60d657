// Downloads a library file that a link asked for, once the user agreed: https
// only, at most kMaximumBytes, giving up after kTimeout seconds without progress
// or kDeadline seconds in all. The file lands in the private temporary folder
// under a name of one component; the completion gets its file URL, or nothing
// (with the reason logged). Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tickora {

class LibraryFileDownload {
  public:
    static constexpr std::size_t kMaximumBytes = 64 * 1024 * 1024;
    static constexpr double kTimeout = 30;
    static constexpr double kDeadline = 300;

    // Whether `url` may be downloaded at all: an https address with a host.
    static bool isDownloadable(const std::string& url);
    // The file name the download is kept under ("download.zef" when the address has none).
    static std::string fileNameFor(const std::string& url);
    static void start(const std::string& url,
                      std::function<void(std::optional<std::string> fileURL)> completion);
};

}  // namespace tickora
