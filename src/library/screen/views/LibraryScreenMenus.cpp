// The library screen's side of its menus: the buttons that show them as their
// primary action (the presets pane's "+", the playlist pane's back and "…",
// the control strip's notes, add, insert and duplicate), each asking the
// models for a fresh description as it opens. The menus' rules are the
// Qt-free models' (LibraryMenus).
#include "library/screen/views/LibraryScreenViewController.h"

#include "main/screen/MenuDescriptionRenderer.h"
#include "ui/controls/MenuButtons.h"

namespace tickora {

namespace {

constexpr std::int64_t kPresetAddMenu = 6;
constexpr std::int64_t kPlaylistEllipsisMenu = 8;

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
    playlistEllipsisButton_ = BarButtonItem::withImage("ellipsis.circle");
    playlistEllipsisButton_->setIdentifier("playlistEllipsisButton");
    playlistEllipsisButton_->setMenuProvider(byType(kPlaylistEllipsisMenu));
    playlistEllipsisButton_->setMenu(byType(kPlaylistEllipsisMenu)());
    playlistBackButton_ = BarButtonItem::withImage("chevron.backward", BarButtonItem::Style::Plain,
                                                   [this] { model_->menus().playlistMenus().playlistBackButtonTouched(); });
    playlistBackButton_->setIdentifier("playlistBackButton");
    auto left = navigationItem().leftBarButtonItems();
    left.insert(left.begin(), playlistBackButton_);
    left.push_back(playlistEllipsisButton_);
    navigationItem().setLeftBarButtonItems(std::move(left));
    rebuildPlaylistBackButton();

    if (playlistControlStrip_)
        for (auto [which, type] : {std::pair{PlaylistPanelButton::setNotesButton, 11},
                                   std::pair{PlaylistPanelButton::addPlaylistItemButton, 12},
                                   std::pair{PlaylistPanelButton::insertPlaylistItemButton, 13},
                                   std::pair{PlaylistPanelButton::duplicatePlaylistItemButton, 14}})
            wireMenuButton(playlistControlStrip_->button(which), byType(type));
}

void LibraryScreenViewController::rebuildPlaylistBackButton() {
    if (!playlistBackButton_) return;
    LibraryPlaylistMenus& menus = model_->menus().playlistMenus();
    if (menus.playlistBackButtonHasMenu()) {
        auto provider = [this]() -> MenuPtr {
            model_->menus().playlistMenus().playlistBackButtonTouched();
            return MenuDescriptionRenderer::menuFromDescription(
                model_->menus().playlistMenus().playlistBackButtonMenu());
        };
        playlistBackButton_->setMenuProvider(provider);
        playlistBackButton_->setMenu(MenuDescriptionRenderer::menuFromDescription(menus.playlistBackButtonMenu()));
    } else {
        playlistBackButton_->setMenuProvider({});
        playlistBackButton_->setMenu(nullptr);
    }
}

}  // namespace tickora
