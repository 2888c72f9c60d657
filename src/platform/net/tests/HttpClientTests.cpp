#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/DevLog.h"
#include "platform/net/testing/LoopbackHttpsServer.h"

namespace tickora {
namespace {

using test::FixtureResponse;
using test::LoopbackHttpsServer;
using test::TestCertificateAuthority;

class HttpClientTest : public ::testing::Test {
  protected:
    // Sends on `through` and pumps the main queue until the completion has run there.
    Result<HttpResponse> run(HttpRequest request, HttpClient& through) {
        std::optional<Result<HttpResponse>> outcome;
        bool onMainThread = false;
        through.send(std::move(request), [&](Result<HttpResponse> result) {
            onMainThread = isMainThread();
            outcome = std::move(result);
        });
        EXPECT_FALSE(outcome.has_value()) << "completion ran before the main queue did";
        EXPECT_TRUE(test::runMainQueueUntil(*mainQueue, [&] { return outcome.has_value(); }));
        EXPECT_TRUE(onMainThread);
        return outcome ? std::move(*outcome) : Result<HttpResponse>(Error("test", 0, "no completion"));
    }
    Result<HttpResponse> run(HttpRequest request) { return run(std::move(request), client); }

    static void expectURLError(const Result<HttpResponse>& result, URLErrorCode code) {
        ASSERT_FALSE(result.ok()) << "status " << result->statusCode;
        EXPECT_EQ(result.error().domain, kURLErrorDomain);
        EXPECT_EQ(result.error().code, static_cast<std::int64_t>(code))
            << result.error().localizedDescription;
    }

    std::shared_ptr<ManualMainQueue> mainQueue = ManualMainQueue::install();
    LoopbackHttpsServer server;
    HttpClient client{server.clientConfiguration()};
};

TEST_F(HttpClientTest, GetWithBearerTokenArrivesWithTheHeaderAndQuery) {
    server.answer("GET", "/v1/tracks", FixtureResponse::json(R"({"tracks":[]})"));
    auto request = HttpRequest::get(server.url("/v1/tracks?ids=a,b&market=US"));
    request.setBearerToken("token-123");
    request.setValue("application/json", "Accept");

    auto result = run(std::move(request));

    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    EXPECT_EQ(result->statusCode, 200);
    EXPECT_EQ(result->body, R"({"tracks":[]})");
    EXPECT_EQ(result->headers.value("content-type"), "application/json");
    const auto received = server.lastRequest();
    EXPECT_EQ(received.method, "GET");
    EXPECT_EQ(received.path, "/v1/tracks");
    EXPECT_EQ(received.query, "ids=a,b&market=US");
    EXPECT_EQ(received.queryItem("market"), "US");
    EXPECT_EQ(received.header("Authorization"), "Bearer token-123");
    EXPECT_EQ(received.header("accept"), "application/json");
}

TEST_F(HttpClientTest, BasicAuthorisationAndApiKeyHeadersArrive) {
    server.answer("POST", "/api/token", FixtureResponse::json("{}"));
    auto request = HttpRequest::formPost(server.url("/api/token"), {{"grant_type", "client_credentials"}});
    request.setBasicAuthorization("client-id", "client-secret");
    request.setValue("key-456", "apikey");

    ASSERT_TRUE(run(std::move(request)).ok());

    const auto received = server.lastRequest();
    EXPECT_EQ(received.header("Authorization"), "Basic Y2xpZW50LWlkOmNsaWVudC1zZWNyZXQ=");
    EXPECT_EQ(received.header("apikey"), "key-456");
    EXPECT_EQ(received.body, "grant_type=client_credentials");
}

TEST_F(HttpClientTest, FormPostArrivesPercentEncodedWithEachValueWhole) {
    server.answer("POST", "/form.php", FixtureResponse::json(R"({"shorturl":"x"})"));
    auto request = HttpRequest::formPost(server.url("/form.php"),
                                         {{"title", "a&b=c"}, {"note", "x y+z%"}, {"youtubeVideoID", ""}});

    ASSERT_TRUE(run(std::move(request)).ok());

    const auto received = server.lastRequest();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received.body, "title=a%26b%3Dc&note=x%20y%2Bz%25&youtubeVideoID=");
    EXPECT_EQ(received.formField("title"), "a&b=c");
    EXPECT_EQ(received.formField("note"), "x y+z%");
    EXPECT_EQ(received.formField("youtubeVideoID"), "");
}

TEST_F(HttpClientTest, RawPostSendsTheBytesAndReportsUploadProgressOnTheMainQueue) {
    server.answer("POST", "/upload.php", FixtureResponse::json(R"({"fileURL":"f.zef","status":1})", 201));
    std::string bytes(300 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    auto request = HttpRequest::post(server.url("/upload.php"), bytes, "application/zef");
    // Set by callers that count the bytes themselves; the client sends the true length once.
    request.setValue(std::to_string(bytes.size()), "Content-Length");
    std::vector<UploadProgress> reports;
    bool progressOnMain = true;
    request.uploadProgress = [&](const UploadProgress& p) {
        progressOnMain = progressOnMain && isMainThread();
        reports.push_back(p);
    };

    auto result = run(std::move(request));

    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    EXPECT_EQ(result->statusCode, 201);
    const auto received = server.lastRequest();
    EXPECT_EQ(received.body, bytes);
    EXPECT_EQ(received.header("Content-Type"), "application/zef");
    EXPECT_EQ(received.header("Content-Length"), std::to_string(bytes.size()));
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(progressOnMain);
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].completedUnitCount, reports[i - 1].completedUnitCount);
    EXPECT_EQ(reports.back().totalUnitCount, static_cast<std::int64_t>(bytes.size()));
    EXPECT_DOUBLE_EQ(reports.back().fractionCompleted(), 1.0);
}

TEST_F(HttpClientTest, AnyHttpStatusIsAResponse) {
    server.answer("GET", "/missing", FixtureResponse::json(R"({"message":"no"})", 404));
    auto result = run(HttpRequest::get(server.url("/missing")));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->statusCode, 404);
    EXPECT_FALSE(result->isSuccess());
    EXPECT_EQ(HttpResponse::localizedStringForStatusCode(404), "not found");
    EXPECT_EQ(HttpResponse::localizedStringForStatusCode(418), "client error");
}

TEST_F(HttpClientTest, ARequestWithoutProgressFailsWithItsTimeout) {
    // Stands for the 60 s time-out of the web clients, shortened.
    server.answer("GET", "/slow", [](const test::RecordedRequest&) {
        FixtureResponse held = FixtureResponse::json("{}");
        held.hold = true;
        return held;
    });
    auto request = HttpRequest::get(server.url("/slow"));
    request.timeoutInterval = 0.3;

    const auto started = std::chrono::steady_clock::now();
    auto result = run(std::move(request));

    expectURLError(result, URLErrorCode::timedOut);
    EXPECT_EQ(result.error().localizedDescription, "The request timed out.");
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(HttpClientTest, ABodyPastTheSizeCapIsRefused) {
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with a length");
        FixtureResponse big = FixtureResponse::text(std::string(64 * 1024, 'x'));
        big.chunked = chunked;
        server.answer("GET", "/big", big);

        auto request = HttpRequest::get(server.url("/big"));
        request.maximumResponseBytes = 10 * 1024;
        expectURLError(run(request), URLErrorCode::dataLengthExceedsMaximum);

        request.maximumResponseBytes = 64 * 1024;
        auto exact = run(request);
        ASSERT_TRUE(exact.ok());
        EXPECT_EQ(exact->body.size(), 64u * 1024);
    }
}

TEST_F(HttpClientTest, AnInsecureAddressIsRefusedWithoutARequest) {
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(server.port()) + "/plain",
                                   "HTTP://127.0.0.1:" + std::to_string(server.port()) + "/plain"}) {
        expectURLError(run(HttpRequest::get(url)), URLErrorCode::secureConnectionRequired);
    }
    expectURLError(run(HttpRequest::get("ftp://127.0.0.1/file")), URLErrorCode::unsupportedURL);
    expectURLError(run(HttpRequest::get("not a link")), URLErrorCode::badURL);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToHttps) {
    server.answer("GET", "/target", FixtureResponse::json(R"({"ok":true})"));
    server.answer("GET", "/secure-move", FixtureResponse::redirect(server.url("/target")));
    server.answer("GET", "/insecure-move",
                  FixtureResponse::redirect("http://127.0.0.1:" + std::to_string(server.port()) + "/target"));

    auto followed = run(HttpRequest::get(server.url("/secure-move")));
    ASSERT_TRUE(followed.ok()) << followed.error().localizedDescription;
    EXPECT_EQ(followed->statusCode, 200);
    EXPECT_EQ(followed->url, server.url("/target"));
    EXPECT_FALSE(followed->headers.contains("Location"));

    server.clearRequests();
    expectURLError(run(HttpRequest::get(server.url("/insecure-move"))),
                   URLErrorCode::secureConnectionRequired);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.lastRequest().path, "/insecure-move");
}

TEST_F(HttpClientTest, AServerWhoseCertificateIsNotFromTheTrustedAuthorityIsRefused) {
    TestCertificateAuthority stranger;
    LoopbackHttpsServer impostor(stranger);
    impostor.answer("GET", "/", FixtureResponse::json("{}"));

    expectURLError(run(HttpRequest::get(impostor.url("/"))), URLErrorCode::serverCertificateUntrusted);
    EXPECT_EQ(impostor.requestCount(), 0u);

    // The same server is fine for a client that trusts its authority.
    HttpClient trusting(impostor.clientConfiguration());
    EXPECT_TRUE(run(HttpRequest::get(impostor.url("/")), trusting).ok());
}

TEST_F(HttpClientTest, AServerCertificateForAnotherHostIsRefused) {
    TestCertificateAuthority authority("DNS:elsewhere.example");
    LoopbackHttpsServer misnamed(authority);
    misnamed.answer("GET", "/", FixtureResponse::json("{}"));
    HttpClient trusting(misnamed.clientConfiguration());

    expectURLError(run(HttpRequest::get(misnamed.url("/")), trusting),
                   URLErrorCode::serverCertificateUntrusted);
    EXPECT_EQ(misnamed.requestCount(), 0u);
}

TEST_F(HttpClientTest, ACancelledRequestEndsOnceWithCancelled) {
    FixtureResponse held = FixtureResponse::json("{}");
    held.hold = true;
    server.answer("GET", "/held", held);
    int calls = 0;
    std::optional<Result<HttpResponse>> outcome;
    HttpTask task = client.send(HttpRequest::get(server.url("/held")), [&](Result<HttpResponse> result) {
        ++calls;
        outcome = std::move(result);
    });
    ASSERT_TRUE(test::runMainQueueUntil(*mainQueue, [&] { return server.requestCount() == 1; }));

    task.cancel();
    ASSERT_TRUE(test::runMainQueueUntil(*mainQueue, [&] { return outcome.has_value(); }));
    expectURLError(*outcome, URLErrorCode::cancelled);
    task.cancel();  // a finished request ignores it
    server.releaseHeldAnswers();
    mainQueue->runPending();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, AClientThatGoesAwayEndsItsRequestsAsCancelled) {
    FixtureResponse held = FixtureResponse::json("{}");
    held.hold = true;
    server.answer("GET", "/held", held);
    std::optional<Result<HttpResponse>> outcome;
    {
        HttpClient shortLived(server.clientConfiguration());
        shortLived.send(HttpRequest::get(server.url("/held")),
                        [&](Result<HttpResponse> result) { outcome = std::move(result); });
        ASSERT_TRUE(test::runMainQueueUntil(*mainQueue, [&] { return server.requestCount() == 1; }));
    }
    ASSERT_TRUE(test::runMainQueueUntil(*mainQueue, [&] { return outcome.has_value(); }));
    expectURLError(*outcome, URLErrorCode::cancelled);
}

TEST_F(HttpClientTest, FailuresAreLoggedWithoutCredentials) {
    DevLogCapture log;
    TestCertificateAuthority stranger;
    LoopbackHttpsServer impostor(stranger);
    auto request = HttpRequest::get(impostor.url("/youtube/v3/videos?part=snippet&key=SECRET-KEY-1"));
    request.setBearerToken("SECRET-TOKEN-2");
    request.setValue("SECRET-KEY-3", "x-api-key");
    ASSERT_FALSE(run(std::move(request)).ok());

    ASSERT_FALSE(log.lines().empty());
    bool named = false;
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        named = named || line.find(impostor.url("/youtube/v3/videos")) != std::string::npos;
    }
    EXPECT_TRUE(named) << "the failing address (without its query) is named";
}

TEST_F(HttpClientTest, RedactedAddressesKeepNeitherQueryNorUserInformation) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://api.example.com/v1/search?q=x&key=abc", "https://api.example.com/v1/search"},
        {"https://user:pw@example.com:8443/p#frag", "https://example.com:8443/p"},
        {"https://example.com?key=1", "https://example.com"},
        {"https://example.com", "https://example.com"},
    };
    for (const auto& [url, redacted] : cases) EXPECT_EQ(HttpClient::redactedURL(url), redacted) << url;
}

TEST_F(HttpClientTest, SynchronousSendServesWorkerThreads) {
    server.answer("GET", "/sync", FixtureResponse::json(R"({"n":1})"));
    std::optional<Result<HttpResponse>> outcome;
    std::thread worker([&] { outcome = client.sendSynchronously(HttpRequest::get(server.url("/sync"))); });
    worker.join();
    ASSERT_TRUE(outcome && outcome->ok());
    EXPECT_EQ((*outcome)->body, R"({"n":1})");
}

TEST_F(HttpClientTest, TheSharedClientCanBePointedAtTheLoopbackServer) {
    server.answer("GET", "/shared", FixtureResponse::json("{}"));
    {
        auto trust = server.trustInSharedClient();
        EXPECT_TRUE(run(HttpRequest::get(server.url("/shared")), HttpClient::shared()).ok());
    }
    expectURLError(run(HttpRequest::get(server.url("/shared")), HttpClient::shared()),
                   URLErrorCode::serverCertificateUntrusted);
}

}  // namespace
}  // namespace tickora
