// The website client against a loopback HTTPS server standing in for the
// maker's website: what each script receives, which answers count, the
// fallbacks, and the links built on the device with outside values in them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/shell/MakerWebsite.h"
#include "exchange/share/TickoraWebsiteUploadAndAPI.h"
#include "platform/DispatchQueue.h"
#include "platform/URLComponents.h"
#include "platform/net/testing/LoopbackHttpsServer.h"
#include "store/CrashReportLog.h"

namespace tickora {
namespace {

using API = TickoraWebsiteUploadAndAPI;

// Each test gets a fresh fixture. SetUp points the maker's site at the loopback server, records
// every progress title and dismissal into `shown`, and captures crash-log lines. TearDown restores
// the previous writer and clears both hooks, so later tests see no leftover state.
class WebsiteClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakerWebsite::setSiteRootForTesting(server.baseURL());
        API::setProgressDisplay({[this](const std::string& title) { shown.push_back(title); },
                                 [this] { shown.push_back("<dismissed>"); }});
        // The earlier writer is kept so TearDown can put it back; otherwise the log would keep
        // calling a lambda that captures this destroyed fixture.
        previousWriter = CrashReportLog::setWriter([this](const std::string& line) { crashLines.push_back(line); });
    }
    void TearDown() override {
        CrashReportLog::setWriter(previousWriter);
        API::setProgressDisplay({});
        MakerWebsite::resetSiteRootForTesting();
    }

    std::string shortLink(const std::string& title, std::optional<std::string> video = std::nullopt) {
        std::optional<std::string> link;
        API::shortLinkForFileURL(kFile, title, video, [&](const std::string& l) { link = l; });
        EXPECT_TRUE(test::runMainQueueUntil(*queue, [&] { return link.has_value(); }));
        return link.value_or("<none>");
    }

    // The answer is queued before the call. Draining pending work alone must send nothing; only
    // advancing the manual clock by kUploadDelaySeconds lets the request go out. {-1, ""} marks a
    // completion that never arrived.
    std::pair<std::int64_t, std::string> upload(const std::string& body, int status = 200) {
        server.answer("POST", API::kUserUploadPath, test::FixtureResponse::json(body, status));
        std::optional<std::pair<std::int64_t, std::string>> outcome;
        API::uploadToTickoraServer(Data{'z', 'e', 'f'}, server.url(API::kUserUploadPath),
                                   [&](std::int64_t code, const std::string& path) { outcome = {code, path}; });
        const auto before = server.requestCount();
        queue->runPending();
        EXPECT_EQ(server.requestCount(), before) << "the upload waits 0.2 s first";
        queue->advance(API::kUploadDelaySeconds);
        EXPECT_TRUE(test::runMainQueueUntil(*queue, [&] { return outcome.has_value(); }));
        return outcome.value_or(std::pair<std::int64_t, std::string>{-1, ""});
    }

    // kFile holds braces so the tests can see whether a link built from it encodes them as %7b and
    // %7d.
    const std::string kFile = "https://site.example/tickoraAppAdmin/up/{shr}x.zef";
    // Completions in these tests run only when the fixture pumps this queue through runPending,
    // advance or runMainQueueUntil.
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    test::LoopbackHttpsServer server;
    // Kept as a member, so the trust given to the shared client lasts as long as the fixture.
    std::unique_ptr<test::LoopbackHttpsServer::SharedClientTrust> trust = server.trustInSharedClient();
    std::vector<std::string> shown;
    std::vector<std::string> crashLines;
    CrashReportLog::Writer previousWriter;
};

// The title reaches the script still percent-encoded ("A B&C" reads back as "A%20B%26C"), and
// youtubeVideoID goes as an empty field when no video is given. The progress display shows one
// title and is then dismissed, and a success writes no crash line.
TEST_F(WebsiteClientTest, ShortLinkSendsTheEncodedTitleAndAlwaysTheVideoField) {
    server.answer("POST", API::kShortLinkPath, test::FixtureResponse::json(R"({"shorturl":"https://s.example/Ab1"})"));
    EXPECT_EQ(shortLink("A B&C"), "https://s.example/Ab1");
    const auto request = server.lastRequest();
    EXPECT_EQ(request.formField("title"), "A%20B%26C");
    EXPECT_EQ(request.formField("fileURL"), kFile);
    EXPECT_EQ(request.formField("youtubeVideoID"), "");
    EXPECT_EQ(shown, (std::vector<std::string>{"Retrieving URL...", "<dismissed>"}));
    EXPECT_TRUE(crashLines.empty());

    shortLink("x", "dQw4w9WgXcQ");
    EXPECT_EQ(server.lastRequest().formField("youtubeVideoID"), "dQw4w9WgXcQ");
    // Every character of ":#[]@!$&'()*+,;=" stays escaped in the value the script reads.
    shortLink(":#[]@!$&'()*+,;=");
    EXPECT_EQ(server.lastRequest().formField("title"), "%3A%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D");
}

// Every answer here must fall back: a non-2xx status, a body that is not JSON, a missing key, a
// value that is not a string, and a link whose scheme is not https. The fallback is the download
// page with e=1, the title encoded and the braces of the file URL encoded.
TEST_F(WebsiteClientTest, ShortLinkFailuresFallBackToTheExpiringDownloadPage) {
    const std::string fallback =
        server.baseURL() + "/d/index.php?e=1&t=A%20B%26C&f=https://site.example/tickoraAppAdmin/up/%7bshr%7dx.zef";
    const std::vector<test::FixtureResponse> answers = {
        test::FixtureResponse::json(R"({"shorturl":"https://s.example/1"})", 500),
        test::FixtureResponse::json("not json"),
        test::FixtureResponse::json(R"({"short":"https://s.example/1"})"),
        test::FixtureResponse::json(R"({"shorturl":42})"),
        test::FixtureResponse::json(R"x({"shorturl":"javascript:alert(1)"})x"),
        test::FixtureResponse::json(R"({"shorturl":"http://s.example/1"})"),
    };
    for (const auto& answer : answers) {
        server.answer("POST", API::kShortLinkPath, answer);
        // Cleared for each answer, so the comparison checks that each failure on its own writes
        // exactly one line.
        crashLines.clear();
        EXPECT_EQ(shortLink("A B&C", "vid"), fallback) << answer.body;
        EXPECT_EQ(crashLines, std::vector<std::string>{"ShortLink Error. Could be Sucuri blocking IP"});
    }
    // An empty link is passed on for the caller to refuse.
    server.answer("POST", API::kShortLinkPath, test::FixtureResponse::json(R"({"shorturl":""})"));
    EXPECT_EQ(shortLink("A"), "");
}

// A 201 is still reported as code 200, and the path comes back as given, braces intact. The body
// is sent raw, with its byte count as Content-Length (3 for "zef") and the zef content type, and
// the progress display ends dismissed.
TEST_F(WebsiteClientTest, UploadSucceedsOnAnyTwoHundredWithAWholeRecord) {
    EXPECT_EQ(upload(R"({"fileURL":"uploads/{shr}x.zef","status":7})", 201),
              (std::pair<std::int64_t, std::string>{200, "uploads/{shr}x.zef"}));
    const auto request = server.lastRequest();
    EXPECT_EQ(request.header("Content-Type"), "application/zef");
    EXPECT_EQ(request.header("Content-Length"), "3");
    EXPECT_EQ(request.body, "zef");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "<dismissed>");
}

// Each rejected answer gives code 456 and an empty path. That covers a missing or non-numeric
// status, a non-2xx response, and any fileURL that climbs out (../ or an encoded %2e%2e), is
// absolute, names another host, carries a query or fragment, or is empty.
TEST_F(WebsiteClientTest, UploadFailuresGive456) {
    const std::vector<std::pair<std::string, int>> answers = {
        {R"({"fileURL":"uploads/x.zef"})", 200},                 // no status
        {R"({"fileURL":"uploads/x.zef","status":"1"})", 200},    // status of the wrong kind
        {R"({"fileURL":"uploads/x.zef","status":1})", 500},
        {R"({"fileURL":"../../x","status":1})", 200},
        {R"({"fileURL":"uploads/%2e%2e/x.zef","status":1})", 200},
        {R"({"fileURL":"/etc/x.zef","status":1})", 200},
        {R"({"fileURL":"https://evil.example/x.zef","status":1})", 200},
        {R"({"fileURL":"x.zef?f=https://evil","status":1})", 200},
        {R"({"fileURL":"x.zef#top","status":1})", 200},
        {R"({"fileURL":"","status":1})", 200},
    };
    for (const auto& [body, status] : answers)
        EXPECT_EQ(upload(body, status), (std::pair<std::int64_t, std::string>{456, ""})) << body;
}

// The percentage is cut off, not rounded (0.999 gives 99%), and only a full 1.0 switches to
// waiting for the server.
TEST_F(WebsiteClientTest, UploadProgressTexts) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "Uploading:0%"}, {0.42, "Uploading:42%"}, {0.999, "Uploading:99%"}, {1.0, "Waiting for server..."}};
    for (const auto& [fraction, text] : cases) EXPECT_EQ(API::uploadProgressTitle(fraction), text) << fraction;
}

// The file URL is registered under the tickora scheme with its braces encoded. The title goes
// plain, without the encoding the short link uses, and a missing Instagram URL is sent as an empty
// field. The server's message is handed back.
TEST_F(WebsiteClientTest, InstagramRegistration) {
    server.answer("POST", API::kInstagramPath,
                  test::FixtureResponse::json(R"({"statusCode":1,"message":"Added to Instagram"})"));
    std::optional<std::string> message;
    API::addToInstagramLinks(kFile, "My Song", std::nullopt, [&](const std::string& m) { message = m; });
    ASSERT_TRUE(test::runMainQueueUntil(*queue, [&] { return message.has_value(); }));
    EXPECT_EQ(message, "Added to Instagram");
    const auto request = server.lastRequest();
    EXPECT_EQ(request.formField("fileURL"), "tickora://site.example/tickoraAppAdmin/up/%7bshr%7dx.zef");
    EXPECT_EQ(request.formField("title"), "My Song");
    EXPECT_EQ(request.formField("instagramURL"), "");

    // A statusCode of 1 with an empty message, and a message with no statusCode, both give the
    // completion an empty string.
    for (const std::string body : {R"({"statusCode":1,"message":""})", R"({"message":"x"})"}) {
        server.answer("POST", API::kInstagramPath, test::FixtureResponse::json(body));
        message.reset();
        API::addToInstagramLinks(kFile, "t", "https://instagram.example/p/1", [&](const std::string& m) { message = m; });
        ASSERT_TRUE(test::runMainQueueUntil(*queue, [&] { return message.has_value(); }));
        EXPECT_EQ(message, "") << body;
    }
}

// With the flag false the page link uses e=0. yt is added only when an id is given, and only the
// braces of the file URL are encoded.
TEST_F(WebsiteClientTest, DownloadPageAndApplicationLinks) {
    EXPECT_EQ(API::downloadPageLink("https://a.example/{x}.zef", "My Song", false, "vid-1"),
              server.baseURL() + "/d/index.php?e=0&t=My%20Song&f=https://a.example/%7bx%7d.zef&yt=vid-1");
    // A title or id cannot add parameters, nor can a stored path.
    const auto link = URLComponents::parse(
        API::downloadPageLink("https://a.example/x&t=y.zef", "A&f=https://evil/x.zef", true, "v&f=evil"));
    ASSERT_TRUE(link);
    // Parsing the link back yields exactly one f and one t, each whole, so an ampersand inside a
    // path, title or id is escaped and cannot split off a new parameter.
    EXPECT_EQ(link->values("f"), std::vector<std::string>{"https://a.example/x&t=y.zef"});
    EXPECT_EQ(link->values("t"), std::vector<std::string>{"A&f=https://evil/x.zef"});
    EXPECT_EQ(link->value("yt"), "v&f=evil");

    // Only https is mapped to the tickora scheme; other schemes keep theirs, and braces are
    // encoded whatever the scheme.
    const std::vector<std::pair<std::string, std::string>> direct = {
        {"https://a.example/{shr}x.zef", "tickora://a.example/%7bshr%7dx.zef"},
        {"http://a.example/{x}", "http://a.example/%7bx%7d"},
        {"ftp://a.example/x", "ftp://a.example/x"}};
    for (const auto& [in, out] : direct) EXPECT_EQ(API::directTickoraUrlForFileUrl(in), out);
}

// With the site root cleared, the page link is empty and the short link completes with an empty
// string, without a single request reaching the server.
TEST_F(WebsiteClientTest, WithoutASiteNothingIsRequested) {
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    EXPECT_EQ(API::downloadPageLink(kFile, "t", true, std::nullopt), "");
    EXPECT_EQ(shortLink("t"), "");
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace tickora
