/*
 * Builds the label screen's widgets over `TagsToFilterOnModel` and registers the factory that
 * configures that model from an opening request. Control runs both ways: widget signals and table
 * callbacks call model methods, and the model calls back through the port (`reloadTable`,
 * `setLabelInputText`, `presentAlert`), after which `updateDisplay` pulls texts and visibility
 * from the model. The model's configuration holds its delegate as a raw pointer, so the factory
 * makes one of two small delegates and hands it to the screen's `keepAlive`. One delegate passes a
 * single chosen label to a callback; the other closes the screen on Done. The table always has two
 * sections, and the model supplies their rows.
 */
#include "library/screen/views/TagsToFilterOnViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/navigation/ScreenRegistry.h"
#include "library/screen/views/LibraryThemeColors.h"
#include "platform/assets/Assets.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeActions.h"
#include "platform/ui/TableViewCell.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Tag.h"

namespace tickora {

namespace {

// The colour of the labels on offer.
const QColor kOfferedLabelColor = QColor::fromRgbF(0.667f, 0.682f, 0.733f, 1.0f);

// The practice log's one-label choice, handed over as a callback.
struct SingleLabelChoice : TagsToFilterOnViewControllerDelegate {
    // Called once for each label picked while the model is in one-label mode; an empty callback
    // makes the pick do nothing here.
    std::function<void(std::shared_ptr<Tag>)> chosen;
    void tagsToFilterOnViewControllerDidPressDone() override {}
    void updateTagFilterShowingItemsWithNoTags(bool) override {}
    void tagsToFilterOnViewControllerDidSelectSingleTag(const std::shared_ptr<ManagedObject>& tag) override {
        // The cast gives null for an object that is not a `Tag`, and the callback still runs with
        // that null.
        if (chosen) chosen(std::dynamic_pointer_cast<Tag>(tag));
    }
};

// An editor's labels: Done closes the screen the way it was shown.
struct ClosesWhenDone : TagsToFilterOnViewControllerDelegate {
    // Weak, because the screen keeps this delegate alive through `keepAlive`; a strong pointer
    // here would keep each of them alive forever.
    std::weak_ptr<ViewController> screen;
    void tagsToFilterOnViewControllerDidPressDone() override {
        auto shown = screen.lock();
        if (!shown) return;
        // Only while it is on top: a screen already closed (Back, a click outside) closes nothing else.
        if (NavigationController* navigation = shown->navigationController()) {
            if (navigation->topViewController() == shown) navigation->popViewControllerAnimated(true);
        } else if (shown->presentingViewController()) {
            shown->dismiss(true);
        }
    }
    void updateTagFilterShowingItemsWithNoTags(bool) override {}
    // An editor's labels are assigned, never chosen one at a time.
    void tagsToFilterOnViewControllerDidSelectSingleTag(const std::shared_ptr<ManagedObject>&) override {}
};

}  // namespace

TagsToFilterOnViewController::TagsToFilterOnViewController(std::shared_ptr<ManagedObjectContext> context,
                                                           TagsToFilterOnModel::Configuration configuration)
    : model_(std::move(context), std::move(configuration)) {
    setTitle(TagsToFilterOnModel::kTitle);
    // The model calls back into this screen from now on, so the destructor must clear the port
    // before the screen goes.
    model_.setPort(this);
}

TagsToFilterOnViewController::~TagsToFilterOnViewController() {
    model_.setPort(nullptr);
    // `tableView_` is a QPointer and is null once the view has been torn down; while it is still
    // alive, clearing these stops the table from calling into a half-destroyed screen.
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
}

void TagsToFilterOnViewController::registerScreen() {
    ScreenRegistry::registerScreen(screens::kTagsToFilterOn, [](const ScreenRequest& request) {
        TagsToFilterOnModel::Configuration config;
        std::shared_ptr<SingleLabelChoice> single;
        std::shared_ptr<ClosesWhenDone> closes;
        // `request.subject` chooses the mode. A non-null `Preset` opens editor assignment, a label
        // callback opens one-label choice, and any other subject leaves the default configuration
        // with no delegate.
        if (const auto* preset = std::any_cast<std::shared_ptr<Preset>>(&request.subject); preset && *preset) {
            const auto mode = request.parameters.find("assignMode");
            // A missing "assignMode" parameter means true, so a preset opens in assign mode unless
            // the request passes false.
            config.assignMode = mode == request.parameters.end() || mode->second.toBool();
            config.itemsToAssignLabelsTo = {*preset};
            closes = std::make_shared<ClosesWhenDone>();
            config.delegate = closes.get();
        } else if (const auto* chosen = std::any_cast<std::function<void(std::shared_ptr<Tag>)>>(&request.subject)) {
            single = std::make_shared<SingleLabelChoice>();
            single->chosen = *chosen;
            config.selectOneItemOnlyAndClose = true;
            config.delegate = single.get();
        }
        // The delegate pointer in `config` is only valid while `single` or `closes` is alive, and
        // the lines below tie that lifetime to the screen.
        auto screen = std::make_shared<TagsToFilterOnViewController>(CoreDataManager::sharedManager().viewContext(),
                                                                     std::move(config));
        // Only one of the two delegates is ever made, so the single `kept_` slot is enough.
        if (single) screen->keepAlive(single);
        if (closes) {
            closes->screen = screen;
            screen->keepAlive(closes);
        }
        return std::static_pointer_cast<ViewController>(screen);
    });
}

void TagsToFilterOnViewController::loadView() {
    auto* root = new QWidget;
    root->setObjectName("tagsToFilterOnView");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    headerLabel_ = new QLabel(root);
    headerLabel_->setObjectName("headerLabel");
    headerLabel_->setTextFormat(Qt::PlainText);
    headerLabel_->setWordWrap(true);
    QFont headerFont = headerLabel_->font();
    headerFont.setBold(true);
    headerLabel_->setFont(headerFont);
    doneButton_ = new QPushButton("Done", root);
    doneButton_->setObjectName("doneButton");
    doneButton_->setFlat(true);
    // Each connection uses `root` as its context, so it is dropped along with the view.
    QObject::connect(doneButton_, &QPushButton::clicked, root, [this] { model_.donePressed(); });
    top->addWidget(headerLabel_, 1);
    top->addWidget(doneButton_);
    column->addLayout(top);

    labelInputField_ = new QLineEdit(root);
    labelInputField_->setObjectName("labelInputField");
    labelInputField_->setClearButtonEnabled(true);
    QObject::connect(labelInputField_, &QLineEdit::textChanged, root, [this](const QString& text) {
        // Text set by the model through `setLabelInputText` raises `updatingField_`, so it is not
        // sent back to the model as typing.
        if (!updatingField_) model_.textFieldDidChange(text.toStdString());
    });
    // Return only drops focus; creating a label goes through the header button.
    QObject::connect(labelInputField_, &QLineEdit::returnPressed, root,
                     [this] { labelInputField_->clearFocus(); });
    column->addWidget(labelInputField_);

    filterDisplayLabel_ = new QLabel(root);
    filterDisplayLabel_->setObjectName("filterDisplayLabel");
    filterDisplayLabel_->setTextFormat(Qt::PlainText);
    filterDisplayLabel_->hide();
    column->addWidget(filterDisplayLabel_);

    tableView_ = new TableView(TableView::Style::Plain, root);
    tableView_->setObjectName("tableView");
    // Every row uses this one Subtitle-style cell, and it is styled again on each dequeue in
    // `cellForRowAtIndexPath`.
    tableView_->registerCell(kCellIdentifier, [] {
        return new TableViewCell(TableViewCell::CellStyle::Subtitle, kCellIdentifier);
    });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    column->addWidget(tableView_, 1);

    buttonsView_ = new QWidget(root);
    buttonsView_->setObjectName("buttonsView");
    auto* buttons = new QHBoxLayout(buttonsView_);
    buttons->setContentsMargins(0, 0, 0, 0);
    removeAndClearButton_ = new QPushButton(buttonsView_);
    removeAndClearButton_->setObjectName("removeAndClearButton");
    QObject::connect(removeAndClearButton_, &QPushButton::clicked, root, [this] { model_.removeAllButtonTouched(); });
    showUnlabelledButton_ = new QPushButton(TagsToFilterOnModel::kShowUnlabelled, buttonsView_);
    showUnlabelledButton_->setObjectName("showUnlabelledButton");
    QObject::connect(showUnlabelledButton_, &QPushButton::clicked, root, [this] { model_.showUnlabelledPressed(); });
    buttons->addWidget(removeAndClearButton_);
    buttons->addWidget(showUnlabelledButton_);
    column->addWidget(buttonsView_);
    setView(root);
}

void TagsToFilterOnViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    model_.viewDidLoad();
    // The buttons row is shown or hidden only here, from the model's state after its own
    // `viewDidLoad`; `updateDisplay` later changes just the buttons inside it.
    buttonsView_->setVisible(!model_.buttonsViewHidden());
    labelInputField_->setFocus();
}

void TagsToFilterOnViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    model_.viewWillAppear();
}

void TagsToFilterOnViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    model_.viewDidDisappear();
}

void TagsToFilterOnViewController::updateDisplay() {
    // This may be called before `loadView`; with no widgets yet there is nothing to update.
    if (!isViewLoaded()) return;
    headerLabel_->setText(QString::fromStdString(model_.headerText()));
    labelInputField_->setPlaceholderText(QString::fromStdString(model_.placeholder()));
    filterDisplayLabel_->setText(QString::fromStdString(model_.filterDisplayText()));
    removeAndClearButton_->setText(QString::fromStdString(model_.removeAndClearButtonTitle()));
    removeAndClearButton_->setVisible(!model_.removeAndClearButtonHidden());
    // The show-unlabelled button also checks the row's hidden flag, so it stays hidden even when
    // its row visibility is set later.
    showUnlabelledButton_->setVisible(!model_.showUnlabelledButtonHidden() && !model_.buttonsViewHidden());
    // The create button exists only while the table keeps its header; the QPointer is null after
    // the table drops it.
    if (createLabelButton_) createLabelButton_->setText(QString::fromStdString(model_.createHeaderTitle()));
}

// ---------------------------------------------------------------- TagsToFilterOnPort

void TagsToFilterOnViewController::reloadTable() {
    // Texts are refreshed before the rows, so headers built during the reload read the new title.
    updateDisplay();
    if (tableView_) tableView_->reloadData();
}

void TagsToFilterOnViewController::setLabelInputText(const std::string& text) {
    if (!labelInputField_) return;
    updatingField_ = true;
    // `textChanged` fires synchronously inside `setText`, which is why the flag has to bracket
    // this call.
    labelInputField_->setText(QString::fromStdString(text));
    updatingField_ = false;
}

void TagsToFilterOnViewController::presentAlert(const std::string& title, const std::string& message,
                                                std::vector<LibraryAlertAction> actions) {
    auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
    for (auto& action : actions) {
        // Only the cancel style is mapped to Cancel; every other style becomes Default.
        const auto style = action.style == LibraryAlertAction::Style::cancel ? AlertAction::Style::Cancel
                                                                            : AlertAction::Style::Default;
        // The handler is copied into the action, so the `actions` vector can go once this returns.
        alert->addAction(AlertAction::actionWithTitle(action.title, style, [handler = action.handler](AlertAction&) {
            if (handler) handler();
        }));
    }
    present(alert, true);
}

// ---------------------------------------------------------------- the table

TableViewCell* TagsToFilterOnViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    const LibraryThemeColors colors = LibraryThemeColors::current();
    TableViewCell* cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    const auto row = model_.rowAt(indexPath.section, indexPath.row);
    // Plain text, so a label name that contains markup shows literally.
    cell->textLabel()->setTextFormat(Qt::PlainText);
    cell->textLabel()->setText(QString::fromStdString(row.text));
    cell->textLabel()->setFont(assets::font("FontAwesome", 16));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setAccessoryType(row.checked ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::None);
    // Checked rows take the theme's primary colour and labels on offer take the fixed grey; the
    // colour is set both on the cell and through the label's style sheet.
    const QColor color = row.checked ? colors.buttonPrimaryColor() : kOfferedLabelColor;
    cell->setTextColor(color);
    cell->textLabel()->setStyleSheet(QString("color: %1;").arg(color.name()));
    return cell;
}

double TagsToFilterOnViewController::heightForHeaderInSection(TableView&, int section) {
    // Section 1 never has a header. Section 0's height comes from the model even when
    // `viewForHeaderInSection` returns no view.
    return section == 0 ? model_.heightForCreateHeader() : 0.0;
}

// The table owns its header views and drops them when they scroll away: a new
// button each time it asks.
QWidget* TagsToFilterOnViewController::viewForHeaderInSection(TableView&, int section) {
    // Null tells the table to show no header view.
    if (section != 0 || !model_.showsCreateHeader()) return nullptr;
    const QColor primary = LibraryThemeColors::current().buttonPrimaryColor();
    auto* button = new QPushButton(QString::fromStdString(model_.createHeaderTitle()));
    button->setObjectName("createLabelButton");
    button->setFlat(true);
    button->setIcon(assets::symbolIcon("plus", primary));
    button->setStyleSheet(QString("text-align: left; padding-left: 8px; color: %1;").arg(primary.name()));
    // The button is the connection's context, so the connection ends when the table deletes the
    // header.
    QObject::connect(button, &QPushButton::clicked, button, [this] { model_.addTagWithEnteredText(); });
    createLabelButton_ = button;
    return button;
}

void TagsToFilterOnViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    model_.didSelectRow(indexPath.section, indexPath.row);
}

SwipeActionsConfigurationPtr TagsToFilterOnViewController::trailingSwipeActionsConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    // The model gives one answer for every row, so either all rows swipe or none do.
    if (!model_.canEditRow()) return nullptr;
    auto remove = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Normal, "Delete",
        [this, indexPath](ContextualAction&, QWidget*, std::function<void(bool)> completion) {
            // The row was captured when the swipe was configured, and `completion(true)` tells the
            // table that the action finished.
            model_.deleteLabelAtRow(indexPath.section, indexPath.row);
            if (completion) completion(true);
        });
    // A fixed red background.
    remove->backgroundColor = QColor(255, 59, 48);
    return SwipeActionsConfiguration::configurationWithActions({remove});
}

}  // namespace tickora
