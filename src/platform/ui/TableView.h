// A sectioned, scrolling list in the platform's shape: a data source tells it how
// many sections and rows there are and makes the cell of a row; a delegate sets
// heights, headers, selection, swipe actions and menus; a drop delegate takes
// what is dropped on it.
//
// Rows are virtualised: only the rows in sight have cells, and cells with a reuse
// identifier that scroll out of sight wait in a pool for the next row (so a table
// of ten thousand rows keeps a screenful of cells). Positions come from one table
// of row offsets per section, rebuilt on reload, so finding the rows in sight is
// a binary search.
//
// Pointer handling, as a touch screen and a mouse both expect: a vertical drag
// scrolls (and flings), a sideways drag on a row reveals its swipe actions, a tap
// selects, and a right-click or a half-second press opens the row's menu, which
// also lists the swipe actions. While editing, the handle of a movable row drags
// it to a new place; outside editing, with drag interaction on, a drag of a
// movable row does the same, and other rows start a drag of their items.
#pragma once

#include <QAbstractScrollArea>
#include <QLabel>
#include <QMargins>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Animator.h"
#include "platform/ui/ContextMenuConfiguration.h"
#include "platform/ui/DragAndDrop.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/SwipeActions.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ThemedColor.h"
#include "platform/ui/VelocityTracker.h"

class QMenu;

namespace tickora {

class TableView;

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView& tableView) {
        (void)tableView;
        return 1;
    }
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    virtual TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;
    virtual std::string titleForHeaderInSection(TableView&, int) { return {}; }
    virtual std::string titleForFooterInSection(TableView&, int) { return {}; }
    virtual bool canEditRowAtIndexPath(TableView&, const IndexPath&) { return true; }
    virtual bool canMoveRowAtIndexPath(TableView&, const IndexPath&) { return false; }
    // The user moved a row; update the model (the table already shows the move).
    virtual void moveRowAtIndexPath(TableView&, const IndexPath& from, const IndexPath& to) {
        (void)from;
        (void)to;
    }
    // The titles of the index along the trailing edge; empty for none.
    virtual std::vector<std::string> sectionIndexTitles(TableView&) { return {}; }
    virtual int sectionForSectionIndexTitle(TableView&, const std::string& title, int index) {
        (void)title;
        return index;
    }
};

class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    // Heights in pixels; TableView::automaticDimension takes the table's own.
    virtual double heightForRowAtIndexPath(TableView&, const IndexPath&);
    virtual double heightForHeaderInSection(TableView&, int);
    virtual double heightForFooterInSection(TableView&, int);
    // A view of the delegate's for the header or footer (the table owns it); null
    // for the standard one with the data source's title.
    virtual QWidget* viewForHeaderInSection(TableView&, int) { return nullptr; }
    virtual QWidget* viewForFooterInSection(TableView&, int) { return nullptr; }

    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void didEndDisplayingCell(TableView&, TableViewCell&, const IndexPath&) {}

    virtual bool shouldHighlightRowAtIndexPath(TableView&, const IndexPath&) { return true; }
    // The row to select instead, or none to refuse the selection.
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
        return indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView&, const IndexPath&) {}

    virtual SwipeActionsConfigurationPtr leadingSwipeActionsConfigurationForRowAtIndexPath(TableView&,
                                                                                           const IndexPath&) {
        return nullptr;
    }
    virtual SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath&) {
        return nullptr;
    }
    // `point` is in the table's content coordinates.
    virtual ContextMenuConfigurationPtr contextMenuConfigurationForRowAtIndexPath(TableView&,
                                                                                  const IndexPath&,
                                                                                  QPoint point) {
        (void)point;
        return nullptr;
    }

    // Where a moved row may land when the user proposes `proposed`.
    virtual IndexPath targetIndexPathForMoveFromRowAtIndexPath(TableView&, const IndexPath& from,
                                                               const IndexPath& proposed) {
        (void)from;
        return proposed;
    }

    virtual void scrollViewDidScroll(TableView&) {}
    // A drag or fling of the list came to rest.
    virtual void scrollViewDidEndDecelerating(TableView&) {}
};

class TableViewDragDelegate {
  public:
    virtual ~TableViewDragDelegate() = default;
    // The items a drag of this row carries; none means the row cannot be dragged.
    virtual std::vector<DragItem> itemsForBeginningDragSession(TableView&, const IndexPath&) = 0;
};

class TableViewDropDelegate {
  public:
    virtual ~TableViewDropDelegate() = default;
    virtual bool canHandleDropSession(TableView&, const DropSession& session) {
        return !session.items().empty();
    }
    // `destination` is the row under the pointer, none over empty space.
    virtual DropProposal dropSessionDidUpdate(TableView&, const DropSession&,
                                              std::optional<IndexPath> destination) {
        (void)destination;
        return {DropProposal::Operation::Copy, DropProposal::Intent::InsertIntoDestinationIndexPath};
    }
    virtual void performDropWithCoordinator(TableView&, const DropCoordinator& coordinator) = 0;
};

class TableView : public QAbstractScrollArea {
    Q_OBJECT
    // The theme's colours for every table (see ThemedColor).
    Q_PROPERTY(QColor backgroundColor READ appearanceBackgroundColor WRITE setAppearanceBackgroundColor)
    Q_PROPERTY(QColor separatorColor READ appearanceSeparatorColor WRITE setAppearanceSeparatorColor)
    Q_PROPERTY(QColor tintColor READ appearanceTintColor WRITE setAppearanceTintColor)
    Q_PROPERTY(QColor sectionHeaderTextColor READ appearanceSectionHeaderTextColor WRITE
                   setAppearanceSectionHeaderTextColor)
  public:
    enum class Style { Plain, Grouped, InsetGrouped };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class RowAnimation { None, Fade, Automatic };

    static constexpr double automaticDimension = -1;

    explicit TableView(Style style = Style::Plain, QWidget* parent = nullptr);
    ~TableView() override;

    Style style() const { return style_; }

    // Not owned; the owner outlives the table or clears them.
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    void setDragDelegate(TableViewDragDelegate* delegate) { dragDelegate_ = delegate; }
    void setDropDelegate(TableViewDropDelegate* delegate);
    TableViewDataSource* dataSource() const { return dataSource_; }
    TableViewDelegate* delegate() const { return delegate_; }

    // --- Cells ---
    using CellFactory = std::function<TableViewCell*()>;
    void registerCell(const std::string& identifier, CellFactory factory);
    // A waiting cell of that identifier, or null when none waits.
    TableViewCell* dequeueReusableCellWithIdentifier(const std::string& identifier);
    // A waiting cell or a new one from the registered factory (a plain cell when none is registered).
    TableViewCell* dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                     const IndexPath& indexPath);

    // --- Data ---
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
    void reloadSections(const std::vector<int>& sections, RowAnimation animation);
    // The model has already changed; the table catches up, keeping selection on the same rows.
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
    void moveRowAtIndexPath(const IndexPath& from, const IndexPath& to);
    void performBatchUpdates(const std::function<void()>& updates,
                             const std::function<void(bool)>& completion = {});
    void beginUpdates() { ++updateDepth_; }
    void endUpdates();

    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRowsInSection(int section) const;

    // --- Geometry (content coordinates: 0 is the top of the first section) ---
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height) { sectionFooterHeight_ = height; }
    QRect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    // The width of every row now (the viewport less the inset margins and the index).
    int rowWidth() const;
    QRect rectForSection(int section) const;
    QRect rectForHeaderInSection(int section) const;
    std::optional<IndexPath> indexPathForRowAtPoint(QPoint contentPoint) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::vector<TableViewCell*> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    QWidget* headerViewForSection(int section) const;
    QWidget* footerViewForSection(int section) const;
    int contentHeight() const { return contentHeight_; }
    // Maps a point of the viewport to content coordinates and back.
    QPoint contentPointFromViewport(QPoint viewportPoint) const;
    QPoint viewportPointFromContent(QPoint contentPoint) const;

    // --- Scrolling ---
    // The content's y at the top of the viewport; −inset.top at rest at the top.
    QPointF contentOffset() const;
    void setContentOffset(QPointF offset, bool animated = false);
    QMargins contentInset() const { return contentInset_; }
    void setContentInset(QMargins inset);
    void scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated);
    bool isDragging() const { return pointer_.mode == PointerMode::Scrolling; }

    // --- Selection ---
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }
    bool allowsMultipleSelectionDuringEditing() const { return allowsMultipleSelectionDuringEditing_; }
    void setAllowsMultipleSelectionDuringEditing(bool allows);
    // Selects without telling the delegate, as the platform does for code.
    void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                              ScrollPosition scrollPosition = ScrollPosition::None);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;

    // --- Editing (select mode and reordering) ---
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);
    bool dragInteractionEnabled() const { return dragInteractionEnabled_; }
    void setDragInteractionEnabled(bool enabled) { dragInteractionEnabled_ = enabled; }

    // --- Swipe actions and menus ---
    // The row whose actions show, if any.
    std::optional<IndexPath> swipedRow() const;
    // Reveals the actions of a row's side as a swipe does (false when it has none).
    bool revealSwipeActions(const IndexPath& indexPath, bool trailing);
    void closeSwipeActions(bool animated = true);
    // The buttons of the revealed actions, nearest the edge first.
    std::vector<QWidget*> swipeActionButtons() const;
    // Opens the row's menu as a right-click does; `contentPoint` in content coordinates.
    bool showContextMenuForRow(const IndexPath& indexPath, QPoint contentPoint);
    void addContextMenuPreview(QMenu* menu, const std::shared_ptr<ViewController>& preview);
    // The row menu on screen now, if any.
    QMenu* openMenu() const;

    // --- Look ---
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    QColor separatorColor() const;
    void setSeparatorColor(const QColor& color);
    QColor tintColor() const;
    void setTintColor(const QColor& color);
    QColor sectionHeaderTextColor() const;
    void setSectionHeaderTextColor(const QColor& color);
    QColor appearanceBackgroundColor() const { return background_.theme(); }
    void setAppearanceBackgroundColor(const QColor& color);
    QColor appearanceSeparatorColor() const { return separator_.theme(); }
    void setAppearanceSeparatorColor(const QColor& color);
    QColor appearanceTintColor() const { return tint_.theme(); }
    void setAppearanceTintColor(const QColor& color);
    QColor appearanceSectionHeaderTextColor() const { return headerText_.theme(); }
    void setAppearanceSectionHeaderTextColor(const QColor& color);
    // A view above the first section and below the last.
    void setTableHeaderView(QWidget* view);
    void setTableFooterView(QWidget* view);
    QWidget* tableHeaderView() const { return tableHeaderView_; }
    QWidget* tableFooterView() const { return tableFooterView_; }

    // How many cells the table holds, in sight and waiting (tests check the reuse).
    int cellCount() const;

  signals:
    void didScroll();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    class SectionIndexView;
    class SwipeStrip;
    friend class SectionIndexView;

    struct SectionLayout {
        std::string headerTitle;
        std::string footerTitle;
        int top = 0;  // of the header
        int headerHeight = 0;
        int footerHeight = 0;
        std::vector<int> rowTops;  // rowCount + 1 entries, relative to the first row
        int rowsTop() const { return top + headerHeight; }
        int rowCount() const { return rowTops.empty() ? 0 : int(rowTops.size()) - 1; }
        int bottom() const { return rowsTop() + (rowTops.empty() ? 0 : rowTops.back()) + footerHeight; }
    };

    enum class PointerMode { None, Pressed, Scrolling, Swiping, Reordering, Menu };
    struct PointerState {
        PointerMode mode = PointerMode::None;
        QPoint pressViewport;
        QPoint lastViewport;
        std::optional<IndexPath> pressedRow;
        bool onReorderControl = false;
        int scrollAtPress = 0;
        unsigned holdGeneration = 0;
    };
    struct SwipeState {
        IndexPath indexPath;
        bool trailing = true;
        SwipeActionsConfigurationPtr configuration;
        double offset = 0;  // negative for trailing
        double startOffset = 0;
        QPointer<QWidget> strip;
    };
    struct ReorderState {
        IndexPath from;
        IndexPath target;
        int grabOffset = 0;
        QPointer<QLabel> snapshot;
    };

    // Layout
    void rebuildLayout();
    int defaultHeaderHeight(int section, bool hasTitle) const;
    int defaultFooterHeight(int section, const std::string& title) const;
    int rowTop(const IndexPath& indexPath) const;
    int rowHeightAt(const IndexPath& indexPath) const;
    QRect rowRectInViewport(const IndexPath& indexPath) const;
    int rowLeft() const;
    bool isGrouped() const { return style_ != Style::Plain; }
    bool isValid(const IndexPath& indexPath) const;
    void updateScrollRange();
    void layoutVisibleRows();
    void layoutSupplementaryViews(int firstSection, int lastSection);
    void recycleCell(const IndexPath& indexPath, TableViewCell* cell);
    void recycleAllCells();
    void applyCellState(TableViewCell* cell, const IndexPath& indexPath);
    QWidget* makeStandardHeader(const std::string& title, bool footer) const;
    void clearSupplementaryViews();
    void scrollToSection(int section);
    void showDropIndicator(const QRect& rect, bool intoRow);
    void hideDropIndicator();
    int scrollValue() const;
    void setScrollValue(int value);
    int maximumScrollValue() const;

    // Pointer
    void beginHold();
    void holdElapsed(unsigned generation);
    void tapRow(const IndexPath& indexPath);
    void setHighlightedRow(std::optional<IndexPath> indexPath);
    void beginSwipe(const IndexPath& indexPath, bool trailing);
    void updateSwipeOffset(double offset);
    void endSwipe();
    void positionSwipe();
    void beginReorder(const IndexPath& indexPath, QPoint viewportPoint);
    void updateReorder(QPoint viewportPoint);
    void endReorder(bool commit);
    bool beginItemDrag(const IndexPath& indexPath);
    void fling(double velocity);
    void deliverSelection(const IndexPath& indexPath);
    void shiftSelection(const std::function<std::optional<IndexPath>(const IndexPath&)>& map);
    void rebuildAfterUpdate();
    void relayoutAll();
    void ensureLayout();

    // Drops
    void updateDropTarget(std::optional<IndexPath> row, DropProposal proposal);
    void clearDropTarget();

    Style style_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    TableViewDragDelegate* dragDelegate_ = nullptr;
    TableViewDropDelegate* dropDelegate_ = nullptr;

    std::unordered_map<std::string, CellFactory> factories_;
    std::unordered_map<std::string, std::vector<TableViewCell*>> reusePool_;
    std::map<IndexPath, TableViewCell*> visible_;
    std::map<int, QPointer<QWidget>> headers_;
    std::map<int, QPointer<QWidget>> footers_;

    std::vector<SectionLayout> sections_;
    int contentHeight_ = 0;
    int tableHeaderHeight_ = 0;
    double rowHeight_ = 44;
    double sectionHeaderHeight_ = automaticDimension;
    double sectionFooterHeight_ = automaticDimension;
    QMargins contentInset_;
    bool layoutValid_ = false;
    int updateDepth_ = 0;
    bool inLayout_ = false;

    std::set<IndexPath> selected_;
    std::optional<IndexPath> highlighted_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool allowsSelectionDuringEditing_ = false;
    bool allowsMultipleSelectionDuringEditing_ = false;
    bool editing_ = false;
    bool dragInteractionEnabled_ = false;

    PointerState pointer_;
    VelocityTracker velocity_;
    std::optional<SwipeState> swipe_;
    std::optional<ReorderState> reorder_;
    Animation scrollAnimation_;
    QPointer<QMenu> openMenu_;

    std::optional<IndexPath> dropRow_;
    DropProposal dropProposal_;
    std::optional<DropSession> dropSession_;

    SectionIndexView* sectionIndex_ = nullptr;
    std::vector<std::string> indexTitles_;
    QPointer<QWidget> tableHeaderView_;
    QPointer<QWidget> tableFooterView_;
    QWidget* dropIndicator_ = nullptr;

    ThemedColor background_;
    ThemedColor separator_;
    ThemedColor tint_;
    ThemedColor headerText_;
};

}  // namespace tickora
