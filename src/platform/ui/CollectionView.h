// A horizontal collection of cells in one row, laid out like a flow layout that
// scrolls sideways: cells of the size the delegate gives (or `itemSize`),
// `minimumLineSpacing` apart. With paging on, a drag or a wheel turn comes to
// rest on a page boundary (the width of the view). The data source gives the
// count and the cells, which are made by registered factories and reused; the
// delegate hears taps on cells. The content offset can be read and set, and
// setting it stops a scroll in progress. Main thread.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QScrollArea>
#include <QSize>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

class QVariantAnimation;

namespace tickora {

class CollectionView;

class CollectionViewCell : public QWidget {
    Q_OBJECT
  public:
    explicit CollectionViewCell(QWidget* parent = nullptr) : QWidget(parent) {}
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Clears what the last item left before the cell is handed out again.
    virtual void prepareForReuse() {}

  private:
    friend class CollectionView;
    std::string reuseIdentifier_;
};

class CollectionViewDataSource {
  public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItemsInSection(CollectionView&, int section) = 0;
    virtual CollectionViewCell* cellForItemAtIndexPath(CollectionView&, const IndexPath& indexPath) = 0;
};

class CollectionViewDelegate {
  public:
    virtual ~CollectionViewDelegate() = default;
    virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
    // An empty size takes the view's `itemSize`.
    virtual QSize sizeForItemAtIndexPath(CollectionView&, const IndexPath&) { return {}; }
    virtual void scrollViewDidEndDecelerating(CollectionView&) {}
};

class CollectionView : public QScrollArea {
  public:
    using CellFactory = std::function<CollectionViewCell*()>;

    explicit CollectionView(QWidget* parent = nullptr);
    ~CollectionView() override;

    void setDataSource(CollectionViewDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(CollectionViewDelegate* delegate) { delegate_ = delegate; }
    CollectionViewDataSource* dataSource() const { return dataSource_; }
    CollectionViewDelegate* delegate() const { return delegate_; }

    void registerCell(const std::string& reuseIdentifier, CellFactory factory);
    CollectionViewCell* dequeueReusableCellWithReuseIdentifier(const std::string& reuseIdentifier,
                                                              const IndexPath& indexPath);

    // Asks the data source again for every item.
    void reloadData();
    int numberOfSections() const { return int(counts_.size()); }
    int numberOfItemsInSection(int section) const;
    CollectionViewCell* cellForItemAtIndexPath(const IndexPath& indexPath) const;
    std::vector<CollectionViewCell*> visibleCells() const;

    QSize itemSize() const { return itemSize_; }
    void setItemSize(QSize size);
    int minimumLineSpacing() const { return spacing_; }
    void setMinimumLineSpacing(int spacing);
    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool on) { paging_ = on; }
    void setShowsHorizontalScrollIndicator(bool shows);

    QPoint contentOffset() const;
    // Without animation the offset is set at once and any scroll in progress stops.
    void setContentOffset(QPoint offset, bool animated);
    bool isDecelerating() const;
    // The page the offset rests on (the view's width per page).
    int currentPage() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutCells();
    void settleOnPage(int page);
    std::optional<IndexPath> indexPathAt(QPoint viewportPoint) const;

    CollectionViewDataSource* dataSource_ = nullptr;
    CollectionViewDelegate* delegate_ = nullptr;
    std::map<std::string, CellFactory> factories_;
    std::map<std::string, std::vector<CollectionViewCell*>> reusable_;
    std::map<IndexPath, CollectionViewCell*> cells_;
    std::vector<int> counts_;
    QWidget* content_;
    QSize itemSize_{50, 50};
    int spacing_ = 10;
    bool paging_ = false;
    QPointer<QVariantAnimation> scroll_;
    // A press on the content: where, and whether it became a drag.
    std::optional<QPoint> pressAt_;
    int pressOffset_ = 0;
    bool dragged_ = false;
};

}  // namespace tickora
