// The control panel's menus as a table, without widgets: the section menu, the
// bar menu, the more menu with its "Admin" and "Trim" submenus, and the actions
// of the two delete confirmations. Each entry carries its text, its symbol,
// whether it can be chosen and what choosing it does; the screen renders the
// table as a pull-down menu. Built afresh each time a menu opens, from the
// model and screen state as they stand then, so an entry acts on the selected
// marker as it was when the menu was built.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "transcribe/screen/TranscribeScreenState.h"

namespace tickora {

struct TranscribeMenuItem {
    enum class Kind {
        action,   // a choice
        toggle,   // an on/off choice (isOn)
        submenu,  // a menu of its own (children)
        group,    // children shown inline, set off by separators
        divider,
    };
    Kind kind = Kind::action;
    std::string title;
    std::string image;
    bool enabled = true;
    // Why a disabled entry cannot be chosen now, shown as its tip.
    std::string disabledReason;
    bool destructive = false;
    // Drawn as the menu's prominent choice.
    bool prominent = false;
    bool isOn = false;
    std::function<void()> action;
    std::vector<TranscribeMenuItem> children;
};

class TranscribeMenus {
  public:
    static constexpr const char* kTestError = "Here's a test error. See how it displays";
    static constexpr const char* kConfirmTitle = "Are you sure?";
    static constexpr const char* kConfirmMessage = "Are you sure?";
    static constexpr const char* kZoomOut = "Zoom Out";
    static constexpr const char* kNoMarkersToDelete = "There are no markers to delete";

    TranscribeMenus(TranscribeScreenState& state, bool adminMode) : state_(state), adminMode_(adminMode) {}

    // Lets the section menu's jump list move the selection (the jump menu's own
    // entries come from JumpToSectionMenu).
    std::vector<TranscribeMenuItem> sectionMenu() const;
    std::vector<TranscribeMenuItem> barMenu() const;
    std::vector<TranscribeMenuItem> moreMenu() const;
    // The delete-all confirmation's one action.
    std::vector<TranscribeMenuItem> deleteAllActions() const;
    // The delete-selected confirmation's one action.
    std::vector<TranscribeMenuItem> deleteSelectedActions() const;
    // The sections the section menu offers to jump to, each moving there.
    std::vector<TranscribeMenuItem> jumpToSectionItems() const;
    // Choosing a section in the jump list: the menu closes, then the selection moves.
    static void jumpToSection(TranscribeModel& model, const Marker& section);

    // Finds an entry by title, depth first (tests and the screen's menu search).
    static const TranscribeMenuItem* find(const std::vector<TranscribeMenuItem>& items, const std::string& title);

  private:
    TranscribeModel& model() const { return state_.model(); }
    TranscribeMenuItem zoomOutItem() const;
    TranscribeMenuItem adminMenu() const;
    TranscribeMenuItem trimItem() const;

    TranscribeScreenState& state_;
    bool adminMode_;
};

}  // namespace tickora
