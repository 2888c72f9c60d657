// One web request: address, method, header fields, body, and how long the client
// may wait for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Value.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpHeaders.h"

namespace tickora {

// Bytes of the body sent so far and in all; reported on the completion queue.
struct UploadProgress {
    std::int64_t completedUnitCount = 0;
    std::int64_t totalUnitCount = 0;
    double fractionCompleted() const {
        return totalUnitCount > 0
                   ? static_cast<double>(completedUnitCount) / static_cast<double>(totalUnitCount)
                   : 0.0;
    }
};

struct HttpRequest {
    // The usual wait: seconds without any progress (connecting, sending or receiving)
    // before the request fails with URLErrorCode::timedOut.
    static constexpr double kDefaultTimeoutInterval = 60.0;
    // Answers of web services are small; a larger body is refused rather than buffered.
    static constexpr std::size_t kDefaultMaximumResponseBytes = 32 * 1024 * 1024;

    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;  // bytes
    double timeoutInterval = kDefaultTimeoutInterval;
    std::size_t maximumResponseBytes = kDefaultMaximumResponseBytes;
    std::function<void(const UploadProgress&)> uploadProgress;

    static HttpRequest get(std::string url);
    // A POST of "application/x-www-form-urlencoded" fields, percent-encoded in order.
    static HttpRequest formPost(std::string url, const FormFields& fields);
    // A POST of raw bytes with their content type.
    static HttpRequest post(std::string url, std::string body, const std::string& contentType);
    static HttpRequest post(std::string url, const Data& body, const std::string& contentType);

    void setValue(const std::string& value, const std::string& field) { headers.set(field, value); }
    std::optional<std::string> value(const std::string& field) const { return headers.value(field); }
    // "Authorization: Bearer <token>".
    void setBearerToken(const std::string& token);
    // "Authorization: Basic <Base64 of user:password>".
    void setBasicAuthorization(const std::string& user, const std::string& password);
};

}  // namespace tickora
