#include "platform/net/testing/LoopbackHttpsServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace tickora::test {

namespace {

// Splits on "&" and decodes both halves of each pair; only the first "=" separates them. For
// example, "a=1&&b&k=x=y" gives ("a","1"), ("b","") and ("k","x=y"), and the empty segment is
// dropped.
FormFields splitPairs(std::string_view text) {
    FormFields fields;
    std::size_t start = 0;
    while (start < text.size()) {
        // When no "&" remains, find returns npos, and min turns that into text.size() so the last
        // pair runs to the end.
        const auto end = std::min(text.find('&', start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            const auto equals = pair.find('=');
            if (equals == std::string_view::npos)
                fields.emplace_back(formDecode(pair), "");
            else
                fields.emplace_back(formDecode(pair.substr(0, equals)), formDecode(pair.substr(equals + 1)));
        }
        // After the final pair this steps to size()+1, which ends the loop.
        start = end + 1;
    }
    return fields;
}

// Names are compared after decoding, and the earliest match wins, so a repeated item reads as its
// first value.
std::optional<std::string> firstValue(const FormFields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return std::nullopt;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Fields the server library adds to the headers it hands over; not sent by the client.
bool isServerAddedField(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

}  // namespace

// A "%" that is not followed by two hex digits is copied as it stands. For example, "100%" stays
// "100%", and "a%2Bb+c" becomes "a+b c".
std::string formDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // The high digit comes first: "%2B" gives 2*16+11 = 43, which is "+". Then i skips the
            // two digits.
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

FormFields RecordedRequest::queryItems() const {
    return splitPairs(query);
}
std::optional<std::string> RecordedRequest::queryItem(const std::string& name) const {
    return firstValue(queryItems(), name);
}
FormFields RecordedRequest::formFields() const {
    return splitPairs(body);
}
std::optional<std::string> RecordedRequest::formField(const std::string& name) const {
    return firstValue(formFields(), name);
}

// Only status and body are set here, so contentType keeps its "application/json" default. text
// reuses this factory and overrides the type.
FixtureResponse FixtureResponse::json(std::string body, int status) {
    FixtureResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

FixtureResponse FixtureResponse::text(std::string body, int status) {
    FixtureResponse response = json(std::move(body), status);
    response.contentType = "text/plain";
    return response;
}

// Builds an empty text body with a Location header; the status defaults to 302.
FixtureResponse FixtureResponse::redirect(const std::string& location, int status) {
    FixtureResponse response = text({}, status);
    response.headers.emplace_back("Location", location);
    return response;
}

// authority_ is a reference, so the authority must outlive the server. If the certificate or key
// files fail to load, the constructor throws before any port is bound.
LoopbackHttpsServer::LoopbackHttpsServer(const TestCertificateAuthority& authority)
    : authority_(authority),
      server_(std::make_unique<httplib::SSLServer>(authority.serverCertificatePath().c_str(),
                                                   authority.serverKeyPath().c_str())) {
    if (!server_->is_valid()) throw std::runtime_error("loopback server: TLS set-up failed");
    // One request per connection, so that no thread lingers on an idle connection at shutdown.
    server_->set_keep_alive_max_count(1);

    // The server calls this for each request, off the test's thread. Shared state is touched only
    // inside respond, under mutex_.
    auto handler = [this](const httplib::Request& in, httplib::Response& out) {
        RecordedRequest request;
        request.method = in.method;
        // The path is the part before the first "?" and the query is the part after it. For
        // example, "/v1/tracks?ids=1" gives "/v1/tracks" and "ids=1". With no "?", substr(0, npos)
        // keeps the whole target.
        const auto question = in.target.find('?');
        request.path = in.target.substr(0, question);
        request.query = question == std::string::npos ? std::string() : in.target.substr(question + 1);
        for (const auto& [name, value] : in.headers)
            if (!isServerAddedField(name)) request.headers.add(name, value);
        request.body = in.body;

        // For a held answer this call blocks, and so keeps this connection waiting until release.
        const FixtureResponse answer = respond(request);
        out.status = answer.status;
        for (const auto& [name, value] : answer.headers) out.set_header(name, value);
        // The provider is called again and again with the count of bytes already sent. Each call
        // writes at most 16 KiB, so a 40 KiB body goes out as 16, 16 and 8 KiB. The call after the
        // last piece ends the stream with done().
        if (answer.chunked) {
            out.set_chunked_content_provider(
                answer.contentType, [body = answer.body](std::size_t offset, httplib::DataSink& sink) {
                    if (offset < body.size()) {
                        const std::size_t piece = std::min<std::size_t>(16 * 1024, body.size() - offset);
                        sink.write(body.data() + offset, piece);
                    } else {
                        sink.done();
                    }
                    return true;
                });
        } else if (!answer.body.empty() || answer.status != 204) {
            out.set_content(answer.body, answer.contentType.c_str());
        }
    };
    // ".*" matches every path, so the actual routing is the exact method-and-path lookup in
    // respond.
    const char* anyPath = ".*";
    server_->Get(anyPath, handler);
    server_->Post(anyPath, handler);
    server_->Put(anyPath, handler);
    server_->Patch(anyPath, handler);
    server_->Delete(anyPath, handler);
    server_->Options(anyPath, handler);

    // The system picks a free port; a result of zero or less means the bind failed.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    // The thread starts only after binding, so port_ is already valid for baseURL when the
    // constructor returns.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Connections already queue on the bound socket; this only makes sure that stop()
    // in the destructor finds the accept loop running.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

// Setting releasing_ first frees any handler waiting on a held answer. Without it, stop and join
// could wait on that handler.
LoopbackHttpsServer::~LoopbackHttpsServer() {
    {
        std::lock_guard lock(mutex_);
        releasing_ = true;
    }
    released_.notify_all();
    server_->stop();
    thread_.join();
}

std::string LoopbackHttpsServer::baseURL() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

std::string LoopbackHttpsServer::url(const std::string& pathAndQuery) const {
    return baseURL() + pathAndQuery;
}

void LoopbackHttpsServer::answer(const std::string& method, const std::string& path,
                                 FixtureResponse response) {
    // The fixture is captured by value, so every matching request gets the same response.
    answer(method, path, [response](const RecordedRequest&) { return response; });
}

void LoopbackHttpsServer::answer(const std::string& method, const std::string& path, Responder responder) {
    std::lock_guard lock(mutex_);
    // The key is the exact (method, path) pair, and assigning to it replaces any earlier
    // responder.
    responders_[{method, path}] = std::move(responder);
}

// releasing_ is never reset, so after this call every later held answer returns without waiting.
void LoopbackHttpsServer::releaseHeldAnswers() {
    {
        std::lock_guard lock(mutex_);
        releasing_ = true;
    }
    released_.notify_all();
}

// The request is logged before its answer is chosen, so a held request already shows in requests()
// and requestCount().
FixtureResponse LoopbackHttpsServer::respond(const RecordedRequest& request) {
    Responder responder;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (auto it = responders_.find({request.method, request.path}); it != responders_.end())
            responder = it->second;
    }
    // The responder is copied out under the lock but called outside it, so it may call answer or
    // requests itself without deadlocking.
    FixtureResponse answer = responder ? responder(request) : FixtureResponse::text("not found", 404);
    if (answer.hold) {
        std::unique_lock lock(mutex_);
        // The predicate covers spurious wake-ups and also a release that happened before this wait
        // began.
        released_.wait(lock, [&] { return releasing_; });
    }
    return answer;
}

std::vector<RecordedRequest> LoopbackHttpsServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LoopbackHttpsServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

RecordedRequest LoopbackHttpsServer::lastRequest() const {
    std::lock_guard lock(mutex_);
    // When no request has arrived, the returned record is default-constructed, so its method is
    // empty.
    return requests_.empty() ? RecordedRequest{} : requests_.back();
}

void LoopbackHttpsServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// Built fresh on each call from the authority's CA path, with proxies from the environment turned
// off.
HttpClientConfiguration LoopbackHttpsServer::clientConfiguration() const {
    HttpClientConfiguration configuration;
    configuration.trustedCertificateAuthorityForTesting = authority_.certificatePath();
    configuration.useEnvironmentProxy = false;
    return configuration;
}

// The shared client's current configuration is saved before it is replaced, and the destructor
// restores that saved copy.
LoopbackHttpsServer::SharedClientTrust::SharedClientTrust(HttpClientConfiguration configuration)
    : previous_(HttpClient::shared().configuration()) {
    HttpClient::shared().setConfiguration(std::move(configuration));
}

LoopbackHttpsServer::SharedClientTrust::~SharedClientTrust() {
    HttpClient::shared().setConfiguration(previous_);
}

std::unique_ptr<LoopbackHttpsServer::SharedClientTrust> LoopbackHttpsServer::trustInSharedClient() const {
    return std::make_unique<SharedClientTrust>(clientConfiguration());
}

// Queued work runs before each check, so a completion posted just before the deadline is still
// seen. The function returns false only after a check that fails at or past the deadline.
bool runMainQueueUntil(ManualMainQueue& queue, const std::function<bool()>& done, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        queue.runPending();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Polling interval while the network thread works; not a timing assumption.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace tickora::test
