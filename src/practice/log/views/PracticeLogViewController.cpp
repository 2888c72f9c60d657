/*
 * Hosts the practice log screen: a header of filter controls above a horizontally scrolled area
 * that holds the statistics page and the list page, plus a page control, an optional cover shown
 * on opening and a dark overlay over the header. PracticeLogModel holds the rules; the screen
 * forwards taps to it, and the model answers through the port methods (headerChanged,
 * showProgress, scrollToPage and the others). The pages are made once, in viewDidAppear, because
 * the choice between two columns and two pages needs the real width; later resizes and appearances
 * rerun layoutPages. View events reach eventFilter through one Forwarder installed on several
 * widgets.
 */
#include "practice/log/views/PracticeLogViewController.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "main/state/PracticeLogger.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/HUD.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/views/PracticeEventEditTableViewController.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/StyledViews.h"
#include "ui/controls/KeyCommandRule.h"
#include "ui/controls/TKIconFactory.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

// Each header row is a fifth of the header's fixed height (integer division).
constexpr int kLogRowHeight = PracticeLogModel::kHeaderHeight / 5;
constexpr int kRowWidth = 320;
constexpr int kCoverIconSize = 120;

// Header buttons share the row height and 12-pixel text in the main colour. headerChanged later
// restyles the duration button with the same sheet in another colour.
QPushButton* headerButton(const QString& title, QWidget* parent, const char* name) {
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFixedHeight(kLogRowHeight);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString("QPushButton { border: none; padding: 0 3px; font-size: 12px; color: %1; }")
                              .arg(ColorResource::main().color().name()));
    return button;
}

// Labels match the buttons' height and text size but use the secondary label colour, so they read
// as captions.
QLabel* headerLabel(const QString& text, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFixedHeight(kLogRowHeight);
    label->setStyleSheet(
        QString("font-size: 12px; color: %1;").arg(ColorResource::labelSecondary().color().name()));
    return label;
}

// Forwards the view's events the screen listens for (resizes, taps on the
// overlay and the filter description, Escape) to the screen.
class Forwarder : public QObject {
  public:
    // Returning true from the handler consumes the event; returning false lets the watched widget
    // have it.
    explicit Forwarder(std::function<bool(QObject*, QEvent*)> handler) : handler_(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

  private:
    std::function<bool(QObject*, QEvent*)> handler_;
};

}  // namespace

// isTablet is fixed at construction. The model is made here with this screen as its port, before
// any view exists, so port methods such as headerChanged check that their widgets exist.
PracticeLogViewController::PracticeLogViewController(std::int32_t filterType, bool forcePreviousView)
    : isTablet(DeviceInfo::isIpad()), forcePreviousView_(forcePreviousView) {
    model_ = std::make_unique<PracticeLogModel>(*this, filterType);
}

PracticeLogViewController::~PracticeLogViewController() {
    // The pages go first: they may call the screen while they are taken down.
    for (auto* page : {&statisticsPage_, &listPage_})
        if (*page) (*page)->removeFromParentViewController();
    // The model hears of the destruction only after both pages have been detached.
    model_->screenDestroyed();
}

// Registers the factory that navigation uses to open this screen. A missing "filterType" parameter
// becomes 0. The shared GoalManager filter is set to the same type before the screen is made.
void PracticeLogViewController::registerPage() {
    ScreenRegistry::registerPage(
        TickoraPage::PracticeLog, [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
            const auto found = request.parameters.find("filterType");
            const auto type =
                static_cast<std::int32_t>(found == request.parameters.end() ? 0 : found->second.toInt(0));
            GoalManager::shared().practiceLogFilterType = static_cast<PracticeFilterSettings>(type);
            auto screen = std::make_shared<PracticeLogViewController>(type);
            // Opened for chosen presets or a playlist (the library, the
            // playlist manager): no cover, and the log's first day found again.
            if (type == kFilterSubmittedPresets || type == kFilterSubmittedPlaylist) {
                screen->disableSplashScreen = true;
                DatabaseManager::sharedInstance().setEarliestDate(std::nullopt);
            }
            return screen;
        });
}

QWidget* PracticeLogViewController::coverView() const {
    return coverAllView_;
}

// Returns a page's view only once its controller exists and has loaded its view, so layout code
// can run before addPages without touching an empty pointer. Any page number other than the
// statistics page maps to the list.
QWidget* PracticeLogViewController::pageView(std::int64_t page) const {
    const auto& controller = page == PracticeLogModel::kStatisticsPage ? statisticsPage_ : listPage_;
    return controller && controller->isViewLoaded() ? controller->view() : nullptr;
}

// ---------------------------------------------------------------- view

void PracticeLogViewController::loadView() {
    // The root takes strong focus so that Escape presses reach it; viewDidAppear gives it focus.
    auto* root = new QWidget();
    root->setObjectName("practiceLogView");
    root->setFocusPolicy(Qt::StrongFocus);
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ColorResource::mainViewBackground().color());
    root->setPalette(palette);
    auto* rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);

    mainParentView_ = new QWidget(root);
    mainParentView_->setObjectName("mainParentView");
    rootLayout->addWidget(mainParentView_);
    auto* column = new QVBoxLayout(mainParentView_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(mainParentView_);
    column->addWidget(topViewBackground_);

    scrollView_ = new QScrollArea(mainParentView_);
    scrollView_->setObjectName("scrollView");
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bars are hidden and the content is not resized by the scroll area: layoutPages sizes
    // pagesContent_ itself, and paging is driven through the scroll bar's value.
    scrollView_->setWidgetResizable(false);
    pagesContent_ = new QWidget();
    pagesContent_->setObjectName("pagesContent");
    scrollView_->setWidget(pagesContent_);
    column->addWidget(scrollView_, 1);

    // The page control is a child of mainParentView_ but not in its layout; layoutPages places it
    // over the header's lower edge by hand.
    pageControl_ = new PageControl(mainParentView_);
    pageControl_->setObjectName("pageControl");
    pageControl_->setNumberOfPages(2);
    pageControl_->setAction([this] { changePage(); });

    // filter_ owns a single Forwarder that watches all these widgets, and showDarkOverlay later
    // installs it on the overlay too. Its handler calls this screen's eventFilter.
    auto forwarder = std::make_shared<Forwarder>(
        [this](QObject* watched, QEvent* event) { return eventFilter(watched, event); });
    filter_ = forwarder;
    root->installEventFilter(forwarder.get());
    mainParentView_->installEventFilter(forwarder.get());
    scrollView_->viewport()->installEventFilter(forwarder.get());
    topViewBackground_->installEventFilter(forwarder.get());
    presetFilterLabel_->installEventFilter(forwarder.get());
    // Every change of the horizontal value, whether from the user or from code, reaches
    // scrollSettled. Moves made by code raise scrollingToPage_ so that scrollSettled ignores them.
    QObject::connect(scrollView_->horizontalScrollBar(), &QScrollBar::valueChanged, root,
                     [this](int) { scrollSettled(); });
    setView(root);
}

// Builds the fixed-height header. It must run before loadView installs the filter, because it
// creates topViewBackground_ and presetFilterLabel_.
void PracticeLogViewController::buildHeader(QWidget* parent) {
    topViewBackground_ = new QWidget(parent);
    topViewBackground_->setObjectName("topViewBackground");
    topViewBackground_->setFixedHeight(PracticeLogModel::kHeaderHeight);
    auto* rows = new QVBoxLayout(topViewBackground_);
    rows->setContentsMargins(0, 10, 0, 0);
    rows->setSpacing(0);

    // Row 1: show-all on the left, the caption in the middle, the label button on the right.
    auto* row1 = new QGridLayout();
    // Columns 0 and 2 stretch equally, so the caption in column 1 stays centred whatever the side
    // buttons' widths.
    row1->setContentsMargins(10, 0, 10, 0);
    showAllButton_ = headerButton("Show All", topViewBackground_, "showAllButton");
    QObject::connect(showAllButton_, &QPushButton::clicked, [this] { model_->showAllTouched(); });
    filterValuesLabel_ = headerLabel("Filter", topViewBackground_, "filterValuesLabel");
    filterValuesLabel_->setAlignment(Qt::AlignCenter);
    changeTagButton_ = headerButton("Change Label", topViewBackground_, "changeTagButton");
    QObject::connect(changeTagButton_, &QPushButton::clicked, [this] { changeTagTouched(); });
    row1->addWidget(showAllButton_, 0, 0, Qt::AlignLeft);
    row1->addWidget(filterValuesLabel_, 0, 1, Qt::AlignCenter);
    row1->addWidget(changeTagButton_, 0, 2, Qt::AlignRight);
    row1->setColumnStretch(0, 1);
    row1->setColumnStretch(2, 1);
    rows->addLayout(row1);

    presetFilterLabel_ = new QLabel(topViewBackground_);
    presetFilterLabel_->setObjectName("presetFilterLabel");
    presetFilterLabel_->setTextFormat(Qt::RichText);
    presetFilterLabel_->setAlignment(Qt::AlignCenter);
    // The description's 16-point text needs a little more than one row; the
    // header's spare height below the last row gives it that.
    presetFilterLabel_->setFixedHeight(kLogRowHeight + 4);
    presetFilterLabel_->setCursor(Qt::PointingHandCursor);
    presetFilterLabel_->setStyleSheet("font-size: 13px; font-weight: bold;");
    rows->addWidget(presetFilterLabel_);
    // The transparent button is a child of the description label and is stretched over it by
    // layoutPages, so a tap anywhere on the description opens the preset picker.
    presetSelectionButton_ = new QPushButton("", presetFilterLabel_);
    presetSelectionButton_->setObjectName("presetSelectionButton");
    presetSelectionButton_->setFlat(true);
    presetSelectionButton_->setStyleSheet("QPushButton { background: transparent; border: none; }");
    QObject::connect(presetSelectionButton_, &QPushButton::clicked, [this] { pickPresets(); });

    dateRowView_ = new QWidget(topViewBackground_);
    dateRowView_->setObjectName("dateRowView");
    // The date and tempo rows keep a fixed width of kRowWidth (320) and are centred, so the header
    // keeps its layout on wide screens.
    dateRowView_->setFixedSize(kRowWidth, kLogRowHeight);
    auto* dates = new QHBoxLayout(dateRowView_);
    dates->setContentsMargins(10, 0, 0, 0);
    dates->setSpacing(0);
    dateRangeButton_ = headerButton("\U0001F4C5", dateRowView_, "dateRangeButton");
    QObject::connect(dateRangeButton_, &QPushButton::clicked, [this] { dateRangeButtonTouched(); });
    startDate_ = headerButton("", dateRowView_, "startDate");
    QObject::connect(startDate_, &QPushButton::clicked, [this] { pickCustomDates(); });
    labelDash_ = headerLabel("-", dateRowView_, "labelDash");
    endDate_ = headerButton("", dateRowView_, "endDate");
    QObject::connect(endDate_, &QPushButton::clicked, [this] { pickCustomDates(); });
    for (QWidget* w : std::initializer_list<QWidget*>{dateRangeButton_, startDate_, labelDash_, endDate_})
        dates->addWidget(w);
    dates->addStretch(1);
    rows->addWidget(dateRowView_, 0, Qt::AlignHCenter);

    bpmRowView_ = new QWidget(topViewBackground_);
    bpmRowView_->setObjectName("bpmRowView");
    bpmRowView_->setFixedSize(kRowWidth, kLogRowHeight);
    auto* bpm = new QHBoxLayout(bpmRowView_);
    bpm->setContentsMargins(10, 0, 10, 0);
    bpm->setSpacing(0);
    labelMinBpm_ = headerLabel("BPM ", bpmRowView_, "labelMinBpm");
    minBpmButton_ = headerButton("", bpmRowView_, "minBpmButton");
    // The "tag" property records which bound the button edits; the click passes the same tag to
    // editTempo.
    minBpmButton_->setProperty("tag", qlonglong(PracticeLogModel::kMinBpmTag));
    QObject::connect(minBpmButton_, &QPushButton::clicked,
                     [this] { editTempo(PracticeLogModel::kMinBpmTag); });
    labelMaxBpm_ = headerLabel(" to ", bpmRowView_, "labelMaxBpm");
    maxBpmButton_ = headerButton("", bpmRowView_, "maxBpmButton");
    maxBpmButton_->setProperty("tag", qlonglong(PracticeLogModel::kMaxBpmTag));
    QObject::connect(maxBpmButton_, &QPushButton::clicked,
                     [this] { editTempo(PracticeLogModel::kMaxBpmTag); });
    minSecondsLabel_ = headerButton(PracticeLogModel::kAllDurations, bpmRowView_, "minSecondsLabel");
    QObject::connect(minSecondsLabel_, &QPushButton::clicked, [this] { callTimePicker(); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{labelMinBpm_, minBpmButton_, labelMaxBpm_, maxBpmButton_})
        bpm->addWidget(w);
    bpm->addStretch(1);
    // The stretch pushes the duration button to the right end of the row, away from the tempo
    // range.
    bpm->addWidget(minSecondsLabel_);
    rows->addWidget(bpmRowView_, 0, Qt::AlignHCenter);
    rows->addStretch(1);
}

// The cover fades after kCoverFadeDelay. The callback holds only a weak copy of alive_, so if the
// screen is gone by then, the expired pointer stops it from touching the screen. helpKey is
// captured by value, so the help button does not depend on the screen.
void PracticeLogViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    if (!disableSplashScreen) {
        createCoverAllView();
        const std::weak_ptr<int> alive = alive_;
        DispatchQueue::main().asyncAfter(PracticeLogModel::kCoverFadeDelay, [this, alive] {
            if (!alive.expired()) fadeCoverAllView();
        });
    }
    setTitle(model_->title());
    const std::string helpKey = model_->helpPageKey();
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withImage("questionmark.circle", BarButtonItem::Style::Plain,
                                 [helpKey] { Coordinator::shared().openHelpPageWithPage(helpKey); }));
}

// Runs once: statisticsPage_, set by addPages, marks it done. The model decides the layout from
// the width first, then the journal hides the header and page control, and only then are the pages
// added and the header texts filled.
void PracticeLogViewController::loadPagesOnce() {
    if (statisticsPage_) return;
    // The layout is decided with the width the screen is first shown at (a
    // sheet or the whole window): before that the view has no size of its own.
    // Each later layout decides again with the width it is given (layoutPages).
    const double width = view()->width();
    devlog("width of anchor view %f, wideEnough = %s", width,
           PracticeLogModel::wideEnoughToDisplay2Columns(width) ? "Yes" : "No");
    model_->viewDidLoad(isTablet, width);
    if (model_->isJournal()) {
        topViewBackground_->hide();
        pageControl_->hide();
    }
    if (model_->singlePageView()) pageControl_->hide();
    addPages();
    headerChanged();
}

// Both pages get this screen as their PracticeLogHost. Each is added as a child controller, has
// its view moved into pagesContent_ and shown, and is then told it has moved, in that order.
void PracticeLogViewController::addPages() {
    ScreenRequest request;
    request.subject = static_cast<PracticeLogHost*>(this);
    statisticsPage_ = ScreenRegistry::makeScreen(screens::kPracticeLogStatisticsPage, request);
    listPage_ = ScreenRegistry::makeScreen(screens::kPracticeLogListPage, request);
    for (const auto& page : {statisticsPage_, listPage_}) {
        addChildViewController(page);
        page->view()->setParent(pagesContent_);
        page->view()->show();
        page->didMoveToParentViewController(this);
    }
    layoutPages();
}

// Example: a 800×500 viewport in the two-column view gives 400-wide pages, with content 800 wide
// and the list at x 400. A 375-wide viewport in paged view gives 375-wide pages, content 750 wide,
// the list at x 375, and a scroll value of currentPage×375. The early return covers events that
// arrive before loadView has built the scroll area.
void PracticeLogViewController::layoutPages() {
    if (!scrollView_ || !pagesContent_) return;
    // Two columns or two pages by the width this screen is given now: a sheet
    // narrowed with its window pages, widened again it shows both.
    if (statisticsPage_ && model_->viewWidthChanged(view()->width())) {
        pageControl_->setCurrentPage(0);
        pageControl_->setVisible(!model_->singlePageView() && !model_->isJournal());
    }
    const QSize area = scrollView_->viewport()->size();
    const int pageWidth = model_->singlePageView() ? area.width() / 2 : area.width();
    pagesContent_->resize(model_->singlePageView() ? area.width() : 2 * pageWidth, area.height());
    if (QWidget* statistics = pageView(PracticeLogModel::kStatisticsPage))
        statistics->setGeometry(0, 0, pageWidth, area.height());
    if (QWidget* list = pageView(PracticeLogModel::kAllRecordsPage))
        list->setGeometry(pageWidth, 0, model_->singlePageView() ? area.width() - pageWidth : pageWidth,
                          area.height());
    if (!model_->singlePageView()) {
        // Keep the page in sight across a resize.
        scrollingToPage_ = true;
        scrollView_->horizontalScrollBar()->setValue(pageControl_->currentPage() * pageWidth);
        scrollingToPage_ = false;
    }
    if (pageControl_ && topViewBackground_) {
        const QSize hint = pageControl_->sizeHint();
        // The page control sits 5 pixels above the header's lower edge, or at the top for the
        // journal, whose header is hidden.
        const int top = model_->isJournal() ? 0 : PracticeLogModel::kHeaderHeight - 5;
        pageControl_->setGeometry((mainParentView_->width() - hint.width()) / 2, top, hint.width(),
                                  hint.height());
        pageControl_->raise();
    }
    if (showAllDarkOverlay_) showAllDarkOverlay_->setGeometry(topViewBackground_->rect());
    if (presetSelectionButton_) presetSelectionButton_->setGeometry(presetFilterLabel_->rect());
}

// A resize or show of any watched widget reruns the layout, except for the description label
// before its button exists; on the root it also resizes the cover. A release on the overlay and an
// unmodified Escape on the root are consumed. All other events pass through.
bool PracticeLogViewController::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            if (watched == view() && coverAllView_) coverAllView_->setGeometry(view()->rect());
            if (watched != presetFilterLabel_ || presetSelectionButton_) layoutPages();
            break;
        case QEvent::MouseButtonRelease:
            if (watched == showAllDarkOverlay_) {
                model_->overlayTapped();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
                static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && watched == view()) {
                // Escape is this screen's "Cancel" command; while keyboard
                // commands may not act, it does nothing here either.
                model_->keyboardEsc(KeyCommandRule::canUseKeyCommands());
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

// The cover is a child laid over the view, not in a layout, so eventFilter and viewWillAppear
// resize it to the view's rect. The journal gets its own icon and tint.
void PracticeLogViewController::createCoverAllView() {
    auto* cover = new StandardBGView(view());
    cover->setObjectName("coverAllView");
    coverAllView_ = cover;
    auto* column = new QVBoxLayout(cover);
    column->addStretch(1);
    auto* icon = new QLabel(cover);
    icon->setObjectName("coverIcon");
    const bool journal = model_->isJournal();
    const QColor tint = journal ? Color::named("journalColor") : ColorResource::goalSpecific().color();
    icon->setPixmap(TKIconFactory::systemImageNamed(journal ? "book.closed.fill" : "chart.bar.xaxis")
                        ->pixmap(kCoverIconSize, tint));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new QLabel(QString::fromStdString(model_->title()), cover);
    title->setObjectName("coverTitle");
    title->setAlignment(Qt::AlignCenter);
    QFont font("Liberation Sans");
    font.setPointSize(50);
    font.setWeight(QFont::Light);
    title->setFont(font);
    title->setStyleSheet(QString("color: %1;").arg(ColorResource::labelSecondary().color().name()));
    column->addWidget(title);
    column->addStretch(1);
    cover->setGeometry(view()->rect());
    cover->raise();
    cover->show();
}

// Does nothing when there is no cover. The pointer is cleared one second after the fade starts,
// guarded by alive_, so during that second eventFilter still resizes the fading cover.
void PracticeLogViewController::fadeCoverAllView() {
    if (!coverAllView_) return;
    coverAllView_->removeAfterGrowAndFade();
    const std::weak_ptr<int> alive = alive_;
    DispatchQueue::main().asyncAfter(1.0, [this, alive] {
        if (!alive.expired()) coverAllView_ = nullptr;
    });
}

void PracticeLogViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Back from the journal or an editor: the shared filter may have changed meanwhile.
    if (statisticsPage_) model_->refreshView();
    layoutPages();
    if (coverAllView_) coverAllView_->setGeometry(view()->rect());
}

void PracticeLogViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Only now does the view sit in its sheet or window: lay the containers out
    // from the outside in, so the width the layout is decided on is the real one.
    std::vector<QWidget*> chain;
    // Collects the view and its ancestors up to the window, then activates their layouts from the
    // window down, so each container has its final size before the one inside it is laid out.
    for (QWidget* w = view(); w; w = w->parentWidget()) chain.push_back(w);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (QLayout* layout = (*it)->layout()) layout->activate();
    loadPagesOnce();
    layoutPages();
    // Focus lets the root receive Escape.
    view()->setFocus();
}

void PracticeLogViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Each time the screen disappears it posts kNCPracticeEventsEdited, whether or not anything
    // was edited.
    NotificationCenter::defaultCenter().post(kNCPracticeEventsEdited);
}

// ---------------------------------------------------------------- port

void PracticeLogViewController::headerChanged() {
    // The model may call this before the view exists; loadPagesOnce calls it again once the pages
    // are added.
    if (!isViewLoaded()) return;
    const PracticeLogHeaderTexts& texts = model_->headerTexts();
    minBpmButton_->setText(QString::fromStdString(texts.minBpm));
    maxBpmButton_->setText(QString::fromStdString(texts.maxBpm));
    startDate_->setText(QString::fromStdString(texts.startDate));
    endDate_->setText(QString::fromStdString(texts.endDate));
    // The description's sizes are the design's points, which this screen draws as pixels.
    static const QRegularExpression points("font-size:\\s*([0-9.]+)pt");
    presetFilterLabel_->setText(
        QString::fromStdString(texts.presetFilter).replace(points, "font-size:\\1px"));
    minSecondsLabel_->setText(QString::fromStdString(texts.duration));
    // The duration turns the override colour while a duration filter is active.
    const QColor durationColour =
        texts.durationIsFiltered ? ColorResource::overridden().color() : ColorResource::main().color();
    minSecondsLabel_->setStyleSheet(
        QString("QPushButton { border: none; padding: 0 3px; font-size: 12px; color: %1; }")
            .arg(durationColour.name()));
    changeTagButton_->setVisible(texts.changeTagVisible);
}

void PracticeLogViewController::showProgress(const std::string& text) {
    if (!mainParentView_) return;
    // Shows an indeterminate HUD over the main view; hideProgress finds it again through the same
    // view.
    HUD* hud = HUD::showHUDAddedTo(mainParentView_, true);
    hud->setMode(HUD::Mode::Indeterminate);
    hud->setLabelText(text);
}

void PracticeLogViewController::hideProgress() {
    if (!mainParentView_) return;
    if (HUD* hud = HUD::HUDForView(mainParentView_)) hud->hideAnimated(true);
}

void PracticeLogViewController::showDarkOverlay(const std::string& text) {
    if (!topViewBackground_) return;
    // The overlay is built on the first call and reused afterwards. Its label ignores the mouse,
    // so a tap lands on the overlay, whose release eventFilter turns into overlayTapped. Plain
    // text keeps the filter text from being read as markup.
    if (!showAllDarkOverlay_) {
        auto* overlay = new QWidget(topViewBackground_);
        overlay->setObjectName("showAllDarkOverlay");
        overlay->setAttribute(Qt::WA_StyledBackground);
        overlay->setStyleSheet("#showAllDarkOverlay { background: rgba(0, 0, 0, 204); }");
        overlay->setCursor(Qt::PointingHandCursor);
        auto* layout = new QVBoxLayout(overlay);
        layout->setContentsMargins(0, 0, 0, 0);
        detailFilterLabel_ = new QLabel(overlay);
        detailFilterLabel_->setObjectName("detailFilterLabel");
        detailFilterLabel_->setAlignment(Qt::AlignCenter);
        detailFilterLabel_->setWordWrap(true);
        detailFilterLabel_->setTextFormat(Qt::PlainText);
        detailFilterLabel_->setStyleSheet("color: white; font-size: 16px;");
        detailFilterLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(detailFilterLabel_);
        overlay->installEventFilter(filter_.get());
        showAllDarkOverlay_ = overlay;
    }
    detailFilterLabel_->setText(QString::fromStdString(text));
    showAllDarkOverlay_->setGeometry(topViewBackground_->rect());
    showAllDarkOverlay_->raise();
    showAllDarkOverlay_->show();
}

void PracticeLogViewController::hideDarkOverlay() {
    // deleteLater lets the overlay finish the event it may be handling, such as the tap that led
    // here. The pointers are cleared at once, so the next showDarkOverlay builds a new overlay.
    if (showAllDarkOverlay_) showAllDarkOverlay_->deleteLater();
    showAllDarkOverlay_ = nullptr;
    detailFilterLabel_ = nullptr;
}

void PracticeLogViewController::setShowAllButtonHidden(bool hidden) {
    if (showAllButton_) showAllButton_->setVisible(!hidden);
}

// Before the view is loaded there is no page control, and the first page is reported.
std::int64_t PracticeLogViewController::currentPage() const {
    return pageControl_ ? pageControl_->currentPage() : 0;
}

// Does nothing in the two-column view. Otherwise it sets the page control, moves the scroll bar
// with scrollingToPage_ raised so scrollSettled ignores the move, and tells the model directly.
// Example: page 1 in a 375-wide viewport scrolls to 375.
void PracticeLogViewController::scrollToPage(std::int64_t page) {
    if (model_->singlePageView() || !scrollView_) return;
    pageControl_->setCurrentPage(static_cast<int>(page));
    scrollingToPage_ = true;
    scrollView_->horizontalScrollBar()->setValue(static_cast<int>(page) * scrollView_->viewport()->width());
    scrollingToPage_ = false;
    model_->scrollViewDidEndDecelerating(page);
}

void PracticeLogViewController::changePage() {
    scrollToPage(pageControl_->currentPage());
}

// Example: in a 375-wide viewport, an offset of 375 lies exactly on a page, so the model is told.
// An offset of 200 only updates the page control.
void PracticeLogViewController::scrollSettled() {
    if (scrollingToPage_ || model_->singlePageView() || !scrollView_) return;
    const int width = scrollView_->viewport()->width();
    const int offset = scrollView_->horizontalScrollBar()->value();
    const std::int64_t page = PracticeLogModel::pageIndexForOffset(offset, width);
    pageControl_->setCurrentPage(static_cast<int>(page));
    // A scroll (the wheel, a swipe) has settled once a page lies exactly in view.
    if (width > 0 && offset % width == 0) model_->scrollViewDidEndDecelerating(page);
}

// This screen is the root when there is no navigation controller, when the stack is empty, or when
// this screen is its first controller.
bool PracticeLogViewController::isRootOfPresentedNavigation() const {
    NavigationController* navigation = navigationController();
    return !navigation || navigation->viewControllers().empty() ||
           navigation->viewControllers().front().get() == this;
}

// Inside a navigation controller the whole navigation is dismissed; otherwise this screen
// dismisses itself.
void PracticeLogViewController::dismissScreen() {
    if (NavigationController* navigation = navigationController())
        navigation->dismiss(true);
    else
        dismiss(true);
}

// The pop itself is not animated; the fade transition added just before it is what shows.
void PracticeLogViewController::popSelf() {
    NavigationController* navigation = navigationController();
    if (!navigation) return;
    navigation->addTransition(Transition::Fade);
    navigation->popViewControllerAnimated(false);
}

// Pops a screen pushed above this one; otherwise it dismisses whatever this screen presented, if
// anything.
void PracticeLogViewController::popPushedScreen() {
    NavigationController* navigation = navigationController();
    if (navigation && navigation->topViewController().get() != this)
        navigation->popViewControllerAnimated(true);
    else if (presentedViewController())
        dismiss(true);
}

// The cast yields null when the page is missing or of another type.
PracticeLogListPage* PracticeLogViewController::listPage() {
    return dynamic_cast<PracticeLogListPage*>(listPage_.get());
}

PracticeLogStatisticsPage* PracticeLogViewController::statisticsPage() {
    return dynamic_cast<PracticeLogStatisticsPage*>(statisticsPage_.get());
}

// ---------------------------------------------------------------- hand-offs

void PracticeLogViewController::done() {
    model_->done();
}

// A second call dismisses and releases the charts. Before the charts are presented, the log's
// current date range is copied into the chart range, so they open on the same dates.
void PracticeLogViewController::toggleChartView() {
    if (chartViewController_) {
        chartViewController_->dismiss(true);
        chartViewController_.reset();
        return;
    }
    DatabaseManager& db = model_->databaseManager();
    db.chartFilterStartDate = db.filterStartDate;
    db.chartFilterEndDate = db.filterEndDate;
    ScreenRequest request;
    request.subject = static_cast<PracticeLogHost*>(this);
    chartViewController_ = ScreenRegistry::makeScreen(screens::kPracticeLogCharts, request);
    chartViewController_->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    present(chartViewController_, true);
}

void PracticeLogViewController::showGoalController() {
    // The model may decline, and then nothing opens. The editor is pushed when there is a
    // navigation controller and presented otherwise.
    if (!model_->prepareGoalController()) return;
    ScreenRequest request;
    request.subject = static_cast<PracticeLogHost*>(this);
    auto editor = ScreenRegistry::makeScreen(screens::kGoalSettingEditor, request);
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(editor, true);
    else
        present(editor, true);
}

void PracticeLogViewController::addOrEditPracticeEvent(std::shared_ptr<PracticeEvent> event,
                                                       std::shared_ptr<Preset> preset) {
    // The model hears of the edit before the editor is made. The editor's delegate is this screen,
    // taken through sharedFromThis. If configuring the editor fails, nothing is shown.
    model_->willEditPracticeEvent();
    auto editor = std::make_shared<PracticeEventEditTableViewController>();
    editor->model().delegate = std::static_pointer_cast<PracticeEventEditTableViewControllerDelegate>(
        std::static_pointer_cast<PracticeLogViewController>(sharedFromThis()));
    if (!editor->model().configureWithPracticeEvent(std::move(event), std::move(preset))) return;
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(editor, true);
    else
        present(editor, true);
}

}  // namespace tickora
