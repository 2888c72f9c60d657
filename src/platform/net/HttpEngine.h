// The thread that drives every transfer of one HttpClient through a libcurl multi
// handle: it adds new transfers, watches their idle time-outs and cancellations,
// and finishes them. Internal to the client.
#pragma once

#include <curl/curl.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/HttpTransfer.h"

namespace tickora {

class HttpEngine {
  public:
    HttpEngine();
    // Ends what is still running with URLErrorCode::cancelled and stops the thread.
    ~HttpEngine();
    HttpEngine(const HttpEngine&) = delete;
    HttpEngine& operator=(const HttpEngine&) = delete;

    void add(std::shared_ptr<HttpTransfer> transfer);
    // Makes the thread look at cancellations now rather than at its next turn.
    void wake();

  private:
    void run();
    void adoptIncoming();
    // Takes a transfer out of the multi handle; null when it is not there.
    std::shared_ptr<HttpTransfer> detach(CURL* easy);
    void finishCancelledAndExpired();
    int pollTimeoutMs() const;

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::deque<std::shared_ptr<HttpTransfer>> incoming_;
    bool stopping_ = false;
    std::map<CURL*, std::shared_ptr<HttpTransfer>> active_;  // engine thread only
    std::thread thread_;
};

}  // namespace tickora
