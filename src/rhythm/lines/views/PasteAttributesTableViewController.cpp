/*
 * Puts PasteAttributesModel on screen and sends every touch back to it. The constructor wires the
 * navigation bar buttons to the model. loadView builds the name labels, the From and To rows of
 * line buttons, the instruction, the explanation and Select All above a grouped, multi-select
 * table whose sections and rows come from the model's static attribute-key list. refresh() brings
 * every control into line with the model, including pushing the model's row selection into the
 * table; syncingSelection_ keeps those pushed selections from coming back to the model as taps.
 * Cancel, by button or by a user dismissal, goes to the model's cancelPressed.
 */
#include "rhythm/lines/views/PasteAttributesTableViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "main/state/LineActionPorts.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"
#include "rhythm/lines/views/LinePanelViewController.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {

namespace {

constexpr const char* kCellIdentifier = "pasteAttributeCell";
// Opacity of a From or To row that the model marks fixed; such a row is also disabled.
constexpr double kFixedSectionAlpha = 0.5;

// Builds the centred, word-wrapping labels used for the names, the instruction, the preset count
// and the explanation.
QLabel* plainLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Preset names are shown as typed, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

PasteAttributesTableViewController::PasteAttributesTableViewController(
    PasteAttributesTableViewControllerDelegate& delegate, PasteAttributesInputs inputs,
    std::function<void(const std::string&)> openHelpPage)
    : model_(delegate, std::move(inputs)), openHelpPage_(std::move(openHelpPage)) {
    // Makes this controller the model's view, so the model can reach refresh, presentAlert and
    // openHelpPage below.
    model_.setView(this);
    setTitle(PasteAttributesModel::kTitle);
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Cancel, [this] { model_.cancelPressed(); }));
    // No flexible spaces between them: in a bar 320 wide they would squeeze the title out.
    navigationItem().setRightBarButtonItems(
        {BarButtonItem::withTitle("Paste", BarButtonItem::Style::Done, [this] { model_.pastePressed(); }),
         BarButtonItem::withTitle("\u24D8", BarButtonItem::Style::Plain,
                                  [this] { model_.moreInfoPressed(); })});
}

// Copies the request's fields one for one into the model's inputs.
PasteAttributesInputs PasteAttributesTableViewController::inputsFromRequest(
    const PasteAttributesRequest& request) {
    PasteAttributesInputs inputs;
    inputs.sourceMetronome = request.sourceMetronome;
    inputs.destinationMetronome = request.destinationMetronome;
    inputs.clipboardName = request.clipboardName;
    inputs.destinationName = request.destinationName;
    inputs.numberOfSelectedPresets = request.numberOfSelectedPresets;
    inputs.bothButtonHidden = request.bothButtonHidden;
    return inputs;
}

// Builds one captioned row of three buttons, tagged line1, line2 and both. Each touch sends its
// tag to the model, and each button is stored in buttons_ at its tag, so every tag must be below 6
// to fit the array that refresh walks.
QWidget* PasteAttributesTableViewController::lineButtons(QWidget* parent, const char* name, const char* title,
                                                         std::int64_t line1, std::int64_t line2,
                                                         std::int64_t both) {
    auto* section = new QWidget(parent);
    section->setObjectName(name);
    auto* row = new QHBoxLayout(section);
    row->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(title, section);
    caption->setTextFormat(Qt::PlainText);
    row->addWidget(caption);
    const std::pair<std::int64_t, const char*> items[] = {
        {line1, "Rhythm 1"}, {line2, "Rhythm 2"}, {both, "Both"}};
    for (const auto& [tag, text] : items) {
        auto* button = new ButtonShowsBGWhenSelected(section);
        button->setTitle(text);
        button->setMinimumHeight(30);
        button->addAction([this, tag = tag] { model_.metButtonTouched(tag); });
        // The Both button is hidden, not left out, when the inputs ask for it; it still fills its
        // slot in buttons_, and refresh still sets its selection.
        button->setVisible(!(tag == both && model_.inputs().bothButtonHidden));
        buttons_[tag] = button;
        row->addWidget(button, 1);
    }
    return section;
}

// refresh() returns at once while table_ is null, so nothing shows the model's state until the
// call at the end of this method.
void PasteAttributesTableViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("pasteAttributesView");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(8, 8, 8, 0);
    column->setSpacing(6);
    auto* top = new QWidget(root);
    top->setObjectName("totalTopSection");
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->setSpacing(4);
    clipboardNameLabel_ = plainLabel(top, "clipboardNameLabel");
    topColumn->addWidget(clipboardNameLabel_);
    sourceSection_ = lineButtons(top, "sourceSection", "From", PasteAttributesModel::sMet1,
                                 PasteAttributesModel::sMet2, PasteAttributesModel::sMetBoth);
    topColumn->addWidget(sourceSection_);
    instructionLabel_ = plainLabel(top, "instructionLabel");
    topColumn->addWidget(instructionLabel_);
    destinationSection_ = lineButtons(top, "destinationSection", "To", PasteAttributesModel::dMet1,
                                      PasteAttributesModel::dMet2, PasteAttributesModel::dMetBoth);
    topColumn->addWidget(destinationSection_);
    xPresetsLabel_ = plainLabel(top, "xPresetsLabel");
    topColumn->addWidget(xPresetsLabel_);
    explanationLabel_ = plainLabel(top, "explanationLabel");
    explanationLabel_->setText(PasteAttributesModel::kExplanation);
    topColumn->addWidget(explanationLabel_);
    selectAllButton_ = new ButtonShowsBGWhenSelected(top);
    selectAllButton_->setObjectName("selectAllButton");
    selectAllButton_->setMinimumHeight(28);
    selectAllButton_->addAction([this] { model_.selectAll(); });
    topColumn->addWidget(selectAllButton_);
    column->addWidget(top);
    table_ = new TableView(TableView::Style::Grouped, root);
    table_->setObjectName("pasteAttributesTable");
    table_->setAllowsMultipleSelection(true);
    table_->registerCell(kCellIdentifier, [] {
        return new TableViewCell(TableViewCell::CellStyle::Default, kCellIdentifier);
    });
    table_->setDataSource(this);
    table_->setDelegate(this);
    column->addWidget(table_, 1);
    setView(root);
    // The fixed flags are read only here, at load: a fixed row is disabled and drawn at half
    // opacity.
    for (auto [section, fixed] : {std::pair{sourceSection_, model_.sourceSectionFixed()},
                                  std::pair{destinationSection_, model_.destinationSectionFixed()}}) {
        section->setEnabled(!fixed);
        if (fixed) UIView::setAlpha(section, kFixedSectionAlpha);
    }
    // The clipboard name and the preset-count text are set only at load; refresh leaves them
    // alone.
    clipboardNameLabel_->setText(QString::fromStdString(model_.inputs().clipboardName));
    xPresetsLabel_->setText(QString::fromStdString(model_.xPresetsText()));
    // Reloads before refresh, so the rows exist when refresh selects them.
    table_->reloadData();
    refresh();
}

void PasteAttributesTableViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Shows the model's tip once the sheet is on screen, with this controller passed as the one it
    // shows over.
    InfoAlert::showTipAboutItemWithItem(PasteAttributesModel::kTipItem,
                                        std::string(PasteAttributesModel::kTipTitle),
                                        PasteAttributesModel::kTipMessage, false, sharedFromThis());
}

// Does nothing before loadView. Otherwise it sets the six line buttons' selection from the model
// by tag, then the instruction text, its bold weight and the Select All title.
void PasteAttributesTableViewController::refresh() {
    if (!table_) return;
    for (std::int64_t tag = 0; tag < 6; ++tag) buttons_[tag]->setSelected(model_.isButtonSelected(tag));
    instructionLabel_->setText(QString::fromStdString(model_.instructionText()));
    // Drawn bold while a line is still to be chosen. The layer-faded flash is not used:
    // inside a sheet (itself drawn through a shadow effect) it paints the label off its place.
    QFont font = instructionLabel_->font();
    font.setBold(model_.instructionFlashes());
    instructionLabel_->setFont(font);
    selectAllButton_->setSelected(model_.selectAllSelected());
    selectAllButton_->setTitle(model_.selectAllSelected() ? "Deselect All" : "Select All");
    // The table's own selection follows the model's rows (select all changes them all).
    syncingSelection_ = true;
    const auto& master = PasteAttributesModel::attributeKeysMaster();
    for (int s = 0; s < int(master.size()); ++s)
        for (int r = 0; r < int(master[s].rows.size()); ++r) {
            const IndexPath path{s, r};
            const auto selected = table_->indexPathsForSelectedRows();
            const bool inTable = std::find(selected.begin(), selected.end(), path) != selected.end();
            if (model_.isRowSelected(s, r) && !inTable) table_->selectRowAtIndexPath(path, false);
            if (!model_.isRowSelected(s, r) && inTable) table_->deselectRowAtIndexPath(path, false);
            if (TableViewCell* cell = table_->cellForRowAtIndexPath(path))
                willDisplayCell(*table_, *cell, path);
        }
    syncingSelection_ = false;
}

void PasteAttributesTableViewController::presentAlert(const std::string& title, const std::string& message,
                                                      std::vector<AlertChoice> actions) {
    LinePanelViewController::presentChoices(*this, title, message, std::move(actions));
}

// Does nothing when no help opener was given.
void PasteAttributesTableViewController::openHelpPage(const std::string& key) {
    if (openHelpPage_) openHelpPage_(key);
}

// A dismissal by the user goes to the model as Cancel.
bool PasteAttributesTableViewController::handleUserDismissRequest() {
    model_.cancelPressed();
    return true;
}

int PasteAttributesTableViewController::numberOfSections(TableView&) {
    // Sections and rows come from the model's static list, the same for every instance; at()
    // throws if a section is out of range.
    return int(PasteAttributesModel::attributeKeysMaster().size());
}

int PasteAttributesTableViewController::numberOfRowsInSection(TableView&, int section) {
    return int(PasteAttributesModel::attributeKeysMaster().at(std::size_t(section)).rows.size());
}

TableViewCell* PasteAttributesTableViewController::cellForRowAtIndexPath(TableView& tableView,
                                                                         const IndexPath& indexPath) {
    // Cells are dequeued under the identifier registered in loadView. Only the title is set here;
    // the checkmark comes from willDisplayCell.
    TableViewCell* cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    const auto& row = PasteAttributesModel::attributeKeysMaster()[std::size_t(indexPath.section)]
                          .rows[std::size_t(indexPath.row)];
    cell->textLabel()->setText(QString::fromStdString(row.title));
    return cell;
}

std::string PasteAttributesTableViewController::titleForHeaderInSection(TableView&, int section) {
    return PasteAttributesModel::attributeKeysMaster().at(std::size_t(section)).header;
}

// Tints the detail label when the cell style has one. The checkmark follows the model's selection,
// not the table's, so it is right even during refresh's sync.
void PasteAttributesTableViewController::willDisplayCell(TableView&, TableViewCell& cell,
                                                         const IndexPath& indexPath) {
    if (QLabel* detail = cell.detailTextLabel()) {
        QPalette palette = detail->palette();
        palette.setColor(QPalette::WindowText, Color::secondaryLabel());
        detail->setPalette(palette);
    }
    cell.setAccessoryType(model_.isRowSelected(indexPath.section, indexPath.row)
                              ? TableViewCell::AccessoryType::Checkmark
                              : TableViewCell::AccessoryType::None);
}

void PasteAttributesTableViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    // Only the user's taps reach the model; during refresh's sync the model already holds this
    // selection.
    if (!syncingSelection_) model_.didSelectRow(indexPath.section, indexPath.row);
}

void PasteAttributesTableViewController::didDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (!syncingSelection_) model_.didDeselectRow(indexPath.section, indexPath.row);
}

}  // namespace tickora
