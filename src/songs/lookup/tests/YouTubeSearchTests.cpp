// The video search client and its sheet's model against a loopback server: the
// requests' exact query items, the link-first path and its fall-back, the
// description's outcomes, the missing key, and the thumbnail size cap.
#include <gtest/gtest.h>

#include "platform/DevLog.h"
#include "songs/lookup/YouTubeSearchViewModel.h"
#include "songs/lookup/tests/SongLookupTestSupport.h"

namespace tickora {
namespace {

using test::FixtureResponse;

// The high entry holds "x", which no result below ever shows, so the tests see that the client
// reads the default size.
nlohmann::json thumbnails(const std::string& url) {
    return {{"default", {{"url", url}}}, {"high", {{"url", "x"}}}};
}

// Search response with `count` video results, where result i has video id "video<i>abcd" and a
// title, channel and thumbnail numbered i. For example, count 2 gives video0abcd and video1abcd.
std::string searchAnswer(int count) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(
            {{"kind", "youtube#searchResult"},
             {"id", {{"kind", "youtube#video"}, {"videoId", "video" + std::to_string(i) + "abcd"}}},
             {"snippet",
              {{"title", "Title " + std::to_string(i)},
               {"channelTitle", "Channel " + std::to_string(i)},
               {"thumbnails", thumbnails("https://i.example/" + std::to_string(i) + ".jpg")}}}});
    return nlohmann::json{{"items", items}}.dump();
}

// Video-details response with one item carrying the given title and description and the fixed
// thumbnail that the link path returns.
std::string detailsAnswer(const std::string& title, const std::string& description) {
    return nlohmann::json{{"items",
                           {{{"snippet",
                              {{"title", title},
                               {"description", description},
                               {"thumbnails", thumbnails("https://i.example/d.jpg")}}}}}}}
        .dump();
}

// A watch link; the tests expect its v parameter to be used as the video id.
constexpr const char* kLink = "https://www.youtube.com/watch?v=dQw4w9WgXcQ";

class YouTubeSearchTest : public test::SongLookupTest {
  protected:
    // Each test starts with a user API key stored and the client pointed at the loopback server.
    // TearDown clears the root before the base teardown, so the client is not left pointing at the
    // loopback server after the test.
    void SetUp() override {
        SongLookupTest::SetUp();
        credentials->values[kYouTubeAPIKeyCredential] = "user-key";
        YouTubeSearch::setAPIRoot(server.baseURL());
    }
    void TearDown() override {
        YouTubeSearch::setAPIRoot({});
        SongLookupTest::TearDown();
    }
    // Runs one search on a fresh default client and waits for its completion.
    Result<std::vector<YouTubeResult>> search(const std::string& text) {
        auto client = YouTubeSearch::makeDefault();
        return await<std::vector<YouTubeResult>>([&](auto done) { client.search(text, done); });
    }
    // Counts recorded requests whose path equals `path`, whatever their query.
    std::size_t requestsTo(const std::string& path) {
        std::size_t count = 0;
        for (const auto& r : server.requests()) count += r.path == path;
        return count;
    }
};

// The text is sent unchanged as the q item, ampersand included, with the key taken from the
// credential store. Results keep the order of the answer's items, and each result's id equals its
// video id.
TEST_F(YouTubeSearchTest, ATextSendsOneSearchWithItsItemsInOrder) {
    answerJson("GET", "/youtube/v3/search", searchAnswer(3));
    const auto results = search("take five & co");
    ASSERT_TRUE(results.ok()) << results.error().localizedDescription;
    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.path, "/youtube/v3/search");
    EXPECT_EQ(request.queryItems(), (FormFields{{"part", "snippet"},
                                                {"maxResults", "25"},
                                                {"q", "take five & co"},
                                                {"key", "user-key"},
                                                {"type", "video"}}));
    ASSERT_EQ(results->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& r = (*results)[i];
        EXPECT_EQ(r.videoId, "video" + std::to_string(i) + "abcd");
        EXPECT_EQ(r.id, r.videoId);
        EXPECT_EQ(r.channelTitle, "Channel " + std::to_string(i));
        EXPECT_EQ(r.thumbnailURL, "https://i.example/" + std::to_string(i) + ".jpg");
    }
}

// The details answer alone fills the single result. Its channel is empty because the details item
// has none, and no search request is made.
TEST_F(YouTubeSearchTest, ALinkIsAnsweredByItsVideoAloneWhenTheDetailsArrive) {
    answerJson("GET", "/youtube/v3/videos", detailsAnswer("The Song", "…"));
    answerJson("GET", "/youtube/v3/search", searchAnswer(2));
    const auto results = search(kLink);
    ASSERT_TRUE(results.ok());
    EXPECT_EQ(*results, (std::vector<YouTubeResult>{
                            {"dQw4w9WgXcQ", "dQw4w9WgXcQ", "The Song", "", "https://i.example/d.jpg"}}));
    EXPECT_EQ(requestsTo("/youtube/v3/search"), 0u);
    EXPECT_EQ(server.lastRequest().queryItems(), (FormFields{{"part", "snippet,contentDetails,statistics"},
                                                             {"id", "dQw4w9WgXcQ"},
                                                             {"key", "user-key"}}));
}

// An empty item list, a 403 page and an item without a description each fall back to one search
// for the whole link text. Each also leaves a dev-log line about the failed details.
TEST_F(YouTubeSearchTest, FailedDetailsFallBackToSearchingTheLinkText) {
    const FixtureResponse answers[] = {
        FixtureResponse::json(R"({"items":[]})"),
        FixtureResponse::text("<html>quota</html>", 403),
        FixtureResponse::json(R"({"items":[{"snippet":{"title":"no description"}}]})"),
    };
    for (const auto& answer : answers) {
        // Cleared each round so the request counts cover only that answer.
        server.clearRequests();
        server.answer("GET", "/youtube/v3/videos", answer);
        answerJson("GET", "/youtube/v3/search", searchAnswer(2));
        // The capture is opened before the search so it sees the fallback's log line.
        DevLogCapture log;
        const auto results = search(kLink);
        ASSERT_TRUE(results.ok());
        EXPECT_EQ(results->size(), 2u);
        EXPECT_EQ(requestsTo("/youtube/v3/search"), 1u);
        EXPECT_EQ(server.lastRequest().queryItem("q"), kLink);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().back().find("Failed to fetch video details: "), std::string::npos);
    }
}

// An empty item list is an empty success, while a body without items is a JSON decoding error. For
// descriptions, a details item gives its text and a body that is not JSON gives "Unknown
// description". No items, or a 403 status even with a well-formed body, give invalidResponse, and
// the description request asks only for the snippet part.
TEST_F(YouTubeSearchTest, SearchAnswersAndDescriptionsEndAsTheyShould) {
    answerJson("GET", "/youtube/v3/search", R"({"items":[]})");
    auto empty = search("nothing");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->empty());

    answerJson("GET", "/youtube/v3/search", R"({"error":{"code":400}})");
    auto broken = search("x");
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().domain, kJSONDecodingErrorDomain);

    auto client = YouTubeSearch::makeDefault();
    // Answers the videos path with `body` and waits for the description of the link's video.
    auto describe = [&](std::string body) {
        server.answer("GET", "/youtube/v3/videos", FixtureResponse::text(std::move(body)));
        return await<std::string>([&](auto done) { client.fetchVideoDescription("dQw4w9WgXcQ", done); });
    };
    EXPECT_EQ(describe(detailsAnswer("T", "0:00 Intro\n1:00 Verse")).value(), "0:00 Intro\n1:00 Verse");
    EXPECT_EQ(describe("not json").value(), "Unknown description");
    const auto none = describe(R"({"items":[]})");
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error(), makeError(YouTubeSearchError::invalidResponse));
    server.answer("GET", "/youtube/v3/videos", FixtureResponse::text(detailsAnswer("T", "0:05 - Intro"), 403));
    const auto refused = await<std::string>([&](auto done) { client.fetchVideoDescription("dQw4w9WgXcQ", done); });
    ASSERT_FALSE(refused.ok()) << "a 403 answer is no description";
    EXPECT_EQ(refused.error(), makeError(YouTubeSearchError::invalidResponse));
    EXPECT_EQ(server.lastRequest().queryItems(),
              (FormFields{{"part", "snippet"}, {"id", "dQw4w9WgXcQ"}, {"key", "user-key"}}));
}

// With no key stored, the search fails with invalidRequest, no request can be built and nothing
// reaches the server.
TEST_F(YouTubeSearchTest, WithoutTheUsersKeyNothingIsSent) {
    credentials->values.erase(kYouTubeAPIKeyCredential);
    const auto results = search(kLink);
    ASSERT_FALSE(results.ok());
    EXPECT_EQ(results.error(), makeError(YouTubeSearchError::invalidRequest));
    auto client = YouTubeSearch::makeDefault();
    EXPECT_FALSE(client.searchRequest("x"));
    EXPECT_EQ(server.requestCount(), 0u);
}

// A failed second search leaves the two results of the first in place. Loading turns true when a
// search starts and false when it ends, whether it succeeds or fails.
TEST_F(YouTubeSearchTest, TheModelKeepsEarlierResultsWhenASearchFails) {
    YouTubeSearchViewModel model;
    answerJson("GET", "/youtube/v3/search", searchAnswer(2));
    model.searchQuery = "first";
    model.search();
    EXPECT_TRUE(model.isLoading());
    ASSERT_TRUE(pumpUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(model.searchResults().size(), 2u);

    server.answer("GET", "/youtube/v3/search", FixtureResponse::text("down", 503));
    model.search();
    ASSERT_TRUE(pumpUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(model.searchResults().size(), 2u);
}

// A 1000-byte body loads whole. A 5 MiB body fails, past the one-mebibyte cap the test is named
// for, and an empty address fails too.
TEST_F(YouTubeSearchTest, ThumbnailsAreFetchedUpToOneMebibyte) {
    server.answer("GET", "/small.jpg", FixtureResponse::text(std::string(1000, 'j')));
    server.answer("GET", "/huge.jpg", FixtureResponse::text(std::string(5 * 1024 * 1024, 'j')));
    auto load = [&](const std::string& url) {
        return await<std::string>([&](auto done) { YouTubeSearchViewModel::loadThumbnail(url, done); });
    };
    EXPECT_EQ(load(server.url("/small.jpg")).value().size(), 1000u);
    EXPECT_FALSE(load(server.url("/huge.jpg")).ok());
    EXPECT_FALSE(load("").ok());
}

}  // namespace
}  // namespace tickora
