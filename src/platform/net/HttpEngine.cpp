/*
 * Runs one background thread that owns a libcurl multi handle and every active transfer. Other
 * threads only push onto incoming_ under mutex_ and call wake. The thread adopts those transfers,
 * drives them with curl_multi_perform, and ends the finished, cancelled and idle-expired ones. It
 * then sleeps in curl_multi_poll until the nearest deadline. Only that thread touches active_, so
 * active_ needs no lock.
 */
#include "platform/net/HttpEngine.h"

#include <algorithm>
#include <vector>

namespace tickora {

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    // libcurl's global setup must run before any handle is made; call_once runs it a single time
    // even when several engines start together.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Longest the thread sleeps when no transfer is due, so that a lost wake-up costs little.
constexpr int kMaximumPollMs = 1000;

}  // namespace

HttpEngine::HttpEngine() {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    // Without the web client's library there is nothing to drive: each request
    // ends at once with an error (add).
    if (multi_) thread_ = std::thread([this] { run(); });
}

HttpEngine::~HttpEngine() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Without a multi handle no thread was started, so there is nothing to join or free.
    if (!multi_) return;
    wake();
    // The thread uses multi_ until it returns, so it must be joined before the handle is freed.
    thread_.join();
    curl_multi_cleanup(multi_);
}

void HttpEngine::add(std::shared_ptr<HttpTransfer> transfer) {
    if (!multi_) {
        transfer->finish(
            makeURLError(URLErrorCode::unknown, {}, "the web client's library is not available"));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            incoming_.push_back(std::move(transfer));
            transfer = nullptr;
        }
    }
    // A transfer still non-null here was refused because the engine is stopping; it ends with
    // cancelled on the caller's thread.
    if (transfer) transfer->finish(URLErrorCode::cancelled);
    wake();
}

void HttpEngine::wake() {
    if (multi_) curl_multi_wakeup(multi_);
}

void HttpEngine::run() {
    for (;;) {
        bool stopping;
        {
            std::lock_guard lock(mutex_);
            stopping = stopping_;
        }
        if (stopping) {
            // Adopting what was queued first means those transfers are cancelled below too,
            // instead of never ending.
            adoptIncoming();
            // Handles are gathered first because detach erases from active_, which would
            // invalidate the loop's iterator.
            std::vector<CURL*> handles;
            for (auto& [easy, transfer] : active_) {
                transfer->cancelRequested = true;
                handles.push_back(easy);
            }
            for (CURL* easy : handles) detach(easy)->finish(URLErrorCode::cancelled);
            return;
        }
        adoptIncoming();
        // Checked before perform so a cancelled transfer is not driven another step, and again
        // after perform for deadlines passed during it.
        finishCancelledAndExpired();

        int running = 0;
        curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // detach returns null for a handle already taken out, so a transfer is not finished
            // twice here.
            if (auto transfer = detach(message->easy_handle)) transfer->finish(message->data.result);
        }
        finishCancelledAndExpired();
        curl_multi_poll(multi_, nullptr, 0, pollTimeoutMs(), nullptr);
    }
}

void HttpEngine::adoptIncoming() {
    std::deque<std::shared_ptr<HttpTransfer>> incoming;
    {
        std::lock_guard lock(mutex_);
        incoming.swap(incoming_);
    }
    for (auto& transfer : incoming) {
        // A cancel that arrived while the transfer was queued ends it before any easy handle is
        // made.
        if (transfer->cancelRequested) {
            transfer->finish(URLErrorCode::cancelled);
            continue;
        }
        if (auto refused = transfer->prepare()) {
            transfer->finish(std::move(*refused));
            continue;
        }
        // Keyed by the easy handle, so the handle named in a CURLMSG_DONE message finds its
        // transfer.
        active_[transfer->handle()] = transfer;
        curl_multi_add_handle(multi_, transfer->handle());
    }
}

void HttpEngine::finishCancelledAndExpired() {
    const auto now = HttpTransfer::Clock::now();
    std::vector<std::pair<CURL*, URLErrorCode>> ended;
    for (auto& [easy, transfer] : active_) {
        if (transfer->cancelRequested)
            ended.emplace_back(easy, URLErrorCode::cancelled);
        else if (now >= transfer->deadline())
            ended.emplace_back(easy, URLErrorCode::timedOut);
    }
    // Ended transfers are collected first because detach erases from active_ during the scan.
    for (auto [easy, code] : ended) detach(easy)->finish(code);
}

int HttpEngine::pollTimeoutMs() const {
    const auto now = HttpTransfer::Clock::now();
    long long wait = kMaximumPollMs;
    for (const auto& [easy, transfer] : active_) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(transfer->deadline() - now).count();
        // One extra millisecond makes the poll return just past the deadline rather than just
        // before it: 250 ms left waits 251, and a deadline already passed gives 0, an immediate
        // return. With nothing active the wait stays at 1000 ms.
        wait = std::min(wait, std::max(0LL, static_cast<long long>(left) + 1));
    }
    return static_cast<int>(wait);
}

std::shared_ptr<HttpTransfer> HttpEngine::detach(CURL* easy) {
    auto it = active_.find(easy);
    if (it == active_.end()) return nullptr;
    auto transfer = std::move(it->second);
    active_.erase(it);
    // The transfer keeps its easy handle; only the multi handle lets go of it here.
    curl_multi_remove_handle(multi_, easy);
    return transfer;
}

}  // namespace tickora
