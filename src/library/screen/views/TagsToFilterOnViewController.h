// The label screen as a widget over `TagsToFilterOnModel`: the header, the
// text field for searching and new names, the two sections of labels (the
// marked ones with a check mark, then the ones on offer), the create-label
// header over section 0, the remove/clear and show-unlabelled buttons and
// Done. Registered for the screens that open it by name: the preset and item
// editors (a preset in assign mode) and the practice log (one label, then it
// closes). Main thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

#include "library/screen/TagsToFilterOnModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class TagsToFilterOnViewController : public ViewController,
                                     public TagsToFilterOnPort,
                                     public TableViewDataSource,
                                     public TableViewDelegate {
  public:
    static constexpr const char* kCellIdentifier = "eventCell";

    TagsToFilterOnViewController(std::shared_ptr<ManagedObjectContext> context,
                                 TagsToFilterOnModel::Configuration configuration);
    ~TagsToFilterOnViewController() override;

    // Registers the screen under `screens::kTagsToFilterOn`.
    static void registerScreen();

    TagsToFilterOnModel& model() { return model_; }
    // Keeps an object alive as long as the screen (a delegate made for it).
    void keepAlive(std::shared_ptr<void> object) { kept_ = std::move(object); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // ------------------------------------------------------------ views (tests read them)
    TableView* tableView() const { return tableView_; }
    QLineEdit* labelInputField() const { return labelInputField_; }
    QLabel* headerLabel() const { return headerLabel_; }
    QLabel* filterDisplayLabel() const { return filterDisplayLabel_; }
    QPushButton* removeAndClearButton() const { return removeAndClearButton_; }
    QPushButton* showUnlabelledButton() const { return showUnlabelledButton_; }
    QPushButton* doneButton() const { return doneButton_; }
    QPushButton* createLabelButton() const { return createLabelButton_; }
    void updateDisplay();

    // ------------------------------------------------------------ TagsToFilterOnPort
    void reloadTable() override;
    void setLabelInputText(const std::string& text) override;
    void presentAlert(const std::string& title, const std::string& message,
                      std::vector<LibraryAlertAction> actions) override;

    // ------------------------------------------------------------ the table
    int numberOfSections(TableView&) override { return 2; }
    int numberOfRowsInSection(TableView&, int section) override { return model_.numberOfRowsInSection(section); }
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(TableView&, const IndexPath&) override { return model_.canEditRow(); }
    double heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 44.0; }
    double heightForHeaderInSection(TableView&, int section) override;
    double heightForFooterInSection(TableView&, int) override { return 0.0; }
    QWidget* viewForHeaderInSection(TableView&, int section) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(TableView&,
                                                                                    const IndexPath& indexPath) override;

  private:
    TagsToFilterOnModel model_;
    std::shared_ptr<void> kept_;
    QPointer<TableView> tableView_;
    QPointer<QLineEdit> labelInputField_;
    QPointer<QLabel> headerLabel_;
    QPointer<QLabel> filterDisplayLabel_;
    QPointer<QWidget> buttonsView_;
    QPointer<QPushButton> removeAndClearButton_;
    QPointer<QPushButton> showUnlabelledButton_;
    QPointer<QPushButton> doneButton_;
    QPointer<QPushButton> createLabelButton_;
    bool updatingField_ = false;
};

}  // namespace tickora
