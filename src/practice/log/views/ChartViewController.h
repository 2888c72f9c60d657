// The practice log's chart screen: a header with the filter's description and
// total, the period menu and the previous and next period, over a scrolling
// list of the four painted charts, each with its zoom, previous-bars and
// next-bars buttons; a grouping menu sits over the tempo chart. The numbers
// live in ChartModel, the series in the shared DatabaseManager; this screen
// reloads them, hands taps and drags to the model and redraws the chart that
// changed.
#pragma once

#include <array>
#include <memory>

#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include "platform/ui/Button.h"
#include "platform/ui/HUD.h"
#include "platform/ui/ViewController.h"
#include "practice/log/ChartModel.h"
#include "practice/log/PracticeLogPages.h"
#include "practice/log/views/PracticeChartView.h"

namespace tickora {

class DatabaseManager;

class ChartViewController : public ViewController {
  public:
    static constexpr const char* kLoading = "Loading...";
    static constexpr double kFirstReloadDelay = 0.5;
    static constexpr double kGrowSeconds = 0.25;
    static constexpr double kPageSeconds = 0.5;

    static std::shared_ptr<ChartViewController> instantiateFromStoryboard(PracticeLogHost* delegate);
    // Lets the practice-log screen's toggleChartView make this screen.
    static void registerScreen();

    explicit ChartViewController(PracticeLogHost* delegate);
    ~ChartViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    ChartModel& model() { return model_; }
    bool initialSetupInProgress() const { return mInitialSetupInProgress_; }
    int plotSpaceBeingScrolled() const { return mPlotSpaceBeingScrolled_; }

    void close();
    void reloadAllGraphs();
    void reloadCharts(const std::vector<int>& charts);
    void redrawGraph(int chart);
    void tapBar(int chart, std::int64_t index);
    void clearAnnotations();
    void gotoPreviousSection();
    void gotoNextSection();
    // The menus' choices (item indexes as listed).
    void choosePeriod(std::size_t item);
    void chooseGrouping(std::size_t item);
    void toggleZoom(int chart);
    void moveChart(int chart, bool toRight);

    PracticeChartView* chartView(int chart) const { return charts_[std::size_t(chart)]; }
    Button* zoomButton(int chart) const { return zoomButtons_[std::size_t(chart)]; }
    Button* nextButton(int chart) const { return nextButtons_[std::size_t(chart)]; }
    Button* prevButton(int chart) const { return prevButtons_[std::size_t(chart)]; }
    QWidget* headerView() const { return headerView_; }
    QScrollArea* scrollView() const { return scrollView_; }
    QLabel* mainTitleLabel() const { return mainTitleLabel_; }
    QLabel* mainTotalTimeLabel() const { return mainTotalTimeLabel_; }
    Button* periodButton() const { return periodButton_; }
    Button* tempoGroupingButton() const { return tempoGroupingButton_; }
    Button* lastSectionButton() const { return lastSectionButton_; }
    Button* nextSectionButton() const { return nextSectionButton_; }
    Button* closeButton() const { return closeButton_; }

  private:
    void configureZoomButtonsForChartNum(int chart);
    void updateZoomButtonsForChartNumber(int chart);
    void layoutChartButtons();
    void showLabelOnHighestBar(int chart);
    void animateGrow(int chart, double startScale);

    PracticeLogHost* delegate_;
    DatabaseManager& databaseManager_;
    ChartModel model_;
    bool mInitialSetupInProgress_ = false;
    QWidget* headerView_ = nullptr;
    QScrollArea* scrollView_ = nullptr;
    QWidget* chartsContent_ = nullptr;
    QLabel* mainTitleLabel_ = nullptr;
    QLabel* mainTotalTimeLabel_ = nullptr;
    Button* closeButton_ = nullptr;
    Button* periodButton_ = nullptr;
    Button* tempoGroupingButton_ = nullptr;
    Button* lastSectionButton_ = nullptr;
    Button* nextSectionButton_ = nullptr;
    std::array<PracticeChartView*, ChartModel::kCharts> charts_{};
    std::array<Button*, ChartModel::kCharts> zoomButtons_{}, nextButtons_{}, prevButtons_{};
    std::array<int, ChartModel::kCharts> growGeneration_{};
    // The chart whose page move is animating; -1 when none.
    int mPlotSpaceBeingScrolled_ = -1;
    int pageGeneration_ = 0;
    QPointer<HUD> hud_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tickora
