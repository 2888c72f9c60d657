// The quick-access row of the playlist table: a strip of cards that pages
// sideways (`PLAYLIST_QUEUEIndexedCollectionView`), with the "←  swipe  →"
// hint at the bottom while there are two cards or more. The cell keeps nothing
// between displays: its owner sets the strip's data source, delegate, index
// path and offset each time the row is shown. `QuickAccessStripSource` is that
// owner's side for the library's `QuickAccessModel`.
#pragma once

#include <QLabel>
#include <QPointer>

#include <memory>

#include "library/screen/QuickAccessModel.h"
#include "library/screen/views/PlaylistItemCellPort.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"

namespace tickora {

class PLAYLIST_QUEUE_TableViewCellDelegate {
  public:
    virtual ~PLAYLIST_QUEUE_TableViewCellDelegate() = default;
    // The quick access's options.
    virtual void emptyQuickAccessItemTapped() = 0;
    virtual void quickAccessPlaylistExpand() = 0;
};

// The strip, knowing which table row holds it.
class PLAYLIST_QUEUEIndexedCollectionView : public CollectionView {
  public:
    using CollectionView::CollectionView;
    IndexPath indexPath;
};

class PLAYLIST_QUEUE_TableViewCell : public QuickAccessStripCell {
  public:
    static constexpr const char* kReuseIdentifier = "PLAYLIST_QUEUE_TableViewCell";
    static constexpr const char* kSwipeHint = "\u2190  swipe  \u2192";

    explicit PLAYLIST_QUEUE_TableViewCell(const std::string& reuseIdentifier = kReuseIdentifier);

    void setCollectionViewDataSourceDelegate(CollectionViewDataSource* dataSourceDelegate,
                                             CollectionViewDelegate* delegate, const IndexPath& indexPath);
    // Answering it is what marks the quick-access row among the table's cells.
    void testMethodForQuickAccess() {}
    void expandTouched();
    void settingsTouched();

    PLAYLIST_QUEUEIndexedCollectionView* collectionView() const { return collectionView_; }
    QLabel* swipeLabel() const { return swipeLabel_; }
    // Not made by the cell; an owner may give them and wire them to the two touches.
    QPointer<Button> settingsButton;
    QPointer<Button> expandButton;
    PLAYLIST_QUEUE_TableViewCellDelegate* delegate = nullptr;

    // The library's quick access: its cards, and the strip's place kept across displays.
    void showQuickAccess(QuickAccessModel& model, const IndexPath& indexPath);
    void reloadStrip() override;
    void scrollStripToCard(std::int64_t card) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void layoutStrip();

    PLAYLIST_QUEUEIndexedCollectionView* collectionView_;
    QLabel* swipeLabel_;
    std::unique_ptr<class QuickAccessStripSource> source_;
};

// The strip's data source and delegate over `QuickAccessModel`: as many cards
// as the model has (each its title and subtitle), each the strip's width less
// the spacing, and a tap handed to the model.
class QuickAccessStripSource : public CollectionViewDataSource,
                               public CollectionViewDelegate,
                               public PLAYLIST_QUEUE_TableViewCellDelegate {
  public:
    static constexpr int kCardSpacing = 10;
    explicit QuickAccessStripSource(QuickAccessModel& model) : model_(&model) {}
    void setModel(QuickAccessModel& model) { model_ = &model; }
    QuickAccessModel& model() const { return *model_; }

    int numberOfItemsInSection(CollectionView&, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView& view, const IndexPath&) override;
    void emptyQuickAccessItemTapped() override { model_->emptyQuickAccessItemTapped(); }
    void quickAccessPlaylistExpand() override {}

  private:
    QuickAccessModel* model_;
};

}  // namespace tickora
