// The practice-log screen: the filter header over two hosted pages (statistics
// and the event list), side by side on a wide tablet or paged with two dots,
// and the hand-offs to the pickers, the editors, the charts and the PDF report.
// Its rules live in PracticeLogModel; this class only shows them and forwards the
// controls. The pages are made by whoever registers them (a placeholder until
// then); they reach the screen through its PracticeLogHost side.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include <cstdint>
#include <memory>

#include "platform/ui/PageControl.h"
#include "platform/ui/ViewController.h"
#include "practice/log/PracticeEventEditModel.h"
#include "practice/log/PracticeLogModel.h"
#include "practice/log/PracticeLogPages.h"
#include "practice/log/PracticeLogPort.h"
#include "ui/TKStyledCustomViews/PickerSheetViewController.h"

namespace tickora {

// Declares the practice-log screen controller, which combines a view controller with four callback
// roles: the model's port, the pages' host, the event editor's delegate and the picker sheet's
// delegate. Most host and editor callbacks pass straight through to the owned model_, and the
// model answers through the port overrides to change the header, overlays, page position and
// navigation. Header widgets are held through QPointer, so a getter yields null once Qt has
// deleted that widget. Callbacks given to other screens capture a weak_ptr to alive_ and do
// nothing once this controller, and with it alive_, has been destroyed.
class StandardBGView;

// Five bases: callers that hold only one role, such as a picker's delegate pointer, reach the same
// object through a static cast of sharedFromThis.
class PracticeLogViewController : public ViewController,
                                  public PracticeLogPort,
                                  public PracticeLogHost,
                                  public PracticeEventEditTableViewControllerDelegate,
                                  public PickerSheetViewControllerDelegate {
  public:
    explicit PracticeLogViewController(std::int32_t filterType, bool forcePreviousView = false);
    ~PracticeLogViewController() override;

    // The practice-log page of the coordinator ("filterType" integer).
    static void registerPage();

    // Dereferences model_ without a check, so callers rely on the model existing for the
    // controller's whole lifetime.
    PracticeLogModel& model() { return *model_; }
    bool disableSplashScreen = false;
    // The device idiom the layout decision reads (a tablet on the desktop).
    bool isTablet;

    // ------------------------------------------------------------ the view's parts
    QWidget* header() const { return topViewBackground_; }
    // QPointer converts to a raw pointer here, which is null if the scroll area has already been
    // deleted.
    QWidget* scrollView() const { return scrollView_; }
    PageControl* pageControl() const { return pageControl_; }
    QPushButton* minBpmButton() const { return minBpmButton_; }
    QPushButton* maxBpmButton() const { return maxBpmButton_; }
    // Returns minSecondsLabel_, which, despite its name, is a button and is exposed as the
    // minimum-duration control.
    QPushButton* minSecondsButton() const { return minSecondsLabel_; }
    QPushButton* showAllButton() const { return showAllButton_; }
    QPushButton* changeTagButton() const { return changeTagButton_; }
    QPushButton* dateRangeButton() const { return dateRangeButton_; }
    QPushButton* startDateButton() const { return startDate_; }
    QPushButton* endDateButton() const { return endDate_; }
    QLabel* presetFilterLabel() const { return presetFilterLabel_; }
    QWidget* darkOverlay() const { return showAllDarkOverlay_; }
    QWidget* coverView() const;
    QWidget* pageView(std::int64_t page) const;
    // Hands out a shared copy, so a caller holding it keeps the page controller alive even after
    // this screen replaces or drops it.
    std::shared_ptr<ViewController> statisticsPageController() const { return statisticsPage_; }
    std::shared_ptr<ViewController> listPageController() const { return listPage_; }

    // ------------------------------------------------------------ life
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ------------------------------------------------------------ actions
    void done();
    void pickPresets();
    void editTempo(std::int64_t tag);
    void dateRangeButtonTouched();
    void pickCustomDates();
    void callTimePicker();
    void changeTagTouched();
    void changePage();

    // ------------------------------------------------------------ PracticeLogPort
    void headerChanged() override;
    void showProgress(const std::string& text) override;
    void hideProgress() override;
    void showDarkOverlay(const std::string& text) override;
    void hideDarkOverlay() override;
    void setShowAllButtonHidden(bool hidden) override;
    // The model reads the page from here and changes it through scrollToPage; the two calls
    // together are the only page interface the model sees.
    std::int64_t currentPage() const override;
    void scrollToPage(std::int64_t page) override;
    bool isRootOfPresentedNavigation() const override;
    void dismissScreen() override;
    void popSelf() override;
    void popPushedScreen() override;
    PracticeLogListPage* listPage() override;
    PracticeLogStatisticsPage* statisticsPage() override;

    // ------------------------------------------------------------ PracticeLogHost
    void recalcRanges() override { model_->recalcRanges(); }
    void filterSettingsChanged() override { model_->filterSettingsChanged(); }
    void refreshView() override { model_->refreshView(); }
    void toggleChartView() override;
    void showJournal() override { model_->showJournal(); }
    void scrollToLogViewAndDetailEvents(std::int64_t sortType, bool ascending, std::int64_t callingPage,
                                        bool notesOnly) override {
        model_->scrollToLogViewAndDetailEvents(sortType, ascending, callingPage, notesOnly);
    }
    void showPDFofPracticeEventsShowingDetail(bool showDetails, bool showNotesOnly) override;
    void showGoalController() override;
    void deleteGoal() override { model_->deleteGoal(); }
    void goalSettingDidCancel(const GoalPtr& goal) override { model_->goalSettingDidCancel(goal); }
    void goalSettingDidFinish(const GoalPtr& goal) override { model_->goalSettingDidFinish(goal); }
    void goalSettingDidFinishDeletingGoal(const GoalPtr& goal) override {
        model_->goalSettingDidFinishDeletingGoal(goal);
    }
    void addOrEditPracticeEvent(std::shared_ptr<PracticeEvent> event,
                                std::shared_ptr<Preset> preset) override;
    // Together with the setter below, this lets the pages read and clear the first-load flag that
    // the constructor's forcePreviousView argument is named for.
    bool forcePreviousViewForFirstLoad() const override { return forcePreviousView_; }
    void setForcePreviousViewForFirstLoad(bool force) override { forcePreviousView_ = force; }

    // ------------------------------------------------------------ editor and picker delegates
    void PracticeEventEditTableViewControllerDidFinish() override { model_->practiceEventEditDidFinish(); }
    void PracticeEventEditTableViewControllerDidCancel() override { model_->practiceEventEditDidCancel(); }
    void PracticeEventEditTableViewControllerDidFinishDeletingEvent(
        const std::shared_ptr<PracticeEvent>& event) override {
        model_->practiceEventEditDidFinishDeletingEvent(event);
    }
    // Called when a picker sheet closes; it only schedules dismissPresentedSoon, and the chosen
    // row reaches the model through the sheet's own callback.
    void pickerSheetDidFinish(PickerSheetViewController& sheet) override;

    // The PDF viewer closed.
    void dismissReaderViewController();

  private:
    // The delay passed to DispatchQueue::main().asyncAfter before a presented picker is dismissed.
    static constexpr double kDismissPresentedDelay = 0.2;

    void dismissPresentedSoon();
    void buildHeader(QWidget* parent);
    void loadPagesOnce();
    void addPages();
    void layoutPages();
    void createCoverAllView();
    void fadeCoverAllView();
    void scrollSettled();
    bool eventFilter(QObject* watched, QEvent* event);

    // Sole owner of the model; it lives and dies with the controller.
    std::unique_ptr<PracticeLogModel> model_;
    bool forcePreviousView_ = false;
    std::shared_ptr<ViewController> statisticsPage_;
    std::shared_ptr<ViewController> listPage_;
    // Holds the PDF viewer while it is shown; dismissReaderViewController dismisses it and then
    // drops it.
    std::shared_ptr<ViewController> readerViewController_;
    std::shared_ptr<ViewController> chartViewController_;
    std::shared_ptr<QObject> filter_;

    // Weak widget handles: Qt's parent widgets own these objects, and the pointers become null
    // when the widgets are deleted.
    QPointer<QWidget> mainParentView_;
    QPointer<QWidget> topViewBackground_;
    QPointer<QPushButton> showAllButton_;
    QPointer<QLabel> filterValuesLabel_;
    QPointer<QPushButton> changeTagButton_;
    QPointer<QLabel> presetFilterLabel_;
    QPointer<QPushButton> presetSelectionButton_;
    QPointer<QWidget> dateRowView_;
    QPointer<QPushButton> dateRangeButton_;
    QPointer<QPushButton> startDate_;
    QPointer<QLabel> labelDash_;
    QPointer<QPushButton> endDate_;
    QPointer<QWidget> bpmRowView_;
    QPointer<QLabel> labelMinBpm_;
    QPointer<QPushButton> minBpmButton_;
    QPointer<QLabel> labelMaxBpm_;
    QPointer<QPushButton> maxBpmButton_;
    QPointer<QPushButton> minSecondsLabel_;
    QPointer<QScrollArea> scrollView_;
    QPointer<QWidget> pagesContent_;
    QPointer<PageControl> pageControl_;
    QPointer<QWidget> showAllDarkOverlay_;
    QPointer<QLabel> detailFilterLabel_;
    QPointer<StandardBGView> coverAllView_;
    // A lifetime token only: closures copy a weak_ptr of it and test expired() before touching
    // this; the int inside is never read.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool scrollingToPage_ = false;
};

}  // namespace tickora
