// The list of one backup store: an "Edit" button above it, one row per backup
// (date or "Date Not Available", device and size; the relative date and, while
// a cloud file arrives, its share and a cloud badge), the selected row tinted;
// with no backup, a note saying so and how to make one, and no "Edit".
// A row's tap goes to the page; a backup that is fully here can be deleted by a
// swipe, the row's menu, or the delete button edit mode shows. Deleting clears
// the page's selection first.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <optional>

#include "backup/BackupFileStore.h"
#include "platform/Observable.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/TableView.h"

namespace tickora {

class BackupPageModel;

class BackupListView : public DeclarativeView, private TableViewDataSource, private TableViewDelegate {
  public:
    static constexpr int kRowHeight = 64;
    static constexpr int kCornerRadius = 10;

    BackupListView(BackupFileStore& store, Binding<std::optional<BackupFileInfo>> selectedFile,
                   std::function<void(const BackupFileInfo&)> onTapAction,
                   std::function<void()> clearSelected, const BackupPageModel& texts,
                   QWidget* parent = nullptr);

    TableView* tableView() const { return table_; }
    QPushButton* editButton() const { return edit_; }
    // Shown instead of the rows while the store holds no backup.
    QLabel* emptyNote() const { return emptyNote_; }
    // Redraws the rows (the store's list or the selection changed).
    void reload();
    // What deleting a row runs (swipe, menu or edit mode).
    void deleteRow(int row);
    void deleteFileAt(const std::filesystem::path& url);

  protected:
    void refresh() override { reload(); }

  private:
    int numberOfRowsInSection(TableView&, int) override;
    TableViewCell* cellForRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView&, const IndexPath&) override { return kRowHeight; }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath& indexPath) override;

    BackupFileStore& store_;
    Binding<std::optional<BackupFileInfo>> selectedFile_;
    std::function<void(const BackupFileInfo&)> onTapAction_;
    std::function<void()> clearSelected_;
    const BackupPageModel& texts_;
    TableView* table_;
    QPushButton* edit_;
    QLabel* emptyNote_;
    bool editing_ = false;
};

}  // namespace tickora
