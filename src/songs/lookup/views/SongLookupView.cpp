/*
 * Builds the song lookup screen and keeps it in step with the lookup model. The constructor lays
 * out the admin header, the search bar, the results block, the empty-results label and a hidden
 * adding overlay, then subscribes to the model and refreshes once. Each refresh redraws the usage
 * table and the rows only when the model's data differs from what is drawn, then sets what is
 * visible, raises the overlay and notice, and presents any pending error. Paging follows the last
 * row coming into view; scroll, resize and layout events and each row rebuild trigger that check.
 */
#include "songs/lookup/views/SongLookupView.h"

#include <QGraphicsDropShadowEffect>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QScrollBar>

#include "app/shell/AdminMenu.h"
#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "songs/lookup/SongLookupLinks.h"
#include "songs/lookup/views/SongLookupRow.h"
#include "songs/lookup/views/StatusTableView.h"
#include "songs/lookup/views/TrackDetailView.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/FloatingNotice.h"
#include "ui/controls/TKSearchBar.h"

namespace tickora {
namespace {

// Takes the font by value, so the caller's font stays as it was and a bold copy comes back.
QFont headline(QFont font) {
    font.setBold(true);
    return font;
}

// The dimming layer with its centred card.
class AddingOverlay : public QWidget {
  public:
    // The overlay is a child of the lookup view but sits in no layout, so the view sizes it by
    // hand. A background alpha of 102 out of 255 dims what lies beneath to about 40 percent.
    explicit AddingOverlay(QWidget* parent) : QWidget(parent) {
        setObjectName("addingOverlay");
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet("#addingOverlay { background: rgba(0, 0, 0, 102); }");
        auto* centre = new QVBoxLayout(this);
        auto* card = new QFrame(this);
        card->setObjectName("addingCard");
        card->setStyleSheet(
            QString("#addingCard { background: %1; border-radius: 12px; }").arg(Color::systemBackground().name()));
        auto* shadow = new QGraphicsDropShadowEffect(card);
        shadow->setColor(QColor(0, 0, 0, 84));
        shadow->setBlurRadius(20);
        shadow->setOffset(0, 0);
        card->setGraphicsEffect(shadow);
        auto* stack = new QVBoxLayout(card);
        stack->setContentsMargins(20, 20, 20, 20);
        auto* spinner = new QProgressBar(card);
        spinner->setRange(0, 0);  // busy
        spinner->setTextVisible(false);
        spinner->setFixedSize(48, 6);
        stack->addWidget(spinner, 0, Qt::AlignHCenter);
        stack->addSpacing(8);
        auto* label = new QLabel(SongLookupView::kAdding, card);
        label->setFont(headline(label->font()));
        stack->addWidget(label, 0, Qt::AlignHCenter);
        centre->addWidget(card, 0, Qt::AlignCenter);
    }
};

}  // namespace

// An error passed in here is shown on a later refresh, once a host is set. Until then presentError
// returns early and tries again.
SongLookupView::SongLookupView(std::shared_ptr<SongLookupModel> model, std::optional<ErrorMessage> errorMessage,
                               std::function<void()> dismiss, QWidget* parent)
    : DeclarativeView(parent),
      model_(std::move(model)),
      errorMessage_(std::move(errorMessage)),
      dismiss_(std::move(dismiss)),
      adminMode_(AdminMenu::isAdmin()) {
    setObjectName("SongLookupView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(8);

    // Admin header: read once, while the screen is built.
    adminHeader_ = new QWidget(this);
    adminHeader_->setObjectName("adminHeader");
    auto* header = new QVBoxLayout(adminHeader_);
    header->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout();
    // A flag fixed for each title picks between fetching the account usage and clearing it.
    // Whatever status response the model then holds is drawn by rebuildStatus.
    for (const char* title : {"View API Usage", "Clear"}) {
        auto* button = new QPushButton(title, adminHeader_);
        button->setFlat(true);
        button->setFont(headline(button->font()));
        buttons->addWidget(button);
        const bool view = std::string(title) == "View API Usage";
        connect(button, &QPushButton::clicked, this, [this, view] {
            if (view)
                model_->fetchStatus();
            else
                model_->clearStatus();
        });
    }
    header->addLayout(buttons);
    statusHolder_ = new QWidget(adminHeader_);
    new QVBoxLayout(statusHolder_);
    statusHolder_->layout()->setContentsMargins(8, 8, 8, 8);
    header->addWidget(statusHolder_);
    adminHeader_->setVisible(adminMode_);
    column->addWidget(adminHeader_);

    // The bar reads and writes query_ directly and mirrors the model's loading flag in both
    // directions.
    searchBar_ = new TKSearchBar(
        Binding<std::string>([this] { return query_; }, [this](const std::string& text) { query_ = text; }),
        Binding<bool>([this] { return model_->isLoading(); }, [this](const bool& v) { model_->isLoading = v; }),
        kPlaceholder, [this] { onSearchButtonClicked(); }, this);
    searchBar_->observe(*model_);
    column->addWidget(searchBar_);

    results_ = new QWidget(this);
    results_->setObjectName("results");
    auto* resultsStack = new QVBoxLayout(results_);
    resultsStack->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(results_);
    title_->setObjectName("playlistTitle");
    title_->setTextFormat(Qt::PlainText);
    QFont titleFont = headline(title_->font());
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    title_->setFont(titleFont);
    resultsStack->addWidget(title_);
    scroll_ = new QScrollArea(results_);
    scroll_->setObjectName("trackList");
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsHost_ = new QWidget();
    rowsLayout_ = new QVBoxLayout(rowsHost_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    // The trailing stretch keeps the rows packed at the top. rebuildRows inserts each new row just
    // before it, at count() - 1.
    rowsLayout_->addStretch(1);
    scroll_->setWidget(rowsHost_);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkLastRowInView(); });
    // New rows get their places on a later turn of the event loop: look again then.
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { checkLastRowInView(); });
    // eventFilter turns the rows host's resize and layout events into checks, so paging can start
    // when the list changes size without any scrolling.
    rowsHost_->installEventFilter(this);
    resultsStack->addWidget(scroll_, 1);
    addAll_ = new QPushButton(assets::symbolIcon("plus.circle", Color::tint()), kAddAll, results_);
    addAll_->setObjectName("addAllButton");
    addAll_->setFlat(true);
    connect(addAll_, &QPushButton::clicked, this, [this] { model_->addAllTracks(); });
    resultsStack->addWidget(addAll_, 0, Qt::AlignHCenter);
    attribution_ = new QWidget(results_);
    attribution_->setObjectName("attribution");
    attribution_->setFixedHeight(kAttributionHeight);
    auto* line = new QHBoxLayout(attribution_);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    line->addWidget(new QLabel(kAttribution, attribution_));
    auto* logo = new QPushButton(attribution_);
    logo->setObjectName("serviceLogo");
    logo->setAccessibleName(kLogoAsset);
    logo->setFlat(true);
    const QSize logoSize(80, kAttributionHeight);
    // The image is rendered at twice the button size (160 by 50 for an 80 by 25 button), which
    // keeps it sharp on high-density screens.
    logo->setIcon(QIcon(QPixmap::fromImage(ImageResource(kLogoAsset).image(logoSize * 2))));
    logo->setIconSize(logoSize);
    logo->setFixedSize(logoSize);
    connect(logo, &QPushButton::clicked, this, [] {
        if (auto* app = Application::sharedApplication()) app->openURL(SongLookupLinks::streamingHomePage());
    });
    line->addWidget(logo);
    line->addStretch(1);
    resultsStack->addWidget(attribution_);
    column->addWidget(results_, 1);

    noTracks_ = new QLabel(kNoTracksFound, this);
    noTracks_->setObjectName("noTracksFound");
    QPalette palette = noTracks_->palette();
    palette.setColor(QPalette::WindowText, Color::secondaryLabel());
    noTracks_->setPalette(palette);
    // A reason (such as the account keys to set) can run to a few lines.
    noTracks_->setWordWrap(true);
    noTracks_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    noTracks_->setContentsMargins(16, 0, 16, 0);
    column->addWidget(noTracks_);
    column->addStretch(0);

    overlay_ = new AddingOverlay(this);
    overlay_->hide();

    // After subscribing, one refresh runs right away so the first frame already matches the model.
    observe(*model_);
    refreshNow();
}

// The no-tracks label stays hidden until this flag is set, so it is set before the search starts.
void SongLookupView::onSearchButtonClicked() {
    hasSearched_ = true;
    setNeedsRefresh();
    model_->search(query_);
}

// The completion holds a QPointer because it may run after the screen is gone. It returns early in
// that case or when the add succeeded. The help link and its title come from user defaults, and
// either one may be absent.
void SongLookupView::addOne(const TrackInfo& track) {
    QPointer<SongLookupView> self(this);
    model_->addTrack(track, [self](Status status) {
        if (!self || status.ok()) return;
        auto& defaults = UserDefaults::standardUserDefaults();
        ErrorMessage message;
        message.message = status.error().localizedDescription;
        message.helpURL = defaults.stringForKey(kHelpURLKey);
        message.helpText = defaults.stringForKey(kHelpTextKey);
        self->setErrorMessage(std::move(message));
    });
}

void SongLookupView::done() {
    if (dismiss_) dismiss_();
}

void SongLookupView::setErrorMessage(std::optional<ErrorMessage> message) {
    errorMessage_ = std::move(message);
    presentError();
}

// Each error id is shown at most once. The id is recorded only after a host is found, so an error
// that arrives with no host waits for a later refresh. Any button clears errorMessage_ but keeps
// presentedErrorId_.
void SongLookupView::presentError() {
    if (!errorMessage_ || presentedErrorId_ == errorMessage_->id) return;
    auto host = host_.lock();
    if (!host) return;
    presentedErrorId_ = errorMessage_->id;
    QPointer<SongLookupView> self(this);
    auto clear = [self] {
        if (self) self->errorMessage_.reset();
    };
    auto alert = AlertController::alertControllerWithTitle("Error", errorMessage_->message, AlertController::Style::Alert);
    // The help action needs both a URL and a title. If openableServiceLink yields nothing, the
    // button only dismisses the alert.
    if (errorMessage_->helpURL && errorMessage_->helpText) {
        const std::optional<std::string> link = SongLookupLinks::openableServiceLink(*errorMessage_->helpURL);
        alert->addAction(AlertAction::actionWithTitle(*errorMessage_->helpText, AlertAction::Style::Default,
                                                      [link, clear](AlertAction&) {
                                                          auto* app = Application::sharedApplication();
                                                          if (link && app) app->openURL(*link);
                                                          clear();
                                                      }));
        alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Cancel, [clear](AlertAction&) { clear(); }));
    } else {
        alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default, [clear](AlertAction&) { clear(); }));
    }
    host->present(alert, true);
}

// This needs a host that has a navigation controller; without one, the tap does nothing.
void SongLookupView::openDetails(const TrackInfo& track) {
    auto host = host_.lock();
    if (!host || !host->navigationController()) return;
    auto page = TrackDetailView::makeViewController(track, model_);
    host->navigationController()->pushViewController(page, true);
}

// Returns early when the model's track list equals the one last drawn, so unrelated model changes
// keep the existing rows. deleteLater defers destruction to the event loop, so a row whose own
// callback led here is not destroyed while that callback runs.
void SongLookupView::rebuildRows() {
    if (shownTracks_ == model_->tracks()) return;
    shownTracks_ = model_->tracks();
    for (auto* row : rows_) {
        rowsLayout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    for (const auto& track : shownTracks_) {
        auto* row = new SongLookupRow(
            track, model_, adminMode_, [this](const TrackInfo& t) { addOne(t); },
            [this](const TrackInfo& t) { openDetails(t); }, rowsHost_);
        rowsLayout_->insertWidget(rowsLayout_->count() - 1, row);
        rows_.push_back(row);
    }
    // Reset so that the last row of the new list counts as newly appeared. If a new page fits in
    // the viewport, the next check asks for yet another page.
    lastRowWasInView_ = false;
    // Checked once the new rows have their places.
    QPointer<SongLookupView> self(this);
    DispatchQueue::main().async([self] {
        if (self) self->checkLastRowInView();
    });
}

// Paging happens only on the change from out of view to in view. Example: with 20 rows, scrolling
// row 20 into view loads the next page, and later scrolls find lastRowWasInView_ already true. The
// last row must also hold the model's last track.
void SongLookupView::checkLastRowInView() {
    if (rows_.empty() || !isVisible()) return;
    SongLookupRow* last = rows_.back();
    if (!last->isVisible()) return;
    // Rows added since the last layout pass get their places first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect inViewport(last->mapTo(scroll_->viewport(), QPoint(0, 0)), last->size());
    const bool inView = scroll_->viewport()->rect().intersects(inViewport);
    const bool appeared = inView && !lastRowWasInView_;
    lastRowWasInView_ = inView;
    if (!appeared || model_->tracks().empty() || !(last->track() == model_->tracks().back())) return;
    model_->loadNextPage();
}

// The table is rebuilt only when its visibility changes or, while it is shown, one of the six
// figures differs. Outside admin mode, show is false and no table is built.
void SongLookupView::rebuildStatus() {
    const auto same = [](const SongStatsStatus& a, const SongStatsStatus& b) {
        return a.currentMonthTotalRequests == b.currentMonthTotalRequests &&
               a.currentMonthTotalRequestedObjects == b.currentMonthTotalRequestedObjects &&
               a.currentMonthTotalBill == b.currentMonthTotalBill &&
               a.previousMonthTotalRequests == b.previousMonthTotalRequests &&
               a.previousMonthTotalRequestedObjects == b.previousMonthTotalRequestedObjects &&
               a.previousMonthTotalBill == b.previousMonthTotalBill;
    };
    const bool show = adminMode_ && model_->statusResponse().has_value();
    if (show == statusShown_ && (!show || same(shownStatus_->status, model_->statusResponse()->status))) return;
    statusShown_ = show;
    shownStatus_ = model_->statusResponse();
    // Earlier tables are released whether or not a new one follows, which empties the holder when
    // the status is cleared.
    for (auto* child : statusHolder_->findChildren<StatusTableView*>()) child->deleteLater();
    if (show) statusHolder_->layout()->addWidget(new StatusTableView(shownStatus_->status, statusHolder_));
}

// Runs the paging check on a later turn of the event loop, after the layout pass has placed the
// rows. The event still goes on to the base class.
bool SongLookupView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rowsHost_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        QPointer<SongLookupView> self(this);
        DispatchQueue::main().async([self] {
            if (self) self->checkLastRowInView();
        });
    }
    return DeclarativeView::eventFilter(watched, event);
}

void SongLookupView::resizeEvent(QResizeEvent* event) {
    DeclarativeView::resizeEvent(event);
    overlay_->setGeometry(rect());
}

// The no-tracks label shows only after a search found nothing. The title and the add-all button
// are updated only while tracks exist, because the whole results block is hidden otherwise.
void SongLookupView::refresh() {
    rebuildStatus();
    const bool hasTracks = !model_->tracks().empty();
    results_->setVisible(hasTracks);
    noTracks_->setVisible(!hasTracks && hasSearched_);
    const auto failure = model_->failureMessage();
    noTracks_->setText(failure ? QString::fromStdString(*failure) : QString(kNoTracksFound));
    if (hasTracks) {
        title_->setVisible(model_->playlistTitle().has_value());
        title_->setText(QString::fromStdString(model_->playlistTitle().value_or("")));
        addAll_->setVisible(model_->searchingForPlaylist());
    }
    rebuildRows();
    overlay_->setGeometry(rect());
    overlay_->setVisible(model_->isAddingToPlaylist());
    if (model_->isAddingToPlaylist()) overlay_->raise();
    // notice_ is a QPointer and turns null once its notice is destroyed, which lets a later add
    // show a new notice.
    if (model_->showItemAddedHUD() && !notice_)
        notice_ = FloatingNotice::show(this, model_->showItemAddedHUD.binding(),
                                       model_->isAddingToPlaylistFlag() ? "Added To Playlist" : "Preset Created",
                                       "checkmark", kNoticeSeconds);
    if (notice_) notice_->raise();
    // Calling this on every refresh is what retries an error that arrived before a host was
    // attached.
    presentError();
}

}  // namespace tickora
