// Why a file attached to a preset, kept in the cloud-drive folder, could not be
// opened: it has not finished downloading to this machine, or it is not in the
// cloud drive at all. Each case has a plain text for logs and a text for the user.
#pragma once

#include <string>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kiCloudErrorDomain = "iCloudError";

class iCloudError {
  public:
    enum class Case { stillDownloading, notInICloud };

    static iCloudError stillDownloading(std::string filename) {
        return iCloudError(Case::stillDownloading, std::move(filename));
    }
    static iCloudError notInICloud() { return iCloudError(Case::notInICloud, {}); }

    Case errorCase() const { return case_; }
    const std::string& filename() const { return filename_; }

    // The text used when the error is printed or interpolated.
    std::string description() const;
    // The text alerts show.
    std::string localizedDescription() const;
    // As an error value: this domain, the case's number as code, the text alerts show.
    Error asError() const;

  private:
    iCloudError(Case c, std::string filename) : case_(c), filename_(std::move(filename)) {}
    Case case_;
    std::string filename_;
};

}  // namespace tickora
