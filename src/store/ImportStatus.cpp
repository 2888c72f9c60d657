#include "store/ImportStatus.h"

namespace tickora {

// The texts are the keys of the application's string table; there is no table
// on the desktop, so the English key is the text.
Error importStatusError(const std::string& status, const std::string& failureReason) {
    return Error(kTickoraErrorDomain, 0, status,
                 Dictionary{{kNSLocalizedFailureReasonErrorKey, Value(failureReason)},
                            {kNSLocalizedRecoverySuggestionErrorKey, Value("Not using this bit")}});
}

Error importBadDataError(const std::string& reason) {
    return Error(kTickoraErrorDomain, kImportBadDataCode, kImportBadData,
                 Dictionary{{kNSLocalizedFailureReasonErrorKey, Value("The data was bad")},
                            {kNSLocalizedRecoverySuggestionErrorKey, Value("Nobody should see this")},
                            {kImportBadDataReason, Value(reason)}});
}

}  // namespace tickora
