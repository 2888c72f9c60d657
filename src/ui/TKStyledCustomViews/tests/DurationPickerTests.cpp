// The embedded hours/minutes/seconds wheels, the repetitions wheel and the general
// duration sheet.
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "StyledFixture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/TKStyledCustomViews/DurationWheels.h"
#include "ui/TKStyledCustomViews/GeneralTimePickerView.h"
#include "ui/TKStyledCustomViews/RepPickerViewController.h"
#include "ui/TKStyledCustomViews/TimePickerMinsAndSeconds.h"

namespace tickora {
namespace {

// Records each delegate call as one line with its value and caller id, such as "set 28800 #7", so
// tests can compare the exact sequence.
struct Reports : TimePickerMinsAndSecondsDelegate, RepPickerViewControllerDelegate {
    std::vector<std::string> log;
    void timePickerMinsAndSecondsDidSetTime(std::int64_t seconds, std::int64_t caller) override {
        log.push_back("set " + std::to_string(seconds) + " #" + std::to_string(caller));
    }
    // In the done calls the caller comes first, unlike the set calls. The log puts the value first
    // in every line, so all lines read alike.
    void timePickerMinsAndSecondsIsDone(std::int64_t caller, std::int64_t total) override {
        log.push_back("done " + std::to_string(total) + " #" + std::to_string(caller));
    }
    void repPickerDidSetReps(std::int64_t reps, std::int64_t caller) override {
        log.push_back("reps " + std::to_string(reps) + " #" + std::to_string(caller));
    }
    void repPickerIsDone(std::int64_t caller, std::int64_t reps) override {
        log.push_back("reps done " + std::to_string(reps) + " #" + std::to_string(caller));
    }
};

// Each test starts from a storyboard picker with caller id 7, reporting to a fresh Reports, sized
// 360×300.
class DurationPickerTest : public StyledFixture {
  protected:
    void SetUp() override {
        StyledFixture::SetUp();
        reports = std::make_shared<Reports>();
        picker = TimePickerMinsAndSeconds::instantiateFromStoryboard();
        picker->setDelegate(reports);
        picker->setCallerId(7);
        picker->view()->resize(360, 300);
    }
    std::shared_ptr<Reports> reports;
    std::shared_ptr<TimePickerMinsAndSeconds> picker;
};

// With a limit of 9 the wheel has 9 rows, hours 0 to 8, so the 9-hour length clamps to 8 × 3600 =
// 28,800 s and is reported once.
TEST_F(DurationPickerTest, HourLimitClampsTheLengthAndReportsIt) {
    picker->setCountDownDuration(9 * 3600);
    EXPECT_TRUE(reports->log.empty()) << "setting a length reports nothing";
    EXPECT_EQ(picker->hoursPicker->selectedRowInComponent(0), 8) << "the row stays inside the wheel";
    picker->setMaxHours(9);
    EXPECT_EQ(picker->countDownDuration(), 28800);
    EXPECT_EQ(reports->log, std::vector<std::string>{"set 28800 #7"});
    picker->setMaxHours(12);  // above the current hours: nothing changes
    EXPECT_EQ(picker->countDownDuration(), 28800);
    EXPECT_EQ(reports->log.size(), 1u);
    EXPECT_EQ(picker->hoursPicker->numberOfRowsInComponent(0), 12);
    picker->setMaxHours(0);  // at least one row
    EXPECT_EQ(picker->hoursPicker->numberOfRowsInComponent(0), 1);
    // With one row only 0 hours remain. The length was whole hours, so it drops to 0.
    EXPECT_EQ(picker->countDownDuration(), 0);
}

// Rows past 59 wrap: minutes row 59 + 2400 gives 59 and seconds row 61 gives 1, for a total of
// 28,800 + 3,540 + 1 = 32,341. Picking seconds row 59 then makes it 32,399.
TEST_F(DurationPickerTest, PickingRowsSetsThePartsAndReports) {
    TimePickerMinsAndSecondsModel& model = picker->model();
    using W = TimePickerMinsAndSecondsModel::Wheel;
    model.didSelectRow(W::hours, 8);
    model.didSelectRow(W::minutes, 59 + 60 * 40);  // the minutes repeat every 60 rows
    model.didSelectRow(W::seconds, 61);            // row 61 shows and gives 1
    EXPECT_EQ(model.titleForRow(W::seconds, 61), "1");
    EXPECT_EQ(picker->countDownDuration(), 8 * 3600 + 59 * 60 + 1);
    model.didSelectRow(W::seconds, 59);
    EXPECT_EQ(picker->countDownDuration(), 32399);
    EXPECT_EQ(reports->log.back(), "set 32399 #7");
    model.didSelectRow(W::other, 3);  // a wheel that is none of the three changes no part
    EXPECT_EQ(picker->countDownDuration(), 32399);
    EXPECT_EQ(model.numberOfRows(W::other), 1);
    EXPECT_EQ(model.titleForRow(W::other, 0), "??");
}

TEST_F(DurationPickerTest, LengthTextFollowsHowTheLengthWasSet) {
    picker->setHideSeconds(true);
    picker->setCountDownDuration(3725);
    // 3725 s splits into rows 1, 2 and 5 (3600 + 120 + 5), even with the seconds hidden.
    EXPECT_EQ(picker->hoursPicker->selectedRowInComponent(0), 1);
    EXPECT_EQ(picker->minsPicker->selectedRowInComponent(0), 2);
    EXPECT_EQ(picker->secondsPicker->selectedRowInComponent(0), 5);
    EXPECT_EQ(picker->lengthLabel->textString(), "1h2m") << "set: the standard text, seconds or not";
    picker->model().didSelectRow(TimePickerMinsAndSecondsModel::Wheel::seconds, 40);
    EXPECT_EQ(picker->lengthLabel->textString(), "1h3m") << "picked: hours and minutes, 40 s round up";
}

// An interval of 15 gives four minute rows per hour, and they repeat. 45 minutes therefore selects
// row 45 / 15 = 3.
TEST_F(DurationPickerTest, MinuteIntervalOnlyDividesTheHour) {
    using W = TimePickerMinsAndSecondsModel::Wheel;
    picker->setMinuteInterval(15);
    EXPECT_EQ(picker->model().titleForRow(W::minutes, 5), "15");  // 15 × (5 mod 4)
    picker->setCountDownDuration(45 * 60);
    EXPECT_EQ(picker->minsPicker->selectedRowInComponent(0), 3);
    // 7 doesn't divide 60, 0 and -5 are not positive, and 61 is more than an hour. Each is refused
    // and leaves 15 in place.
    for (std::int64_t refused : {7, 0, -5, 61}) {
        picker->setMinuteInterval(refused);
        EXPECT_EQ(picker->model().minuteInterval(), 15) << refused;
    }
    // An interval of 60 leaves one row per hour, so row 3 shows 60 × (3 mod 1) = 0.
    picker->setMinuteInterval(60);
    EXPECT_EQ(picker->model().titleForRow(W::minutes, 3), "0");
}

// Clearing reports the zero length and then done, in that order. After the delegate is released,
// picking a row and calling done still update the length and the label.
TEST_F(DurationPickerTest, ClearSendsTwoReportsAndNoDelegateHearsNothing) {
    picker->setCountDownDuration(90);
    picker->clearTimer();
    EXPECT_EQ(reports->log, (std::vector<std::string>{"set 0 #7", "done 0 #7"}));
    EXPECT_EQ(picker->secondsPicker->selectedRowInComponent(0), 0);

    reports.reset();  // the delegate has gone
    // Minutes row 3 over the cleared length gives 3 × 60 = 180 s, shown with seconds as 3m0s.
    picker->model().didSelectRow(TimePickerMinsAndSecondsModel::Wheel::minutes, 3);
    picker->done();
    EXPECT_EQ(picker->countDownDuration(), 180);
    EXPECT_EQ(picker->lengthLabel->textString(), "3m0s");
}

// Settings made before the picker is shown take effect once its window appears. The second picker
// checks that each hide flag removes its part.
TEST_F(DurationPickerTest, DisplaySettingsApplyOnAppearanceAndScreenshot) {
    picker->setShowTitleArea(true);
    picker->setHideSeconds(false);
    picker->setCountDownDuration(3725);
    Window window;
    window.resize(360, 320);
    window.setRootViewController(picker);
    window.makeKeyAndVisible();
    EXPECT_TRUE(picker->titleArea->isVisible());
    EXPECT_TRUE(picker->toolbarStack->isVisible());
    EXPECT_TRUE(picker->secondsPicker->isVisible());
    EXPECT_FALSE(picker->hoursPicker->geometry().intersects(picker->minsPicker->geometry()));
    EXPECT_TRUE(picker->view()->rect().contains(picker->lengthLabel->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("time-picker-mins-and-seconds.png")));

    // Done, tapped by its title, reports the total once. No set report comes before it, because
    // setCountDownDuration reports nothing.
    ASSERT_TRUE(uitest::tapControl(&window, "Done"));
    EXPECT_EQ(reports->log, std::vector<std::string>{"done 3725 #7"});

    // This picker is made without the storyboard. Its flags are set before it becomes the root, so
    // they apply when it appears.
    auto hidden = TimePickerMinsAndSeconds::instantiate();
    hidden->setShouldHideToolbar(true);
    hidden->setHideSeconds(true);
    hidden->setHideTimeLabel(true);
    window.setRootViewController(hidden);
    EXPECT_FALSE(hidden->toolbarBG->isVisible());
    EXPECT_FALSE(hidden->secondsPicker->isVisible());
    EXPECT_FALSE(hidden->secsLabel->isVisible());
    EXPECT_FALSE(hidden->lengthLabel->isVisible());
    EXPECT_FALSE(hidden->titleArea->isVisible());
}

// Turning the wheel reports the row on screen, but done reports the value last given to setReps,
// here 4 rather than 5.
TEST_F(DurationPickerTest, RepetitionsWheelReportsTurnsButDoneReportsTheStoredValue) {
    auto reps = RepPickerViewController::instantiateFromStoryboard();
    reps->delegate = reports;
    reps->callerId = 3;
    // Row 0 is titled Loop and rows 1 to 199 show their numbers, so the wheel has 200 rows.
    EXPECT_EQ(RepPickerViewController::titleForRow(0), "Loop");
    EXPECT_EQ(RepPickerViewController::titleForRow(1), "1");
    EXPECT_EQ(RepPickerViewController::titleForRow(199), "199");
    reps->setReps(4);
    EXPECT_EQ(reps->pickerView()->selectedRowInComponent(0), 4);
    EXPECT_EQ(reps->pickerView()->numberOfRowsInComponent(0), 200);

    reps->view()->resize(300, 200);
    reps->view()->show();
    reps->pickerView()->setFocus();
    QTest::keyClick(reps->pickerView(), Qt::Key_Down);  // the user turns the wheel one row
    ASSERT_FALSE(reports->log.empty());
    EXPECT_EQ(reports->log.back(), "reps 5 #3");
    reps->done();
    EXPECT_EQ(reports->log.back(), "reps done 4 #3") << "not the row on screen";

    reports->log.clear();
    // Resetting sends the zero count and then done, in the same order that clearTimer uses.
    reps->reset();
    EXPECT_EQ(reports->log, (std::vector<std::string>{"reps 0 #3", "reps done 0 #3"}));
    EXPECT_EQ(reps->pickerView()->selectedRowInComponent(0), 0);
    Window window;
    window.resize(300, 220);
    window.setRootViewController(reps);
    window.makeKeyAndVisible();
    reps->setReps(0);
    EXPECT_TRUE(reps->view()->rect().contains(reps->pickerView()->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("repetitions-picker.png")));

    reports.reset();
    reps->reset();  // nobody listens: nothing fails
}

// Builds a sheet with a fixed title and message. withDismiss decides whether a dismiss callback is
// passed, and the result callback stores the total in delivered.
struct SheetFixture : StyledFixture {
    std::optional<std::int64_t> delivered;
    int dismissals = 0;
    std::shared_ptr<GeneralTimePickerHostingController> sheet(std::int64_t initial, bool withDismiss) {
        return GeneralTimePickerViewInterface::makeViewWithInitialDuration(
            initial, "Song Length", "The length shows beside the song.",
            withDismiss ? std::function<void()>([this] { ++dismissals; }) : std::function<void()>(),
            [this](std::int64_t total) { delivered = total; });
    }
};
using GeneralTimePickerTest = SheetFixture;

// 3725 s splits into 1 h, 2 min and 5 s. Each case shows a fresh sheet in a navigation controller,
// and every path except cancel calls done. The total is delivered only when the window's root is
// replaced: reset delivers 0, cancel delivers nothing, and the others deliver their initial value.
TEST_F(GeneralTimePickerTest, SplitsTheInitialDurationAndDeliversOnceUnlessCancelled) {
    auto screen = sheet(3725, true);
    GeneralTimePickerViewModel& model = screen->viewModel();
    EXPECT_EQ(model.hours(), 1);
    EXPECT_EQ(model.minutes(), 2);
    EXPECT_EQ(model.seconds(), 5);

    struct Case {
        const char* path;
        std::int64_t initial;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"done", 0, 0},
        {"reset then done", 3725, 0},
        {"swiped away", 125, 125},
        {"cancel", 3725, std::nullopt},
    };
    for (const Case& c : cases) {
        delivered.reset();
        auto open = sheet(c.initial, true);
        auto navigation = std::make_shared<NavigationController>(open);
        Window window;
        window.resize(400, 500);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        const std::string path = c.path;
        if (path == "reset then done") {
            ASSERT_TRUE(uitest::tapControl(&window, "Reset"));
        }
        if (path == "cancel") {
            ASSERT_TRUE(uitest::tapControl(&window, "Cancel"));
        }
        if (path != "cancel") open->viewModel().done();
        // Nothing is delivered while the sheet is still showing, even after done.
        EXPECT_FALSE(delivered.has_value()) << path << ": nothing until it disappears";
        // Replacing the root removes the sheet, and that is the moment the total is delivered.
        window.setRootViewController(std::make_shared<ViewController>());  // the sheet goes
        EXPECT_EQ(delivered, c.expected) << path;
    }
}

// Without a dismiss callback the bar holds only Reset, on the left, and no Done. With one, Done
// appears on the right.
TEST_F(GeneralTimePickerTest, WithoutDismissOnlyResetShowsAndTheWheelsFollowTheModel) {
    auto screen = sheet(0, false);
    ASSERT_EQ(screen->navigationItem().leftBarButtonItems().size(), 1u);
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem()->title(), "Reset");
    EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), nullptr);
    EXPECT_EQ(sheet(0, true)->navigationItem().rightBarButtonItem()->title(), "Done");

    auto navigation = std::make_shared<NavigationController>(screen);
    Window window;
    window.resize(400, 460);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    auto* wheels = window.findChild<DurationWheels*>();
    ASSERT_NE(wheels, nullptr);
    EXPECT_EQ(wheels->wheel(0)->numberOfRowsInComponent(0), 9) << "31,600 s: hours 0 to 8";
    // Values set on the model reach the wheels only after the queued work runs.
    screen->viewModel().hours = 2;
    screen->viewModel().minutes = 30;
    queue->runPending();
    EXPECT_EQ(wheels->wheel(0)->selectedRowInComponent(0), 2);
    EXPECT_EQ(wheels->wheel(1)->selectedRowInComponent(0), 30);
    QCoreApplication::sendPostedEvents();  // the layout requests the wheels' change queued
    auto* form = window.findChild<QScrollArea*>("form");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->horizontalScrollBar()->isVisible()) << "the wheels fit the sheet's width";
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("general-time-picker.png")));
    window.setRootViewController(std::make_shared<ViewController>());  // closed by the caller
    // 2 h 30 min = 9,000 s is delivered when the sheet closes, with no Done button and no call to
    // done.
    EXPECT_EQ(delivered, 9000);
}

}  // namespace
}  // namespace tickora
