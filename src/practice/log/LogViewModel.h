// The practice log's event list without widgets: what it fetches (the filter of
// the shared engine, sorted by day, tempo or length, one way or the other), what
// each section and row says, the detail view the statistics page opens, edit
// mode, the confirmed deletions, and the repair of the day keys when the
// grouped fetch finds them out of order. The widget (LogViewController) shows
// what the port is told and hands the user's taps back here.
//
// The page owns its fetched-results controller and rebuilds it on every
// refresh; while a bulk store job runs it ignores store changes, and it fetches
// again when the store announces "kNC_refreshFetchedResultsControllers".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/NotificationCenter.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "practice/log/PracticeLogPages.h"

namespace tickora {

class DatabaseManager;
class ManagedObjectContext;

// What the list asks of its widget; the widget answers every call.
class LogViewPort {
  public:
    virtual ~LogViewPort() = default;
    virtual void reloadTable() = 0;
    virtual void segmentTitlesChanged() = 0;
    virtual void countLabelsChanged() = 0;
    virtual void showProgress(const std::string& text) = 0;
    virtual void hideProgress() = 0;
    // One "OK" alert.
    virtual void showInfoAlert(const std::string& title, const std::string& message) = 0;
    // "Are You Sure?": "Cancel" then the destructive "DELETE".
    virtual void confirmDeletion(const std::string& title, const std::string& message,
                                 std::function<void()> onCancel, std::function<void()> onDelete) = 0;
    // Edit mode's look: the table's editing, the buttons shown and hidden.
    virtual void editStateChanged() = 0;
    virtual void deleteButtonTitleChanged() = 0;
    virtual std::vector<IndexPath> selectedRows() const = 0;
    virtual void selectRow(const IndexPath& row) = 0;
    // Row-by-row updates from the store, between begin and end.
    virtual void beginUpdates() = 0;
    virtual void insertRows(const std::vector<IndexPath>& rows) = 0;
    virtual void deleteRows(const std::vector<IndexPath>& rows) = 0;
    virtual void reloadRows(const std::vector<IndexPath>& rows) = 0;
    virtual void insertSection(int section) = 0;
    virtual void deleteSection(int section) = 0;
    virtual void endUpdates() = 0;
};

class LogViewModel : public PracticeLogListPage, public FetchedResultsController::Delegate {
  public:
    enum SortType : std::int64_t { kSortDate = 0, kSortTempo = 1, kSortTime = 2 };

    static constexpr const char* kFetchingEvents = "Fetching events";
    static constexpr const char* kDeletingEvents = "Deleting events";
    static constexpr const char* kNoResults = "No Results For Current Filters";
    static constexpr const char* kDeleteSelected = "Delete Selected";
    static constexpr const char* kDeleteAllEvents = "Delete All Events";
    static constexpr const char* kDeleteEverythingInView = "DELETE EVERYTHING IN VIEW";
    static constexpr const char* kAreYouSure = "Are You Sure?";
    static constexpr const char* kEditingTitle = "Editing";
    static constexpr const char* kEditingMessage =
        "Select items to delete, then use the 'Delete Selected' button to remove them.\n\nIf you wish to "
        "edit the "
        "details of an event, long press on it.\nYou can long press to edit without entering edit mode.";
    static constexpr const char* kEditHintKey = "practiceLogEditHint";
    static constexpr const char* kUpdatingTitle = "Updating";
    static constexpr const char* kWhoopsTitle = "Whoops!";
    static constexpr const char* kSectionTitleErrorLog =
        "!!!!Section Title Error - trying to fix automatically";
    static constexpr double kRepairInterval = 10;
    static constexpr double kDeferral = 0.01;

    // `host` may be null (tests of the list alone); `engine` is the shared one in the app.
    LogViewModel(DatabaseManager& engine, PracticeLogHost* host);
    ~LogViewModel() override;

    void setPort(LogViewPort* port) { port_ = port; }
    void viewDidLoad();

    // ---------------------------------------------------------------- the screen's calls
    bool detailFilterActive() const override { return detailFilterActive_; }
    void exitEditMode() override;
    void mainFilterChanged() override;
    void viewDidAppearOnScreen() override { refreshView(); }
    void backToCallingPage() override;
    void setSortType(std::int64_t sortType) override;
    void setSortDirectionAscending(bool ascending) override { sortDirectionAscending_ = ascending; }
    void showDetailViewCalledByPageIndex(std::int64_t page) override;
    void setShowNotesOnly(bool notesOnly) override { showNotesOnly_ = notesOnly; }
    void setInDetailMode(bool detail);
    void refreshView();

    // ---------------------------------------------------------------- user actions
    void sortTypeButtonTouched(std::int64_t selectedIndex);
    void sameSegmentTouched();
    void addTouched();
    void deleteVisibleObjects();
    void cancelEditMode() { editMode(false); }
    void enterEditMode() { editMode(true); }
    void editMode(bool on);
    void rowSelectionChanged();
    // Context menu and swipe.
    void editEvent(const IndexPath& row);
    void selectFromMenu(const IndexPath& row);
    void deleteFromMenu(const IndexPath& row);
    void commitSwipeDelete(const IndexPath& row);
    void saveNote(const IndexPath& row, const std::string& note);
    void resumeUpdates();

    // ---------------------------------------------------------------- what the widget shows
    std::vector<std::string> segmentTitles() const;
    std::int64_t tableGrouping() const { return tableGrouping_; }
    bool sortDirectionAscending() const { return sortDirectionAscending_; }
    bool showNotesOnly() const { return showNotesOnly_; }
    bool editState() const { return editState_; }
    bool editOrDeleteMade() const { return editOrDeleteMade_; }
    bool workingOnFix() const { return mWorkingOnFix_; }
    std::int64_t callingPageIndex() const { return callingPageIndex_; }
    const std::string& recordCountText() const { return recordCount_; }
    const std::string& noResultsText() const { return noResults_; }
    const std::string& deleteButtonTitle() const { return deleteButtonTitle_; }

    int numberOfSections();  // also updates the count labels
    int numberOfRowsInSection(int section) const;
    std::string titleForHeaderInSection(int section) const;
    std::shared_ptr<PracticeEvent> eventAt(const IndexPath& row) const;
    std::string mainLine(const IndexPath& row) const;
    std::string detailLine(const IndexPath& row) const;
    bool hasNote(const IndexPath& row) const;
    FetchedResultsController* fetchedResultsController() const { return fetchedResultsController_.get(); }

    // The repair job, replaceable by tests; the completion runs on the main queue.
    std::function<void(std::function<void(bool)>)> resetSectionTitles;
    // The support address in the repair messages.
    static std::string supportAddress();

    // FetchedResultsController::Delegate
    void controllerWillChangeContent(FetchedResultsController&) override;
    void didChangeSection(FetchedResultsController&, const FetchedResultsController::SectionInfo&,
                          std::size_t index, FetchedResultsController::ChangeType type) override;
    void didChangeObject(FetchedResultsController&, const std::shared_ptr<ManagedObject>& object,
                         std::optional<IndexPath> indexPath, FetchedResultsController::ChangeType type,
                         std::optional<IndexPath> newIndexPath) override;
    void controllerDidChangeContent(FetchedResultsController&) override;

  private:
    void fetchEntitiesWithPredicate(const Predicate& predicate);
    void performFetch(const Predicate& predicate);
    void fetchFailed();
    void updateDeleteButtonTitle();
    std::string nameOf(const PracticeEvent& event) const;
    std::string deletionMessage(std::size_t count, bool selection) const;
    void deleteObjects(const std::vector<std::shared_ptr<ManagedObject>>& victims);
    void afterSingleDeletion();
    bool ignoresStoreChanges() const;

    DatabaseManager& engine_;
    PracticeLogHost* host_;
    LogViewPort* port_ = nullptr;
    std::shared_ptr<ManagedObjectContext> managedObjectContext_;
    std::unique_ptr<FetchedResultsController> fetchedResultsController_;

    std::int64_t tableGrouping_ = kSortDate;
    bool sortDirectionAscending_ = false;
    std::int64_t undoSortType_ = kSortDate;
    std::int64_t undoSortDirectionAscending_ = 0;
    std::int64_t callingPageIndex_ = 0;
    bool mWorkingOnFix_ = false;
    bool detailFilterActive_ = false;
    bool showNotesOnly_ = false;
    bool editState_ = false;
    bool editOrDeleteMade_ = false;
    bool pauseUpdatingFilter_ = false;
    std::optional<Date> timeLastTriedToAutoFix_;
    bool refreshQueued_ = false;
    std::string recordCount_;
    std::string noResults_;
    std::string deleteButtonTitle_ = kDeleteEverythingInView;
    std::vector<ScopedObserver> observers_;
    // Deferred steps check that the page they were made for still lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tickora
