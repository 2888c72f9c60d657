/*
 * Shows the model's markers grouped by section in a table, or a hint when there are none,
 * switching between the two in a stacked layout. refresh rebuilds the sections from
 * markersBySection, in the order sectionOrder gives. When the row ids are unchanged it reloads
 * only the changed rows; otherwise it reloads the whole table. As the table's data source and
 * delegate, the list builds cells, headers and heights from sections_, sends taps to tapMarker and
 * sends swipe deletions to GroupedBarListModel. An auto-scroll request from the model is stored
 * and carried out at the end of the next refresh.
 */
#include "transcribe/screen/views/GroupedBarList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <unordered_map>

#include "platform/assets/Assets.h"
#include "platform/ui/Color.h"
#include "transcribe/screen/MarkerRowTexts.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/screen/views/MarkerMenus.h"
#include "transcribe/screen/views/MarkerRowViews.h"
#include "transcribe/screen/views/SectionViews.h"

namespace tickora {

namespace {

using Rules = GroupedBarListModel;

// The hint that stands in for an empty list, over a blue-to-purple wash.
class GroupedBarListHint : public QWidget {
  public:
    // A help line sits at the top right, the title is centred between two stretches, and an add
    // line sits at the bottom left.
    explicit GroupedBarListHint(QWidget* parent) : QWidget(parent) {
        setObjectName("groupedBarListHint");
        auto* column = new QVBoxLayout(this);
        column->setSpacing(0);
        column->setContentsMargins(16, 16, 16, 16);
        auto* top = new QHBoxLayout;
        top->addStretch(1);
        addLine(top, Rules::kHintTap, Rules::kHintHelpSymbol, Rules::kHintForUserGuide);
        column->addLayout(top);
        column->addStretch(1);
        auto* title = new QLabel(Rules::kHintTitle, this);
        title->setObjectName("hintTitle");
        QFont large = title->font();
        // The title is set at 2.2 times the label's default size, in bold.
        large.setPointSizeF(large.pointSizeF() * 2.2);
        large.setBold(true);
        title->setFont(large);
        title->setAlignment(Qt::AlignCenter);
        setLabelColor(title, Color::label());
        column->addWidget(title);
        column->addStretch(1);
        auto* bottom = new QHBoxLayout;
        addLine(bottom, Rules::kHintUse, Rules::kHintAddSymbol, Rules::kHintAddBars);
        bottom->addStretch(1);
        column->addLayout(bottom);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient wash(0, 0, 0, height());
        wash.setColorAt(0, Qt::blue);
        // The gradient runs from blue at the top to purple at the bottom, and the whole wash is
        // drawn at the hint opacity.
        wash.setColorAt(1, QColor(128, 0, 128));
        painter.setOpacity(Rules::kHintGradientOpacity);
        painter.fillRect(rect(), wash);
    }

  private:
    static void setLabelColor(QLabel* label, const QColor& color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
    void addLine(QHBoxLayout* line, const char* before, const char* symbol, const char* after) {
        auto* first = new QLabel(before, this);
        auto* icon = new QLabel(this);
        // The symbol is sized to the label's line height so it sits level with the text.
        const int size = first->fontMetrics().height();
        icon->setPixmap(assets::symbolPixmap(symbol, QSize(size, size), Color::secondaryLabel()));
        auto* last = new QLabel(after, this);
        last->setWordWrap(true);
        for (auto* label : {first, last}) setLabelColor(label, Color::secondaryLabel());
        line->addWidget(first);
        line->addWidget(icon);
        line->addWidget(last);
    }
};

// A row: the marker's row view, its trailing control, and the outline of the
// selected bar (inset 2, 2 wide, corner radius 20).
class MarkerRowCell : public TableViewCell {
  public:
    MarkerRowCell() : TableViewCell(CellStyle::Default, "markerRow") {
        setSelectionStyle(SelectionStyle::None);
        textLabel()->hide();
        detailTextLabel()->hide();
        imageView()->hide();
        contentLayout()->setContentsMargins(14, 6, 10, 6);
    }

    // Replaces any earlier content with the row view, plus the ellipsis menu when the settings are
    // not a summary. The outline colour is set only when outlineColor gives one for this marker
    // and the selected id.
    void show(std::shared_ptr<TranscribeModel> model, const Marker& marker,
              const std::shared_ptr<DisplaySettings>& settings, const Rules::OpenMarkerEditor& editor) {
        clearContent();
        row_ = makeMarkerRowView(model, marker, settings, contentView());
        contentLayout()->addWidget(row_, 1);
        if (!settings->isSummary()) {
            control_ = new EllipsisMenuForItem(model, marker, editor, contentView());
            contentLayout()->addWidget(control_, 0, Qt::AlignVCenter);
        }
        const auto colour = Rules::outlineColor(marker, model->selectedBarMarker.get().id);
        // An invalid QColor means no outline; paintEvent checks isValid before drawing.
        outline_ = colour ? qColorOfSection(*colour) : QColor();
        // Readable from outside the list's own code (tests, style checks).
        setProperty("outlineColor", outline_);
        update();
    }
    // A reused cell drops its old widgets before it shows another marker.
    void prepareForReuse() override {
        TableViewCell::prepareForReuse();
        clearContent();
    }
    QColor outlineColor() const { return outline_; }
    EllipsisMenuForItem* control() const { return control_; }
    QWidget* rowView() const { return row_; }

  protected:
    void paintEvent(QPaintEvent* event) override {
        TableViewCell::paintEvent(event);
        if (!outline_.isValid()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is centred on the path, so moving it in by half the width keeps the stroke
        // inside the inset. With the values in the comment above, the path sits 3 in and the
        // stroke covers 2 to 4.
        const double inset = Rules::kOutlineInset + Rules::kOutlineWidth / 2;
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), Rules::kOutlineCornerRadius,
                            Rules::kOutlineCornerRadius);
        painter.strokePath(path, QPen(outline_, Rules::kOutlineWidth));
    }

  private:
    void clearContent() {
        // Deleting a null pointer does nothing, so an empty cell clears without checks.
        delete row_;
        delete control_;
        row_ = nullptr;
        control_ = nullptr;
        outline_ = QColor();
    }
    QWidget* row_ = nullptr;
    EllipsisMenuForItem* control_ = nullptr;
    QColor outline_;
};

}  // namespace

GroupedBarList::GroupedBarList(std::shared_ptr<TranscribeModel> model, QWidget* parent)
    : DeclarativeView(parent), model_(std::move(model)) {
    setObjectName("groupedBarList");
    stack_ = new QStackedLayout(this);
    hint_ = new GroupedBarListHint(this);
    table_ = new TableView(TableView::Style::Plain, this);
    table_->setObjectName("groupedBarTable");
    // The table makes cells on demand under the identifier that cellForRowAtIndexPath dequeues.
    table_->registerCell("markerRow", [] { return new MarkerRowCell(); });
    table_->setDataSource(this);
    table_->setDelegate(this);
    // The screen's background shows through the list.
    table_->setBackgroundColor(Qt::transparent);
    stack_->addWidget(hint_);
    stack_->addWidget(table_);
    if (model_) {
        observe(*model_);
        // The sink stores only the target, and the scroll happens at the end of refresh, after the
        // rows exist. When autoScrollTarget gives no target, no refresh is requested.
        autoScroll_ = model_->autoScrollMarker.sink([this](const Marker& marker) {
            pendingScroll_ = Rules::autoScrollTarget(marker);
            if (pendingScroll_) setNeedsRefresh();
        });
    }
    // The first refresh runs at once, so the widget opens showing the hint or the rows.
    refreshNow();
}

GroupedBarList::~GroupedBarList() {
    // The table drops its data source and delegate before the list goes, so it makes no further
    // calls into it.
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
}

bool GroupedBarList::showsHint() const { return stack_->currentWidget() == hint_; }

std::vector<std::int64_t> GroupedBarList::sectionNumbers() const {
    std::vector<std::int64_t> out;
    for (const auto& section : sections_) out.push_back(section.number);
    return out;
}

// A linear search that returns the section and row of the first marker with the id.
std::optional<IndexPath> GroupedBarList::indexPathOfMarker(const notation::UUID& id) const {
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const auto& markers = sections_[s].markers;
        for (std::size_t r = 0; r < markers.size(); ++r) {
            if (markers[r].id == id) return IndexPath{int(s), int(r)};
        }
    }
    return std::nullopt;
}

void GroupedBarList::refresh() {
    if (!model_) return;
    const auto grouped = model_->markersBySection();
    std::vector<Section> next;
    // at throws if sectionOrder gives a number that grouped lacks.
    for (const auto number : Rules::sectionOrder(grouped)) next.push_back({number, grouped.at(number)});
    const notation::UUID selected = model_->selectedBarMarker.get().id;

    // The rows count as the same only when the section numbers, the row counts and each row's id
    // match in order. Any other difference reloads the whole table.
    bool sameRows = next.size() == sections_.size();
    for (std::size_t s = 0; sameRows && s < next.size(); ++s) {
        const auto& a = sections_[s].markers;
        const auto& b = next[s].markers;
        sameRows = sections_[s].number == next[s].number && a.size() == b.size();
        for (std::size_t r = 0; sameRows && r < a.size(); ++r) sameRows = a[r].id == b[r].id;
    }
    if (sameRows) {
        // Same rows in the same places: reload only those whose marker or
        // selection changed (a selection change touches two rows).
        std::vector<IndexPath> changed;
        for (std::size_t s = 0; s < next.size(); ++s) {
            for (std::size_t r = 0; r < next[s].markers.size(); ++r) {
                const auto& m = next[s].markers[r];
                // A row reloads when it is or was selected, but not both. For example, moving the
                // selection from A to B reloads A and B even if neither marker changed.
                const bool selectionMoved = (m.id == selected) != (m.id == selectedId_);
                if (selectionMoved || !(m == sections_[s].markers[r])) changed.push_back({int(s), int(r)});
            }
        }
        sections_ = std::move(next);
        selectedId_ = selected;
        if (!changed.empty()) table_->reloadRowsAtIndexPaths(changed, TableView::RowAnimation::None);
        // Records how many rows were reloaded, with -1 standing for a full reload.
        lastReloaded_ = int(changed.size());
    } else {
        sections_ = std::move(next);
        selectedId_ = selected;
        table_->reloadData();
        lastReloaded_ = -1;
    }
    stack_->setCurrentWidget(sections_.empty() ? hint_ : static_cast<QWidget*>(table_));
    // The scroll runs after the reload, so the index path refers to the new rows. A target that is
    // not in the list is dropped.
    if (pendingScroll_) {
        if (auto path = indexPathOfMarker(*pendingScroll_)) {
            table_->scrollToRowAtIndexPath(*path, TableView::ScrollPosition::Middle, true);
        }
        pendingScroll_.reset();
    }
}

int GroupedBarList::numberOfRowsInSection(TableView&, int section) {
    // at throws on a section index beyond sections_.
    return int(sections_.at(std::size_t(section)).markers.size());
}

TableViewCell* GroupedBarList::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    auto* cell = static_cast<MarkerRowCell*>(tableView.dequeueReusableCellWithIdentifier("markerRow", indexPath));
    cell->show(model_, sections_.at(std::size_t(indexPath.section)).markers.at(std::size_t(indexPath.row)),
               displaySettings_, openMarkerEditor_);
    return cell;
}

double GroupedBarList::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    const Marker& marker = sections_.at(std::size_t(indexPath.section)).markers.at(std::size_t(indexPath.row));
    const int line = fontMetrics().height();
    const bool detailed = !displaySettings_->isSummary();
    int lines = 1;
    // A bar takes its shown label and detail lines (at least one), plus one more when not a
    // summary. A loop takes two lines if it is a section and one otherwise; a flag takes one.
    switch (markerRowKind(marker)) {
        case MarkerRowKind::bar: {
            const int texts = (markertext::shownText(marker.label) ? 1 : 0) + (markertext::shownText(marker.detailText) ? 1 : 0);
            lines = std::max(1, texts) + (detailed ? 1 : 0);
            break;
        }
        case MarkerRowKind::loop: lines = marker.isSection ? 2 : 1; break;
        case MarkerRowKind::flag: lines = 1; break;
    }
    // Each line gets the font height plus 4, with 16 added overall and a floor of the menu label
    // minimum plus 12. For example, a font height of 16 and two lines give 2 × 20 + 16 = 56.
    const int height = lines * (line + 4) + 16;
    return std::max(height, int(Rules::kMenuLabelMinimumHeight) + 12);
}

double GroupedBarList::heightForHeaderInSection(TableView&, int section) {
    const auto header = sectionHeaderMarker(sections_.at(std::size_t(section)).markers);
    const int line = fontMetrics().height();
    const bool details = header && header->sectionText;
    // The header holds one title line with the capsule padding above and below, plus 16. It adds
    // one more line plus 4 when the header marker has section text.
    return line + 2 * CapsuleLabel::kVerticalPadding + 16 + (details ? line + 4 : 0);
}

QWidget* GroupedBarList::viewForHeaderInSection(TableView&, int section) {
    // The header marker may be empty; tapping then does nothing and the details view gets no text.
    const auto header = sectionHeaderMarker(sections_.at(std::size_t(section)).markers);
    auto* view = new QWidget;
    view->setObjectName("sectionHeader");
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(14, 8, 14, 4);
    column->setSpacing(2);
    auto* button = new QPushButton(view);
    button->setObjectName("sectionHeaderButton");
    button->setFlat(true);
    button->setStyleSheet("QPushButton { border: none; background: transparent; padding: 0; text-align: left; }");
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new SectionTitleView(header, std::nullopt, false, button));
    line->addWidget(new SectionTitleAndBarCountView(displaySettings_, header, button));
    line->addStretch(1);
    button->setMinimumHeight(fontMetrics().height() + 2 * CapsuleLabel::kVerticalPadding);
    // The connection belongs to the header view, so it ends when that view is destroyed. The
    // header marker is captured by value.
    connect(button, &QPushButton::clicked, view, [this, header] {
        if (header && openMarkerEditor_) openMarkerEditor_(*header, true);
    });
    column->addWidget(button);
    column->addWidget(new SectionDetailsView(header ? header->sectionText : std::nullopt, view));
    return view;
}

void GroupedBarList::didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    // The table's selection is cleared at once; the outline comes from the model's selected marker
    // instead.
    tableView.deselectRowAtIndexPath(indexPath, false);
    const Marker marker = sections_.at(std::size_t(indexPath.section)).markers.at(std::size_t(indexPath.row));
    if (model_) model_->tapMarker(marker, false, false);
}

void GroupedBarList::deleteRows(int section, const std::vector<std::size_t>& positions) {
    if (!model_ || section < 0 || std::size_t(section) >= sections_.size()) return;
    // A copy: the model's announcements may rebuild the list while it deletes.
    const std::vector<Marker> snapshot = sections_[std::size_t(section)].markers;
    Rules::deleteMarkers(*model_, snapshot, positions);
}

SwipeActionsConfigurationPtr GroupedBarList::trailingSwipeActionsConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    auto remove = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Destructive, Rules::kDelete,
        [this, indexPath](ContextualAction&, QWidget*, std::function<void(bool)> completion) {
            deleteRows(indexPath.section, {std::size_t(indexPath.row)});
            if (completion) completion(true);
        });
    return SwipeActionsConfiguration::configurationWithActions({remove});
}

}  // namespace tickora
