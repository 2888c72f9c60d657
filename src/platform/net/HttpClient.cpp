/*
 * Wraps each request, a copy of the current configuration, its completion and a delivery function
 * into a transfer, and hands that transfer to the client's one engine. The send forms deliver by
 * posting to a dispatch queue; sendSynchronously delivers inline and waits on a future. The
 * returned HttpTask holds only weak references, and the configuration sits behind a mutex because
 * setConfiguration and start may run on different threads.
 */
#include "platform/net/HttpClient.h"

#include <future>

#include "platform/net/HttpEngine.h"

namespace tickora {

void HttpTask::cancel() {
    auto transfer = transfer_.lock();
    auto engine = engine_.lock();
    // Once the engine has dropped the ended transfer, or the engine itself is gone, one of the
    // locks fails and the call does nothing.
    if (!transfer || !engine) return;
    transfer->cancelRequested = true;
    // The flag alone would wait for the engine's next poll timeout; waking makes the engine notice
    // the cancel now.
    engine->wake();
}

HttpClient::HttpClient(HttpClientConfiguration configuration)
    : configuration_(std::move(configuration)), engine_(std::make_shared<HttpEngine>()) {}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::shared() {
    // Never destroyed: requests may still be ending while the process exits, and
    // their completions must not reach a main queue that is already gone.
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpTask HttpClient::send(HttpRequest request, Completion completion) {
    return send(std::move(request), std::move(completion), DispatchQueue::main());
}

HttpTask HttpClient::send(HttpRequest request, Completion completion, DispatchQueue& completionQueue) {
    return start(std::move(request), std::move(completion),
                 [&completionQueue](Task task) { completionQueue.async(std::move(task)); });
}

Result<HttpResponse> HttpClient::sendSynchronously(HttpRequest request) {
    std::promise<Result<HttpResponse>> promise;
    auto future = promise.get_future();
    // Delivery runs the completion right where the transfer ends, so the promise is fulfilled
    // without any queue; the local promise outlives it because future.get() blocks until then.
    start(
        std::move(request), [&promise](Result<HttpResponse> result) { promise.set_value(std::move(result)); },
        [](Task task) { task(); });
    return future.get();
}

HttpTask HttpClient::start(HttpRequest request, Completion completion, std::function<void(Task)> deliver) {
    // configuration() copies under the lock, so a later setConfiguration leaves this transfer
    // unchanged.
    auto transfer = std::make_shared<HttpTransfer>(std::move(request), configuration(), std::move(completion),
                                                   std::move(deliver));
    HttpTask task(transfer, engine_);
    engine_->add(std::move(transfer));
    return task;
}

void HttpClient::setConfiguration(HttpClientConfiguration configuration) {
    std::lock_guard lock(configurationMutex_);
    configuration_ = std::move(configuration);
}

HttpClientConfiguration HttpClient::configuration() const {
    std::lock_guard lock(configurationMutex_);
    return configuration_;
}

std::string HttpClient::redactedURL(const std::string& url) {
    const auto schemeEnd = url.find("://");
    const std::size_t authorityStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    const auto authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    const auto pathEnd = std::min(url.find_first_of("?#", authorityEnd), url.size());
    return url.substr(0, authorityStart) + authority + url.substr(authorityEnd, pathEnd - authorityEnd);
}

}  // namespace tickora
