// Greetings open one at a time, each once the window shows nothing, and each
// hands the keyboard back after opening.
#include "platform/GreetingQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tickora {
namespace {

struct RecordingWindow : GreetingQueuePort {
    bool busy = false;
    int keyboardReturns = 0;
    bool showsSomething() const override { return busy; }
    void returnKeyboardToMainScreen() override { ++keyboardReturns; }
};

class GreetingQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GreetingQueue::shared().resetForTesting();
        GreetingQueue::shared().setPort(&window);
    }
    void TearDown() override { GreetingQueue::shared().resetForTesting(); }
    void enqueue(const std::string& name) {
        GreetingQueue::shared().enqueue(name, [this, name] {
            opened.push_back(name);
            window.busy = true;
        });
    }

    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    RecordingWindow window;
    std::vector<std::string> opened;
};

TEST_F(GreetingQueueTest, EachWaitsForTheWindowToShowNothingAndOpensInTurn) {
    enqueue("Audio Error");
    enqueue("Yearly Wrap Up");
    enqueue("What's New");
    EXPECT_EQ(opened, std::vector<std::string>{"Audio Error"});
    EXPECT_EQ(window.keyboardReturns, 1);

    queue->advance(10.0);  // the user reads the notice
    EXPECT_EQ(opened.size(), 1u);
    window.busy = false;  // and closes it
    queue->advance(GreetingQueue::kRetrySeconds);
    EXPECT_EQ(opened, (std::vector<std::string>{"Audio Error", "Yearly Wrap Up"}));

    window.busy = false;
    queue->advance(GreetingQueue::kRetrySeconds);
    EXPECT_EQ(opened.back(), "What's New");
    EXPECT_EQ(GreetingQueue::shared().waitingCount(), 0u);
    EXPECT_EQ(window.keyboardReturns, 3);
}

TEST_F(GreetingQueueTest, ASheetTheUserOpenedKeepsAGreetingWaiting) {
    window.busy = true;  // the user's own sheet
    enqueue("What's New");
    queue->advance(5.0);
    EXPECT_TRUE(opened.empty());
    window.busy = false;
    queue->advance(GreetingQueue::kRetrySeconds);
    EXPECT_EQ(opened, std::vector<std::string>{"What's New"});
}

TEST_F(GreetingQueueTest, GreetingsWaitingForAWindowThatGoesAreDropped) {
    window.busy = true;
    enqueue("Audio Error");
    GreetingQueue::shared().removePort(&window);
    EXPECT_EQ(GreetingQueue::shared().waitingCount(), 0u);
    queue->advance(5.0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(GreetingQueueTest, WithoutAWindowAGreetingOpensAtOnce) {
    GreetingQueue::shared().setPort(nullptr);
    enqueue("Audio Error");
    enqueue("What's New");
    EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace tickora
