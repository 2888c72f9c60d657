/*
 * Builds the Error values for the HTTP client's transport failures. describe maps each
 * URLErrorCode to its fixed description text. makeURLError packs the code, that text and any
 * address and detail it is given into an Error of kURLErrorDomain.
 */
#include "platform/net/URLError.h"

namespace tickora {

namespace {

const char* describe(URLErrorCode code) {
    // unknown breaks out of the switch, and so does any value cast into the enum that no case
    // names; both end at the generic text below.
    switch (code) {
        case URLErrorCode::cancelled:
            return "cancelled";
        case URLErrorCode::badURL:
            return "bad URL";
        case URLErrorCode::timedOut:
            return "The request timed out.";
        case URLErrorCode::unsupportedURL:
            return "unsupported URL";
        case URLErrorCode::cannotFindHost:
            return "A server with the specified hostname could not be found.";
        case URLErrorCode::cannotConnectToHost:
            return "Could not connect to the server.";
        case URLErrorCode::networkConnectionLost:
            return "The network connection was lost.";
        case URLErrorCode::httpTooManyRedirects:
            return "too many HTTP redirects";
        case URLErrorCode::badServerResponse:
            return "The server returned a bad response.";
        case URLErrorCode::secureConnectionRequired:
            return "The resource could not be loaded because a secure connection is required.";
        case URLErrorCode::dataLengthExceedsMaximum:
            return "The response is larger than allowed.";
        case URLErrorCode::secureConnectionFailed:
            return "An SSL error has occurred and a secure connection to the server cannot be made.";
        case URLErrorCode::serverCertificateUntrusted:
            return "The certificate for this server is invalid.";
        case URLErrorCode::unknown:
            break;
    }
    return "An unknown error occurred.";
}

}  // namespace

Error makeURLError(URLErrorCode code, const std::string& redactedURL, const std::string& detail) {
    Dictionary info;
    // An empty argument adds no key, so the defaults give an empty info dictionary. The address is
    // stored exactly as passed; nothing here strips a query from it.
    if (!redactedURL.empty()) info[kURLErrorFailingURLKey] = Value(redactedURL);
    if (!detail.empty()) info["detail"] = Value(detail);
    // The code is stored as its int64 enum value, for example timedOut as -1001, which is the
    // value isURLError compares against.
    return Error(kURLErrorDomain, static_cast<std::int64_t>(code), describe(code), std::move(info));
}

}  // namespace tickora
