// The practice-event carousel over a real log: which page an index shows, the
// page size, the paging buttons, journal entries kept out, and deletion through
// the page's and the fixed trash button.
#include <gtest/gtest.h>

#include "PracticeLogFixture.h"
#include "main/state/PracticeLogger.h"
#include "practice/log/PracticeEventCarouselModel.h"

namespace tickora::testing {
namespace {

// Counts page reloads, records each page shown with its animation flag, and keeps the confirmation
// texts and the note editor's completion, so tests can answer them.
struct CarouselPort : PracticeEventCarouselModel::Port {
    int reloads = 0;
    std::vector<std::pair<int, bool>> shown;
    std::string confirmTitle, confirmMessage;
    std::function<void(const std::string&)> noteDone;
    std::string noteShown;
    void reloadPages() override { ++reloads; }
    void showPage(int index, bool animated) override { shown.emplace_back(index, animated); }
    void confirmDeletion(const std::string& title, const std::string& message) override {
        confirmTitle = title;
        confirmMessage = message;
    }
    void editNote(const std::string& note, std::function<void(const std::string&)> done) override {
        noteShown = note;
        noteDone = std::move(done);
    }
};

class PracticeEventCarouselTest : public PracticeLogFixture {
  protected:
    void TearDown() override {
        model.reset();
        PracticeLogFixture::TearDown();
    }
    // Event i falls on 1i March (10 to 19, so at most ten events) at 10:00, lasts i+1 minutes and
    // has tempo 100+i. Index 0 is the oldest and the last index the newest.
    void logEvents(int count) {
        auto p = preset("Scales");
        for (int i = 0; i < count; ++i) log(p, at("2024-03-1" + std::to_string(i) + " 10:00:00"), 60 * (i + 1), 100 + i);
        save();
    }
    // Built after events are saved. Events logged later are only seen after `reloadEvents`.
    void make() { model = std::make_unique<PracticeEventCarouselModel>(&port, view); }
    CarouselPort port;
    std::unique_ptr<PracticeEventCarouselModel> model;
};

TEST_F(PracticeEventCarouselTest, IndexOutOfRangeShowsTheNewestEvent) {
    logEvents(5);
    make();
    ASSERT_EQ(model->numberOfItems(), 5);
    // Indices 9, -1 and 5 all lie outside 0…4 and map to 4, the newest page; an index in range
    // stays as it is.
    for (int asked : {9, -1, 5}) EXPECT_EQ(model->pageForIndex(asked), 4) << asked;
    EXPECT_EQ(model->pageForIndex(2), 2);
    // The page change is queued on the main queue. Once run, page 4 is shown animated and stored
    // as the displayed editor item.
    model->scrollToCollectionItem(9, true);
    mainQueue->runPending();
    ASSERT_FALSE(port.shown.empty());
    EXPECT_EQ(port.shown.back(), std::make_pair(4, true));
    EXPECT_EQ(AppData::data().indexOfDisplayedEventEditorItem, 4);
}

TEST_F(PracticeEventCarouselTest, NoEventsShowNothingAndPagingDoesNothing) {
    make();
    // With no events `pageForIndex` gives a false value, and neither paging nor the latest-event
    // scroll shows a page.
    EXPECT_FALSE(model->pageForIndex(0));
    model->scrollCollectionDirectionNext(true);
    model->scrollToLatestEvent();
    mainQueue->runPending();
    EXPECT_TRUE(port.shown.empty());
}

TEST_F(PracticeEventCarouselTest, OneEventHidesBothPagingButtons) {
    logEvents(1);
    make();
    EXPECT_TRUE(model->leftButtonHidden(0));
    EXPECT_TRUE(model->rightButtonHidden(0));
    // This adds two more events (10 and 11 Mar), making three. The left button is then hidden only
    // on the first page and the right only on the last.
    logEvents(2);
    model->reloadEvents();
    EXPECT_TRUE(model->leftButtonHidden(0));
    EXPECT_FALSE(model->rightButtonHidden(0));
    EXPECT_FALSE(model->leftButtonHidden(2));
    EXPECT_TRUE(model->rightButtonHidden(2));
}

TEST_F(PracticeEventCarouselTest, PageSizesFollowTheCollection) {
    make();
    const std::vector<std::tuple<double, double, double, double>> cases = {
        {300, 90, 290, 80}, {9, 90, 240, 70}, {300, 5, 240, 70}, {0, 0, 240, 70}, {10, 10, 0, 0}};
    for (const auto& [w, h, iw, ih] : cases) {
        const auto size = model->sizeForCollectionView(w, h);
        EXPECT_EQ(size.width, iw) << w << "x" << h;
        EXPECT_EQ(size.height, ih) << w << "x" << h;
    }
}

TEST_F(PracticeEventCarouselTest, PageTextsAndJournalEntriesLeftOut) {
    auto daily = preset("Daily Log");
    // Events of the preset set as the daily log are kept out, so only the Scales event becomes an
    // item. Its info holds tempo, weekday, date and time, and its note marks the note button
    // selected.
    AppData::data().setDailyLogPreset(daily);
    log(daily, at("2024-03-19 08:00:00"), 30);
    auto scales = log(preset("Scales"), at("2024-03-19 10:05:00"), 125, 96);
    scales->setNote("slow");
    save();
    make();
    ASSERT_EQ(model->numberOfItems(), 1);
    EXPECT_EQ(model->presetPlaylistInfo(0), "Scales");
    EXPECT_NE(model->eventInfo(0).find("96bpm: Tue, 19 Mar, 10:05"), std::string::npos) << model->eventInfo(0);
    EXPECT_TRUE(model->noteSelected(0));
}

TEST_F(PracticeEventCarouselTest, FirstLayoutShowsTheNewestAndLaterOnesTheRememberedPage) {
    // With the log not on screen, the first layout shows the newest page (2) unanimated after two
    // queue turns. Paging back stores 1, and the next layout shows that stored page.
    TKState::setIsViewingPracticeLog(false);
    logEvents(3);
    make();
    model->layoutChanged(300, 80);
    mainQueue->runPending();
    mainQueue->runPending();
    ASSERT_FALSE(port.shown.empty());
    EXPECT_EQ(port.shown.back(), std::make_pair(2, false));
    model->scrollCollectionDirectionNext(false);
    mainQueue->runPending();
    EXPECT_EQ(AppData::data().indexOfDisplayedEventEditorItem, 1);
    model->layoutChanged(400, 80);
    mainQueue->runPending();
    mainQueue->runPending();
    EXPECT_EQ(port.shown.back(), std::make_pair(1, false));
    // While the log is on screen a size change leaves the pages alone.
    TKState::setIsViewingPracticeLog(true);
    const int reloads = port.reloads;
    model->layoutChanged(500, 80);
    mainQueue->runPending();
    EXPECT_EQ(port.reloads, reloads);
}

TEST_F(PracticeEventCarouselTest, TrashDeletesTheEventShownAfterConfirmation) {
    logEvents(3);
    make();
    bool edited = false;
    auto observer = observe(kNCPracticeEventsEdited, [&](const Notification&) { edited = true; });
    // The fixed trash button addresses the page on show.
    model->scrollToCollectionItem(1, false);
    // After scrolling to page 1, `displayedIndex` is 1; that event lasted 120 s, hence "2m" in the
    // message.
    model->trashButtonTouched(model->displayedIndex());
    EXPECT_EQ(port.confirmTitle, "Delete Event?");
    EXPECT_EQ(port.confirmMessage.rfind("Are you sure you want to delete event:\nScales\n2m", 0), 0u)
        << port.confirmMessage;
    model->deleteCancelled();
    // Once cancelled, a confirm deletes nothing and all three events stay. A fresh request for
    // page 1 removes the 101 bpm event, leaving 100 and 102, and posts the events-edited
    // notification.
    model->deleteConfirmed();
    EXPECT_EQ(model->numberOfItems(), 3);
    model->trashButtonTouched(1);
    model->deleteConfirmed();
    ASSERT_EQ(model->numberOfItems(), 2);
    EXPECT_EQ(model->event(1)->bpmValue(), 102);
    EXPECT_TRUE(edited);
}

TEST_F(PracticeEventCarouselTest, NoteEditorStoresTheText) {
    logEvents(1);
    make();
    model->noteButtonTouched(0);
    ASSERT_TRUE(port.noteDone);
    // The editor's completion writes the typed text into the event, and the note button then shows
    // as selected.
    port.noteDone("legato");
    EXPECT_EQ(model->event(0)->note(), "legato");
    EXPECT_TRUE(model->noteSelected(0));
}

}  // namespace
}  // namespace tickora::testing
