// One request inside the HTTP engine: the libcurl handle, its callbacks, and what
// the transfer has gathered so far. Internal to the client; all members except
// cancelRequested are used on the engine's thread only.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/DispatchQueue.h"
#include "platform/net/HttpClient.h"

namespace tickora {

class HttpTransfer {
  public:
    using Clock = std::chrono::steady_clock;
    using Deliver = std::function<void(Task)>;

    HttpTransfer(HttpRequest request, HttpClientConfiguration configuration,
                 HttpClient::Completion completion, Deliver deliver);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Checks the request and sets up the handle. An error means nothing may be sent.
    std::optional<Error> prepare();
    CURL* handle() const { return easy_; }

    // When the request fails for want of progress.
    Clock::time_point deadline() const;

    // Ends the transfer with what libcurl reported, or with an error of ours.
    void finish(CURLcode code);
    void finish(Error error);
    void finish(URLErrorCode code);

    std::atomic<bool> cancelRequested{false};

  private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                          curl_off_t uploaded);

    Error errorFor(CURLcode code) const;
    void deliver(Result<HttpResponse> result);

    HttpRequest request_;
    HttpClientConfiguration configuration_;
    HttpClient::Completion completion_;
    Deliver deliver_;
    std::string redactedURL_;

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};

    HttpResponse response_;
    bool sizeExceeded_ = false;
    Clock::time_point lastActivity_ = Clock::now();
    curl_off_t lastUploaded_ = -1;
    curl_off_t lastDownloaded_ = -1;
};

}  // namespace tickora
