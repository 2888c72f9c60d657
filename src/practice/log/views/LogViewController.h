// The practice log's event list page: a sort control over a table of the
// filtered events, with edit mode, deletions, note editing and the CSV export.
// The rules live in LogViewModel; this widget lays out the page, shows what the
// model says and asks the user.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QLabel>
#include <QPointer>

#include "platform/ui/Button.h"
#include "platform/ui/HUD.h"
#include "platform/ui/TableViewController.h"
#include "practice/log/LogViewModel.h"
#include "practice/log/views/ExportedFileOffer.h"
#include "ui/TKStyledCustomViews/ScreenHelpers.h"
#include "ui/controls/MenuButtons.h"

namespace tickora {

// Sits between the practice-log screen, the table and LogViewModel. The screen's calls arrive
// through the PracticeLogListPage overrides and go straight to model_. The model answers back
// through the LogViewPort overrides, which redraw the table, labels and buttons.
class LogViewController : public TableViewController,
                          public PracticeLogListPage,
                          public LogViewPort,
                          public MySegmentedControlDelegate,
                          public MenuProviding {
  public:
    static std::shared_ptr<LogViewController> instantiateFromStoryboard(PracticeLogHost* parentView);
    // Lets the practice-log screen make this page in place of its placeholder.
    static void registerScreen();

    explicit LogViewController(PracticeLogHost* parentView);
    ~LogViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // Hands out the model by reference, so callers change the same state the page shows rather
    // than a copy.
    LogViewModel& model() { return model_; }

    // PracticeLogListPage: the screen's calls go to the model.
    bool detailFilterActive() const override { return model_.detailFilterActive(); }
    void exitEditMode() override { model_.exitEditMode(); }
    void mainFilterChanged() override { model_.mainFilterChanged(); }
    void viewDidAppearOnScreen() override { model_.viewDidAppearOnScreen(); }
    void backToCallingPage() override { model_.backToCallingPage(); }
    void setSortType(std::int64_t sortType) override { model_.setSortType(sortType); }
    void setSortDirectionAscending(bool ascending) override { model_.setSortDirectionAscending(ascending); }
    void showDetailViewCalledByPageIndex(std::int64_t page) override {
        model_.showDetailViewCalledByPageIndex(page);
    }
    void setShowNotesOnly(bool notesOnly) override { model_.setShowNotesOnly(notesOnly); }

    // The ellipsis menu: "Select" and "Export as CSV".
    MenuPtr menuForType(MenuType type) override;
    void exportToCSV();
    // Where an exported file goes when no share entry is installed: a save
    // dialog by default; tests put in their own answer.
    using DestinationChooser = ExportedFileOffer::DestinationChooser;
    // The chooser is moved in and kept in chooseDestination_; passing an empty function leaves the
    // member empty.
    void setDestinationChooser(DestinationChooser chooser) { chooseDestination_ = std::move(chooser); }
    void openNoteEditor(const IndexPath& row);

    // These accessors return the stored widget pointers as they are. Each starts as nullptr, so a
    // caller cannot assume the widget exists.
    mySegmentedControl* sortTypeSelector() const { return mSortTypeSelector_; }
    QLabel* recordCount() const { return recordCount_; }
    QLabel* noResultsLabel() const { return noResultsLabel_; }
    Button* ellipsisButton() const { return ellipsisButton_; }
    Button* addButton() const { return addButton_; }
    Button* cancelEditButton() const { return cancelEditButton_; }
    Button* deleteAllButton() const { return mDeleteAllButton_; }

    // TableViewDataSource / TableViewDelegate
    int numberOfSections(TableView&) override { return model_.numberOfSections(); }
    // Section and row counts come only from the model, so the table shows the rows that the
    // model's filter and sort produce.
    int numberOfRowsInSection(TableView&, int section) override {
        return model_.numberOfRowsInSection(section);
    }
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) override;
    QWidget* viewForHeaderInSection(TableView& table, int section) override;
    double heightForHeaderInSection(TableView&, int) override;
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath& indexPath) override;
    ContextMenuConfigurationPtr contextMenuConfigurationForRowAtIndexPath(TableView&,
                                                                          const IndexPath& indexPath,
                                                                          QPoint point) override;

    // MySegmentedControlDelegate
    void sameSegmentTouched(mySegmentedControl& control) override;

    // LogViewPort
    void reloadTable() override;
    void segmentTitlesChanged() override;
    void countLabelsChanged() override;
    void showProgress(const std::string& text) override;
    void hideProgress() override;
    void showInfoAlert(const std::string& title, const std::string& message) override;
    // The model supplies what to do for each answer as a separate callback; the page's part is to
    // put the question to the user.
    void confirmDeletion(const std::string& title, const std::string& message, std::function<void()> onCancel,
                         std::function<void()> onDelete) override;
    void editStateChanged() override;
    void deleteButtonTitleChanged() override;
    // Lets the model read the table's current selection through the port.
    std::vector<IndexPath> selectedRows() const override;
    void selectRow(const IndexPath& row) override;
    // The model brackets its row and section changes between beginUpdates and endUpdates, so the
    // insert, delete and reload calls made in between form one batch.
    void beginUpdates() override;
    void insertRows(const std::vector<IndexPath>& rows) override;
    void deleteRows(const std::vector<IndexPath>& rows) override;
    void reloadRows(const std::vector<IndexPath>& rows) override;
    void insertSection(int section) override;
    void deleteSection(int section) override;
    void endUpdates() override;

  private:
    // Held by value, so the model lives and dies with this page; every forwarding override above
    // calls into this one instance.
    LogViewModel model_;
    mySegmentedControl* mSortTypeSelector_ = nullptr;
    QLabel* recordCount_ = nullptr;
    QLabel* noResultsLabel_ = nullptr;
    Button* ellipsisButton_ = nullptr;
    Button* addButton_ = nullptr;
    Button* cancelEditButton_ = nullptr;
    Button* mDeleteAllButton_ = nullptr;
    // Empty until setDestinationChooser is called.
    DestinationChooser chooseDestination_;
    bool structureChanged_ = false;
    // A QPointer turns null when the HUD it watches is deleted, so a check on hud_ never meets a
    // dangling pointer.
    QPointer<HUD> hud_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tickora
