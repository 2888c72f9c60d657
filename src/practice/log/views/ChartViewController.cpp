// The chart screen's widgets, reloads, menus, taps and zoom controls.
#include "practice/log/views/ChartViewController.h"

#include <cmath>

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/navigation/ScreenRegistry.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/Menu.h"
#include "practice/log/DatabaseManager.h"

namespace tickora {
namespace {

// One colour per chart, picked by chart number in loadView. The array's length is
// ChartModel::kCharts, so changing the chart count means adding or removing entries here.
const QColor kChartColours[ChartModel::kCharts] = {
    QColor::fromRgbF(0.388f, 0.706f, 0.761f), QColor::fromRgbF(0.196f, 0.373f, 0.639f),
    QColor::fromRgbF(0.42f, 0.702f, 0.467f), QColor::fromRgbF(0.843f, 0.635f, 0.251f)};
// Each chart's minimum height inside the scrolling column. Together with the layout's 2 px
// spacing, these heights decide how far the list can scroll.
constexpr int kChartHeight = 380;
constexpr int kGrowFrames = 5;

// Makes a Button tinted white, and skips the icon when the image is empty. The object name falls
// back to the image name, so icon-only buttons still get a name that loadView can suffix per
// chart. Buttons with neither a title nor an image get an empty name, so their callers set one
// themselves.
Button* headerButton(const std::string& title, const std::string& image, QWidget* parent) {
    auto* button = new Button(title, parent);
    if (!image.empty()) button->setImage(image, Qt::white);
    button->setTintColor(Qt::white);
    button->setObjectName(QString::fromStdString(title.empty() ? image : title));
    return button;
}

// Lays out a chart's buttons whenever the chart changes size.
class ResizeWatcher : public QObject {
  public:
    // Takes the watched chart as its parent, so the watcher is deleted along with that chart.
    ResizeWatcher(QObject* parent, std::function<void()> onResize)
        : QObject(parent), onResize_(std::move(onResize)) {}
    // Returns false so the chart still gets every event, including Resize. The watcher only
    // observes, calling onResize_ on each resize.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) onResize_();
        return false;
    }

  private:
    std::function<void()> onResize_;
};

}  // namespace

// Builds the controller directly. The delegate may be null.
std::shared_ptr<ChartViewController> ChartViewController::instantiateFromStoryboard(
    PracticeLogHost* delegate) {
    return std::make_shared<ChartViewController>(delegate);
}

void ChartViewController::registerScreen() {
    // Reads the request's subject as a PracticeLogHost*. The pointer form of any_cast yields null
    // when the subject holds another type or is empty. In that case the screen gets a null
    // delegate, and close then does nothing.
    ScreenRegistry::registerScreen(screens::kPracticeLogCharts, [](const ScreenRequest& request) {
        const auto* host = std::any_cast<PracticeLogHost*>(&request.subject);
        return std::static_pointer_cast<ViewController>(instantiateFromStoryboard(host ? *host : nullptr));
    });
}

// databaseManager_ refers to the shared instance. Chunk size, bucket size and date filters set
// here change that instance for all of its users.
ChartViewController::ChartViewController(PracticeLogHost* delegate)
    : delegate_(delegate), databaseManager_(DatabaseManager::sharedInstance()) {}

ChartViewController::~ChartViewController() = default;

void ChartViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("ChartViewController");
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.11f, 0.11f, 0.13f));
    palette.setColor(QPalette::WindowText, Qt::white);
    root->setPalette(palette);
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    headerView_ = new QWidget(root);
    headerView_->setObjectName("headerView");
    auto* header = new QHBoxLayout(headerView_);
    header->setContentsMargins(12, 8, 12, 8);
    // Close is the only header button with a text title. The section arrows and the period button
    // start as icon-only or blank.
    closeButton_ = headerButton("Close", "", headerView_);
    lastSectionButton_ = headerButton("", "chevron.left", headerView_);
    nextSectionButton_ = headerButton("", "chevron.right", headerView_);
    // This button has neither a title nor an image, so its name is set on the next line. Its title
    // comes later, from viewDidLoad and from each reload.
    periodButton_ = headerButton("", "", headerView_);
    periodButton_->setObjectName("periodButton");
    auto* titles = new QVBoxLayout();
    mainTitleLabel_ = new QLabel(headerView_);
    mainTitleLabel_->setObjectName("mainTitleLabel");
    mainTitleLabel_->setAlignment(Qt::AlignCenter);
    // Rich text means any markup in filteredPresetString is rendered rather than shown as literal
    // tags.
    mainTitleLabel_->setTextFormat(Qt::RichText);
    QFont titleFont = mainTitleLabel_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(15);
    mainTitleLabel_->setFont(titleFont);
    mainTotalTimeLabel_ = new QLabel(headerView_);
    mainTotalTimeLabel_->setObjectName("mainTotalTimeLabel");
    mainTotalTimeLabel_->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {mainTitleLabel_, mainTotalTimeLabel_}) label->setStyleSheet("color: white;");
    titles->addWidget(mainTitleLabel_);
    titles->addWidget(mainTotalTimeLabel_);
    header->addWidget(closeButton_);
    header->addStretch(1);
    header->addWidget(lastSectionButton_);
    // The titles column has stretch 4, against stretch 1 on each side. It therefore takes most of
    // the spare width between the two arrows.
    header->addLayout(titles, 4);
    header->addWidget(nextSectionButton_);
    header->addStretch(1);
    header->addWidget(periodButton_);
    layout->addWidget(headerView_);

    scrollView_ = new QScrollArea(root);
    scrollView_->setObjectName("scrollView");
    // A resizable widget keeps the content as wide as the viewport, so the charts stretch
    // sideways. With the horizontal bar off, only vertical scrolling remains.
    scrollView_->setWidgetResizable(true);
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chartsContent_ = new QWidget();
    chartsContent_->setPalette(palette);
    auto* charts = new QVBoxLayout(chartsContent_);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->setSpacing(2);
    for (int i = 0; i < ChartModel::kCharts; ++i) {
        // The index i picks both the chart's colour and the model series it paints.
        auto* chart = new PracticeChartView(model_, i, kChartColours[i], chartsContent_);
        chart->setMinimumHeight(kChartHeight);
        charts_[std::size_t(i)] = chart;
        charts->addWidget(chart);
        // These buttons are children of the chart and are not in any layout. They float over it,
        // and layoutChartButtons places them by hand.
        zoomButtons_[std::size_t(i)] = headerButton("", "plus.magnifyingglass", chart);
        nextButtons_[std::size_t(i)] = headerButton("", "chevron.right.circle.fill", chart);
        prevButtons_[std::size_t(i)] = headerButton("", "chevron.left.circle.fill", chart);
        for (Button* button :
             {zoomButtons_[std::size_t(i)], nextButtons_[std::size_t(i)], prevButtons_[std::size_t(i)]}) {
            button->setFixedSize(30, 30);
            // Adds the chart number to the name, so the third chart's zoom button becomes
            // "plus.magnifyingglass2".
            button->setObjectName(button->objectName() + QString::number(i));
        }
        // The paging buttons start hidden. The zoom-button updaters show them only when the model
        // says so.
        nextButtons_[std::size_t(i)]->hide();
        prevButtons_[std::size_t(i)]->hide();
        // Any one chart's resize re-places the buttons of every chart, plus the grouping button.
        chart->installEventFilter(new ResizeWatcher(chart, [this] { layoutChartButtons(); }));
    }
    // The grouping button floats over the first chart. layoutChartButtons centres it using that
    // chart's width.
    tempoGroupingButton_ = headerButton("", "", charts_[0]);
    tempoGroupingButton_->setObjectName("tempoGroupingButton");
    scrollView_->setWidget(chartsContent_);
    layout->addWidget(scrollView_, 1);
    setView(root);
}

void ChartViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The controller alone owns alive_. Every weak copy expires when the controller is destroyed,
    // so each stored or queued callback checks it before touching this.
    const std::weak_ptr<int> alive = alive_;
    // Wraps an action so that it runs only while the controller still exists.
    const auto guarded = [alive](std::function<void()> action) {
        return [alive, action] {
            if (!alive.expired()) action();
        };
    };
    closeButton_->addAction(guarded([this] { close(); }));
    // Escape on the root view closes the screen, the same way the Close button does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), view());
    QObject::connect(escape, &QShortcut::activated, guarded([this] { close(); }));
    lastSectionButton_->addAction(guarded([this] { gotoPreviousSection(); }));
    nextSectionButton_->addAction(guarded([this] { gotoNextSection(); }));

    periodButton_->setShowsMenuAsPrimaryAction(true);
    // The menu is rebuilt from periodItems each time it opens. Each action captures its own index,
    // and choosePeriod checks that index against the list again.
    periodButton_->addMenuProvider([this, alive]() -> MenuPtr {
        std::vector<MenuElementPtr> items;
        const auto& periods = ChartModel::periodItems();
        for (std::size_t i = 0; i < periods.size(); ++i)
            items.push_back(MenuAction::actionWithTitle(periods[i].title, {}, [this, alive, i](MenuAction&) {
                if (!alive.expired()) choosePeriod(i);
            }));
        return Menu::menuWithTitle("", items);
    });
    tempoGroupingButton_->setShowsMenuAsPrimaryAction(true);
    // The titles read like "120 bpm", built from each grouping value. Picking one hands its index
    // to chooseGrouping.
    tempoGroupingButton_->addMenuProvider([this, alive]() -> MenuPtr {
        std::vector<MenuElementPtr> items;
        const auto& groupings = ChartModel::groupingItems();
        for (std::size_t i = 0; i < groupings.size(); ++i)
            items.push_back(MenuAction::actionWithTitle(std::to_string(groupings[i]) + " bpm", {},
                                                        [this, alive, i](MenuAction&) {
                                                            if (!alive.expired()) chooseGrouping(i);
                                                        }));
        return Menu::menuWithTitle("", items);
    });

    for (int i = 0; i < ChartModel::kCharts; ++i) {
        PracticeChartView* chart = charts_[std::size_t(i)];
        chart->onTapBar = [this, alive, i](std::int64_t bar) {
            if (!alive.expired()) tapBar(i, bar);
        };
        // While dragging, the model pans by dx relative to the plot's width, and the chart only
        // repaints. On release, the chart is fully redrawn with its top-bar label and grow
        // animation.
        chart->onHorizontalDrag = [this, alive, i, chart](double dx, bool ended) {
            if (alive.expired()) return;
            model_.panGraph(i, dx, chart->plotRect().width(), ended);
            updateZoomButtonsForChartNumber(i);
            if (ended)
                redrawGraph(i);
            else
                chart->update();
        };
        // Subtracting dy makes the content follow the finger. Dragging down 20 px lowers the
        // scroll value by 20.
        chart->onVerticalDrag = [this, alive](int dy) {
            if (!alive.expired())
                scrollView_->verticalScrollBar()->setValue(scrollView_->verticalScrollBar()->value() - dy);
        };
        zoomButtons_[std::size_t(i)]->addAction(guarded([this, i] { toggleZoom(i); }));
        nextButtons_[std::size_t(i)]->addAction(guarded([this, i] { moveChart(i, true); }));
        prevButtons_[std::size_t(i)]->addAction(guarded([this, i] { moveChart(i, false); }));
    }

    // A month at a time, ending with the month of the range the log handed over.
    databaseManager_.dayChunkSize = 31;
    // Case 1 is also applied after choosing a period. Cases 0 and 2 are used by
    // gotoPreviousSection and gotoNextSection.
    databaseManager_.setDateFilterForCase(1);
    // The playlist chart is hidden when presetFilterType is 1. Its view's visibility follows the
    // model's flag.
    model_.setPlaylistChartHidden(databaseManager_.presetFilterType == 1);
    charts_[ChartModel::kPlaylistChart]->setVisible(!model_.chartHidden(ChartModel::kPlaylistChart));
    periodButton_->setTitle(databaseManager_.titleForCurrentResultsChart);
    tempoGroupingButton_->setTitle(ChartModel::groupingTitle(databaseManager_.bucketSize));
    // Raising the header puts it above the scroll area among the root's children.
    headerView_->raise();
}

void ChartViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // While this flag is set, menu choices only store their setting. The single delayed
    // reloadAllGraphs then loads everything and clears the flag.
    mInitialSetupInProgress_ = true;
    const std::weak_ptr<int> alive = alive_;
    DispatchQueue::main().asyncAfter(kFirstReloadDelay, [this, alive] {
        if (!alive.expired()) reloadAllGraphs();
    });
}

void ChartViewController::close() {
    // With a null delegate, Close and Escape do nothing.
    if (delegate_) delegate_->toggleChartView();
}

void ChartViewController::layoutChartButtons() {
    for (int i = 0; i < ChartModel::kCharts; ++i) {
        PracticeChartView* chart = charts_[std::size_t(i)];
        // For a chart 400 px wide, right is 395. The zoom button goes to x 365, next to 327 and
        // previous to 5, all 8 px from the top.
        const int right = chart->width() - 5;
        zoomButtons_[std::size_t(i)]->move(right - 30, 8);
        nextButtons_[std::size_t(i)]->move(right - 30 - 8 - 30, 8);
        prevButtons_[std::size_t(i)]->move(5, 8);
    }
    // Resizing to fit the current title first makes the centring below use the real width. The
    // button then sits at y 34.
    tempoGroupingButton_->adjustSize();
    tempoGroupingButton_->move((charts_[0]->width() - tempoGroupingButton_->width()) / 2, 16 + 18);
}

// ---------------------------------------------------------------- reloads

void ChartViewController::reloadAllGraphs() {
    // Zoom is reset and each chart's button state refreshed before the data is requested. The
    // paging buttons and zoom icons then match the unzoomed view.
    model_.resetZoom();
    for (int i = 0; i < ChartModel::kCharts; ++i) updateZoomButtonsForChartNumber(i);
    reloadCharts({0, 1, 2, 3});
    // The flag clears as soon as the request starts, not when its data arrives.
    mInitialSetupInProgress_ = false;
}

void ChartViewController::reloadCharts(const std::vector<int>& charts) {
    // Any earlier spinner is removed at once, so overlapping reloads show only one. hud_ is a
    // QPointer and reads null once its widget is gone.
    if (hud_) hud_->hideAnimated(false);
    hud_ = HUD::showHUDAddedTo(view(), true);
    hud_->setMode(HUD::Mode::Indeterminate);
    hud_->setLabelText(kLoading);
    const std::weak_ptr<int> alive = alive_;
    databaseManager_.refreshTotalSecondsUsingFilters([this, alive, charts] {
        if (alive.expired()) return;
        // The model must be loaded before any chart is redrawn. Only the listed charts are
        // redrawn, but the header and section arrows are refreshed every time.
        model_.loadFromDatabaseManager(databaseManager_);
        for (int chart : charts) {
            redrawGraph(chart);
            configureZoomButtonsForChartNum(chart);
        }
        periodButton_->setTitle(databaseManager_.titleForCurrentResultsChart);
        mainTitleLabel_->setText(QString::fromStdString(databaseManager_.filteredPresetString.value_or("")));
        mainTotalTimeLabel_->setText(
            QString::fromStdString(ChartModel::totalTimeText(databaseManager_.totalSeconds)));
        tempoGroupingButton_->setTitle(ChartModel::groupingTitle(databaseManager_.bucketSize));
        layoutChartButtons();
        lastSectionButton_->setEnabled(databaseManager_.previousEventsExist);
        nextSectionButton_->setEnabled(databaseManager_.futureEventsExist);
        // If another reload has started meanwhile, this hides that reload's newer spinner.
        if (hud_) hud_->hideAnimated(true);
    });
}

void ChartViewController::redrawGraph(int chart) {
    // The model recomputes the chart and returns the scale the grow animation starts from. The
    // paging buttons' enabled state comes from the model's new range.
    const double startScale = model_.redrawGraph(chart);
    prevButtons_[std::size_t(chart)]->setEnabled(model_.previousEnabled(chart));
    nextButtons_[std::size_t(chart)]->setEnabled(model_.nextEnabled(chart));
    showLabelOnHighestBar(chart);
    animateGrow(chart, startScale);
}

void ChartViewController::animateGrow(int chart, double startScale) {
    PracticeChartView* view = charts_[std::size_t(chart)];
    // Each call bumps this chart's generation. Steps queued by an earlier call see the mismatch
    // and stop, so a redraw mid-animation restarts cleanly.
    const int generation = ++growGeneration_[std::size_t(chart)];
    view->setGrowScale(startScale);
    const std::weak_ptr<int> alive = alive_;
    for (int frame = 1; frame <= kGrowFrames; ++frame) {
        // With startScale 0.2, step 2 has t = 0.4 and sets 0.2 + 0.8 × 0.4 = 0.52. The last step
        // sets exactly 1.
        const double t = double(frame) / kGrowFrames;
        DispatchQueue::main().asyncAfter(kGrowSeconds * t, [this, alive, chart, generation, startScale, t] {
            if (alive.expired() || generation != growGeneration_[std::size_t(chart)]) return;
            charts_[std::size_t(chart)]->setGrowScale(startScale + (1 - startScale) * t);
        });
    }
}

void ChartViewController::showLabelOnHighestBar(int chart) {
    // After each redraw, the label goes on the bar that the model reports as holding the largest
    // value.
    tapBar(chart, model_.maxValueIndexForChartNumber(chart));
}

void ChartViewController::tapBar(int chart, std::int64_t index) {
    PracticeChartView* view = charts_[std::size_t(chart)];
    // The model's tapBar runs even for a hidden chart, so its state stays current. Only a visible
    // chart shows the returned label.
    if (view->isHidden()) {
        model_.tapBar(chart, index);
        return;
    }
    view->setTapLabel(model_.tapBar(chart, index));
}

void ChartViewController::clearAnnotations() {
    // Passing nullopt removes each chart's tap label.
    for (PracticeChartView* chart : charts_) chart->setTapLabel(std::nullopt);
}

void ChartViewController::gotoPreviousSection() {
    clearAnnotations();
    // Case 0 steps to the previous section. The full reload that follows also resets every chart's
    // zoom.
    databaseManager_.setDateFilterForCase(0);
    reloadAllGraphs();
}

void ChartViewController::gotoNextSection() {
    clearAnnotations();
    // Case 2 steps to the next section, followed by the same full reload and zoom reset.
    databaseManager_.setDateFilterForCase(2);
    reloadAllGraphs();
}

void ChartViewController::choosePeriod(std::size_t item) {
    clearAnnotations();
    const auto& periods = ChartModel::periodItems();
    // An out-of-range item keeps the current chunk size, but the date filter is still re-applied
    // with case 1.
    if (item < periods.size()) databaseManager_.dayChunkSize = periods[item].dayChunkSize;
    databaseManager_.setDateFilterForCase(1);
    // During the first setup, the pending delayed reload picks this setting up instead.
    if (!mInitialSetupInProgress_) reloadAllGraphs();
}

void ChartViewController::chooseGrouping(std::size_t item) {
    clearAnnotations();
    const auto& groupings = ChartModel::groupingItems();
    // An out-of-range item leaves the bucket size unchanged.
    if (item < groupings.size()) databaseManager_.bucketSize = groupings[item];
    if (!mInitialSetupInProgress_) {
        // Only the tempo chart depends on the bucket size, so only it is reloaded. The button is
        // then raised above the chart's other child widgets.
        reloadCharts({ChartModel::kTempoChart});
        tempoGroupingButton_->raise();
    }
}

// ---------------------------------------------------------------- zoom

void ChartViewController::toggleZoom(int chart) {
    // Toggle first, then update the icon and paging buttons, then redraw the chart for its new
    // window.
    model_.toggleZoom(chart);
    updateZoomButtonsForChartNumber(chart);
    redrawGraph(chart);
}

void ChartViewController::moveChart(int chart, bool toRight) {
    // The start location is read before moveChart changes the model's range.
    const double from = model_.xRange(chart).location;
    const double to = model_.moveChart(chart, toRight).location;
    // The range slides over 0.5 s with a cubic ease in and out, then the chart
    // is redrawn for its new window; a newer page move takes over.
    mPlotSpaceBeingScrolled_ = chart;
    // One generation counter is shared by all charts. A page move on any chart cancels the
    // unfinished steps of the previous move, even one on another chart.
    const int generation = ++pageGeneration_;
    constexpr int kFrames = 12;
    const std::weak_ptr<int> alive = alive_;
    for (int frame = 1; frame <= kFrames; ++frame) {
        // Twelve steps spread over kPageSeconds, roughly one every 0.042 s for 0.5 s.
        const double t = double(frame) / kFrames;
        DispatchQueue::main().asyncAfter(
            kPageSeconds * t, [this, alive, chart, generation, from, to, t, frame] {
                if (alive.expired() || generation != pageGeneration_) return;
                // At t = 0.25 the eased value is 4 × 0.015625 = 0.0625. At t = 0.75 it is 1 −
                // 0.125 / 2 = 0.9375, so the curve is symmetric about the middle.
                const double eased = t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
                if (frame < kFrames) {
                    // Intermediate steps override the model's location and only repaint. They do
                    // not recompute the chart.
                    model_.setAnimatedLocation(chart, from + (to - from) * eased);
                    charts_[std::size_t(chart)]->update();
                    return;
                }
                // The last step drops the override so the model's own range applies. It then
                // redraws the chart that was being scrolled and marks no chart as scrolling.
                model_.setAnimatedLocation(chart, std::nullopt);
                if (mPlotSpaceBeingScrolled_ >= 0) redrawGraph(mPlotSpaceBeingScrolled_);
                mPlotSpaceBeingScrolled_ = -1;
            });
    }
}

void ChartViewController::updateZoomButtonsForChartNumber(int chart) {
    // When zoomed, the paging buttons are shown and the icon becomes minus. When not zoomed, the
    // buttons are hidden and the icon shows plus.
    const bool zoomed = model_.zoomedInForChart(chart);
    prevButtons_[std::size_t(chart)]->setVisible(zoomed);
    nextButtons_[std::size_t(chart)]->setVisible(zoomed);
    zoomButtons_[std::size_t(chart)]->setImage(zoomed ? "minus.magnifyingglass" : "plus.magnifyingglass",
                                               Qt::white);
}

void ChartViewController::configureZoomButtonsForChartNum(int chart) {
    // Runs after each data load. Its paging visibility comes from the model and can override what
    // the zoom update above set.
    const bool zoomable = model_.zoomButtonShown(chart);
    zoomButtons_[std::size_t(chart)]->setVisible(zoomable);
    prevButtons_[std::size_t(chart)]->setVisible(model_.pagingButtonsShown(chart));
    nextButtons_[std::size_t(chart)]->setVisible(model_.pagingButtonsShown(chart));
}

}  // namespace tickora
