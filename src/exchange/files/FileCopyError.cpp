/*
 * Makes copy errors whose code is the Case's position (copyFailed 0, coordinationFailed 1) and
 * whose description is generic text naming the domain and code. The reason lies in userInfo under
 * the message key.
 */
#include "exchange/files/FileCopyError.h"

namespace tickora {

Error FileCopyError::make(Case errorCase, const std::string& message) {
    const int code = static_cast<int>(errorCase);
    return Error(kFileCopyErrorDomain, code,
                 "The operation couldn\u2019t be completed. (" + std::string(kFileCopyErrorDomain) +
                     " error " + std::to_string(code) + ".)",
                 Dictionary{{kFileCopyErrorMessageKey, Value(message)}});
}

std::string FileCopyError::messageOf(const Error& error) {
    if (error.domain != kFileCopyErrorDomain) return {};
    const auto it = error.userInfo.find(kFileCopyErrorMessageKey);
    return it != error.userInfo.end() && it->second.asString() ? *it->second.asString() : std::string();
}

}  // namespace tickora
