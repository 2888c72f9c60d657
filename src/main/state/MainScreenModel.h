// The main metronome screen's models beside the transport, composed: one small
// Qt-free model per concern, each behind its part of the widget's port.
//   MainViewSetUp            the one-time set-up and the first layout
//   MainLayoutModel          the layout passes, big numbers, orientation
//   PageNavigation           the library and rhythm pages, start-up loading, pages
//   BottomBarModel           the bottom message strip
//   FullScreenNotationModel  full-screen notation and the transcribe area
//   KeyCommands              the hardware-keyboard commands
//   SettingsHooks            preference hooks, test tone, methods by name, admin menu
//   MenusAndPrompts          saving and linked copies, the menus, tips, prompts, heads-up displays
// The widget attaches itself, the transport and the library as they come.
// Main thread.
#pragma once

#include "main/state/BottomBarModel.h"
#include "main/state/FullScreenNotationModel.h"
#include "main/state/KeyCommands.h"
#include "main/state/MainLayoutModel.h"
#include "main/state/MainScreenContext.h"
#include "main/state/MainViewSetUp.h"
#include "main/state/MenusAndPrompts.h"
#include "main/state/PageNavigation.h"
#include "main/state/SettingsHooks.h"
#include "platform/NotificationCenter.h"

namespace tickora {

class MainScreenModel : public KeyCommandTarget {
  public:
    MainScreenModel();
    ~MainScreenModel() override;
    MainScreenModel(const MainScreenModel&) = delete;
    MainScreenModel& operator=(const MainScreenModel&) = delete;

    void setView(MainScreenPort* view) { context_.view = view ? view : &MainScreenContext::noScreen; }
    void setTransport(MainScreenTransport* transport) {
        context_.transport = transport ? transport : &MainScreenContext::noTransport;
    }
    void setLibrary(LibraryPaneActions* library) {
        context_.library = library ? library : &MainScreenContext::noLibrary;
    }
    MainScreenContext& context() { return context_; }

    MainViewSetUp& setUp() { return setUp_; }
    MainLayoutModel& layout() { return layout_; }
    PageNavigation& navigation() { return navigation_; }
    BottomBarModel& bottomBar() { return bottomBar_; }
    FullScreenNotationModel& fullScreen() { return fullScreen_; }
    KeyCommands& keyCommands() { return keyCommands_; }
    SettingsHooks& hooks() { return hooks_; }
    MenusAndPrompts& menus() { return menus_; }

    // ------------------------------------------------------------ keyboard commands
    void executeFunction(std::int64_t action) override { context_.transport->executeFunction(action); }
    void tempoTweakJumpWithDirectionUp(bool up) override {
        context_.transport->tempoTweakJumpWithDirectionUp(up);
    }
    void showHUDWithTitle(const std::string& title) override { context_.view->showHUDWithTitle(title); }
    void showAppropriateTempoControllerWithFirstDigit(std::int64_t digit) override;
    void keyboardShortcutShowPresets() override { navigation_.keyboardShortcutShowPresets(); }
    void keyboardShortcutShowPlaylist() override { navigation_.keyboardShortcutShowPlaylist(); }
    void showPlaylistManager() override { navigation_.showPlaylistManager(); }
    void showGoalList() override { navigation_.showGoalList(); }
    void editSeq1() override { context_.transport->editRhythm(0); }
    void editSeq2() override { context_.transport->editRhythm(1); }
    void keyboardCMDf() override { context_.library->keyboardCMDf(); }
    void keyboardDelete() override { context_.library->keyboardDelete(); }
    void keyboardN() override { context_.library->keyboardN(); }
    void previousItem() override { context_.library->previousItem(); }
    void nextItem() override { context_.library->nextItem(); }

  private:
    void registerTriggerMethods();

    MainScreenContext context_;
    PageNavigation navigation_;
    MainLayoutModel layout_;
    BottomBarModel bottomBar_;
    FullScreenNotationModel fullScreen_;
    KeyCommands keyCommands_;
    MainViewSetUp setUp_;
    SettingsHooks hooks_;
    MenusAndPrompts menus_;
    std::vector<ScopedObserver> observers_;
};

}  // namespace tickora
