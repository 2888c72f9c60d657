// An HTTPS server inside the test process, for tests of web clients. It listens on
// 127.0.0.1 on a port the system picks, presents a certificate of a throwaway
// TestCertificateAuthority, records every request it receives, and answers from
// fixtures that the test sets up. No test needs the internet.
//
// Use (link tickora_platform_net_testing):
//
//     auto mainQueue = ManualMainQueue::install();
//     test::LoopbackHttpsServer server;
//     server.answer("GET", "/v1/tracks", test::FixtureResponse::json(R"({"tracks":[]})"));
//     HttpClient client(server.clientConfiguration());   // trusts the test CA only
//     std::optional<Result<HttpResponse>> outcome;
//     auto request = HttpRequest::get(server.url("/v1/tracks?ids=1"));
//     client.send(request, [&](Result<HttpResponse> r) { outcome = std::move(r); });
//     ASSERT_TRUE(test::runMainQueueUntil(*mainQueue, [&] { return outcome.has_value(); }));
//     EXPECT_EQ(server.lastRequest().queryItem("ids"), "1");
//
// A web client that uses HttpClient::shared() is pointed at the server for the life
// of a guard: `auto trust = server.trustInSharedClient();`. Clients should take
// their site root as configuration so that a test can pass server.baseURL().
//
// Declare the server before the clients that talk to it, so that the clients go
// first: the server's destructor releases held answers and waits for its threads.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/testing/TestCertificateAuthority.h"

namespace httplib {
class SSLServer;
}

namespace tickora::test {

// What the server received, as it arrived.
struct RecordedRequest {
    std::string method;
    std::string path;   // as sent, still percent-encoded
    std::string query;  // as sent, without "?"; empty when there was none
    HttpHeaders headers;
    std::string body;

    std::optional<std::string> header(const std::string& name) const { return headers.value(name); }
    // Decoded "name=value" pairs of the query, in order.
    FormFields queryItems() const;
    std::optional<std::string> queryItem(const std::string& name) const;
    // Decoded fields of an "application/x-www-form-urlencoded" body, in order.
    FormFields formFields() const;
    std::optional<std::string> formField(const std::string& name) const;
};

// A canned answer.
struct FixtureResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // Send the body in chunks without a Content-Length.
    bool chunked = false;
    // Keep the answer back until releaseHeldAnswers() or the server stops; for time-outs.
    // (A held answer is a waiting server thread, not a sleep.)
    bool hold = false;

    static FixtureResponse json(std::string body, int status = 200);
    static FixtureResponse text(std::string body, int status = 200);
    static FixtureResponse redirect(const std::string& location, int status = 302);
};

// Percent-decoding of a query or form component ("+" reads as a blank).
std::string formDecode(std::string_view text);

class LoopbackHttpsServer {
  public:
    using Responder = std::function<FixtureResponse(const RecordedRequest&)>;

    explicit LoopbackHttpsServer(
        const TestCertificateAuthority& authority = TestCertificateAuthority::shared());
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    int port() const { return port_; }
    // "https://127.0.0.1:<port>"
    std::string baseURL() const;
    // baseURL() followed by a path (and query) that starts with "/".
    std::string url(const std::string& pathAndQuery) const;

    // Answers requests of that method to that path (the query is not matched). A
    // later answer for the same pair replaces the earlier. Unknown paths get 404.
    void answer(const std::string& method, const std::string& path, FixtureResponse response);
    void answer(const std::string& method, const std::string& path, Responder responder);
    // Lets held answers go, and every later one at once.
    void releaseHeldAnswers();

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // The last request received; an empty record (no method) when there is none.
    RecordedRequest lastRequest() const;
    void clearRequests();

    // A client configuration that trusts this server's authority only (and ignores
    // proxies from the environment); verification stays on.
    HttpClientConfiguration clientConfiguration() const;

    // Points HttpClient::shared() at this server's authority until the guard goes.
    class SharedClientTrust {
      public:
        explicit SharedClientTrust(HttpClientConfiguration configuration);
        ~SharedClientTrust();
        SharedClientTrust(const SharedClientTrust&) = delete;
        SharedClientTrust& operator=(const SharedClientTrust&) = delete;

      private:
        HttpClientConfiguration previous_;
    };
    [[nodiscard]] std::unique_ptr<SharedClientTrust> trustInSharedClient() const;

  private:
    FixtureResponse respond(const RecordedRequest& request);

    const TestCertificateAuthority& authority_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasing_ = false;
    std::map<std::pair<std::string, std::string>, Responder> responders_;
    std::vector<RecordedRequest> requests_;
};

// Runs the manual main queue until `done` holds or `timeoutSeconds` of real time
// pass; true when it held. For waiting on network completions in tests.
bool runMainQueueUntil(ManualMainQueue& queue, const std::function<bool()>& done,
                       double timeoutSeconds = 10.0);

}  // namespace tickora::test
