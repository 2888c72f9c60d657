// The event list page's widgets over its model.
#include "practice/log/views/LogViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/navigation/ScreenRegistry.h"
#include "app/shell/TKLayout.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ContextMenuConfiguration.h"
#include "platform/ui/HUD.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeActions.h"
#include "practice/goals/archive/PracticeEventHelpers.h"
#include "practice/log/DatabaseManager.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/TKStyledCustomViews/TextEditView.h"
#include "ui/controls/TKIconFactory.h"

namespace tickora {
namespace {

// The same identifier registers the cell factory in viewDidLoad and dequeues cells in
// cellForRowAtIndexPath.
constexpr const char* kEventCell = "eventCell";
// Passed as the note editor's placeholder argument.
constexpr const char* kNotePlaceholder = "not using at the moment, put placeholder in title";

Button* barButton(const std::string& title, const std::string& image, QWidget* parent) {
    auto* button = new Button(title, parent);
    if (!image.empty()) button->setImage(image);
    // An icon-only button takes its image name as object name, so each bar button gets a non-empty
    // name.
    button->setObjectName(QString::fromStdString(title.empty() ? image : title));
    return button;
}

}  // namespace

std::shared_ptr<LogViewController> LogViewController::instantiateFromStoryboard(PracticeLogHost* parentView) {
    // Made as a shared_ptr because configureMenuButton and the info alert use sharedFromThis().
    return std::make_shared<LogViewController>(parentView);
}

void LogViewController::registerScreen() {
    ScreenRegistry::registerScreen(screens::kPracticeLogListPage, [](const ScreenRequest& request) {
        // The pointer form of any_cast yields null for a subject of another type, and the page is
        // then built with a null host.
        const auto* host = std::any_cast<PracticeLogHost*>(&request.subject);
        return std::static_pointer_cast<ViewController>(instantiateFromStoryboard(host ? *host : nullptr));
    });
}

LogViewController::LogViewController(PracticeLogHost* parentView)
    : TableViewController(TableView::Style::Plain), model_(DatabaseManager::sharedInstance(), parentView) {
    // The model reports back through this page as its port. The destructor clears the port so that
    // the model does not call into a destroyed page.
    model_.setPort(this);
}

LogViewController::~LogViewController() {
    model_.setPort(nullptr);
}

void LogViewController::loadView() {
    // The base class creates the table first. The table is then moved into a new root below the
    // bar, and the root replaces the view.
    TableViewController::loadView();
    TableView* table = tableView();
    auto* root = new QWidget();
    root->setObjectName("LogViewController");
    root->setAttribute(Qt::WA_TranslucentBackground);  // the screen's background shows through
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(4);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(8, 0, 8, 0);
    // Three segments with "Date" selected at first; segmentTitlesChanged later replaces the titles
    // and the selection with the model's.
    mSortTypeSelector_ = new mySegmentedControl({"Date", "Tempo", "Time"}, root);
    mSortTypeSelector_->setSelectedSegmentIndex(0);
    // Wide enough for its three titles, and no wider: in a sheet's half column
    // (about 350 wide) the count and the buttons need the rest of the row.
    mSortTypeSelector_->setMinimumWidth(150);
    recordCount_ = new QLabel(root);
    recordCount_->setObjectName("recordCount");
    // The add and ellipsis buttons are icon-only; Cancel and the delete button carry titles and
    // stay hidden outside edit mode.
    addButton_ = barButton("", TKIconFactory::plusImage()->name, root);
    ellipsisButton_ = barButton("", TKIconFactory::ellipsisCircleImage()->name, root);
    cancelEditButton_ = barButton("Cancel", "", root);
    // The title starts from the model's constant; deleteButtonTitleChanged replaces it later with
    // the model's current title.
    mDeleteAllButton_ = barButton(LogViewModel::kDeleteEverythingInView, "", root);
    mDeleteAllButton_->setTintColor(Qt::red);
    // The selector takes the spare width with stretch 1; the count and the buttons keep their
    // natural sizes.
    bar->addWidget(mSortTypeSelector_, 1);
    bar->addWidget(recordCount_);
    bar->addWidget(cancelEditButton_);
    bar->addWidget(mDeleteAllButton_);
    bar->addWidget(addButton_);
    bar->addWidget(ellipsisButton_);
    layout->addLayout(bar);

    // Hidden until countLabelsChanged gives it non-empty text.
    noResultsLabel_ = new QLabel(root);
    noResultsLabel_->setObjectName("noResultsLabel");
    noResultsLabel_->setAlignment(Qt::AlignCenter);
    noResultsLabel_->hide();
    layout->addWidget(noResultsLabel_);
    // The table takes all remaining height below the bar and the no-results label.
    table->setParent(root);
    layout->addWidget(table, 1);
    setView(root);
}

void LogViewController::viewDidLoad() {
    TableViewController::viewDidLoad();
    TableView* table = tableView();
    // Subtitle style gives each cell the detail label that cellForRowAtIndexPath fills and
    // restyles.
    table->registerCell(kEventCell,
                        [] { return new TableViewCell(TableViewCell::CellStyle::Subtitle, kEventCell); });
    table->setRowHeight(56);
    table->setSectionHeaderHeight(TKLayout::tableHeaderViewHeight);
    // In edit mode, taps select rows, several at once, so that the model can delete the selection
    // in bulk.
    table->setAllowsSelectionDuringEditing(true);
    table->setAllowsMultipleSelectionDuringEditing(true);

    // The ellipsis button's menu comes from menuForType with PracticeEventLogEllipsis.
    configureMenuButton(std::static_pointer_cast<LogViewController>(sharedFromThis()), ellipsisButton_,
                        MenuType::PracticeEventLogEllipsis);
    // As delegate, this page hears sameSegmentTouched when the user taps the segment that is
    // already selected.
    mSortTypeSelector_->delegate = this;
    mSortTypeSelector_->addAction(
        [this](SegmentedControl& control) { model_.sortTypeButtonTouched(control.selectedSegmentIndex()); });
    addButton_->addAction([this] { model_.addTouched(); });
    cancelEditButton_->addAction([this] { model_.cancelEditMode(); });
    mDeleteAllButton_->addAction([this] { model_.deleteVisibleObjects(); });
    // Only editStateChanged shows these two buttons.
    cancelEditButton_->hide();
    mDeleteAllButton_->hide();
    // Called last, once every widget and action exists, because the model reports back through the
    // port methods, which touch those widgets.
    model_.viewDidLoad();
}

void LogViewController::viewDidDisappear(bool animated) {
    TableViewController::viewDidDisappear(animated);
    // Leaving the screen always drops edit mode, so the page reopens with its normal bar.
    model_.exitEditMode();
}

// ---------------------------------------------------------------- menus and export

MenuPtr LogViewController::menuForType(MenuType type) {
    // Any other menu type gets no menu from this page.
    if (type != MenuType::PracticeEventLogEllipsis) return nullptr;
    const std::weak_ptr<int> alive = alive_;
    auto select = MenuAction::actionWithTitle("Select", TKIconFactory::multiSelectImage()->name,
                                              [this, alive](MenuAction&) {
                                                  if (!alive.expired()) model_.enterEditMode();
                                              });
    auto csv = MenuAction::actionWithTitle("Export as CSV", "doc.text", [this, alive](MenuAction&) {
        if (!alive.expired()) exportToCSV();
    });
    return Menu::menuWithTitle("", {select, csv});
}

void LogViewController::exportToCSV() {
    FetchedResultsController* results = model_.fetchedResultsController();
    // Without a results controller there is nothing to export, and an empty result from exportCSV
    // offers no file.
    if (!results) return;
    if (auto file = PracticeEventHelpers::exportCSV(*results))
        ExportedFileOffer::offer(*file, view()->window(), "Export as CSV", "CSV (*.csv)", chooseDestination_);
}

void LogViewController::openNoteEditor(const IndexPath& row) {
    // A row with no event opens no editor.
    auto event = model_.eventAt(row);
    if (!event) return;
    const std::weak_ptr<int> alive = alive_;
    auto editor = TextEditViewInterface::makeViewControllerWithText(
        event->note(), std::nullopt, kNotePlaceholder,
        [this, alive, row](const std::string& text, std::int64_t) {
            // The note is saved by the row captured when the editor opened.
            if (!alive.expired()) model_.saveNote(row, text);
        });
    editor->setTitle("Practice Note");
    // Pushed onto the navigation stack when there is one, otherwise presented on its own.
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(editor, true);
    else
        present(editor, true);
}

// ---------------------------------------------------------------- table

TableViewCell* LogViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    TableViewCell* cell = table.dequeueReusableCellWithIdentifier(kEventCell, indexPath);
    // Without a results controller the cell is returned as dequeued, and its labels are not
    // filled.
    if (!model_.fetchedResultsController()) return cell;
    cell->setText(model_.mainLine(indexPath));
    cell->setDetailText(model_.detailLine(indexPath));
    // The detail line is drawn in FontAwesome at 13 points, and this is set again on every
    // dequeue.
    QFont detailFont("FontAwesome");
    detailFont.setPointSizeF(13);
    cell->detailTextLabel()->setFont(detailFont);
    // A reused cell already holds its notes button; qobject_cast yields null only on a cell's
    // first use, when one is made.
    auto* notes = qobject_cast<Button*>(cell->accessoryView());
    if (!notes) {
        notes = new Button(cell);
        notes->setObjectName("notesButton");
        // Made once per cell: the button asks for the row under it when tapped,
        // since the cell is reused for other rows.
        const std::weak_ptr<int> alive = alive_;
        notes->addAction([this, alive, cell] {
            if (alive.expired()) return;
            if (auto row = tableView()->indexPathForCell(cell)) openNoteEditor(*row);
        });
        cell->setAccessoryView(notes);
    }
    // The icon shows whether this row's event has a note, and is recomputed each time the cell is
    // bound to a row.
    notes->setImage(model_.hasNote(indexPath) ? TKIconFactory::textNoteImage()->name
                                              : TKIconFactory::emptyTextNoteImage()->name,
                    ColorResource::main().color());
    return cell;
}

void LogViewController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) {
    // The colours are applied on each display, so a reused cell always takes the current colour
    // resources.
    cell.setBackgroundColor(ColorResource::mainViewBackground().color());
    cell.textLabel()->setStyleSheet(QString("color: %1;").arg(ColorResource::labelPrimary().color().name()));
    cell.detailTextLabel()->setStyleSheet(
        QString("color: %1;").arg(ColorResource::labelSecondary().color().name()));
}

double LogViewController::heightForHeaderInSection(TableView&, int) {
    return TKLayout::tableHeaderViewHeight;
}

QWidget* LogViewController::viewForHeaderInSection(TableView& table, int section) {
    // A new header widget is built on each call, filled with the navigation-bar background.
    auto* header = new QWidget();
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, ColorResource::navBarMainBackground().color());
    header->setPalette(palette);
    header->setFixedHeight(int(TKLayout::tableHeaderViewHeight));
    auto* label = new QLabel(QString::fromStdString(model_.titleForHeaderInSection(section)), header);
    QFont font = label->font();
    font.setPointSizeF(19);
    font.setWeight(QFont::Black);
    label->setFont(font);
    label->setStyleSheet(
        QString("color: %1; background: transparent;").arg(ColorResource::labelPrimary().color().name()));
    // The label is placed by hand at 10 from the left and 3 from the top. Its width is the
    // viewport less 10, never below 0.
    label->setGeometry(10, 3, std::max(0, table.viewport()->width() - 10),
                       int(TKLayout::tableHeaderViewHeight) - 3);
    return header;
}

void LogViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    // In edit mode the selection feeds the model; outside it, the tap is undone at once so that no
    // row stays selected.
    if (model_.editState())
        model_.rowSelectionChanged();
    else
        table.deselectRowAtIndexPath(indexPath, false);
}

void LogViewController::didDeselectRowAtIndexPath(TableView&, const IndexPath&) {
    model_.rowSelectionChanged();
}

SwipeActionsConfigurationPtr LogViewController::trailingSwipeActionsConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    const std::weak_ptr<int> alive = alive_;
    auto remove = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Destructive, "Delete",
        [this, alive, indexPath](ContextualAction&, QWidget*, std::function<void(bool)> completion) {
            // completion(true) runs even after the page has gone, so that the swipe always
            // finishes; only the deletion is skipped.
            if (!alive.expired()) model_.commitSwipeDelete(indexPath);
            completion(true);
        });
    return SwipeActionsConfiguration::configurationWithActions({remove});
}

ContextMenuConfigurationPtr LogViewController::contextMenuConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath, QPoint) {
    // No menu appears in edit mode or over a row with no event.
    if (model_.editState() || !model_.eventAt(indexPath)) return nullptr;
    const std::weak_ptr<int> alive = alive_;
    return ContextMenuConfiguration::configurationWithActionProvider([this, alive, indexPath] {
        auto edit = MenuAction::actionWithTitle("Edit", TKIconFactory::pencilImage()->name,
                                                [this, alive, indexPath](MenuAction&) {
                                                    if (!alive.expired()) model_.editEvent(indexPath);
                                                });
        auto select = MenuAction::actionWithTitle("Select", TKIconFactory::multiSelectImage()->name,
                                                  [this, alive, indexPath](MenuAction&) {
                                                      if (!alive.expired()) model_.selectFromMenu(indexPath);
                                                  });
        auto remove = MenuAction::actionWithTitle(
            "Delete", TKIconFactory::trashImage()->name,
            [this, alive, indexPath](MenuAction&) {
                if (!alive.expired()) model_.deleteFromMenu(indexPath);
            },
            MenuAction::State::Off, MenuAction::Destructive);
        return Menu::menuWithTitle("", {edit, select, remove});
    });
}

void LogViewController::sameSegmentTouched(mySegmentedControl&) {
    // Tapping the segment already selected goes to the model as its own event, apart from a change
    // of sort.
    model_.sameSegmentTouched();
}

// ---------------------------------------------------------------- port
//
// The practice log holds its pages, and a page may outlive the log's view,
// which takes the pages' views with it; the model's queued refreshes and store
// changes may still reach the page then. Whatever touches the page's widgets
// asks first whether its view is still there.

void LogViewController::reloadTable() {
    // Each port method that touches widgets returns first when the view is gone.
    if (!isViewLoaded()) return;
    tableView()->reloadData();
}

void LogViewController::segmentTitlesChanged() {
    if (!isViewLoaded()) return;
    const auto titles = model_.segmentTitles();
    // The titles are set by index, then the selection and the control's previous selection are
    // both set to the model's grouping.
    for (int i = 0; i < int(titles.size()); ++i) mSortTypeSelector_->setTitle(titles[std::size_t(i)], i);
    mSortTypeSelector_->setSelectedSegmentIndex(int(model_.tableGrouping()));
    mSortTypeSelector_->previousSelection = long(model_.tableGrouping());
}

void LogViewController::countLabelsChanged() {
    if (!isViewLoaded()) return;
    recordCount_->setText(QString::fromStdString(model_.recordCountText()));
    noResultsLabel_->setText(QString::fromStdString(model_.noResultsText()));
    // The label shows only while the model has no-results text.
    noResultsLabel_->setVisible(!model_.noResultsText().empty());
}

void LogViewController::showProgress(const std::string& text) {
    if (!isViewLoaded()) return;
    // The HUD is created on the first call only; later calls just change its text.
    if (!hud_) {
        hud_ = HUD::showHUDAddedTo(view(), true);
        hud_->setMode(HUD::Mode::Indeterminate);
    }
    hud_->setLabelText(text);
}

void LogViewController::hideProgress() {
    // Safe to call with no HUD shown: the pointer is cleared either way.
    if (hud_) hud_->hideAnimated(true);
    hud_.clear();
}

void LogViewController::showInfoAlert(const std::string& title, const std::string& message) {
    InfoAlert::alertFromVC(sharedFromThis(), title, message, "OK");
}

void LogViewController::confirmDeletion(const std::string& title, const std::string& message,
                                        std::function<void()> onCancel, std::function<void()> onDelete) {
    auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
    // "Cancel" runs onCancel and "DELETE" runs onDelete; both callbacks are copied into their
    // actions.
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Default,
                                                  [onCancel](AlertAction&) { onCancel(); }));
    alert->addAction(AlertAction::actionWithTitle("DELETE", AlertAction::Style::Destructive,
                                                  [onDelete](AlertAction&) { onDelete(); }));
    present(alert, true);
}

void LogViewController::editStateChanged() {
    if (!isViewLoaded()) return;
    // Edit mode swaps the bar: the ellipsis, add and sort controls go, and Cancel and the delete
    // button appear.
    const bool on = model_.editState();
    tableView()->setEditing(on, true);
    ellipsisButton_->setVisible(!on);
    addButton_->setVisible(!on);
    mSortTypeSelector_->setVisible(!on);
    cancelEditButton_->setVisible(on);
    mDeleteAllButton_->setVisible(on);
}

void LogViewController::deleteButtonTitleChanged() {
    if (!isViewLoaded()) return;
    mDeleteAllButton_->setTitle(model_.deleteButtonTitle());
}

std::vector<IndexPath> LogViewController::selectedRows() const {
    if (!isViewLoaded()) return {};
    // tableView() is not const, hence the cast. With no view, no rows are reported as selected.
    return const_cast<LogViewController*>(this)->tableView()->indexPathsForSelectedRows();
}

void LogViewController::selectRow(const IndexPath& row) {
    if (!isViewLoaded()) return;
    tableView()->selectRowAtIndexPath(row, true);
}

void LogViewController::beginUpdates() {
    // The flag is reset even without a view, so no earlier batch leaks into this one.
    structureChanged_ = false;
    if (!isViewLoaded()) return;
    tableView()->beginUpdates();
}

void LogViewController::insertRows(const std::vector<IndexPath>& rows) {
    if (!isViewLoaded()) return;
    // Once a section has changed in this batch, row updates are skipped and endUpdates reloads
    // everything. For example, an insertSection(0) followed by insertRows({0,0}) produces no row
    // insert, only one reloadData.
    if (!structureChanged_) tableView()->insertRowsAtIndexPaths(rows, TableView::RowAnimation::Fade);
}

void LogViewController::deleteRows(const std::vector<IndexPath>& rows) {
    if (!isViewLoaded()) return;
    if (!structureChanged_) tableView()->deleteRowsAtIndexPaths(rows, TableView::RowAnimation::Fade);
}

void LogViewController::reloadRows(const std::vector<IndexPath>& rows) {
    if (!isViewLoaded()) return;
    if (!structureChanged_) tableView()->reloadRowsAtIndexPaths(rows, TableView::RowAnimation::Fade);
}

// A section appearing or going shifts every row after it; the table catches up
// with one reload at the end of the batch instead of row by row.
void LogViewController::insertSection(int) {
    structureChanged_ = true;
}
void LogViewController::deleteSection(int) {
    structureChanged_ = true;
}

void LogViewController::endUpdates() {
    if (!isViewLoaded()) return;
    tableView()->endUpdates();
    // Runs after endUpdates closes the batch; the flag is then cleared for the next batch.
    if (structureChanged_) tableView()->reloadData();
    structureChanged_ = false;
}

}  // namespace tickora
