// A single-choice list screen: a header with a bold title and a description, a
// list of choices with a check mark on the chosen one, and the chosen row handed
// back through the callback the caller gives. It may carry a learn-more button
// (ⓘ) offering a help video and a web page, shown once by itself the first time
// the screen opens. Pushed or presented; the delegate dismisses it.
#pragma once

#include <QAbstractButton>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "ui/TKStyledCustomViews/StyledLabel.h"

namespace tickora {

class PickerSheetViewController;

class PickerSheetViewControllerDelegate {
  public:
    virtual ~PickerSheetViewControllerDelegate() = default;
    // The screen is done (with or without a choice); the delegate dismisses it.
    virtual void pickerSheetDidFinish(PickerSheetViewController& sheet) = 0;
};

class PickerSheetViewController : public ViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate {
  public:
    // A row: its title, or a list whose first entry is the title and whose last
    // entry (when it has two or more) is the detail.
    using Choice = std::variant<std::string, std::vector<std::string>>;

    PickerSheetViewController();

    std::weak_ptr<PickerSheetViewControllerDelegate> delegate;
    // Called with the chosen row.
    std::function<void(std::int64_t row)> callback;
    std::vector<Choice> choices;
    bool shouldAutoCloseWhenRowClicked = false;
    bool shouldCallBackWhenRowClicked = false;
    // When set, a tap makes its title the chosen row's title (not owned).
    QPointer<QAbstractButton> button;
    std::optional<std::string> headerTitle;
    std::optional<std::string> headerDescription;
    std::optional<std::vector<std::string>> headerDescriptionForEachRow;
    std::optional<std::string> pageTitle;
    std::optional<std::string> infoButtonWebsiteURL;
    std::optional<std::string> infoButtonYouTubeCode;
    std::optional<std::string> infoButtonTitle;
    std::optional<std::string> infoButtonDescription;

    std::int64_t selection() const { return selection_; }
    // Stores the row; once the view exists also selects it (scrolled to the middle).
    void setSelection(std::int64_t row);

    void donePressed();
    void cancelPressed();
    void moreInfoTapped();
    void commitChanges();

    const std::string& infoButtonUniqueKey() const { return infoButtonUniqueKey_; }
    bool videoAvailable() const { return videoAvailable_; }
    bool websiteAvailable() const { return websiteAvailable_; }
    bool userHasSeenInitialPrompt() const { return userHasSeenInitialPrompt_; }
    double headerHeight() const { return headerHeight_; }
    TableView* mTableView() const { return table_; }
    NavigationBar* ownNavigationBar() const { return ownBar_; }

    // The row's title and detail as shown.
    static std::string titleOf(const std::vector<Choice>& choices, std::int64_t row);
    static std::string detailOf(const std::vector<Choice>& choices, std::int64_t row);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(TableView&, int) override { return int(choices.size()); }
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView&, int) override;
    double heightForFooterInSection(TableView&, int) override { return 0; }
    QWidget* viewForHeaderInSection(TableView& tableView, int section) override;
    void willDisplayCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

  private:
    void setUpLearnMore();
    std::string headerDescriptionText() const;
    void finish();

    std::int64_t selection_ = 0;
    std::string infoButtonUniqueKey_;
    bool videoAvailable_ = false;
    bool websiteAvailable_ = false;
    bool userHasSeenInitialPrompt_ = false;
    double headerHeight_ = 0;
    TableView* table_ = nullptr;
    NavigationBar* ownBar_ = nullptr;
    std::unique_ptr<NavigationItem> ownItem_;
};

}  // namespace tickora
