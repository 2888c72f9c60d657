/*
 * Builds the video search view and wraps it in a page-sheet navigation controller with a Cancel
 * button. The view observes its model and, on each refresh, swaps the spinner and the list
 * according to isLoading. Result rows are rebuilt only when the model's results differ from the
 * copy last shown. A row tap calls onSelected with the video id and then the dismiss closure,
 * which closes the sheet through a weak reference set once the navigation controller exists.
 */
#include "songs/lookup/youtube/YouTubeSearchView.h"

#include <QPointer>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "songs/lookup/youtube/YouTubeResultRow.h"
#include "ui/controls/ActivitySpinner.h"
#include "ui/controls/TKSearchBar.h"

namespace tickora {

YouTubeSearchView::YouTubeSearchView(std::function<void(const std::string&)> onSelected,
                                     std::function<void()> dismiss,
                                     std::shared_ptr<YouTubeSearchViewModel> viewModel, QWidget* parent)
    : DeclarativeView(parent),
      onSelected_(std::move(onSelected)),
      dismiss_(std::move(dismiss)),
      viewModel_(viewModel ? std::move(viewModel) : std::make_shared<YouTubeSearchViewModel>()) {
    setObjectName("YouTubeSearchView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    std::weak_ptr<YouTubeSearchViewModel> model = viewModel_;
    searchBar_ = new TKSearchBar(
        viewModel_->searchQuery.binding(), viewModel_->isLoading.binding(), kPlaceholder,
        [model] {
            if (auto m = model.lock()) m->search();
        },
        this);
    searchBar_->observe(*viewModel_);
    column->addWidget(searchBar_);

    // The spinner stands in the middle of the free space while a search runs.
    spinnerArea_ = new QWidget(this);
    auto* centre = new QVBoxLayout(spinnerArea_);
    centre->addStretch(1);
    centre->addWidget(new ActivitySpinner(spinnerArea_, 28), 0, Qt::AlignHCenter);
    centre->addStretch(1);
    column->addWidget(spinnerArea_, 1);

    list_ = new QScrollArea(this);
    list_->setObjectName("YouTubeResultList");
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(list_);
    rowsLayout_ = new QVBoxLayout(content);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    // The stretch stays last and keeps rows packed at the top; rows are inserted at their count,
    // just before it.
    rowsLayout_->addStretch(1);
    list_->setWidget(content);
    column->addWidget(list_, 1);

    observe(*viewModel_);
    // This first refresh shows the initial loading state and results before any change is
    // observed.
    refreshNow();
}

bool YouTubeSearchView::showsSpinner() const {
    return spinnerArea_->isVisibleTo(this);
}

void YouTubeSearchView::refresh() {
    const bool loading = viewModel_->isLoading();
    spinnerArea_->setVisible(loading);
    list_->setVisible(!loading);
    // Comparing with the shown copy avoids rebuilding rows, and so re-fetching their thumbnails,
    // on refreshes that change only the loading state or the query.
    if (shownResults_ != viewModel_->searchResults()) rebuildRows();
}

void YouTubeSearchView::rebuildRows() {
    // deleteLater defers destruction, so a rebuild started from a row's own click handler does not
    // delete that row under it.
    for (auto* row : rows_) row->deleteLater();
    rows_.clear();
    shownResults_ = viewModel_->searchResults();
    for (const auto& result : shownResults_) {
        auto* row = new YouTubeResultRow(result, list_->widget());
        // The answer is the video id, then the sheet closes.
        QObject::connect(row, &QPushButton::clicked, this, [this, videoId = result.videoId] {
            // onSelected may end up destroying this view, so the QPointer checks that it still
            // exists before dismiss_ is read.
            QPointer<YouTubeSearchView> self(this);
            if (onSelected_) onSelected_(videoId);
            if (self && dismiss_) dismiss_();
        });
        rowsLayout_->insertWidget(static_cast<int>(rows_.size()), row);
        rows_.push_back(row);
    }
}

std::shared_ptr<ViewController> YouTubeSearchView::makeSheet(
    std::function<void(const std::string&)> onSelected, std::shared_ptr<YouTubeSearchViewModel> viewModel) {
    // dismiss reaches the sheet through a shared weak pointer that is filled once the navigation
    // controller exists. It keeps the sheet alive in no way and does nothing before then.
    auto shown = std::make_shared<std::weak_ptr<ViewController>>();
    auto dismiss = [shown] {
        if (auto sheet = shown->lock()) sheet->dismiss(true);
    };
    auto* view = new YouTubeSearchView(std::move(onSelected), dismiss, std::move(viewModel));
    auto content = std::make_shared<HostingController>(view);
    content->setTitle(kTitle);
    // Cancel only dismisses, so no answer is given.
    auto cancel = BarButtonItem::withTitle(kCancel, BarButtonItem::Style::Plain, dismiss);
    cancel->setIdentifier("cancelButton");
    content->navigationItem().setLeftBarButtonItem(cancel);
    auto navigation = std::make_shared<NavigationController>(content);
    navigation->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    navigation->setPreferredContentSize(QSize(540, 620));
    *shown = navigation;
    return navigation;
}

}  // namespace tickora
