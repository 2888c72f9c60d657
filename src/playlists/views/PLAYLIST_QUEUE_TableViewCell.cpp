/*
 * Builds the playlist table's quick-access row: a paging horizontal strip of cards filled from a
 * QuickAccessModel through QuickAccessStripSource, with a swipe hint laid over the bottom of the
 * cell. showQuickAccess creates the source or points it at a new model, and makes it the strip's
 * data source, the strip's delegate and the cell's delegate. It then restores the strip offset the
 * model kept, and hideEvent hands the current offset back to the model. layoutStrip runs after
 * every reload or resize so that the strip fills the content view and the hint's visibility
 * matches the card count. Card size comes from the strip's viewport, so a resize also reloads the
 * cards.
 */
#include "playlists/views/PLAYLIST_QUEUE_TableViewCell.h"

#include <QResizeEvent>

#include "platform/DevLog.h"
#include "platform/assets/Assets.h"
#include "playlists/views/PlaylistQueueCollectionViewCell.h"

namespace tickora {

PLAYLIST_QUEUE_TableViewCell::PLAYLIST_QUEUE_TableViewCell(const std::string& reuseIdentifier)
    : QuickAccessStripCell(CellStyle::Default, reuseIdentifier) {
    setObjectName("playlistQueueCell");
    // The default text label stays hidden because the strip covers the content view instead.
    textLabel()->hide();
    collectionView_ = new PLAYLIST_QUEUEIndexedCollectionView(contentView());
    collectionView_->setObjectName("playlistQueueStrip");
    // cellForItemAtIndexPath dequeues every card under this identifier and casts it to this type,
    // so this registration must come before any reload.
    collectionView_->registerCell(PlaylistQueueCollectionViewCell::kReuseIdentifier,
                                  [] { return new PlaylistQueueCollectionViewCell; });
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setPagingEnabled(true);
    // This is the same spacing that sizeForItemAtIndexPath subtracts from each card. Card width
    // plus spacing therefore equals the viewport width, and each page lands on exactly one card.
    collectionView_->setMinimumLineSpacing(QuickAccessStripSource::kCardSpacing);
    setBackgroundColor(QColor::fromRgbF(0.22f, 0.227f, 0.251f, 0.25f));
    // The hint sits on the cell itself, in front of the content.
    swipeLabel_ = new QLabel(QString::fromUtf8(kSwipeHint), this);
    swipeLabel_->setObjectName("swipeLabel");
    swipeLabel_->setFont(assets::font("HelveticaNeue", 12));
    // Touches pass through the hint to the strip beneath it.
    swipeLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = swipeLabel_->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgbF(0.62f, 0.624f, 0.631f, 1.0f));
    swipeLabel_->setPalette(palette);
    // The label is sized to its text once; layoutStrip relies on that size to centre it.
    swipeLabel_->adjustSize();
}

void PLAYLIST_QUEUE_TableViewCell::setCollectionViewDataSourceDelegate(CollectionViewDataSource* dataSource,
                                                                       CollectionViewDelegate* delegateObject,
                                                                       const IndexPath& indexPath) {
    collectionView_->setDataSource(dataSource);
    collectionView_->setDelegate(delegateObject);
    collectionView_->indexPath = indexPath;
    // Setting the offset it has stops a scroll still running.
    collectionView_->setContentOffset(collectionView_->contentOffset(), false);
    collectionView_->reloadData();
    layoutStrip();
}

void PLAYLIST_QUEUE_TableViewCell::expandTouched() {
    DevLog::write("Expand touched");
    if (delegate) delegate->quickAccessPlaylistExpand();
}

void PLAYLIST_QUEUE_TableViewCell::settingsTouched() {
    DevLog::write("Settings Touched");
    if (delegate) delegate->emptyQuickAccessItemTapped();
}

void PLAYLIST_QUEUE_TableViewCell::showQuickAccess(QuickAccessModel& model, const IndexPath& indexPath) {
    if (!source_)
        source_ = std::make_unique<QuickAccessStripSource>(model);
    else
        source_->setModel(model);
    // The cell owns the source through source_, so this raw delegate pointer stays valid for the
    // cell's life.
    delegate = source_.get();
    setCollectionViewDataSourceDelegate(source_.get(), source_.get(), indexPath);
    // This runs after setCollectionViewDataSourceDelegate has reloaded and reset the offset, so
    // the model's kept offset is the one that remains.
    collectionView_->setContentOffset(QPoint(int(model.stripOffsetWhenShown()), 0), false);
}

void PLAYLIST_QUEUE_TableViewCell::reloadStrip() {
    collectionView_->reloadData();
    layoutStrip();
}

void PLAYLIST_QUEUE_TableViewCell::scrollStripToCard(std::int64_t card) {
    // A card with no realised cell makes the call return without scrolling.
    const auto* cell = collectionView_->cellForItemAtIndexPath(IndexPath::indexPathForRow(int(card), 0));
    if (!cell) return;
    // Centres the card in the viewport. For example, a card centred at 700 in a 300-wide viewport
    // gives 550; a first card centred at 145 gives -5, which is clamped to 0 below.
    const int x = cell->geometry().center().x() - collectionView_->viewport()->width() / 2;
    collectionView_->setContentOffset(QPoint(std::max(0, x), 0), true);
}

void PLAYLIST_QUEUE_TableViewCell::layoutStrip() {
    collectionView_->setGeometry(contentView()->rect());
    // The hint shows only with two or more cards, since a single card has nothing to swipe to.
    swipeLabel_->setHidden(collectionView_->numberOfItemsInSection(0) < 2);
    // Centred at the bottom edge: a 320x60 cell with an 80x15 label places the label at (120, 45).
    swipeLabel_->move((width() - swipeLabel_->width()) / 2, height() - swipeLabel_->height());
    // The label is a direct child of the cell, so raising it keeps it above the content view that
    // holds the strip.
    swipeLabel_->raise();
}

void PLAYLIST_QUEUE_TableViewCell::resizeEvent(QResizeEvent* event) {
    QuickAccessStripCell::resizeEvent(event);
    layoutStrip();
    // Cards follow the strip's width.
    collectionView_->reloadData();
}

void PLAYLIST_QUEUE_TableViewCell::hideEvent(QHideEvent* event) {
    // The row left the screen: its place is kept for the next display.
    if (source_) source_->model().stripDidEndDisplaying(collectionView_->contentOffset().x());
    QuickAccessStripCell::hideEvent(event);
}

// ---------------------------------------------------------------- the library's side

int QuickAccessStripSource::numberOfItemsInSection(CollectionView&, int section) {
    // Only section 0 holds cards; any other section is empty.
    return section == 0 ? int(model_->numberOfCards()) : 0;
}

CollectionViewCell* QuickAccessStripSource::cellForItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) {
    // The static_cast holds because the constructor registered PlaylistQueueCollectionViewCell
    // under this identifier.
    auto* card = static_cast<PlaylistQueueCollectionViewCell*>(
        view.dequeueReusableCellWithReuseIdentifier(PlaylistQueueCollectionViewCell::kReuseIdentifier, indexPath));
    const auto text = model_->cardAt(indexPath.row);
    card->viewWithTag(PlaylistQueueCollectionViewCell::kTitleTag)->setText(QString::fromStdString(text.title));
    card->viewWithTag(PlaylistQueueCollectionViewCell::kSubtitleTag)->setText(QString::fromStdString(text.subtitle));
    return card;
}

void QuickAccessStripSource::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    model_->didSelectCard(indexPath.row);
}

QSize QuickAccessStripSource::sizeForItemAtIndexPath(CollectionView& view, const IndexPath&) {
    // Each card is the viewport less kCardSpacing: a 320x60 viewport gives 310x60. The max keeps a
    // zero-sized viewport from yielding an empty or negative size.
    return QSize(std::max(1, view.viewport()->width() - kCardSpacing), std::max(1, view.viewport()->height()));
}

}  // namespace tickora
