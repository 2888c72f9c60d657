/*
 * A scroll area that lays out rows from a data source and a delegate without a widget for every
 * row. rebuildLayout asks for counts, titles and heights and caches each section's top, header and
 * footer heights and row offsets in sections_. layoutVisibleRows turns the scroll position into
 * the rows and sections in sight: it recycles cells that left into reusePool_ by reuse identifier
 * and asks the data source only for rows newly in sight. Data changes drop the cache through
 * relayoutAll, deferred while an update batch is open. The selection is kept as index paths and
 * shifted on inserts, deletes and moves. Mouse input drives a state machine in pointer_ that turns
 * a press into a tap, a scroll with fling, a swipe, a reorder, an item drag, or, after a hold, a
 * context menu.
 */
#include "platform/ui/TableView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QScrollBar>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

namespace tickora {
namespace {

// The inset a grouped row keeps on each side.
constexpr int kInsetGroupedMargin = 20;
constexpr int kSectionIndexWidth = 18;
// How long a press must stay in place before its context menu opens.
constexpr double kHoldSeconds = 0.5;

// Touch presses never start a reorder or item drag by dragging a row; mouseMoveEvent checks this.
bool isTouch(const QMouseEvent* event) {
    const QPointingDevice* device = event->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

}  // namespace

// --- Delegate defaults ---

double TableViewDelegate::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    // rebuildLayout replaces this answer with the table's rowHeight_.
    return TableView::automaticDimension;
}
double TableViewDelegate::heightForHeaderInSection(TableView&, int) {
    // rebuildLayout replaces this answer with sectionHeaderHeight_, and then with the style's
    // default.
    return TableView::automaticDimension;
}
double TableViewDelegate::heightForFooterInSection(TableView&, int) {
    // rebuildLayout replaces this answer with sectionFooterHeight_, and then with the height of
    // the wrapped footer text.
    return TableView::automaticDimension;
}

// --- The section index along the trailing edge ---

class TableView::SectionIndexView : public QWidget {
  public:
    // Lives in the viewport and stays hidden until rebuildLayout finds index titles;
    // layoutVisibleRows pins it to the viewport's trailing edge on each pass.
    explicit SectionIndexView(TableView* table) : QWidget(table->viewport()), table_(table) {
        setObjectName("tableSectionIndex");
        setFixedWidth(kSectionIndexWidth);
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const auto& titles = table_->indexTitles_;
        if (titles.empty()) return;
        QPainter painter(this);
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(table_->tintColor());
        // Each title gets an equal slice of the strip. For example, 26 titles on 520 px get 20 px
        // each.
        const double step = double(height()) / double(titles.size());
        for (std::size_t i = 0; i < titles.size(); ++i) {
            painter.drawText(QRectF(0, step * double(i), width(), step), Qt::AlignCenter,
                             QString::fromStdString(titles[i]));
        }
    }
    void mousePressEvent(QMouseEvent* event) override { choose(event->position().y()); }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Dragging along the strip keeps choosing, so sliding a finger down walks through the
        // sections.
        if (event->buttons() & Qt::LeftButton) choose(event->position().y());
    }

  private:
    void choose(double y) {
        const auto& titles = table_->indexTitles_;
        if (titles.empty() || !table_->dataSource_ || height() <= 0) return;
        // The reverse of the painted slices: y 250 on a 520 px strip with 26 titles gives
        // int(250·26/520) = 12. The clamp catches presses at or past either end.
        const int index = std::clamp(int(y * double(titles.size()) / height()), 0, int(titles.size()) - 1);
        const int section = table_->dataSource_->sectionForSectionIndexTitle(*table_, titles[index], index);
        // A title without a section of its own leaves the list where it is.
        if (section >= 0 && section < table_->numberOfSections()) table_->scrollToSection(section);
    }
    TableView* table_;
};

// --- Construction ---

TableView::TableView(Style style, QWidget* parent) : QAbstractScrollArea(parent), style_(style) {
    setObjectName("tableView");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // Without tracking, mouseMoveEvent only sees moves made with a button held, which is all the
    // pointer state machine handles.
    viewport()->setMouseTracking(false);
    sectionIndex_ = new SectionIndexView(this);
    // One arrow or wheel step scrolls 20 px.
    verticalScrollBar()->setSingleStep(20);
}

TableView::~TableView() {
    dataSource_ = nullptr;
    delegate_ = nullptr;
}

void TableView::setDropDelegate(TableViewDropDelegate* delegate) {
    dropDelegate_ = delegate;
    // Drops are accepted only while a drop delegate is set. The viewport needs the flag too,
    // because in a scroll area the viewport receives the events.
    setAcceptDrops(delegate != nullptr);
    viewport()->setAcceptDrops(delegate != nullptr);
}

// --- Cells ---

void TableView::registerCell(const std::string& identifier, CellFactory factory) {
    // Registering the same identifier again replaces the earlier factory.
    factories_[identifier] = std::move(factory);
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = reusePool_.find(identifier);
    if (it == reusePool_.end() || it->second.empty()) return nullptr;
    // Hands out the most recently pooled cell and resets it with prepareForReuse first. With
    // nothing pooled, the result is null.
    TableViewCell* cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const std::string& identifier, const IndexPath&) {
    // Tries in this order: a pooled cell, then the registered factory, then a plain cell. The
    // factory may return null and fall through. The plain cell carries the identifier, so it joins
    // the pool when it scrolls away.
    if (TableViewCell* cell = dequeueReusableCellWithIdentifier(identifier)) return cell;
    if (auto it = factories_.find(identifier); it != factories_.end() && it->second) {
        if (TableViewCell* cell = it->second()) return cell;
    }
    return new TableViewCell(TableViewCell::CellStyle::Default, identifier);
}

int TableView::cellCount() const {
    // Counts cells on screen plus pooled ones; retained cells that scrolled away are not counted.
    std::size_t count = visible_.size();
    for (const auto& [identifier, cells] : reusePool_) count += cells.size();
    return int(count);
}

// --- Layout ---

int TableView::rowLeft() const {
    return style_ == Style::InsetGrouped ? kInsetGroupedMargin : 0;
}

int TableView::rowWidth() const {
    const int index = indexTitles_.empty() ? 0 : kSectionIndexWidth;
    const int margins = style_ == Style::InsetGrouped ? 2 * kInsetGroupedMargin : 0;
    // Example: a 390 px viewport in inset-grouped style with an index gives 390 − 40 − 18 = 332.
    return std::max(0, viewport()->width() - margins - index);
}

int TableView::defaultHeaderHeight(int section, bool hasTitle) const {
    // Plain lists take 28 px with a title and none without. Grouped lists take 44 px with a title,
    // otherwise 24 px above the first section and 12 px between later ones.
    if (!isGrouped()) return hasTitle ? 28 : 0;
    if (hasTitle) return 44;
    return section == 0 ? 24 : 12;
}

int TableView::defaultFooterHeight(int, const std::string& title) const {
    // A footer without a title is a 12 px gap in grouped style and nothing in plain style.
    if (title.empty()) return isGrouped() ? 12 : 0;
    QFont font = this->font();
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    // The text wraps at the row width less 32, and never narrower than 40. This is why resizeEvent
    // drops the layout when the width changes.
    const int width = std::max(40, rowWidth() - 32);
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, QString::fromStdString(title));
    return bounds.height() + 18;
}

void TableView::rebuildLayout() {
    sections_.clear();
    indexTitles_.clear();
    tableHeaderHeight_ = tableHeaderView_ ? tableHeaderView_->sizeHint().height() : 0;
    // A header without a size hint that already has a height keeps that height.
    if (tableHeaderView_ && tableHeaderView_->height() > 0 && tableHeaderView_->sizeHint().height() <= 0)
        tableHeaderHeight_ = tableHeaderView_->height();
    // Sections start below the table header.
    int y = tableHeaderHeight_;
    if (dataSource_) {
        indexTitles_ = dataSource_->sectionIndexTitles(*this);
        const int count = std::max(0, dataSource_->numberOfSections(*this));
        sections_.resize(std::size_t(count));
        for (int s = 0; s < count; ++s) {
            SectionLayout& section = sections_[std::size_t(s)];
            section.headerTitle = dataSource_->titleForHeaderInSection(*this, s);
            section.footerTitle = dataSource_->titleForFooterInSection(*this, s);
            double header = delegate_ ? delegate_->heightForHeaderInSection(*this, s) : automaticDimension;
            // Header heights resolve in three steps: the delegate's answer, then a negative answer
            // falls to the table-wide sectionHeaderHeight_, then a still-negative value falls to
            // the style default.
            if (header < 0) header = sectionHeaderHeight_;
            if (header < 0) header = defaultHeaderHeight(s, !section.headerTitle.empty());
            double footer = delegate_ ? delegate_->heightForFooterInSection(*this, s) : automaticDimension;
            // Footers resolve the same way as headers, ending at the height of the wrapped footer
            // text.
            if (footer < 0) footer = sectionFooterHeight_;
            if (footer < 0) footer = defaultFooterHeight(s, section.footerTitle);
            section.top = y;
            section.headerHeight = int(std::lround(header));
            section.footerHeight = int(std::lround(footer));
            const int rows = std::max(0, dataSource_->numberOfRowsInSection(*this, s));
            // rowTops holds one entry per row plus one: each row's offset below the header, and
            // finally the total row height. Heights 44 and 60 give {0, 44, 104}, and rowHeightAt
            // takes differences of neighbours.
            section.rowTops.resize(std::size_t(rows) + 1);
            int rowY = 0;
            for (int r = 0; r < rows; ++r) {
                section.rowTops[std::size_t(r)] = rowY;
                double height =
                    delegate_ ? delegate_->heightForRowAtIndexPath(*this, {s, r}) : automaticDimension;
                // A negative height falls back to rowHeight_, and a value still negative counts as
                // 0 px, which hides the row.
                if (height < 0) height = rowHeight_;
                rowY += std::max(0, int(std::lround(height)));
            }
            section.rowTops[std::size_t(rows)] = rowY;
            y = section.bottom();
        }
    }
    // The table footer adds its size hint, with a negative hint counting as nothing.
    const int footerHeight = tableFooterView_ ? std::max(tableFooterView_->sizeHint().height(), 0) : 0;
    contentHeight_ = y + footerHeight;
    // rowWidth reserves the strip's width only while titles exist, matching when it is shown here.
    sectionIndex_->setVisible(!indexTitles_.empty());
    layoutValid_ = true;
}

int TableView::numberOfRowsInSection(int section) const {
    // Answers from the cached layout, so it follows the data source only after the next rebuild.
    if (section < 0 || section >= int(sections_.size())) return 0;
    return sections_[std::size_t(section)].rowCount();
}

bool TableView::isValid(const IndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < int(sections_.size()) && indexPath.row >= 0 &&
           indexPath.row < sections_[std::size_t(indexPath.section)].rowCount();
}

int TableView::rowTop(const IndexPath& indexPath) const {
    // There are no bounds checks; callers test isValid first.
    const SectionLayout& section = sections_[std::size_t(indexPath.section)];
    return section.rowsTop() + section.rowTops[std::size_t(indexPath.row)];
}

int TableView::rowHeightAt(const IndexPath& indexPath) const {
    const SectionLayout& section = sections_[std::size_t(indexPath.section)];
    return section.rowTops[std::size_t(indexPath.row) + 1] - section.rowTops[std::size_t(indexPath.row)];
}

QRect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
    if (!isValid(indexPath)) return {};
    return QRect(rowLeft(), rowTop(indexPath), rowWidth(), rowHeightAt(indexPath));
}

QRect TableView::rectForSection(int section) const {
    if (section < 0 || section >= int(sections_.size())) return {};
    const SectionLayout& layout = sections_[std::size_t(section)];
    // A section spans the full viewport width, unlike its rows, which are inset.
    return QRect(0, layout.top, viewport()->width(), layout.bottom() - layout.top);
}

QRect TableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= int(sections_.size())) return {};
    const SectionLayout& layout = sections_[std::size_t(section)];
    return QRect(0, layout.top, viewport()->width(), layout.headerHeight);
}

QRect TableView::rowRectInViewport(const IndexPath& indexPath) const {
    QRect rect = rectForRowAtIndexPath(indexPath);
    // Only y changes between content and viewport, because there is no horizontal scrolling.
    rect.moveTop(viewportPointFromContent(rect.topLeft()).y());
    return rect;
}

QPoint TableView::contentPointFromViewport(QPoint point) const {
    // Example: scroll value 100 and a top inset of 20 put viewport y 50 at content y 130.
    return QPoint(point.x(), point.y() + scrollValue() - contentInset_.top());
}

QPoint TableView::viewportPointFromContent(QPoint point) const {
    return QPoint(point.x(), point.y() - scrollValue() + contentInset_.top());
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(QPoint point) const {
    const int y = point.y();
    // Finds the first section starting below y; the section before it is the only one that can
    // hold y.
    auto it = std::upper_bound(sections_.begin(), sections_.end(), y,
                               [](int value, const SectionLayout& section) { return value < section.top; });
    if (it == sections_.begin()) return std::nullopt;
    --it;
    const int section = int(it - sections_.begin());
    const int inRows = y - it->rowsTop();
    // Points in a header, in a footer, above the first section or past the last row give nullopt.
    if (inRows < 0 || it->rowCount() == 0 || inRows >= it->rowTops.back()) return std::nullopt;
    // Picks the last row whose top is at or above the point. With tops {0, 44, 104} and inRows 50,
    // upper_bound stops at index 2, giving row 1.
    auto row = std::upper_bound(it->rowTops.begin(), it->rowTops.end(), inRows);
    return IndexPath{section, int(row - it->rowTops.begin()) - 1};
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    // Searches the cells on screen only, so a row scrolled away gives nullopt.
    for (const auto& [indexPath, visible] : visible_)
        if (visible == cell) return indexPath;
    return std::nullopt;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
    const auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& [indexPath, cell] : visible_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (const auto& [indexPath, cell] : visible_) paths.push_back(indexPath);
    return paths;
}

QWidget* TableView::headerViewForSection(int section) const {
    const auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second.data();
}

QWidget* TableView::footerViewForSection(int section) const {
    const auto it = footers_.find(section);
    return it == footers_.end() ? nullptr : it->second.data();
}

int TableView::scrollValue() const {
    return verticalScrollBar()->value();
}

int TableView::maximumScrollValue() const {
    // Example: 800 px of content, insets of 20 and 0, and a 600 px viewport allow scrolling to
    // 220. Content shorter than the viewport gives 0.
    return std::max(0, contentHeight_ + contentInset_.top() + contentInset_.bottom() - viewport()->height());
}

void TableView::setScrollValue(int value) {
    // A change of the scroll bar's value makes the scroll area call scrollContentsBy, which lays
    // the rows out again.
    verticalScrollBar()->setValue(std::clamp(value, 0, maximumScrollValue()));
}

void TableView::updateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, maximumScrollValue());
    // The page step is at least 1, even in an empty viewport.
    bar->setPageStep(std::max(1, viewport()->height()));
}

void TableView::recycleCell(const IndexPath& indexPath, TableViewCell* cell) {
    // The delegate hears of the cell first. The effect and mask a fade or swipe may have left are
    // then cleared, so a cell reused later starts plain.
    if (delegate_) delegate_->didEndDisplayingCell(*this, *cell, indexPath);
    cell->hide();
    cell->setGraphicsEffect(nullptr);
    cell->clearMask();
    // A retained cell stays with its owner, which hands the same cell back when the row returns.
    if (cell->isRetainedByOwner()) return;
    // A cell without an identifier cannot be dequeued, so it is deleted once control returns to
    // the event loop.
    if (cell->reuseIdentifier().empty()) {
        cell->deleteLater();
        return;
    }
    reusePool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::recycleAllCells() {
    // A moved-from map is only valid but unspecified, so clear makes it surely empty before the
    // delegate callbacks run.
    auto cells = std::move(visible_);
    visible_.clear();
    for (auto& [indexPath, cell] : cells) recycleCell(indexPath, cell);
}

void TableView::clearSupplementaryViews() {
    // Hidden at once: until it is deleted, an old header or footer would cover the new rows.
    for (auto* views : {&headers_, &footers_})
        for (auto& [section, view] : *views)
            if (view) {
                view->hide();
                view->deleteLater();
            }
    headers_.clear();
    footers_.clear();
}

void TableView::applyCellState(TableViewCell* cell, const IndexPath& indexPath) {
    const SectionLayout& section = sections_[std::size_t(indexPath.section)];
    const bool first = indexPath.row == 0;
    const bool last = indexPath.row == section.rowCount() - 1;
    using Position = TableViewCell::GroupPosition;
    // Example: a section's only row in inset-grouped style is Single, so both its corners round.
    if (style_ == Style::InsetGrouped)
        cell->setGroupPosition(first && last ? Position::Single
                               : first       ? Position::First
                               : last        ? Position::Last
                                             : Position::Middle);
    else
        cell->setGroupPosition(Position::None);
    cell->setDefaultBackgroundColor(isGrouped() ? Color::named("secondarySystemGroupedBackground")
                                                : backgroundColor());
    // A grouped section's last row draws no separator; plain lists keep one under every row.
    cell->setShowsSeparator(!last || !isGrouped());
    cell->setSeparatorColor(separatorColor());
    // Selection circles appear only while editing with multiple selection. A reorder handle
    // appears only where the data source lets that row move.
    const bool multiple = editing_ && allowsMultipleSelectionDuringEditing_;
    const bool movable = editing_ && dataSource_ && dataSource_->canMoveRowAtIndexPath(*this, indexPath);
    cell->setEditing(editing_, multiple, movable);
    // Selection and highlight come from the table's own sets, so a reused cell never keeps another
    // row's state.
    cell->setSelected(selected_.count(indexPath) != 0);
    cell->setHighlighted(highlighted_ == indexPath);
}

QWidget* TableView::makeStandardHeader(const std::string& title, bool footer) const {
    // The label has no parent yet; layoutSupplementaryViews puts it in the viewport.
    auto* label = new QLabel(QString::fromStdString(title));
    label->setObjectName(footer ? "tableSectionFooter" : "tableSectionHeader");
    label->setWordWrap(footer);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // The indent lines the text up with the row content: 36 px in inset-grouped style and 16 px
    // elsewhere.
    const int indent = rowLeft() + 16;
    QPalette palette = label->palette();
    const QColor text = sectionHeaderTextColor();
    if (footer) {
        font.setPixelSize(13);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(indent, 6, indent, 6);
        palette.setColor(QPalette::WindowText, Color::secondaryLabel());
    } else if (isGrouped()) {
        font.setPixelSize(13);
        label->setText(label->text().toUpper());
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->setContentsMargins(indent, 0, indent, 7);
        palette.setColor(QPalette::WindowText, text);
    } else {
        font.setPixelSize(15);
        font.setBold(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setContentsMargins(16, 0, 16, 0);
        // A plain header stays pinned over the rows scrolling beneath it, so it fills its own
        // background.
        label->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, Color::secondarySystemBackground());
        palette.setColor(QPalette::WindowText, text);
    }
    label->setFont(font);
    label->setPalette(palette);
    return label;
}

void TableView::layoutSupplementaryViews(int firstSection, int lastSection) {
    // viewTop is the content y at the top of the viewport.
    const int viewTop = scrollValue() - contentInset_.top();
    // Headers and footers stop short of the index strip.
    const int width = viewport()->width() - (indexTitles_.empty() ? 0 : kSectionIndexWidth);
    // Views of sections that left the screen go; the delegate makes them again when they return.
    for (auto* map : {&headers_, &footers_}) {
        for (auto it = map->begin(); it != map->end();) {
            // When nothing is in sight, the range is −1 to −2, so every view is dropped and the
            // loop below does not run.
            if (it->first < firstSection || it->first > lastSection) {
                if (it->second) {
                    it->second->hide();
                    it->second->deleteLater();
                }
                it = map->erase(it);
            } else {
                ++it;
            }
        }
    }
    for (int s = firstSection; s <= lastSection && s >= 0; ++s) {
        const SectionLayout& section = sections_[std::size_t(s)];
        if (section.headerHeight > 0) {
            // operator[] adds an empty entry the first time. Views are made once each time a
            // section appears and are only moved on later passes.
            QPointer<QWidget>& header = headers_[s];
            if (!header) {
                QWidget* view = delegate_ ? delegate_->viewForHeaderInSection(*this, s) : nullptr;
                // The delegate's view wins; otherwise a standard label is made, but only for a
                // non-empty title. Without either, the entry stays empty, and the delegate is
                // asked again on the next pass.
                if (!view && !section.headerTitle.empty())
                    view = makeStandardHeader(section.headerTitle, false);
                header = view;
                if (view) {
                    view->setParent(viewport());
                    view->show();
                }
            }
            if (header) {
                // A plain header pins to the top until the section's last row pushes it up.
                // Example: with the section at 0, a 28 px header, no footer and the bottom at 300,
                // viewTop 100 puts it at 100, and viewTop 290 puts it at min(290, 272) = 272.
                int y = section.top;
                // Plain lists keep the header of the section at the top in sight.
                if (!isGrouped() && y < viewTop)
                    y = std::min(viewTop, section.bottom() - section.footerHeight - section.headerHeight);
                header->setGeometry(0, viewportPointFromContent({0, y}).y(), width, section.headerHeight);
                // Raised so that it covers cells placed earlier in this pass.
                header->raise();
            }
        }
        if (section.footerHeight > 0) {
            QPointer<QWidget>& footer = footers_[s];
            if (!footer) {
                QWidget* view = delegate_ ? delegate_->viewForFooterInSection(*this, s) : nullptr;
                if (!view && !section.footerTitle.empty())
                    view = makeStandardHeader(section.footerTitle, true);
                footer = view;
                if (view) {
                    view->setParent(viewport());
                    view->show();
                }
            }
            if (footer)
                footer->setGeometry(
                    0, viewportPointFromContent({0, section.bottom() - section.footerHeight}).y(), width,
                    section.footerHeight);
        }
    }
}

void TableView::layoutVisibleRows() {
    // A call that arrives while a pass runs, for example from a delegate callback or a geometry
    // change, is dropped rather than nested.
    if (inLayout_) return;
    inLayout_ = true;
    ensureLayout();
    // top and bottom are the content range the viewport shows.
    const int top = scrollValue() - contentInset_.top();
    const int bottom = top + viewport()->height();

    std::vector<IndexPath> wanted;
    // −1 and −2 make an empty section range when no section is in sight.
    int firstSection = -1, lastSection = -2;
    auto sectionIt =
        std::upper_bound(sections_.begin(), sections_.end(), top,
                         [](int value, const SectionLayout& section) { return value < section.top; });
    // Steps back to the last section starting at or above top, which may reach into the view.
    if (sectionIt != sections_.begin()) --sectionIt;
    for (; sectionIt != sections_.end() && sectionIt->top < bottom; ++sectionIt) {
        const int s = int(sectionIt - sections_.begin());
        if (sectionIt->bottom() <= top) continue;
        if (firstSection < 0) firstSection = s;
        lastSection = s;
        const int rowsTop = sectionIt->rowsTop();
        const auto& tops = sectionIt->rowTops;
        if (sectionIt->rowCount() == 0) continue;
        // The last entry of rowTops is left out of the search, so r stays a real row. With tops
        // {0, 44, 104, 148} and top − rowsTop = 50, the search stops at index 2, giving r = 1.
        auto first = std::upper_bound(tops.begin(), tops.end() - 1, top - rowsTop);
        int r = std::max(0, int(first - tops.begin()) - 1);
        for (; r < sectionIt->rowCount() && rowsTop + tops[std::size_t(r)] < bottom; ++r) {
            if (tops[std::size_t(r) + 1] == tops[std::size_t(r)]) continue;  // a row of no height
            wanted.push_back({s, r});
        }
    }
    if (reorder_) {
        // The dragged row keeps its cell while the list scrolls under the snapshot.
        if (std::find(wanted.begin(), wanted.end(), reorder_->from) == wanted.end())
            wanted.push_back(reorder_->from);
    }

    for (auto it = visible_.begin(); it != visible_.end();) {
        // Each cell that left the wanted set is taken out of visible_ before recycling, so the
        // delegate's callback already sees it gone.
        if (std::find(wanted.begin(), wanted.end(), it->first) == wanted.end()) {
            TableViewCell* cell = it->second;
            const IndexPath path = it->first;
            it = visible_.erase(it);
            recycleCell(path, cell);
        } else {
            ++it;
        }
    }
    for (const IndexPath& indexPath : wanted) {
        TableViewCell* cell = cellForRowAtIndexPath(indexPath);
        // A row already on screen keeps its cell, and with it any state the cell holds; only its
        // state and geometry are refreshed.
        const bool fresh = cell == nullptr;
        if (fresh) {
            cell = dataSource_ ? dataSource_->cellForRowAtIndexPath(*this, indexPath) : nullptr;
            // A row the data source leaves without a cell gets an empty cell, so the layout has no
            // gaps.
            if (!cell) {
                devlog("TableView: no cell for row %s", indexPath.description().c_str());
                cell = new TableViewCell();
            }
            visible_[indexPath] = cell;
            if (cell->parentWidget() != viewport()) cell->setParent(viewport());
        }
        applyCellState(cell, indexPath);
        QRect rect = rowRectInViewport(indexPath);
        // The swiped row is moved sideways by the current swipe offset.
        if (swipe_ && swipe_->indexPath == indexPath) rect.translate(int(std::lround(swipe_->offset)), 0);
        cell->setGeometry(rect);
        // willDisplayCell runs once per appearance, after the cell has its geometry.
        if (fresh && delegate_) delegate_->willDisplayCell(*this, *cell, indexPath);
        // The dragged row's cell stays placed but hidden while its snapshot follows the pointer.
        cell->setVisible(!(reorder_ && reorder_->from == indexPath));
    }
    // Headers and footers are placed after the cells, so raising them puts them on top.
    layoutSupplementaryViews(firstSection, lastSection);

    if (tableHeaderView_) {
        tableHeaderView_->setGeometry(0, viewportPointFromContent({0, 0}).y(), viewport()->width(),
                                      tableHeaderHeight_);
        tableHeaderView_->show();
    }
    if (tableFooterView_) {
        // The footer gets the content below the last section, which is the height rebuildLayout
        // reserved for it.
        const int height =
            contentHeight_ - (sections_.empty() ? tableHeaderHeight_ : sections_.back().bottom());
        tableFooterView_->setGeometry(0, viewportPointFromContent({0, contentHeight_ - height}).y(),
                                      viewport()->width(), height);
        tableFooterView_->show();
    }
    if (!indexTitles_.empty()) {
        // The index is pinned to the viewport, not the content, so it stays still while the list
        // scrolls.
        sectionIndex_->setGeometry(viewport()->width() - kSectionIndexWidth, 0, kSectionIndexWidth,
                                   viewport()->height());
        sectionIndex_->raise();
        sectionIndex_->update();
    }
    if (swipe_) positionSwipe();
    // The snapshot is raised above the cells placed in this pass.
    if (reorder_ && reorder_->snapshot) reorder_->snapshot->raise();
    viewport()->update();
    inLayout_ = false;
}

// --- Data ---

void TableView::reloadData() {
    // A reload forgets the selection, as the platform's does.
    selected_.clear();
    relayoutAll();
}

void TableView::rebuildAfterUpdate() {
    // Inside a batch the rebuild waits for the outermost endUpdates.
    if (updateDepth_ == 0) relayoutAll();
}

void TableView::relayoutAll() {
    // Every cached widget may now belong to a different row, so the swipe, highlight, cells and
    // headers are all dropped. The next pass asks the data source for each row in sight again.
    closeSwipeActions(false);
    highlighted_.reset();
    recycleAllCells();
    clearSupplementaryViews();
    layoutValid_ = false;
    ensureLayout();
    layoutVisibleRows();
}

void TableView::ensureLayout() {
    if (layoutValid_) return;
    rebuildLayout();
    updateScrollRange();
}

void TableView::endUpdates() {
    // Only the outermost endUpdates rebuilds; an extra call at depth 0 does nothing.
    if (updateDepth_ > 0 && --updateDepth_ == 0) rebuildAfterUpdate();
}

void TableView::performBatchUpdates(const std::function<void()>& updates,
                                    const std::function<void(bool)>& completion) {
    beginUpdates();
    if (updates) updates();
    endUpdates();
    // The completion runs at once and always with true, after the rebuild.
    if (completion) completion(true);
}

namespace {
void fadeIn(TableView& table, const std::vector<IndexPath>& paths, TableView::RowAnimation animation) {
    // Only rows with a cell on screen fade in. The cell jumps to transparent and fades to opaque
    // over 0.25 s, and then the effect is removed so the cell paints normally. The guard covers a
    // cell deleted during the fade.
    if (animation == TableView::RowAnimation::None) return;
    for (const IndexPath& path : paths) {
        if (TableViewCell* cell = table.cellForRowAtIndexPath(path)) {
            QPointer<TableViewCell> guard(cell);
            Animator::fade(cell, 0, 0);
            Animator::fade(cell, 1, 0.25, [guard](bool) {
                if (guard) guard->setGraphicsEffect(nullptr);
            });
        }
    }
}
}  // namespace

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    rebuildAfterUpdate();
    // Cells exist only after the rebuild, so fading waits until no batch is open.
    if (updateDepth_ == 0) fadeIn(*this, indexPaths, animation);
}

void TableView::reloadSections(const std::vector<int>& sections, RowAnimation animation) {
    rebuildAfterUpdate();
    // Only rows of the listed sections that are on screen fade.
    if (updateDepth_ > 0) return;
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : visible_)
        if (std::find(sections.begin(), sections.end(), path.section) != sections.end())
            paths.push_back(path);
    fadeIn(*this, paths, animation);
}

void TableView::shiftSelection(const std::function<std::optional<IndexPath>(const IndexPath&)>& map) {
    // Paths mapped to nullopt are dropped. A set merges any two paths that land on the same row.
    std::set<IndexPath> shifted;
    for (const IndexPath& path : selected_)
        if (auto moved = map(path)) shifted.insert(*moved);
    selected_ = std::move(shifted);
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    auto sorted = indexPaths;
    // Ascending order works because each inserted path is in the new numbering. Example: with row
    // 2 selected, inserting rows 1 and 2 moves it to 3 and then to 4, which is its place after
    // both insertions.
    std::sort(sorted.begin(), sorted.end());
    for (const IndexPath& inserted : sorted) {
        shiftSelection([&](const IndexPath& path) -> std::optional<IndexPath> {
            if (path.section == inserted.section && path.row >= inserted.row)
                return IndexPath{path.section, path.row + 1};
            return path;
        });
    }
    rebuildAfterUpdate();
    if (updateDepth_ == 0) fadeIn(*this, indexPaths, animation);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation) {
    auto sorted = indexPaths;
    // Deletions run from the bottom up, so each index is still in the old numbering. Example: with
    // row 3 selected, deleting rows 2 and 1 gives 2 and then 1. Running upwards would move it to 2
    // and then drop it as deleted.
    std::sort(sorted.rbegin(), sorted.rend());
    for (const IndexPath& deleted : sorted) {
        shiftSelection([&](const IndexPath& path) -> std::optional<IndexPath> {
            if (path == deleted) return std::nullopt;
            if (path.section == deleted.section && path.row > deleted.row)
                return IndexPath{path.section, path.row - 1};
            return path;
        });
    }
    rebuildAfterUpdate();
}

void TableView::moveRowAtIndexPath(const IndexPath& from, const IndexPath& to) {
    // A move is a removal followed by an insertion. Example: moving row 1 to 3 in one section
    // moves a selected row 2 up to 1.
    shiftSelection([&](const IndexPath& path) -> std::optional<IndexPath> {
        if (path == from) return to;
        IndexPath moved = path;
        if (moved.section == from.section && moved.row > from.row) --moved.row;
        if (moved.section == to.section && moved.row >= to.row) ++moved.row;
        return moved;
    });
    rebuildAfterUpdate();
}

void TableView::setRowHeight(double height) {
    rowHeight_ = height;
    // The layout is rebuilt on the next pass; a hidden table waits until it is laid out again.
    layoutValid_ = false;
    if (isVisible()) layoutVisibleRows();
}

// --- Scrolling ---

QPointF TableView::contentOffset() const {
    // With a 20 px top inset, scroll value 0 is offset −20, so the content starts below the inset.
    return QPointF(0, scrollValue() - contentInset_.top());
}

void TableView::setContentOffset(QPointF offset, bool animated) {
    // A new offset cancels any glide or animated scroll still running.
    scrollAnimation_.stop();
    ensureLayout();
    // Example: offset −20 with a 20 px top inset targets scroll value 0.
    const int target =
        std::clamp(int(std::lround(offset.y())) + contentInset_.top(), 0, maximumScrollValue());
    if (!animated) {
        setScrollValue(target);
        return;
    }
    const int start = scrollValue();
    QPointer<TableView> self(this);
    // Steps from the current value to the target over 0.3 s; the guard covers a table destroyed
    // meanwhile.
    scrollAnimation_ = Animator::animate(
        0.3,
        [self, start, target](double f) {
            if (self) self->setScrollValue(int(std::lround(start + (target - start) * f)));
        },
        {}, AnimationCurve::EaseInOut, this);
}

void TableView::setContentInset(QMargins inset) {
    // The content offset is read before the inset changes and set again after, so the rows stay
    // where they were on screen.
    const QPointF offset = contentOffset();
    contentInset_ = inset;
    updateScrollRange();
    setContentOffset(offset);
    layoutVisibleRows();
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    ensureLayout();
    if (!isValid(indexPath)) return;
    const QRect row = rectForRowAtIndexPath(indexPath);
    // The height of the area between the top and bottom insets.
    const int height = viewport()->height() - contentInset_.top() - contentInset_.bottom();
    // A plain list's header stays on top, so a row scrolled to the top sits below it.
    const int header = isGrouped() ? 0 : sections_[std::size_t(indexPath.section)].headerHeight;
    const int current = int(contentOffset().y());
    int y = current;
    switch (position) {
        case ScrollPosition::Top:
            y = row.top() - header;
            break;
        case ScrollPosition::Middle:
            y = row.center().y() - height / 2;
            break;
        case ScrollPosition::Bottom:
            // QRect::bottom is one less than top plus height, hence the + 1.
            y = row.bottom() + 1 - height;
            break;
        case ScrollPosition::None:
            // Scrolls only as far as needed to show the whole row; a row already in full view
            // stays put. Example: a 600 px view at offset 0 and a row from 700 to 743 give y =
            // 144.
            if (row.top() - header < current)
                y = row.top() - header;
            else if (row.bottom() + 1 > current + height)
                y = row.bottom() + 1 - height;
            break;
    }
    setContentOffset(QPointF(0, y), animated);
}

void TableView::scrollToSection(int section) {
    // There is no bounds check; the index strip passes only sections in range. The jump is instant
    // and lands on the section's header.
    setContentOffset(QPointF(0, sections_[std::size_t(section)].top), false);
}

void TableView::scrollContentsBy(int, int) {
    // Scrolling closes open swipe actions, unless the scroll comes from the swipe itself.
    if (swipe_ && pointer_.mode != PointerMode::Swiping) closeSwipeActions(false);
    layoutVisibleRows();
    if (delegate_) delegate_->scrollViewDidScroll(*this);
    emit didScroll();
}

// The glide goes against the pointer's motion. Example: lifting while moving up at −1000 px/s
// gives distance −350, so the list scrolls on 350 px further down its content.
void TableView::fling(double velocity) {
    // The list glides on for about a third of a second's worth of its speed.
    const int distance = int(std::lround(velocity * 0.35));
    // Below 200 px/s there is no glide, and the end of deceleration is reported at once.
    if (std::abs(velocity) < 200 || distance == 0) {
        if (delegate_) delegate_->scrollViewDidEndDecelerating(*this);
        return;
    }
    const int start = scrollValue();
    const int target = std::clamp(start - distance, 0, maximumScrollValue());
    QPointer<TableView> self(this);
    scrollAnimation_ = Animator::animate(
        0.8,
        [self, start, target](double f) {
            if (self) self->setScrollValue(int(std::lround(start + (target - start) * f)));
        },
        [self](bool finished) {
            // The end is reported only when the glide reports that it finished.
            if (self && finished && self->delegate_) self->delegate_->scrollViewDidEndDecelerating(*self);
        },
        AnimationCurve::EaseOut, this);
}

// --- Selection ---

void TableView::setAllowsMultipleSelectionDuringEditing(bool allows) {
    allowsMultipleSelectionDuringEditing_ = allows;
    // Cells show selection circles only while editing, so outside editing there is nothing to
    // redraw.
    if (editing_) layoutVisibleRows();
}

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool,
                                     ScrollPosition scrollPosition) {
    ensureLayout();
    // Editing and browsing each have their own multiple-selection option.
    const bool multiple = editing_ ? allowsMultipleSelectionDuringEditing_ : allowsMultipleSelection_;
    if (!indexPath) {
        selected_.clear();
    } else {
        // An invalid path changes nothing, not even the existing selection.
        if (!isValid(*indexPath)) return;
        if (!multiple) selected_.clear();
        selected_.insert(*indexPath);
        if (scrollPosition != ScrollPosition::None) scrollToRowAtIndexPath(*indexPath, scrollPosition, false);
    }
    // All cells on screen are synced, since clearing may have deselected several of them.
    for (auto& [path, cell] : visible_) cell->setSelected(selected_.count(path) != 0);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool) {
    selected_.erase(indexPath);
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    // selected_ is an ordered set, so with several rows selected this returns the first in
    // index-path order.
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    return {selected_.begin(), selected_.end()};
}

void TableView::deliverSelection(const IndexPath& indexPath) {
    const bool multiple = editing_ ? allowsMultipleSelectionDuringEditing_ : allowsMultipleSelection_;
    // In multiple mode, tapping a selected row deselects it.
    if (multiple && selected_.count(indexPath)) {
        deselectRowAtIndexPath(indexPath, true);
        if (delegate_) delegate_->didDeselectRowAtIndexPath(*this, indexPath);
        return;
    }
    // The delegate may redirect the selection to another row or cancel it by returning nullopt; an
    // invalid answer also cancels.
    std::optional<IndexPath> target =
        delegate_ ? delegate_->willSelectRowAtIndexPath(*this, indexPath) : indexPath;
    if (!target || !isValid(*target)) return;
    if (!multiple) {
        // The loop runs over a copy, because each deselection erases from selected_. The row being
        // selected is skipped, so it gets no deselect callback.
        auto previous = selected_;
        for (const IndexPath& path : previous) {
            if (path == *target) continue;
            deselectRowAtIndexPath(path, true);
            if (delegate_) delegate_->didDeselectRowAtIndexPath(*this, path);
        }
    }
    selected_.insert(*target);
    if (TableViewCell* cell = cellForRowAtIndexPath(*target)) cell->setSelected(true);
    if (delegate_) delegate_->didSelectRowAtIndexPath(*this, *target);
}

void TableView::tapRow(const IndexPath& indexPath) {
    // While editing, either editing option allows taps; otherwise allowsSelection_ decides.
    if (editing_ ? !(allowsSelectionDuringEditing_ || allowsMultipleSelectionDuringEditing_)
                 : !allowsSelection_)
        return;
    deliverSelection(indexPath);
}

void TableView::setHighlightedRow(std::optional<IndexPath> indexPath) {
    // A vetoed row counts as no highlight, so any current highlight is cleared.
    if (indexPath && delegate_ && !delegate_->shouldHighlightRowAtIndexPath(*this, *indexPath))
        indexPath.reset();
    if (highlighted_ == indexPath) return;
    if (highlighted_)
        if (TableViewCell* cell = cellForRowAtIndexPath(*highlighted_)) cell->setHighlighted(false);
    highlighted_ = indexPath;
    if (highlighted_)
        if (TableViewCell* cell = cellForRowAtIndexPath(*highlighted_)) cell->setHighlighted(true);
}

// --- Editing ---

void TableView::setEditing(bool editing, bool) {
    if (editing_ == editing) return;
    editing_ = editing;
    closeSwipeActions(false);
    // Selections of one mode do not carry into the other.
    selected_.clear();
    // Cells are laid out again so they show or hide their editing controls.
    layoutVisibleRows();
}

// --- Menus ---

// The preview heads the menu. The menu keeps its controller alive: the
// controller's view lives in the menu and goes with it.
void TableView::addContextMenuPreview(QMenu* menu, const std::shared_ptr<ViewController>& preview) {
    auto* holder = new QWidget(menu);
    holder->setObjectName("contextMenuPreview");
    QWidget* content = preview->view();
    content->setParent(holder);
    // Its preferred height holds; its width is the menu's concern, so the
    // content's own extent (with its leading margin again at the end) sets it.
    const QRect drawn = content->childrenRect();
    // The controller's preferred height wins when positive; otherwise the view's size hint
    // decides.
    const int height = preview->preferredContentSize().height() > 0 ? preview->preferredContentSize().height()
                                                                     : content->sizeHint().height();
    // Example: content drawn from x 12 to 211 gives a width of 211 + 1 + 12 = 224.
    const int width = drawn.isEmpty() ? content->sizeHint().width() : drawn.right() + 1 + drawn.left();
    holder->setFixedSize(std::max(width, 1), std::max(height, 1));
    content->setGeometry(holder->rect());
    content->show();
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(holder);
    // Inserted before the first entry, so the preview heads the menu.
    menu->insertAction(menu->actions().isEmpty() ? nullptr : menu->actions().front(), action);
    // The captured shared pointer is what keeps the controller alive; the lambda itself does
    // nothing when run.
    connect(menu, &QObject::destroyed, [preview] {});
}

bool TableView::showContextMenuForRow(const IndexPath& indexPath, QPoint contentPoint) {
    if (!isValid(indexPath)) return false;
    closeSwipeActions(false);
    std::vector<MenuElementPtr> children;
    std::string title;
    std::shared_ptr<ViewController> preview;
    if (delegate_) {
        if (auto configuration =
                delegate_->contextMenuConfigurationForRowAtIndexPath(*this, indexPath, contentPoint)) {
            if (MenuPtr menu = configuration->makeMenu()) {
                children = menu->children;
                title = menu->title;
            }
            // Made after the menu, whose making may change what it shows.
            preview = configuration->makePreview();
        }
    }
    // The swipe actions join the menu, so that a mouse reaches them without a swipe.
    std::vector<MenuElementPtr> swipeEntries;
    // An action whose title already appears among the delegate's entries is skipped, so it is not
    // listed twice.
    auto addActions = [&](const SwipeActionsConfigurationPtr& configuration) {
        if (!configuration) return;
        for (const auto& action : configuration->actions) {
            Menu probe;
            probe.children = children;
            if (probe.findAction(action->title)) continue;
            // The entry does nothing if the table is gone, and it passes the table as the source
            // view.
            QPointer<TableView> guard(this);
            auto entry = MenuAction::actionWithTitle(
                action->title, action->image,
                [guard, action](MenuAction&) {
                    if (guard) action->perform(guard.data());
                },
                MenuAction::State::Off, action->isDestructive() ? MenuAction::Destructive : MenuAction::None);
            swipeEntries.push_back(entry);
        }
    };
    if (delegate_) {
        addActions(delegate_->leadingSwipeActionsConfigurationForRowAtIndexPath(*this, indexPath));
        addActions(delegate_->trailingSwipeActionsConfigurationForRowAtIndexPath(*this, indexPath));
    }
    // The swipe actions form an untitled inline group after the delegate's entries.
    if (!swipeEntries.empty())
        children.push_back(Menu::menuWithTitle("", std::move(swipeEntries), {}, Menu::DisplayInline));
    // With nothing to show, it returns false: contextMenuEvent then ignores the event, and a hold
    // does not switch to menu mode.
    if (children.empty() && !preview) return false;
    auto menu = Menu::menuWithTitle(title, std::move(children));
    // Only one menu is open at a time.
    if (openMenu_) openMenu_->close();
    QMenu* qmenu = menu->makeQMenu(this);
    qmenu->setAttribute(Qt::WA_DeleteOnClose);
    if (!title.empty()) {
        QAction* heading = qmenu->insertSection(
            qmenu->actions().isEmpty() ? nullptr : qmenu->actions().front(), QString::fromStdString(title));
        // The title heads the menu as a disabled section that cannot be chosen.
        heading->setEnabled(false);
    }
    if (preview) addContextMenuPreview(qmenu, preview);
    openMenu_ = qmenu;
    // Opens at the press point, converted from content to screen coordinates.
    qmenu->popup(viewport()->mapToGlobal(viewportPointFromContent(contentPoint)));
    return true;
}

QMenu* TableView::openMenu() const {
    // Returns a menu only while it is still showing.
    return openMenu_ && openMenu_->isVisible() ? openMenu_.data() : nullptr;
}

void TableView::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint content = contentPointFromViewport(event->pos());
    if (auto row = indexPathForRowAtPoint(content)) {
        if (showContextMenuForRow(*row, content)) {
            event->accept();
            return;
        }
    }
    event->ignore();
}

// --- Pointer ---

void TableView::beginHold() {
    // Within one press, moving past the drag distance or releasing bumps the generation, so the
    // pending timer no longer matches and does nothing.
    const unsigned generation = ++pointer_.holdGeneration;
    QPointer<TableView> self(this);
    DispatchQueue::main().asyncAfter(kHoldSeconds, [self, generation] {
        if (self) self->holdElapsed(generation);
    });
}

void TableView::holdElapsed(unsigned generation) {
    if (generation != pointer_.holdGeneration || pointer_.mode != PointerMode::Pressed ||
        !pointer_.pressedRow)
        return;
    // The highlight goes before the menu opens. Menu mode leaves the rest of the press to the
    // release's default case, which does nothing.
    setHighlightedRow(std::nullopt);
    if (showContextMenuForRow(*pointer_.pressedRow, contentPointFromViewport(pointer_.pressViewport)))
        pointer_.mode = PointerMode::Menu;
}

void TableView::mousePressEvent(QMouseEvent* event) {
    // Presses of other buttons are ignored and passed on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // A press stops any glide, so the list can be caught mid-fling.
    scrollAnimation_.stop();
    const QPoint point = event->position().toPoint();
    pointer_ = PointerState{};
    pointer_.mode = PointerMode::Pressed;
    pointer_.pressViewport = pointer_.lastViewport = point;
    pointer_.scrollAtPress = scrollValue();
    // pressedRow is empty for presses on headers, footers or blank space, which then can only
    // scroll.
    pointer_.pressedRow = indexPathForRowAtPoint(contentPointFromViewport(point));
    velocity_.reset();
    velocity_.addSample(event->position(), qint64(event->timestamp()));
    if (swipe_) {
        // A press elsewhere only closes the open actions; on the swiped row it may drag them on.
        if (!pointer_.pressedRow || *pointer_.pressedRow != swipe_->indexPath) {
            closeSwipeActions(true);
            pointer_.mode = PointerMode::Menu;  // swallow the rest of this press
            return;
        }
    }
    if (pointer_.pressedRow) {
        if (TableViewCell* cell = cellForRowAtIndexPath(*pointer_.pressedRow)) {
            // The handle rect is in the cell's coordinates, so the press point is mapped into the
            // cell first.
            const QRect handle = cell->reorderControlRect();
            pointer_.onReorderControl =
                !handle.isEmpty() && handle.contains(cell->mapFrom(viewport(), point));
        }
        // With actions open on the pressed row, the row does not highlight.
        if (!swipe_) setHighlightedRow(pointer_.pressedRow);
        beginHold();
    }
    event->accept();
}

void TableView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    velocity_.addSample(event->position(), qint64(event->timestamp()));
    // delta is measured from the press, not the last move, so scrolling sets scrollAtPress −
    // delta.y and never accumulates rounding.
    const QPoint delta = point - pointer_.pressViewport;
    switch (pointer_.mode) {
        case PointerMode::Pressed: {
            // Until the pointer passes the drag distance, the press stays a tap or hold candidate.
            if (delta.manhattanLength() < QApplication::startDragDistance()) break;
            ++pointer_.holdGeneration;
            setHighlightedRow(std::nullopt);
            // The larger axis decides. For example, (12, −5) is sideways.
            const bool sideways = std::abs(delta.x()) > std::abs(delta.y());
            const auto row = pointer_.pressedRow;
            // The checks run in order: a reorder handle; a sideways swipe when not editing; a
            // vertical mouse drag of a movable row, which reorders; otherwise an item drag; and a
            // scroll when nothing else takes the gesture.
            if (row && pointer_.onReorderControl) {
                beginReorder(*row, point);
            } else if (row && sideways && !editing_) {
                beginSwipe(*row, delta.x() < 0);
                // If no swipe opened, the gesture scrolls instead.
                if (!swipe_) pointer_.mode = PointerMode::Scrolling;
            } else if (row && !sideways && dragInteractionEnabled_ && !editing_ && !isTouch(event) &&
                       dataSource_ && dataSource_->canMoveRowAtIndexPath(*this, *row)) {
                beginReorder(*row, point);
            } else if (row && !sideways && dragInteractionEnabled_ && !editing_ && !isTouch(event) &&
                       beginItemDrag(*row)) {
                // The item drag takes over, and None makes the later moves and the release do
                // nothing here.
                pointer_.mode = PointerMode::None;
            } else {
                pointer_.mode = PointerMode::Scrolling;
            }
            // The first step scrolls by the whole distance already moved, so the content catches
            // up with the pointer.
            if (pointer_.mode == PointerMode::Scrolling) setScrollValue(pointer_.scrollAtPress - delta.y());
            if (pointer_.mode == PointerMode::Swiping && swipe_)
                updateSwipeOffset(swipe_->startOffset + delta.x());
            break;
        }
        case PointerMode::Scrolling:
            setScrollValue(pointer_.scrollAtPress - delta.y());
            break;
        case PointerMode::Swiping:
            updateSwipeOffset(swipe_ ? swipe_->startOffset + delta.x() : 0);
            break;
        case PointerMode::Reordering:
            updateReorder(point);
            break;
        default:
            break;
    }
    pointer_.lastViewport = point;
    event->accept();
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Any pending hold timer now finds a different generation and does nothing.
    ++pointer_.holdGeneration;
    const PointerMode mode = pointer_.mode;
    pointer_.mode = PointerMode::None;
    // The mode and highlight are reset before acting, so delegate callbacks see no press in
    // progress.
    setHighlightedRow(std::nullopt);
    switch (mode) {
        case PointerMode::Pressed:
            // A tap on the swiped row only closes its actions.
            if (swipe_) {
                closeSwipeActions(true);
            } else if (pointer_.pressedRow && isValid(*pointer_.pressedRow)) {
                const IndexPath row = *pointer_.pressedRow;
                TableViewCell* cell = cellForRowAtIndexPath(row);
                const auto accessory = cell ? cell->accessoryType() : TableViewCell::AccessoryType::None;
                const bool detail = accessory == TableViewCell::AccessoryType::DetailButton ||
                                    accessory == TableViewCell::AccessoryType::DetailDisclosureButton;
                // The detail button is the trailing 44 pixels of the row.
                const QPoint inCell =
                    cell ? cell->mapFrom(viewport(), event->position().toPoint()) : QPoint();
                // Only the built-in detail button counts; a custom accessory view takes the tap as
                // a row tap. Example: in a 350 px cell, x beyond 306 hits the button.
                if (detail && !cell->accessoryView() && inCell.x() > cell->width() - 44) {
                    if (delegate_) delegate_->accessoryButtonTappedForRowWithIndexPath(*this, row);
                } else {
                    tapRow(row);
                }
            }
            break;
        case PointerMode::Scrolling:
            // Glides on with the pointer's vertical speed at release.
            fling(velocity_.velocityAt(qint64(event->timestamp())).y());
            break;
        case PointerMode::Swiping:
            endSwipe();
            break;
        case PointerMode::Reordering:
            // The final pointer position is applied before the reorder ends.
            updateReorder(event->position().toPoint());
            endReorder(true);
            break;
        default:
            break;
    }
    event->accept();
}

// Qt delivers the second press of a double click as this event rather than as mousePressEvent.
void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click is a new press for a list: it selects like the first.
    mousePressEvent(event);
}

void TableView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // Without a selection, either key picks row 0 of section 0, if that row exists.
            if (sections_.empty()) break;
            std::vector<IndexPath> all;
            std::optional<IndexPath> current = indexPathForSelectedRow();
            IndexPath next{0, 0};
            if (current) {
                next = *current;
                const bool down = event->key() == Qt::Key_Down;
                // Step over sections that have no rows.
                do {
                    // Example: with sections of 2, 0 and 3 rows, Down from (0,1) tries (1,0),
                    // which is invalid because section 1 is empty, and loops on to (2,0). Stepping
                    // up into an empty section gives row −1, which is invalid and loops again.
                    if (down) {
                        if (next.row + 1 < numberOfRowsInSection(next.section)) {
                            ++next.row;
                        } else if (next.section + 1 < numberOfSections()) {
                            ++next.section;
                            next.row = 0;
                        } else {
                            next = *current;
                            break;
                        }
                    } else {
                        if (next.row > 0) {
                            --next.row;
                        } else if (next.section > 0) {
                            --next.section;
                            next.row = numberOfRowsInSection(next.section) - 1;
                        } else {
                            next = *current;
                            break;
                        }
                    }
                } while (!isValid(next));
            }
            // An empty first section with nothing selected leaves the key to the base class.
            if (!isValid(next)) break;
            // At either end, next is left as current, so nothing is reselected.
            if (next != current) {
                // Selecting through deliverSelection gives the delegate the same callbacks as a
                // tap.
                deliverSelection(next);
                scrollToRowAtIndexPath(next, ScrollPosition::None, false);
            }
            event->accept();
            return;
        }
        case Qt::Key_Escape:
            // Escape closes open swipe actions; otherwise it goes on to the base class.
            if (swipe_) {
                closeSwipeActions(true);
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    // Other keys go to the scroll area, which scrolls by them.
    QAbstractScrollArea::keyPressEvent(event);
}

// --- Look ---

QColor TableView::backgroundColor() const {
    // The fallback passed to resolve depends on style: the grouped background for grouped lists
    // and the plain one otherwise.
    return background_.resolve(isGrouped() ? Color::systemGroupedBackground() : Color::systemBackground());
}
void TableView::setBackgroundColor(const QColor& color) {
    background_.setOwn(color);
    viewport()->update();
}
void TableView::setAppearanceBackgroundColor(const QColor& color) {
    background_.setTheme(color);
    viewport()->update();
}

QColor TableView::separatorColor() const {
    return separator_.resolve(Color::separator());
}
void TableView::setSeparatorColor(const QColor& color) {
    separator_.setOwn(color);
    // Cells on screen take the colour now; cells laid out later get it through applyCellState.
    for (auto& [path, cell] : visible_) cell->setSeparatorColor(separatorColor());
}
void TableView::setAppearanceSeparatorColor(const QColor& color) {
    separator_.setTheme(color);
    for (auto& [path, cell] : visible_) cell->setSeparatorColor(separatorColor());
}

QColor TableView::tintColor() const {
    return tint_.resolve(Color::tint());
}
void TableView::setTintColor(const QColor& color) {
    tint_.setOwn(color);
    // Only the index strip draws in the tint, so only it needs a repaint.
    sectionIndex_->update();
}
void TableView::setAppearanceTintColor(const QColor& color) {
    tint_.setTheme(color);
    sectionIndex_->update();
}

QColor TableView::sectionHeaderTextColor() const {
    return headerText_.resolve(isGrouped() ? Color::secondaryLabel() : Color::label());
}
void TableView::setSectionHeaderTextColor(const QColor& color) {
    // The colour is read when a standard header is made, so labels already showing keep their old
    // colour until they are made again.
    headerText_.setOwn(color);
}
void TableView::setAppearanceSectionHeaderTextColor(const QColor& color) {
    headerText_.setTheme(color);
}

void TableView::setTableHeaderView(QWidget* view) {
    // The old view is deleted once control returns to the event loop, unless it is set again. The
    // layout is dropped because the header's height moves every section.
    if (tableHeaderView_ && tableHeaderView_ != view) tableHeaderView_->deleteLater();
    tableHeaderView_ = view;
    if (view) view->setParent(viewport());
    layoutValid_ = false;
    layoutVisibleRows();
}

void TableView::setTableFooterView(QWidget* view) {
    if (tableFooterView_ && tableFooterView_ != view) tableFooterView_->deleteLater();
    tableFooterView_ = view;
    if (view) view->setParent(viewport());
    layoutValid_ = false;
    layoutVisibleRows();
}

void TableView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // Paints only the background onto the viewport; cells and headers are child widgets drawn over
    // it.
    painter.fillRect(viewport()->rect(), backgroundColor());
}

void TableView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Footer texts wrap to the width, so their heights follow it.
    if (event->size().width() != event->oldSize().width()) layoutValid_ = false;
    // A height-only resize keeps the cached layout and only updates the scroll range and the rows
    // in sight.
    updateScrollRange();
    layoutVisibleRows();
}

}  // namespace tickora
