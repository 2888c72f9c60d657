// How an import of a library-file record reports its outcome: an error value of
// the domain "TickoraErrorDomain" whose description is one of the status strings
// below, which the library importer compares. Code 0 is an ordinary outcome;
// bad data is code -57 and carries, under kImportBadDataReason, what was wrong.
#pragma once

#include <string>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kTickoraErrorDomain = "TickoraErrorDomain";
inline constexpr const char* kImportCreated = "kImportCreated";
inline constexpr const char* kImportOverwritten = "kImportOverwritten";
inline constexpr const char* kImportSkipped = "kImportSkipped";
inline constexpr const char* kImportExists = "kImportExists";
inline constexpr const char* kImportBadData = "kImportBadData";
inline constexpr std::int64_t kImportBadDataCode = -57;

inline constexpr const char* kNSLocalizedFailureReasonErrorKey = "NSLocalizedFailureReason";
inline constexpr const char* kNSLocalizedRecoverySuggestionErrorKey = "NSLocalizedRecoverySuggestion";
inline constexpr const char* kImportBadDataReason = "kImportBadDataReason";

// Code 0, the status string as the description (empty when no action was taken).
Error importStatusError(const std::string& status, const std::string& failureReason);
// Code -57, "kImportBadData"; `reason` says which value was refused.
Error importBadDataError(const std::string& reason);

}  // namespace tickora
