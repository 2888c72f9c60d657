// The statistics page's rows and buttons over its model.
#include "practice/log/views/LogStatisticsTableViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/navigation/ScreenRegistry.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Color.h"
#include "practice/log/views/ArchiveRowView.h"
#include "practice/log/DatabaseManager.h"
#include "store/CoreDataManager.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/TitleFittingButton.h"

namespace tickora {
namespace {

// The six sections: the goal heading, the totals, streak and tempo, the journal,
// charts and reports, and the archive (dropped in the daily-journal mode).
constexpr int kGoalSection = 0, kTotalsSection = 1, kStreakSection = 2, kJournalSection = 3, kToolsSection = 4,
              kArchiveSection = 5;
// Designed heights handed to addDesignedRow: 48 for rows that hold buttons, 30 for a heading or a
// one-line detail, 300 for the journal calendar. heightForRowAtIndexPath returns these unchanged
// for every row except the goal heading.
constexpr double kButtonRowHeight = 48, kHeaderRowHeight = 30, kCalendarRowHeight = 300;

// Selection style None keeps a tap on the row from highlighting it; the buttons inside the row
// take the taps themselves.
TableViewCell* plainRow() {
    auto* cell = new TableViewCell();
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

// A row whose content is ours alone: the standard labels give up their space.
TableViewCell* customRow() {
    // Starts from plainRow, so custom rows do not highlight on tap either.
    TableViewCell* cell = plainRow();
    cell->textLabel()->hide();
    cell->detailTextLabel()->hide();
    return cell;
}

// The goal heading's floor: heightForRowAtIndexPath never returns less than this, however short
// the two labels are.
constexpr double kGoalHeaderHeight = 104;

// The label is parented to the cell's content view, but it is not placed in any layout here;
// callers add it to one. The int point size is applied with setPointSizeF.
QLabel* rowLabel(TableViewCell* cell, int pointSize, bool bold) {
    auto* label = new QLabel(cell->contentView());
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// Two buttons share a row of a column that may be half a sheet wide: their
// titles break onto two lines or shrink rather than lose letters.
Button* rowButton(TableViewCell* cell, const std::string& title, const std::string& image) {
    // An empty image name skips setImage, so a button can carry a title only. With text beside the
    // icon, the icon sits to the left of the title.
    auto* button = new TitleFittingButton(title, cell->contentView());
    if (!image.empty()) button->setImage(image);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

}  // namespace

std::shared_ptr<LogStatisticsTableViewController> LogStatisticsTableViewController::instantiateFromStoryboard(
    PracticeLogHost* parentView) {
    // Made as a shared_ptr because the archive row later asks for sharedFromThis().
    return std::make_shared<LogStatisticsTableViewController>(parentView);
}

void LogStatisticsTableViewController::registerScreen() {
    ScreenRegistry::registerScreen(screens::kPracticeLogStatisticsPage, [](const ScreenRequest& request) {
        // The pointer form of any_cast yields null when the request's subject holds some other
        // type. The page is then built with a null host instead of throwing.
        const auto* host = std::any_cast<PracticeLogHost*>(&request.subject);
        return std::static_pointer_cast<ViewController>(instantiateFromStoryboard(host ? *host : nullptr));
    });
}

// The model is given the shared DatabaseManager and the host; parentView_ keeps the same host for
// the journal view and the archive row built later.
LogStatisticsTableViewController::LogStatisticsTableViewController(PracticeLogHost* parentView)
    : StaticTableViewController(TableView::Style::InsetGrouped),
      model_(DatabaseManager::sharedInstance(), parentView),
      parentView_(parentView) {
    // Registers the asset catalogue before any row asks for its symbol images in buildRows.
    registerAssetCatalogue();
}

void LogStatisticsTableViewController::viewDidLoad() {
    // Order matters: the base class first, then the model, then the rows. refreshView() comes last
    // because it returns early while cells_ is still empty.
    StaticTableViewController::viewDidLoad();
    model_.viewDidLoad();
    buildRows();
    // alive_ dies with this controller. Each callback that may outlive it holds this weak copy and
    // does nothing once it has expired, instead of calling through a dangling this.
    const std::weak_ptr<int> alive = alive_;
    // The model asks for confirmation through this hook; deleteGoal presents the alert and does
    // the deletion only on "Delete".
    model_.confirmDeleteGoal = [this, alive] {
        if (!alive.expired()) deleteGoal();
    };
    auto& center = NotificationCenter::defaultCenter();
    // Both notifications lead to the same refreshView(). The observers are kept in observers_ for
    // as long as the page lives.
    for (const char* name : {kNC_UpdatePracticeLogPages, kNC_refreshFetchedResultsControllers})
        observers_.emplace_back(center, center.addObserver(name, [this, alive](const Notification&) {
            if (!alive.expired()) refreshView();
        }));
    refreshView();
}

double LogStatisticsTableViewController::heightForRowAtIndexPath(TableView& table,
                                                                 const IndexPath& indexPath) {
    // A row that is not the goal heading keeps the height it was designed with.
    const double designed = StaticTableViewController::heightForRowAtIndexPath(table, indexPath);
    const auto header = cells_.find(Row::cellGoalHeader);
    // The table's index path is mapped back to the designed one, since hidden rows shift the
    // visible positions. A path with no mapping also falls back to the designed height.
    const auto shown = designedIndexPath(indexPath);
    if (header == cells_.end() || !shown || cellForDesignedIndexPath(*shown) != header->second)
        return designed;
    // The labels' width in the row: the row less the cell's content margins.
    const QMargins margins = header->second->contentLayout()->contentsMargins();
    // Clamped at 40 so that heightForWidth never gets a zero or negative width while the table has
    // not been laid out yet.
    const int width = std::max(40, table.rowWidth() - margins.left() - margins.right());
    const auto wrapped = [width](const QLabel* label) {
        // An empty label adds nothing, rather than the height of one blank line.
        return label->text().isEmpty() ? 0 : label->heightForWidth(width);
    };
    constexpr int kPadding = 16;  // above, between and below the two labels
    // For example, if the title needs 80 and the progress text 30, that gives 80 + 30 + 16 = 126,
    // which is taller than the floor of 104. If they need 40 and 30, that gives 86, and the floor
    // of 104 wins.
    const int needed = wrapped(goalTitleLabel_) + wrapped(goalProgressLabel_) + kPadding;
    return std::max(designed, double(needed));
}

TableViewCell* LogStatisticsTableViewController::addDesignedRow(int section, Row row, TableViewCell* cell,
                                                                 double height) {
    // Records the cell under its Row so that cell(), applyRowHiding and heightForRowAtIndexPath
    // can find it. Adding the same Row twice would leave the map pointing only at the second cell.
    addRow(section, cell, height);
    cells_[row] = cell;
    return cell;
}

void LogStatisticsTableViewController::buildRows() {
    // All six sections must exist before any addDesignedRow call indexes into them by the section
    // constants above.
    for (int i = 0; i < 6; ++i) addSection();
    const QColor buttonColor = Color::named("practiceLogColor");

    // The goal heading: what the filter selects and how it is compared.
    // The comparison ("Practice time compared to previous period") takes two
    // lines in the half column of a sheet.
    // A long preset or playlist name in the title wraps onto a second line.
    auto* header = addDesignedRow(kGoalSection, Row::cellGoalHeader, customRow(), kGoalHeaderHeight);
    // Title above progress, both wrapping; the layout gets stretch 1 so it takes the row's whole
    // width.
    auto* headerLayout = new QVBoxLayout();
    goalTitleLabel_ = rowLabel(header, 15, true);
    goalTitleLabel_->setWordWrap(true);
    goalProgressLabel_ = rowLabel(header, 12, false);
    goalProgressLabel_->setWordWrap(true);
    headerLayout->addWidget(goalTitleLabel_);
    headerLayout->addWidget(goalProgressLabel_);
    header->contentLayout()->addLayout(headerLayout, 1);

    auto* goalType = addDesignedRow(kGoalSection, Row::cellGoalType, customRow(), kButtonRowHeight);
    // The title starts empty and is filled in by updateGoalButtonTitle. The menu is built by
    // goalEditMenu on each open, so its items follow the model's state at that moment.
    goalEditButton_ = rowButton(goalType, "", "chevron.down");
    goalEditButton_->setShowsMenuAsPrimaryAction(true);
    goalEditButton_->addMenuProvider([this] { return goalEditMenu(); });
    // After the model handles the tap, the titles are refreshed at once, so the button's selected
    // and hidden state follows the change.
    goalButton_ = new PushButton(goalType->contentView());
    goalButton_->setTitle("Goal");
    goalButton_->setImageName("target");
    goalButton_->addAction(PushButton::ControlEvent::TouchUpInside, [this] {
        model_.goalButtonTouched();
        updateGoalButtonTitle();
    });
    // Stretch 1 lets the edit button take the spare width on the left; the goal button keeps its
    // natural size on the right.
    goalType->contentLayout()->addWidget(goalEditButton_, 1, Qt::AlignLeft);
    goalType->contentLayout()->addWidget(goalButton_, 0, Qt::AlignRight);

    // This row shows the model's completion details; applyRowHiding hides it whenever there are
    // none.
    auto* details = addDesignedRow(kGoalSection, Row::cellGoalProgressDescription, customRow(), kHeaderRowHeight);
    goalEditButtonLabelDetails_ = rowLabel(details, 12, false);
    details->contentLayout()->addWidget(goalEditButtonLabelDetails_, 1);
    // All three labels start in the practice-log colour. updateGoalButtonTitle later replaces the
    // progress label's colour on each refresh.
    for (QLabel* label : {goalTitleLabel_, goalProgressLabel_, goalEditButtonLabelDetails_})
        label->setStyleSheet(QString("color: %1;").arg(buttonColor.name()));

    // The seven totals, in goalCellPeriod order within their sections.
    for (int period = 0; period < LogStatisticsModel::kSummaryRows; ++period) {
        // One cell per period, indexed by period. The delegate lets each cell's filter buttons
        // reach filterButtonTappedForCell.
        auto* cell = new PLSummaryTableViewCell();
        cell->delegate = this;
        summaryCells_[std::size_t(period)] = cell;
    }
    // Periods 0 and 3 to 6 fill the totals section; period 1 goes under Streaks and period 2 under
    // Tempo below.
    for (int period : {0, 3, 4, 5, 6})
        addDesignedRow(kTotalsSection, LogStatisticsModel::rowForPeriod(period), summaryCells_[std::size_t(period)],
                       PLSummaryTableViewCell::kRowHeight);
    auto* streaksHeader = addDesignedRow(kStreakSection, Row::cellStreaksHeader, plainRow(), kHeaderRowHeight);
    streaksHeader->setText("Streaks");
    addDesignedRow(kStreakSection, Row::cellStreaks, summaryCells_[1], PLSummaryTableViewCell::kRowHeight);
    auto* tempoHeader = addDesignedRow(kStreakSection, Row::cellTempoHeader, plainRow(), kHeaderRowHeight);
    tempoHeader->setText("Tempo");
    addDesignedRow(kStreakSection, Row::cellBpmGoal, summaryCells_[2], PLSummaryTableViewCell::kRowHeight);

    // The journal: its calendar, then the strip of entries.
    auto* calendar = addDesignedRow(kJournalSection, Row::cellCalendar, customRow(), kCalendarRowHeight);
    // The strip row is sized from the journal's entry height plus 10.
    auto* dailyLog = addDesignedRow(kJournalSection, Row::cellDailyLog, customRow(), DailyJournalView::kEntryHeight + 10);
    // A single journal view drives both rows. Its calendar is moved out of the journal into the
    // calendar row above, so the two rows show parts of one widget.
    journal_ = new DailyJournalView(DatabaseManager::sharedInstance(), parentView_, *this, dailyLog->contentView());
    dailyLog->contentLayout()->addWidget(journal_, 1);
    journal_->calendar()->setParent(calendar->contentView());
    calendar->contentLayout()->addWidget(journal_->calendar(), 1);

    auto* charts = addDesignedRow(kToolsSection, Row::cellViewCharts, customRow(), kButtonRowHeight);
    viewChartsButton_ = rowButton(charts, "View Charts", "chart.bar");
    viewChartsButton_->addAction([this] { model_.showChart(); });
    auto* journalButton = rowButton(charts, "Daily Journal", "book");
    journalButton->addAction([this] { model_.journalButtonTouched(); });
    charts->contentLayout()->addWidget(viewChartsButton_, 1, Qt::AlignLeft);
    charts->contentLayout()->addWidget(journalButton, 0, Qt::AlignRight);

    auto* reports = addDesignedRow(kToolsSection, Row::cellPracticeReport, customRow(), kButtonRowHeight);
    auto* reportButton = rowButton(reports, "Practice Report", "doc.text");
    reportButton->addAction([this] { practiceLogButtonTouched(); });
    eventsWithNotesButton_ = rowButton(reports, "", "note.text");
    eventsWithNotesButton_->addAction([this] { model_.eventsWithNotesTouched(); });
    reports->contentLayout()->addWidget(reportButton, 1, Qt::AlignLeft);
    reports->contentLayout()->addWidget(eventsWithNotesButton_, 0, Qt::AlignRight);
    for (Button* button : {viewChartsButton_, journalButton, reportButton, eventsWithNotesButton_})
        button->setTintColor(buttonColor);

    auto* archive = addDesignedRow(kArchiveSection, Row::cellArchive, customRow(), kButtonRowHeight);
    // The archive row receives a function rather than a pointer, and fetches this controller's
    // shared pointer only when it calls it.
    archiveRow_ = new ArchiveRowView(parentView_, [this] { return sharedFromThis(); }, archive->contentView());
    archive->contentLayout()->addWidget(archiveRow_, 1);
    // A section whose rows are all hidden is dropped as a whole, header included.
    setHidesSectionsWithHiddenRows(true);
}

double LogStatisticsTableViewController::heightForHeaderInSection(TableView& table, int section) {
    // When the base class gives the section no header, for example because all its rows are
    // hidden, no height is returned for it. Otherwise the model decides the height.
    if (StaticTableViewController::heightForHeaderInSection(table, section) <= 0) return 0;
    return model_.heightForHeaderInSection(section);
}

void LogStatisticsTableViewController::refreshView() {
    // The rows live in the view: once a container took the view down with
    // itself, a late recalculation has nothing left to fill in.
    if (cells_.empty() || !isViewLoaded()) return;
    // Data first, then the goal titles, which may trigger one more reload if the heading's text
    // changed.
    reloadData();
    updateGoalButtonTitle();
}

void LogStatisticsTableViewController::reloadData() {
    // The model recomputes first, so that each summary cell below copies the fresh row for its
    // period.
    model_.reloadData();
    for (int period = 0; period < LogStatisticsModel::kSummaryRows; ++period) {
        PLSummaryTableViewCell* cell = summaryCells_[std::size_t(period)];
        cell->model() = model_.summaryRow(period);
        cell->updateData();
        cell->updateValue();
    }
    const auto& details = model_.goalEditButtonLabelDetails();
    // With no details the label is emptied and hidden. The same absence hides the whole row in
    // applyRowHiding.
    goalEditButtonLabelDetails_->setText(QString::fromStdString(details.value_or("")));
    goalEditButtonLabelDetails_->setVisible(details.has_value());
    eventsWithNotesButton_->setTitle(model_.eventsWithNotesText());
    // Row hiding depends on the model state just reloaded; the journal's collection reloads last.
    applyRowHiding();
    journal_->model().reloadCollectionView();
}

void LogStatisticsTableViewController::applyRowHiding() {
    // Every designed row takes the model's verdict. The description row is then hidden regardless
    // of that verdict when there are no details, so this override must come after the loop.
    for (const auto& [row, cell] : cells_) setCellHidden(cell, model_.isRowHidden(row));
    // Without a completion date the row that shows it has nothing to say.
    if (!model_.goalEditButtonLabelDetails()) setCellHidden(cells_.at(Row::cellGoalProgressDescription), true);
    reloadDataAnimated(false);
}

void LogStatisticsTableViewController::updateGoalButtonTitle() {
    model_.updateGoalButtonTitle();
    goalButton_->setHidden(model_.goalButtonHidden());
    goalButton_->setSelected(model_.goalButtonSelected());
    // When the model asks for the pencil, it is appended after two spaces, for example a title of
    // "Goal" shows as "Goal  ✎".
    goalEditButton_->setTitle(model_.goalEditButtonTitle() + (model_.goalEditButtonShowsPencil() ? "  \u270E" : ""));
    goalEditButton_->setTintColor(Color::named("practiceLogColor"));
    const QString title = QString::fromStdString(model_.goalTitleLabel());
    const QString progress = QString::fromStdString(model_.goalProgressLabel());
    // Compared before the texts are set, so the table is reloaded only when the heading's height
    // may have changed, not on every refresh.
    const bool headingChanged = goalTitleLabel_->text() != title || goalProgressLabel_->text() != progress;
    goalTitleLabel_->setText(title);
    goalProgressLabel_->setText(progress);
    // The heading's height follows its texts' lines.
    if (headingChanged) reloadDataAnimated(false);
    // The overridden colour takes precedence, then the practice-log colour when
    // Goal::viewUserDefined() is true, and otherwise the secondary label colour.
    const QColor progressColor = model_.goalProgressOverridden() ? Color::named("overridden")
                                 : Goal::viewUserDefined()         ? Color::named("practiceLogColor")
                                                                   : Color::named("labelSecondary");
    goalProgressLabel_->setStyleSheet(QString("color: %1;").arg(progressColor.name()));
}

MenuPtr LogStatisticsTableViewController::goalEditMenu() {
    std::vector<MenuElementPtr> children;
    const std::weak_ptr<int> alive = alive_;
    for (const auto& item : model_.goalEditMenu()) {
        // Only the model's action value is captured, not the item, so each menu entry performs
        // exactly the action it was built for.
        const auto action = item.action;
        children.push_back(MenuAction::actionWithTitle(
            item.title, item.image,
            [this, alive, action](MenuAction&) {
                if (alive.expired()) return;
                model_.perform(action);
                // The titles are refreshed after each menu action, just as after a goal button
                // tap.
                updateGoalButtonTitle();
            },
            MenuAction::State::Off, item.destructive ? MenuAction::Destructive : MenuAction::None));
    }
    return Menu::menuWithTitle("", std::move(children));
}

void LogStatisticsTableViewController::filterButtonTappedForCell(std::int32_t goalCellPeriod, bool didTapPrevious) {
    // Forwarded as is: the model interprets the period and the direction.
    model_.filterButtonTappedForCell(goalCellPeriod, didTapPrevious);
}

void LogStatisticsTableViewController::deleteGoal() {
    auto alert = AlertController::alertControllerWithTitle(std::string("Delete Goal?"),
                                                           std::string("Are you sure you'd like to delete this goal?"),
                                                           AlertController::Style::Alert);
    const std::weak_ptr<int> alive = alive_;
    // Only "Delete" reaches the model, and the page refreshes right after so the totals and titles
    // drop the goal. "Cancel" has no handler.
    alert->addAction(AlertAction::actionWithTitle("Delete", AlertAction::Style::Destructive, [this, alive](AlertAction&) {
        if (alive.expired()) return;
        model_.deleteGoalConfirmed();
        refreshView();
    }));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    present(alert, true);
}

void LogStatisticsTableViewController::practiceLogButtonTouched() {
    auto alert = AlertController::alertControllerWithTitle(std::string("Practice Report"), std::string("Choose an option"),
                                                           AlertController::Style::Alert);
    const std::weak_ptr<int> alive = alive_;
    // Builds one handler per option. The flags map as follows: Summary is (false, false), Detailed
    // is (true, false), and Only Events With Notes is (true, true).
    auto report = [this, alive](bool details, bool notesOnly) {
        return [this, alive, details, notesOnly](AlertAction&) {
            if (!alive.expired()) model_.showReport(details, notesOnly);
        };
    };
    alert->addAction(AlertAction::actionWithTitle("Summary Report", AlertAction::Style::Default, report(false, false)));
    alert->addAction(AlertAction::actionWithTitle("Detailed Report", AlertAction::Style::Default, report(true, false)));
    alert->addAction(
        AlertAction::actionWithTitle("Only Events With Notes", AlertAction::Style::Default, report(true, true)));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    present(alert, true);
}

}  // namespace tickora
