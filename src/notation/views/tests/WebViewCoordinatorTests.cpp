// The music view's coordinator: commands to page messages, the MusicXML text
// passed as data, subscriptions restarted per model, late commands dropped,
// and the page's messages back to the model.
#include <gtest/gtest.h>

#include "notation/views/WebViewCoordinator.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"

namespace tickora::notation {
namespace {

// Records each JSON message and each MusicXML document, and answers every document at once with
// the preset error, so a test picks success (nullopt) or failure before sending.
struct FakePage : NotationPagePort {
    std::vector<std::string> messages;
    std::vector<std::string> documents;
    std::optional<std::string> error;
    void postMessage(const std::string& json) override { messages.push_back(json); }
    void postMusicXML(const std::string& xml, Completion completion) override {
        documents.push_back(xml);
        completion(error);
    }
};

// Counts how often the coordinator asks for the command stream and how often the ready and tap
// signals reach the model; each read returns the same stream object.
struct FakeModel : MusicViewModelProtocol {
    std::shared_ptr<CommandStream> stream = std::make_shared<CommandStream>();
    int reads = 0, ready = 0, taps = 0;
    std::shared_ptr<CommandStream> commands() override {
        ++reads;
        return stream;
    }
    void pageDidSignalReady() override { ++ready; }
    void pageDidReceiveTap() override { ++taps; }
};

class WebViewCoordinatorTest : public ::testing::Test {
  protected:
    // Installing the manual queue makes the test thread the main thread, and nothing the
    // coordinator dispatches to the main queue runs until runPending is called.
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    FakePage page;
    std::shared_ptr<FakeModel> model = std::make_shared<FakeModel>();
    std::shared_ptr<WebViewCoordinator> coordinator = WebViewCoordinator::make();

    // The model is set before the page, so the subscription already has a page to post to once the
    // queue runs.
    void SetUp() override {
        coordinator->setViewModel(model);
        coordinator->setWebView(&page);
    }
    // Parsing the last message compares JSON values, so key order in the posted text does not
    // matter.
    nlohmann::json lastMessage() const { return nlohmann::json::parse(page.messages.back()); }
};

TEST_F(WebViewCoordinatorTest, CommandsBecomeCompactMessagesOnTheMainQueue) {
    model->stream->send(Command::setDisplay({true, false, true}));
    EXPECT_TRUE(page.messages.empty()) << "nothing is sent before the main queue runs";
    queue->runPending();
    ASSERT_EQ(page.messages.size(), 1u);
    EXPECT_EQ(lastMessage(), (nlohmann::json{{"command", "displaySettings"},
                                             {"isStaffLineVisible", true},
                                             {"darkMode", false},
                                             {"shouldAlignTopOfBeams", true}}));
    // Finding no space shows the JSON is dumped without indentation or padding.
    EXPECT_EQ(page.messages.back().find(' '), std::string::npos) << "compact";

    struct Case {
        Command command;
        nlohmann::json expected;
    } cases[] = {
        {Command::setZoom(1.5), {{"command", "zoom"}, {"level", 1.5}}},
        {Command::moveCursor(-1), {{"command", "moveCursor"}, {"amount", -1}}},
        {Command::resetAndShowCursors(true, false),
         {{"command", "resetAndShowCursors"}, {"highlightPlayingNotes", true}, {"highlightPlayingBar", false}}},
    };
    for (const auto& c : cases) {
        model->stream->send(c.command);
        queue->runPending();
        EXPECT_EQ(lastMessage(), c.expected);
    }
    const auto before = page.messages.size();
    model->stream->send(Command::render());
    queue->runPending();
    // Render produces neither a message nor a document on the page.
    EXPECT_EQ(page.messages.size(), before) << "render posts nothing";
    EXPECT_TRUE(page.documents.empty());

    // The explicit name "moveCursor" is overwritten by the parameter called command, so the
    // parameters are merged in after the name.
    coordinator->post("moveCursor", {{"command", "zoom"}, {"level", 2}});
    EXPECT_EQ(lastMessage()["command"], "zoom") << "a parameter named command wins";
}

TEST_F(WebViewCoordinatorTest, MusicXMLArrivesUnchangedAndItsOutcomeIsLogged) {
    DevLogCapture log;
    // The text holds quotes, a CRLF, a backslash and a literal backslash-n; receiving it byte for
    // byte shows it is handed over as data, with no escaping.
    const std::string xml = "<a b=\"q\">line\r\nback\\slash ' \" \\n</a>";
    model->stream->send(Command::updateMusicXML(xml));
    queue->runPending();
    ASSERT_EQ(page.documents.size(), 1u);
    EXPECT_EQ(page.documents[0], xml);
    EXPECT_TRUE(log.contains("✅ Successfully sent MusicXML to WebView"));

    // With an error set, the fake's completion reports failure, and the log line carries the error
    // text after its fixed prefix.
    page.error = "line 1: not a MusicXML score-partwise document";
    coordinator->sendMusicXML("<a/>");
    EXPECT_TRUE(log.contains("❌ JavaScript postMessage failed: line 1: not a MusicXML score-partwise document"));

    // With the page cleared, neither sendMusicXML nor post reaches the fake, so the document count
    // stays at the two sent earlier.
    coordinator->setWebView(nullptr);
    coordinator->sendMusicXML("<a/>");
    coordinator->post("zoom");
    EXPECT_EQ(page.documents.size(), 2u) << "without a page nothing happens";
}

TEST_F(WebViewCoordinatorTest, ANewModelOrTheSameAgainRestartsTheSubscription) {
    // SetUp already read the stream once, so setting the same model again reads it a second time;
    // one send then gives one message, showing the first subscription no longer delivers.
    coordinator->setViewModel(model);
    EXPECT_EQ(model->reads, 2);
    model->stream->send(Command::moveCursor(1));
    queue->runPending();
    EXPECT_EQ(page.messages.size(), 1u) << "the first subscription was cancelled";

    auto other = std::make_shared<FakeModel>();
    // After the switch, sends on the old model's stream are ignored and only the new model's
    // command (amount 3) arrives.
    coordinator->setViewModel(other);
    model->stream->send(Command::moveCursor(2));
    other->stream->send(Command::moveCursor(3));
    queue->runPending();
    ASSERT_EQ(page.messages.size(), 2u);
    EXPECT_EQ(lastMessage()["amount"], 3);

    // Clearing the model stops all delivery, so the message count stays at 2.
    coordinator->setViewModel(nullptr);
    other->stream->send(Command::moveCursor(4));
    queue->runPending();
    EXPECT_EQ(page.messages.size(), 2u);
}

TEST_F(WebViewCoordinatorTest, LateCommandsAreDropped) {
    // The command is queued on the main queue, and the coordinator is destroyed before it runs;
    // when the queue runs, the work posts nothing and does not throw.
    model->stream->send(Command::moveCursor(1));
    coordinator.reset();
    EXPECT_NO_THROW(queue->runPending());
    EXPECT_TRUE(page.messages.empty());

    auto again = WebViewCoordinator::make();
    again->setViewModel(model);
    again->setWebView(&page);
    // Once the stream is finished, a later send delivers nothing.
    model->stream->finish();
    model->stream->send(Command::moveCursor(1));
    queue->runPending();
    EXPECT_TRUE(page.messages.empty()) << "a finished stream carries nothing";
}

TEST_F(WebViewCoordinatorTest, PageMessagesReachTheModel) {
    DevLogCapture log;
    // Only "ready" and "tapHandler" lead to model calls; any other name is ignored.
    coordinator->didReceiveScriptMessage("ready");
    coordinator->didReceiveScriptMessage("tapHandler");
    coordinator->didReceiveScriptMessage("somethingElse");
    EXPECT_EQ(model->ready, 1);
    EXPECT_EQ(model->taps, 1);
    EXPECT_TRUE(log.contains("✅ Page signaled readiness"));

    log.clear();
    // The readiness line is logged even when no model is set.
    coordinator->setViewModel(nullptr);
    coordinator->didReceiveScriptMessage("ready");
    EXPECT_TRUE(log.contains("✅ Page signaled readiness")) << "logged without a model too";
}

TEST(OMSDdisplaySettings, RoundTripsAndRequiresEveryKey) {
    const OMSDdisplaySettings s{false, true, true};
    // The settings convert to JSON and back unchanged. Reading throws a json exception when a key
    // is missing or when a value has the wrong type, such as an integer where a bool is expected.
    EXPECT_EQ(nlohmann::json(s).get<OMSDdisplaySettings>(), s);
    const auto missing = nlohmann::json{{"isStaffLineVisible", true}, {"darkMode", false}};
    EXPECT_THROW(missing.get<OMSDdisplaySettings>(), nlohmann::json::exception);
    const auto wrongType = nlohmann::json{{"isStaffLineVisible", 1}, {"darkMode", false}, {"shouldAlignTopOfBeams", true}};
    EXPECT_THROW(wrongType.get<OMSDdisplaySettings>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace tickora::notation
