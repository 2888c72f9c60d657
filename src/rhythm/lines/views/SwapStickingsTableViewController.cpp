/*
 * Builds the swap-stickings screen as a static table with three sections: the Source and
 * Destination letter rows and an Action row. Every tap is passed on to SwapStickingsModel. Letter
 * taps come back through buttonTappedForControl, which finds the row from the rowTag property
 * stored on each stack and then refreshes the two action titles. Toggle taps go through
 * buttonTouched, and refreshToggles then redraws all four toggles from the model. The navigation
 * bar's Swap asks the model to swap and shows any error it returns in an alert, while Info opens a
 * help page through the callback given at construction.
 */
#include "rhythm/lines/views/SwapStickingsTableViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TKStyledCustomViews/AppShellPort.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"

namespace tickora {

namespace {

// Heights passed to addRow for the two letter rows and the action row.
constexpr double kLetterRowHeight = 92;
constexpr double kActionRowHeight = 120;

std::vector<SegmentedStackView::NameAndTag> namesAndTags(const std::vector<StickingLabel>& labels) {
    std::vector<SegmentedStackView::NameAndTag> pairs;
    // Each label's text names a segment and its slot becomes the tag, so a tap reports the slot.
    for (const StickingLabel& l : labels) pairs.emplace_back(l.label, l.slot);
    return pairs;
}

}  // namespace

SwapStickingsTableViewController::SwapStickingsTableViewController(
    SwapStickingsInputs inputs, SwapStickingsTableViewControllerDelegate& delegate,
    std::function<void(const std::string&)> openHelpPage)
    : model_(std::move(inputs)), openHelpPage_(std::move(openHelpPage)) {
    // The model is given the delegate's address, so the delegate has to outlive this controller.
    model_.setDelegate(&delegate);
}

// stack is an out-parameter, so one helper fills either sourceLetterStack_ or
// destinationLetterStack_.
TableViewCell* SwapStickingsTableViewController::letterCell(const char* name, SegmentedStackView*& stack,
                                                            int rowTag) {
    auto* cell = new TableViewCell();
    cell->setObjectName(name);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->textLabel()->hide();  // the row is its buttons alone
    auto* body = new QWidget(cell->contentView());
    cell->contentLayout()->addWidget(body, 1);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 8, 4, 8);
    stack = new SegmentedStackView(body);
    stack->setObjectName(rowTag == SwapStickingsModel::kSourceRow ? "sourceLetterStack"
                                                                  : "destinationLetterStack");
    stack->setButtonFont(assets::font(SwapStickingsModel::kActionFont, 24));
    // Both stacks share one delegate; this property is how buttonTappedForControl learns which row
    // was tapped.
    stack->setProperty("rowTag", rowTag);
    const auto& letters =
        rowTag == SwapStickingsModel::kSourceRow ? model_.sourceLetters() : model_.destinationLetters();
    stack->setupWithNamesAndTags(namesAndTags(letters));
    stack->setDelegate(this);
    layout->addWidget(stack);
    return cell;
}

PushButton* SwapStickingsTableViewController::toggle(QWidget* parent, const char* name, int tag,
                                                     const std::string& title) {
    auto* button = new PushButton(tag, parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setMinimumHeight(44);
    // The button's own tag tells buttonTouched which toggle was pressed.
    button->addAction(PushButton::ControlEvent::TouchUpInside, [this, button] { buttonTouched(button); });
    return button;
}

void SwapStickingsTableViewController::viewDidLoad() {
    StaticTableViewController::viewDidLoad();
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Cancel, [this] { cancelPressed(); }));
    // The flexible spaces spread the Swap and Info items across the bar.
    navigationItem().setRightBarButtonItems(
        {BarButtonItem::flexibleSpace(),
         BarButtonItem::withTitle(SwapStickingsModel::kSwapButtonTitle, BarButtonItem::Style::Plain,
                                  [this] { swapPressed(); }),
         BarButtonItem::flexibleSpace(),
         BarButtonItem::withTitle(SwapStickingsModel::kInfoButtonTitle, BarButtonItem::Style::Plain,
                                  [this] { moreInfoPressed(); })});
    setTitle(SwapStickingsModel::kTitle);

    sourceCell_ = letterCell("sourceCell", sourceLetterStack_, SwapStickingsModel::kSourceRow);
    addRow(addSection("Source"), sourceCell_, kLetterRowHeight);
    destinationCell_ =
        letterCell("destinationCell", destinationLetterStack_, SwapStickingsModel::kDestinationRow);
    addRow(addSection("Destination"), destinationCell_, kLetterRowHeight);

    swapCell_ = new TableViewCell();
    swapCell_->setObjectName("swapCell");
    swapCell_->setSelectionStyle(TableViewCell::SelectionStyle::None);
    swapCell_->textLabel()->hide();
    auto* body = new QWidget(swapCell_->contentView());
    swapCell_->contentLayout()->addWidget(body, 1);
    auto* grid = new QVBoxLayout(body);
    grid->setContentsMargins(4, 8, 4, 8);
    auto* actions = new QHBoxLayout();
    // The two action titles start empty; updateReplaceAndSwapButtonTitles fills them from the
    // model.
    actionSwapButton_ = toggle(body, "actionSwapButton", SwapStickingsModel::kSwapActionTag, "");
    actionReplaceButton_ = toggle(body, "actionReplaceButton", SwapStickingsModel::kReplaceActionTag, "");
    for (PushButton* b : {actionSwapButton_, actionReplaceButton_}) {
        b->setTitleFont(assets::font(SwapStickingsModel::kActionFont, SwapStickingsModel::kActionFontSize));
        actions->addWidget(b, 1);
    }
    auto* what = new QHBoxLayout();
    swapLetterButton_ = toggle(body, "swapLetterButton", SwapStickingsModel::kLetterToggleTag, "Letters");
    swapSoundButton_ =
        toggle(body, "swapSoundButton", SwapStickingsModel::kSoundToggleTag, "Sound Assignment");
    what->addWidget(swapLetterButton_, 1);
    what->addWidget(swapSoundButton_, 1);
    grid->addLayout(actions);
    grid->addLayout(what);
    addRow(addSection("Action"), swapCell_, kActionRowHeight);

    // Both run last because they dereference the four action and toggle buttons created above.
    updateReplaceAndSwapButtonTitles();
    refreshToggles();
}

void SwapStickingsTableViewController::viewDidAppear(bool animated) {
    StaticTableViewController::viewDidAppear(animated);
    // Offered on every appearance rather than once at load; the item key and flag go to InfoAlert,
    // which decides what to show.
    InfoAlert::showTipAboutItemWithItem(
        SwapStickingsModel::kTipItem, std::string(SwapStickingsModel::kTipTitle),
        AppShellPort::replaceTapWithClickIfNeeded(SwapStickingsModel::kTipMessage), false, sharedFromThis());
}

void SwapStickingsTableViewController::buttonTappedForControl(SegmentedStackView& control, int tag,
                                                              const std::string& name) {
    // A letter tap changes the action titles but not the toggles, so only the titles are
    // refreshed.
    model_.buttonTappedForRow(control.property("rowTag").toInt(), tag, name);
    updateReplaceAndSwapButtonTitles();
}

void SwapStickingsTableViewController::updateReplaceAndSwapButtonTitles() {
    actionSwapButton_->setTitle(model_.swapActionTitle());
    actionReplaceButton_->setTitle(model_.replaceActionTitle());
}

void SwapStickingsTableViewController::buttonTouched(PushButton* button) {
    // All four toggles are then redrawn from the model, rather than only the tapped one being
    // flipped.
    model_.buttonTouched(button->tag());
    refreshToggles();
}

void SwapStickingsTableViewController::refreshToggles() {
    for (PushButton* b : {actionSwapButton_, actionReplaceButton_, swapLetterButton_, swapSoundButton_}) {
        const bool on = model_.isSelected(b->tag());
        b->setSelected(on);
        // The selected and lit states are always set together from the same model answer.
        b->setIsLit(on);
    }
}

void SwapStickingsTableViewController::swapPressed() {
    // The model returns an optional message: no value means the swap went ahead and nothing is
    // shown here.
    if (const auto error = model_.swapPressed()) showErrorWithMessage(*error);
}

void SwapStickingsTableViewController::moreInfoPressed() {
    // Without a help callback the Info item does nothing.
    if (openHelpPage_) openHelpPage_(SwapStickingsModel::kHelpPageKey);
}

void SwapStickingsTableViewController::showErrorWithMessage(const std::string& message) {
    InfoAlert::alertFromVC(sharedFromThis(), std::string(SwapStickingsModel::kErrorTitle), message,
                           SwapStickingsModel::kErrorButton);
}

}  // namespace tickora
