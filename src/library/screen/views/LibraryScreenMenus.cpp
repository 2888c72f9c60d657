// The library screen's side of its menus: the buttons that show them as their
// primary action (the presets pane's "+", the control strip's notes, add,
// insert and duplicate; the bars' back and "…" are the panes'), each asking the
// models for a fresh description as it opens. The menus' rules are the
// Qt-free models' (LibraryMenus).
#include "library/screen/views/LibraryScreenViewController.h"

#include "main/screen/MenuDescriptionRenderer.h"
#include "ui/controls/MenuButtons.h"

namespace tickora {

namespace {

constexpr std::int64_t kPresetAddMenu = 6;

}  // namespace

void LibraryScreenViewController::setupLibraryMenus() {
    model_->menus().setView(this);
    auto byType = [this](std::int64_t type) {
        return [this, type]() -> MenuPtr {
            auto menu = model_->paneMenus().menuForType(type);
            return menu ? MenuDescriptionRenderer::menuFromDescription(*menu) : nullptr;
        };
    };
    // The "+" offers the ways to a new preset rather than saving one at once.
    if (presetAddButton_) {
        presetAddButton_->setAction({});
        presetAddButton_->setMenuProvider(byType(kPresetAddMenu));
        presetAddButton_->setMenu(byType(kPresetAddMenu)());
    }

    if (playlistControlStrip_)
        for (auto [which, type] : {std::pair{PlaylistPanelButton::setNotesButton, 11},
                                   std::pair{PlaylistPanelButton::addPlaylistItemButton, 12},
                                   std::pair{PlaylistPanelButton::insertPlaylistItemButton, 13},
                                   std::pair{PlaylistPanelButton::duplicatePlaylistItemButton, 14}})
            wireMenuButton(playlistControlStrip_->button(which), byType(type));
}

// The back button's menu follows the links of each loaded playlist (the panes' rule).
void LibraryScreenViewController::rebuildPlaylistBackButton() {
    model_->navigation().panes().rebuildPlaylistBackButton();
}

}  // namespace tickora
