// The application's HTTP client: the stand-in for the platform's URL session, used
// by every web request of the application.
//
//     auto request = HttpRequest::get("https://api.example.com/v1/tracks?ids=1");
//     request.setBearerToken(token);
//     request.timeoutInterval = 10;
//     HttpClient::shared().send(std::move(request), [](Result<HttpResponse> result) {
//         // on the main queue
//     });
//
// Rules it keeps whatever the caller asks:
// - HTTPS only. An http:// address fails with URLErrorCode::secureConnectionRequired
//   before anything is sent, and a redirect to one fails the same way.
// - The server's certificate chain and host name are always verified.
// - A response body larger than HttpRequest::maximumResponseBytes is refused.
// - Nothing is logged but failures, and those with the address cut before its query
//   (keys travel in queries) and never a header value.
//
// Any HTTP status is a response; transport failures are Errors of kURLErrorDomain.
// Every request ends exactly once: with a response, an error, or (when cancelled or
// when its client goes away) URLErrorCode::cancelled.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/DispatchQueue.h"
#include "platform/Error.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/URLError.h"

namespace tickora {

struct HttpClientConfiguration {
    // Tests only: when set, the PEM certificate authority that is trusted instead of
    // the system's. Verification stays on: the loopback server's certificate must
    // chain to it and name the host.
    std::filesystem::path trustedCertificateAuthorityForTesting;
    // Honour http_proxy / https_proxy / no_proxy from the environment.
    bool useEnvironmentProxy = true;
    long maximumRedirects = 10;
    std::string userAgent = "Tickora";
};

class HttpTransfer;
class HttpEngine;

// A handle on a request in flight.
class HttpTask {
  public:
    HttpTask() = default;
    // Stops the request; its completion then receives URLErrorCode::cancelled. Does
    // nothing once the request has ended.
    void cancel();

  private:
    friend class HttpClient;
    HttpTask(std::weak_ptr<HttpTransfer> transfer, std::weak_ptr<HttpEngine> engine)
        : transfer_(std::move(transfer)), engine_(std::move(engine)) {}
    std::weak_ptr<HttpTransfer> transfer_;
    std::weak_ptr<HttpEngine> engine_;
};

class HttpClient {
  public:
    using Completion = std::function<void(Result<HttpResponse>)>;

    explicit HttpClient(HttpClientConfiguration configuration = {});
    // Cancels what is still running; those completions are still delivered.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client shared by the whole application (the platform's "shared session").
    static HttpClient& shared();

    // Starts the request; the completion, and any upload progress, run on the main queue.
    HttpTask send(HttpRequest request, Completion completion);
    // The same with another queue for the completion and progress.
    HttpTask send(HttpRequest request, Completion completion, DispatchQueue& completionQueue);
    // Blocks until the request ends; for worker threads only (progress runs on the
    // client's own thread). Never call it on the main thread.
    Result<HttpResponse> sendSynchronously(HttpRequest request);

    // Applies to requests started afterwards.
    void setConfiguration(HttpClientConfiguration configuration);
    HttpClientConfiguration configuration() const;

    // The address as it may be logged: scheme, host, port and path, without user
    // information, query or fragment.
    static std::string redactedURL(const std::string& url);

  private:
    HttpTask start(HttpRequest request, Completion completion, std::function<void(Task)> deliver);

    mutable std::mutex configurationMutex_;
    HttpClientConfiguration configuration_;
    std::shared_ptr<HttpEngine> engine_;
};

}  // namespace tickora
