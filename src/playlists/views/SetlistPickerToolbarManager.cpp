/*
 * Builds and drives the library screen's three bottom toolbars, each appended hidden to the given
 * stack and shown by mode. The constructor wires each button to the delegate, and a tap does
 * nothing while no delegate is set. configureActionButtonWithIsEditState switches the Actions
 * button between "Select All" and a menu of actions through the selectsAll_ flag. The menu
 * provider and actionsButtonTapped both read that flag, so only one of them acts in each state.
 * The title setters change the action toolbar only in browse mode.
 */
#include "playlists/views/SetlistPickerToolbarManager.h"

#include "main/screen/MenuDescriptionRenderer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toolbar.h"

namespace tickora {

SetlistPickerToolbarManager::SetlistPickerToolbarManager(QVBoxLayout* stackView, QWidget* parent) {
    actionToolbar_ = makeToolbar(stackView, parent, "actionToolbar");
    cancelToolbar_ = makeToolbar(stackView, parent, "cancelToolbar");
    insertPlaylistLinkToolbar_ = makeToolbar(stackView, parent, "insertPlaylistLinkToolbar");

    actionsButton_ = new Button("Actions");
    actionsButton_->setObjectName("actionsButton");
    actionsButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    actionsButton_->setShowsMenuAsPrimaryAction(true);
    // The menu is rebuilt from the selection each time it opens.
    actionsButton_->addMenuProvider([this]() -> MenuPtr {
        // While selectsAll_ is set, no menu is built, so the tap goes to actionsButtonTapped
        // instead.
        if (selectsAll_ || !delegate_) return nullptr;
        return MenuDescriptionRenderer::menuFromDescription(delegate_->actionButtonMenu());
    });
    actionsButton_->addAction([this] { actionsButtonTapped(); });
    actionToolbarButton_ = BarButtonItem::withCustomView(actionsButton_);
    actionToolbarDoneButton_ = BarButtonItem::withTitle("Done", BarButtonItem::Style::Plain, [this] {
        if (delegate_) delegate_->actionDoneButtonTouched();
    });
    actionToolbar_->setItems({BarButtonItem::flexibleSpace(), actionToolbarButton_, BarButtonItem::flexibleSpace(),
                              actionToolbarDoneButton_});
    cancelToolbar_->setItems({BarButtonItem::flexibleSpace(), BarButtonItem::withTitle("Cancel", BarButtonItem::Style::Plain, [this] {
                                  if (delegate_) delegate_->exitPlaylistsLibrary();
                              }),
                              BarButtonItem::flexibleSpace()});
    insertPlaylistLinkToolbar_->setItems(
        {BarButtonItem::withTitle("      "), BarButtonItem::flexibleSpace(),
         BarButtonItem::withTitle("Insert Links", BarButtonItem::Style::Done,
                                  [this] {
                                      if (delegate_) delegate_->didTapInsertLinksButton();
                                  }),
         BarButtonItem::flexibleSpace(), BarButtonItem::withTitle("Cancel", BarButtonItem::Style::Plain, [this] {
             if (delegate_) delegate_->exitPlaylistsLibrary();
         })});
    // Starting in browse leaves exactly one toolbar visible from the outset, matching the default
    // currentMode_.
    showToolbarFor(PlaylistManagerMode::browse);
}

Toolbar* SetlistPickerToolbarManager::makeToolbar(QVBoxLayout* stackView, QWidget* parent, const char* name) {
    auto* bar = new Toolbar(parent);
    bar->setObjectName(name);
    bar->setFixedHeight(kToolbarHeight);
    bar->hide();
    stackView->addWidget(bar);
    return bar;
}

void SetlistPickerToolbarManager::showToolbarFor(PlaylistManagerMode mode) {
    // Hiding all three first keeps only one visible. Any mode other than browse or insertLink gets
    // the cancel toolbar.
    for (Toolbar* bar : {actionToolbar_, cancelToolbar_, insertPlaylistLinkToolbar_}) bar->hide();
    currentMode_ = mode;
    if (mode == PlaylistManagerMode::browse)
        actionToolbar_->show();
    else if (mode == PlaylistManagerMode::insertLink)
        insertPlaylistLinkToolbar_->show();
    else
        cancelToolbar_->show();
}

void SetlistPickerToolbarManager::configureActionButtonWithIsEditState(bool editState, std::size_t selectedCount) {
    // Editing with 0 selected gives "Select All". Not editing with 0 selected gives "Actions (0)",
    // and editing with 3 selected gives "Actions (3)".
    selectsAll_ = editState && selectedCount == 0;
    if (selectsAll_) {
        actionsButton_->setTitle("Select All");
        actionsButton_->setShowsMenuAsPrimaryAction(false);
        // Dropping the menu lets a tap fire the button's action, which calls didSelectAll.
        actionsButton_->setMenu(nullptr);
    } else {
        actionsButton_->setTitle("Actions (" + std::to_string(selectedCount) + ")");
        actionsButton_->setShowsMenuAsPrimaryAction(true);
    }
    // The button has a fixed size policy, so it must be resized by hand to fit a longer title such
    // as "Actions (12)".
    actionsButton_->adjustSize();
}

void SetlistPickerToolbarManager::actionsButtonTapped() {
    if (selectsAll_ && delegate_) delegate_->didSelectAll();
}

void SetlistPickerToolbarManager::setNormalToolbarActionTitle(const std::string& title) {
    // An empty title keeps the current one. In other modes the action toolbar is hidden, so the
    // call is ignored and the title is left as it was.
    if (currentMode_ != PlaylistManagerMode::browse || title.empty()) return;
    actionsButton_->setTitle(title);
    actionsButton_->adjustSize();
}

void SetlistPickerToolbarManager::setNormalCenterButtonTitle(const std::string& title) {
    if (currentMode_ != PlaylistManagerMode::browse) return;
    actionToolbarDoneButton_->setTitle(title);
}

}  // namespace tickora
