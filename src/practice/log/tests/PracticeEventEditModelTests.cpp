// The practice-event editor's rules: a new event is logged at once, typed tempi
// are held to 0…2000, Done writes start, end and length, and Cancel leaves the
// event as it was opened.
#include "PracticeLogFixture.h"
#include "practice/log/PracticeEventEditModel.h"

namespace tickora::testing {
namespace {

// Records the delegate callbacks in order and keeps the event handed over on deletion. The model
// is given the shared pointer as its delegate.
struct Listener : PracticeEventEditTableViewControllerDelegate {
    std::vector<std::string> calls;
    std::shared_ptr<PracticeEvent> deleted;
    void PracticeEventEditTableViewControllerDidFinish() override { calls.push_back("finish"); }
    void PracticeEventEditTableViewControllerDidCancel() override { calls.push_back("cancel"); }
    void PracticeEventEditTableViewControllerDidFinishDeletingEvent(
        const std::shared_ptr<PracticeEvent>& e) override {
        calls.push_back("delete");
        deleted = e;
    }
};

class PracticeEventEditModelTest : public PracticeLogFixture {
  protected:
    void SetUp() override {
        PracticeLogFixture::SetUp();
        listener = std::make_shared<Listener>();
        model.delegate = listener;
        // Each test starts with a saved Groove preset at 96 bpm.
        groove = preset("Groove");
        groove->setTempoValue(96);
        save();
    }
    std::shared_ptr<Listener> listener;
    PracticeEventEditModel model;
    Preset::Ptr groove;
};

// A new event is created in the store at once with the preset's tempo. It lasts 60 s, ends at
// `CurrentDate::now()` and starts 60 s earlier. Cancel reports to the delegate and deletes it, so
// after a save the preset has no events.
TEST_F(PracticeEventEditModelTest, ANewEventIsOneMinuteEndingNowAtThePresetsTempo) {
    ASSERT_TRUE(model.configureWithPracticeEvent(nullptr, groove));
    const auto& event = model.localPracticeEvent();
    EXPECT_TRUE(model.isNew());
    EXPECT_EQ(model.title(), "Add Practice Event");
    EXPECT_EQ(model.practiceEventName(), "Groove");
    EXPECT_EQ(event->bpmValue(), 96);
    EXPECT_EQ(event->secondsValue(), 60);
    EXPECT_EQ(event->timeStampEnd(), CurrentDate::now());
    EXPECT_EQ(event->timeStamp(), CurrentDate::now().addingTimeInterval(-60));

    // Cancel deletes it again.
    model.cancel();
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"cancel"}));
    save();
    EXPECT_TRUE(groove->practiceEvents().empty());
}

TEST_F(PracticeEventEditModelTest, TypedTemposAreHeldToTheRange) {
    // Traced cases: above 2000 gives 2000. Surrounding spaces are ignored. Letters, empty text and
    // negatives give 0. 99.7 gives 99, and "1,000" gives 0.
    const std::vector<std::pair<std::string, std::int64_t>> cases{{"2500", 2000}, {"120", 120}, {" 88 ", 88},
                                                                  {"abc", 0},     {"", 0},      {"-5", 0},
                                                                  {"99.7", 99},   {"1,000", 0}};
    for (const auto& [text, tempo] : cases)
        EXPECT_EQ(PracticeEventEditModel::tempoFromText(text), tempo) << text;
    auto event = log(groove, at("2024-03-19 10:00:00"), 300, 120);
    ASSERT_TRUE(model.configureWithPracticeEvent(event, nullptr));
    // `applyTempoText` writes the clamped tempo to the event and returns it as text.
    EXPECT_EQ(model.applyTempoText("2500"), "2000");
    EXPECT_EQ(event->bpmValue(), 2000);
}

TEST_F(PracticeEventEditModelTest, CancelRestoresTheTempoReadAtOpening) {
    auto event = log(groove, at("2024-03-19 10:00:00"), 300, 120);
    save();
    ASSERT_TRUE(model.configureWithPracticeEvent(event, nullptr));
    // The 140 is written to the event, but cancel restores the 120 read when the editor was
    // configured.
    model.applyTempoText("140");
    model.cancel();
    EXPECT_EQ(event->bpmValue(), 120);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"cancel"}));
}

TEST_F(PracticeEventEditModelTest, DoneWritesStartEndAndLengthAndDeleteGoesToTheDelegate) {
    auto event = log(groove, at("2024-03-19 10:00:00"), 300, 120);
    ASSERT_TRUE(model.configureWithPracticeEvent(event, nullptr));
    // Untouched start: it stays, the end follows the picked length.
    model.done(std::nullopt, *event->timeStamp(), 600);
    EXPECT_EQ(event->timeStamp(), at("2024-03-19 10:00:00"));
    EXPECT_EQ(event->timeStampEnd(), at("2024-03-19 10:10:00"));
    EXPECT_EQ(event->secondsValue(), 600);
    // A given start moves the event there, and the end follows it by the 60 s length. Each `done`
    // reports finish, and `deleteEvent` hands the event itself to the delegate.
    model.done(at("2024-03-18 09:00:00"), at("2024-03-18 09:00:00"), 60);
    EXPECT_EQ(event->timeStamp(), at("2024-03-18 09:00:00"));
    EXPECT_EQ(event->timeStampEnd(), at("2024-03-18 09:01:00"));
    model.deleteEvent();
    EXPECT_EQ(listener->deleted, event);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"finish", "finish", "delete"}));
}

TEST_F(PracticeEventEditModelTest, NeitherEventNorPresetCancelsAtOnce) {
    // With neither an event nor a preset, configuring returns false and reports cancel straight
    // away.
    EXPECT_FALSE(model.configureWithPracticeEvent(nullptr, nullptr));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"cancel"}));
}

}  // namespace
}  // namespace tickora::testing
