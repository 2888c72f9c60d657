// The time-signature and reset-type pickers: their models' rules (the compound
// button's visibility and word, Done then cancel, the reset type opened on and
// reported) and both pickers on screen, with screenshots.
#include "rhythm/tools/views/ResetTypePickerViewInterface.h"
#include "rhythm/tools/views/TimeSignaturePickerViewController.h"
#include "rhythm/tools/views/tests/PanelViewsFixture.h"

namespace tickora {
namespace picker_tests {

// Turns every delegate call into a string so that the order of calls can be compared as one list.
struct RecordingTimeSigDelegate : TimeSignaturePickerViewControllerDelegate {
    std::vector<std::string> calls;
    void timeSigChangedToTop(std::int64_t t, std::int64_t b) override {
        calls.push_back("changed " + std::to_string(t) + "/" + std::to_string(b));
    }
    void timeSigPickerDidFinishWithTop(std::int64_t t, std::int64_t b, std::int64_t met) override {
        calls.push_back("finished " + std::to_string(t) + "/" + std::to_string(b) + " " + std::to_string(met));
    }
    void timeSigPickerDidCancel() override { calls.push_back("cancel"); }
};

class PickerViewsTest : public testing::PanelViewsFixture {};

TEST_F(PickerViewsTest, TheCompoundButtonShowsOnlyForTimeSignaturesThatCanBeCompound) {
    // 6, 9 and 12 over 8, 6 over 4 and 12 over 16 can be compound; 3/8, 4/4, 7/8 and 6/3 cannot.
    for (auto [top, bottom, compound] : std::vector<std::tuple<int, int, bool>>{
             {6, 8, true}, {9, 8, true}, {12, 8, true}, {6, 4, true}, {12, 16, true},
             {3, 8, false}, {4, 4, false}, {7, 8, false}, {6, 3, false}}) {
        EXPECT_EQ(TimeSigPickerViewModel::canBeCompound(top, bottom), compound) << top << "/" << bottom;
    }

    bool compoundOn = true;
    // The binding reads and writes compoundOn, which plays the stored compound setting.
    Binding<bool> setting([&] { return compoundOn; }, [&](const bool& v) { compoundOn = v; });
    std::vector<std::string> reported;
    // Opens on 4/8 with only the middle flag set, which permits the compound button; the callback
    // records each signature chosen.
    TimeSigPickerViewModel vm(
        4, 8, [&](std::int64_t t, std::int64_t b) { reported.push_back(std::to_string(t) + "/" + std::to_string(b)); },
        {}, {}, {false, true, false}, setting);
    EXPECT_FALSE(vm.showCompoundButton());
    // Selecting top 6 turns 4/8 into 6/8, which is reported once and can be compound.
    vm.topSelection.set(6);
    EXPECT_TRUE(vm.showCompoundButton());
    // The trailing blank pads ON to the width of OFF.
    EXPECT_EQ(vm.compoundButtonTitle(), "Compound: ON ");
    EXPECT_EQ(reported, (std::vector<std::string>{"6/8"}));
    // Pressing writes the flipped value back through the binding.
    vm.compoundButtonPressed();
    EXPECT_FALSE(compoundOn);
    EXPECT_EQ(vm.compoundButtonTitle(), "Compound: OFF");
    vm.topSelection.set(7);
    EXPECT_FALSE(vm.showCompoundButton());

    // Not allowed: never shown.
    TimeSigPickerViewModel plain(6, 8, {}, {}, {}, {false, false, false}, setting);
    EXPECT_FALSE(plain.showCompoundButton());
}

TEST_F(PickerViewsTest, TheHostedPickerReportsDoneThenCancelAndHoldsItsDelegateWeakly) {
    auto delegate = std::make_shared<RecordingTimeSigDelegate>();
    // Opens on 4/4 for met 1; after Done the met number comes back in the finished call.
    auto picker = TimeSignaturePickerViewController::instantiateWithDelegate(delegate, 4, 4, 1, true, true);
    QWidget* root = picker->view();
    root->resize(200, 200);
    root->show();
    settle();
    TimeSigPickerView* view = picker->hostedTimeSigPicker();
    ASSERT_NE(view, nullptr);
    // The hosting screen never offers irregular bottoms.
    EXPECT_EQ(view->picker()->bottomWheel()->dataSource(), (std::vector<std::int64_t>{2, 4, 8, 16}));
    EXPECT_EQ(view->picker()->topWheel()->dataSource().back(), 100);
    picker->setTimeSigWithTop(12, 8);
    settle();
    EXPECT_TRUE(view->compoundButton()->isVisible());
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("time-signature-picker.png")));
    EXPECT_TRUE(inside(root, view->doneButton()));
    EXPECT_TRUE(inside(root, view->compoundButton()));

    delegate->calls.clear();
    uitest::tap(view->doneButton());
    // Done reports the finished signature with its met and then a cancel; Cancel alone reports
    // only the cancel.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"finished 12/8 1", "cancel"}));
    delegate->calls.clear();
    uitest::tap(view->cancelButton());
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"cancel"}));

    delegate.reset();
    // With the delegate released, tapping Done must still run without a delegate to call.
    uitest::tap(view->doneButton());  // nothing to tell, nothing breaks
}

TEST_F(PickerViewsTest, TheResetTypePickerOpensOnTheStoredTypeAndReportsEachNewChoice) {
    EXPECT_EQ(ResetTypePickerViewInterface::titleForType(3), "Fill Cycle With Rests");
    // Stored values 9 and -1, outside the known types, open on resetOff.
    for (std::int64_t stored : {9, -1}) {
        EXPECT_EQ(ResetTypePickerModel(" ", "", stored, {}).type(), AccentResetType::resetOff);
    }
    std::vector<std::int64_t> chosen;
    auto screen = ResetTypePickerViewInterface::makeViewControllerWithHeaderText(
        "How to process the entries (accents/etc) in the list", "URL_HelpResetOptions", 3,
        [&](std::int64_t t) { chosen.push_back(t); });
    QWidget* root = screen->view();
    root->resize(300, 300);
    root->show();
    settle();
    // The screen is a hosting controller whose root view is the picker view.
    auto* view = static_cast<ResetTypePickerView*>(static_cast<HostingController*>(screen.get())->rootView());
    EXPECT_EQ(view->model().type(), AccentResetType::fillCycleWithRests);
    // Setting the type already chosen reports nothing; a new type is reported once by its raw
    // value, resetEachBar as 5.
    view->model().typeBinding().set(AccentResetType::fillCycleWithRests);  // the same: nothing
    view->model().typeBinding().set(AccentResetType::resetEachBar);
    EXPECT_EQ(chosen, (std::vector<std::int64_t>{5}));
    settle();
    EXPECT_TRUE(inside(root, view->headerLabel()));
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("reset-type-picker.png")));
}

}  // namespace picker_tests
}  // namespace tickora
