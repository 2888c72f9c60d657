// The main screen's saving, menus, tips, prompts and heads-up displays,
// composed beside the screen's layout and navigation models:
//   HeadsUpDisplays   brief overlay messages and which are on screen
//   ToolTips          the one tool tip on screen
//   PresetSaving      save, undo, the linked copies, the save dialog and menu
//   MainScreenMenus   the buttons' menus, the quick metronome, rhythm 2's visibility
//   ScreenHelp        the help button and the default preset
//   LaunchPrompts     the review request, the getting-started tip, the controls' tips
// The widget attaches its messages view, the line actions and the library as
// they come; each answers nothing until then.
// Main thread.
#pragma once

#include <optional>

#include "main/state/HeadsUpDisplays.h"
#include "main/state/LaunchPrompts.h"
#include "main/state/MainScreenMenus.h"
#include "main/state/MenusContext.h"
#include "main/state/PresetSaving.h"
#include "main/state/ScreenHelp.h"
#include "main/state/ToolTips.h"

namespace tickora {

class MenusAndPrompts {
  public:
    MenusAndPrompts(MainScreenContext& screen, PageNavigation& navigation, MainLayoutModel& layout);
    MenusAndPrompts(const MenusAndPrompts&) = delete;
    MenusAndPrompts& operator=(const MenusAndPrompts&) = delete;

    void setView(MessagesView* view) { c_.view = view ? view : &MenusContext::noMessages; }
    void setLineActions(RhythmLineActions* lines) { c_.lines = lines ? lines : &MenusContext::noLines; }
    void setLibrary(LibraryMenuActions* library) {
        c_.library = library ? library : &MenusContext::noLibrary;
    }
    void setLoader(PresetLoader* loader) { c_.loader = loader; }
    MenusContext& context() { return c_; }

    HeadsUpDisplays& huds() { return huds_; }
    ToolTips& tips() { return tips_; }
    PresetSaving& saving() { return saving_; }
    MainScreenMenus& menus() { return menus_; }
    ScreenHelp& help() { return help_; }
    LaunchPrompts& prompts() { return prompts_; }

    // What a menu button opens (MenuType numbers); none for other types.
    std::optional<MenuDescription> menuForType(std::int64_t type) { return menus_.menuForType(type); }

  private:
    MenusContext c_;
    HeadsUpDisplays huds_;
    ToolTips tips_;
    PresetSaving saving_;
    MainScreenMenus menus_;
    ScreenHelp help_;
    LaunchPrompts prompts_;
};

}  // namespace tickora
