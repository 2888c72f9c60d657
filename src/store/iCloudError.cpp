#include "store/iCloudError.h"

namespace tickora {

std::string iCloudError::description() const {
    switch (case_) {
        case Case::stillDownloading:
            // The file name follows the folder with no separator, as the message always read.
            return "iCloud Drive/Tickora/Attached_Files" + filename_ +
                   "\nis still downloading from iCloud.\n\nPlease try again later.            ";
        case Case::notInICloud:
            return "File not found in iCloud Drive";
    }
    return {};
}

// Alerts look these texts up in the application's string table under themselves;
// with no translated table the text itself is shown.
std::string iCloudError::localizedDescription() const {
    switch (case_) {
        case Case::stillDownloading:
            return "The file is not downloaded to this device. Please load a different preset then try again "
                   "in a "
                   "moment.";
        case Case::notInICloud:
            return "The file is not present in iCloud Drive";
    }
    return {};
}

Error iCloudError::asError() const {
    return Error(kiCloudErrorDomain, static_cast<int>(case_), localizedDescription());
}

}  // namespace tickora
