// The control strip under the playlist. Every button exists from the start;
// the panel only shows, hides and enables them, so the strip never rebuilds.
#include "library/screen/views/PlaylistControlStrip.h"

namespace tickora {

namespace {
using B = PlaylistPanelButton;
}

// Makes every group button once, in `stack_`, in the left-to-right order of the calls below. The
// edit-mode toggle goes outside the stack at the right, and the stack's stretch of 1 gives it all
// the spare width.
PlaylistControlStrip::PlaylistControlStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("playlistControlStrip");
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    stack_ = new QWidget(this);
    stack_->setObjectName("playlistControlsStackView");
    stackLayout_ = new QHBoxLayout(stack_);
    stackLayout_->setContentsMargins(0, 0, 0, 0);
    stackLayout_->setSpacing(6);
    row->addWidget(stack_, 1);

    makeButton(B::playlistSettingsButton, "playlistSettingsButton", "gear");
    makeButton(B::addPlaylistItemButton, "addPlaylistItemButton", "plus");
    makeButton(B::playlistSelectModeButton, "playlistSelectModeButton", "checkmark.circle");
    makeButton(B::insertPlaylistItemButton, "insertPlaylistItemButton", "text.insert");
    makeButton(B::duplicatePlaylistItemButton, "duplicatePlaylistItemButton", "plus.square.on.square");
    makeButton(B::trashPlaylistItemButton, "trashPlaylistItemButton", "trash");
    makeButton(B::scrollToBottomButton, "scrollToBottomButton", "arrow.down.to.line.alt");
    makeButton(B::setNotesButton, "setNotesButton", "note.text");
    makeButton(B::popupSetlistTimeButton, "popupSetlistTimeButton", "timer");
    // The trailing stretch keeps the buttons packed at the left of the stack whatever the strip's
    // width.
    stackLayout_->addStretch(1);

    editModeButton_ = new Button(this);
    editModeButton_->setObjectName("playlistEditModeButton");
    editModeButton_->setImage("pencil");
    editModeButton_->setCheckable(true);
    editModeButton_->setFixedSize(kButtonSize, kButtonSize);
    // A click before `setEditModeHandler` is called is dropped.
    editModeButton_->addAction([this] {
        if (editModeClicked_) editModeClicked_();
    });
    row->addWidget(editModeButton_, 0);
    // The strip starts from a default-constructed panel, run through the same visibility rules as
    // any later panel.
    setPanel({});
}

// Registers the button in `buttons_` under `which`; `setPanel` looks buttons up there with
// `operator[]`, so every key it lists must have been made here first.
Button* PlaylistControlStrip::makeButton(PlaylistPanelButton which, const char* name, const char* image) {
    auto* button = new Button(stack_);
    button->setObjectName(name);
    button->setImage(image);
    button->setFixedSize(kButtonSize, kButtonSize);
    // Capturing `which` lets the one click handler tell the buttons apart.
    button->addAction([this, which] {
        if (clicked_) clicked_(which);
    });
    stackLayout_->addWidget(button);
    buttons_[which] = button;
    return button;
}

// Unlike `setPanel`, this lookup adds nothing to the map and gives null for an unknown key.
Button* PlaylistControlStrip::button(PlaylistPanelButton which) const {
    auto at = buttons_.find(which);
    return at == buttons_.end() ? nullptr : at->second;
}

// The browsing group shows or hides as a whole. Each editing button shows only when it is listed
// in `editGroup` and that group is not hidden. For example, `editGroup` = {add, trash} with
// `editGroupHidden` false shows two of the six.
void PlaylistControlStrip::setPanel(const PlaylistControlPanel& panel) {
    const B browsing[] = {B::scrollToBottomButton, B::setNotesButton, B::popupSetlistTimeButton};
    const B editing[] = {B::playlistSettingsButton,   B::addPlaylistItemButton,       B::playlistSelectModeButton,
                         B::insertPlaylistItemButton, B::duplicatePlaylistItemButton, B::trashPlaylistItemButton};
    for (B which : browsing) buttons_[which]->setVisible(!panel.browsingGroupHidden);
    for (B which : editing) {
        const bool inGroup =
            std::find(panel.editGroup.begin(), panel.editGroup.end(), which) != panel.editGroup.end();
        buttons_[which]->setVisible(inGroup && !panel.editGroupHidden);
    }
    // This flag spans both groups: insert and add are editing buttons, while notes is a browsing
    // button.
    for (B which : {B::insertPlaylistItemButton, B::addPlaylistItemButton, B::setNotesButton})
        buttons_[which]->setEnabled(panel.addAndNotesEnabled);
    buttons_[B::playlistSelectModeButton]->setCheckable(true);
    buttons_[B::playlistSelectModeButton]->setChecked(panel.selectModeButtonSelected);
    editModeButton_->setChecked(panel.editModeButtonSelected);
}

}  // namespace tickora
