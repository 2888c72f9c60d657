// Transport errors of the HTTP client. They keep the codes and domain that web
// clients and their logs already know from the URL-loading conventions, so that a
// time-out reads "The request timed out." wherever it ends up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
// userInfo key: the failing address without its query (which may hold a key).
inline constexpr const char* kURLErrorFailingURLKey = "NSErrorFailingURLStringKey";

enum class URLErrorCode : std::int64_t {
    unknown = -1,
    cancelled = -999,
    badURL = -1000,
    timedOut = -1001,
    unsupportedURL = -1002,
    cannotFindHost = -1003,
    cannotConnectToHost = -1004,
    networkConnectionLost = -1005,
    httpTooManyRedirects = -1007,
    badServerResponse = -1011,
    secureConnectionRequired = -1022,
    dataLengthExceedsMaximum = -1103,
    secureConnectionFailed = -1200,
    serverCertificateUntrusted = -1202,
};

// An error of kURLErrorDomain with the usual description for the code.
Error makeURLError(URLErrorCode code, const std::string& redactedURL = {}, const std::string& detail = {});

inline bool isURLError(const Error& error, URLErrorCode code) {
    return error.domain == kURLErrorDomain && error.code == static_cast<std::int64_t>(code);
}

}  // namespace tickora
