// The paste-attributes chooser on screen over PasteAttributesModel: the
// clipboard and destination names, the source and destination line buttons
// with the flashing instruction, "Select All", and the table of attributes
// with check marks; Cancel, "Paste" and "ⓘ" in the navigation bar. The main
// screen shows it in a navigation container, 320 × 480.
#pragma once

#include <QLabel>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "rhythm/lines/PasteAttributesModel.h"
#include "ui/TKStyledCustomViews/StyledButtons.h"

namespace tickora {

// Only declared here; the source file reads its fields in inputsFromRequest.
struct PasteAttributesRequest;

// One object serves as the model's view and as the table's data source and delegate, so the model
// and the table's rows stay in step through it.
class PasteAttributesTableViewController : public ViewController,
                                           public LinePanelPort,
                                           public TableViewDataSource,
                                           public TableViewDelegate {
  public:
    PasteAttributesTableViewController(PasteAttributesTableViewControllerDelegate& delegate,
                                       PasteAttributesInputs inputs,
                                       std::function<void(const std::string&)> openHelpPage);
    static PasteAttributesInputs inputsFromRequest(const PasteAttributesRequest& request);

    PasteAttributesModel& model() { return model_; }
    TableView* tableView() const { return table_; }
    QLabel* instructionLabel() const { return instructionLabel_; }
    QLabel* clipboardNameLabel() const { return clipboardNameLabel_; }
    QLabel* xPresetsLabel() const { return xPresetsLabel_; }
    // The line button at a model tag, from 0 to 5; it is null before loadView.
    StyledButton* metButton(std::int64_t tag) const { return buttons_[tag]; }
    StyledButton* selectAllButton() const { return selectAllButton_; }

    void loadView() override;
    void viewDidAppear(bool animated) override;

    // LinePanelPort
    void refresh() override;
    void presentAlert(const std::string& title, const std::string& message,
                      std::vector<AlertChoice> actions) override;
    void openHelpPage(const std::string& key) override;

    // TableViewDataSource and TableViewDelegate
    int numberOfSections(TableView&) override;
    int numberOfRowsInSection(TableView&, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    std::string titleForHeaderInSection(TableView&, int section) override;
    void willDisplayCell(TableView&, TableViewCell& cell, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;

  protected:
    bool handleUserDismissRequest() override;

  private:
    // Builds a captioned row of three line buttons whose touches send their tags to the model.
    QWidget* lineButtons(QWidget* parent, const char* name, const char* title, std::int64_t line1,
                         std::int64_t line2, std::int64_t both);

    // Owned by value; it points back at this controller as its view.
    PasteAttributesModel model_;
    std::function<void(const std::string&)> openHelpPage_;
    // The widgets stay null until loadView builds them.
    QLabel* clipboardNameLabel_ = nullptr;
    QLabel* xPresetsLabel_ = nullptr;
    QLabel* instructionLabel_ = nullptr;
    QLabel* explanationLabel_ = nullptr;
    QWidget* sourceSection_ = nullptr;
    QWidget* destinationSection_ = nullptr;
    // Indexed directly by the model's six line-button tags, three for the source row and three for
    // the destination row.
    StyledButton* buttons_[6] = {};
    StyledButton* selectAllButton_ = nullptr;
    TableView* table_ = nullptr;
    // True while refresh pushes the model's selection into the table, so the select and deselect
    // callbacks ignore those changes.
    bool syncingSelection_ = false;
};

}  // namespace tickora
