// What the main screen's saving, menu, tip and prompt models share: the screen
// models they sit beside (navigation, layout, the transport and the screen), the
// neighbours they call (the widget's messages, the line actions, the library),
// and the main-queue work they schedule, dropped once they are gone. The
// neighbours attach after the models are made; until then a stand-in answers.
#pragma once

#include "main/state/AppData.h"
#include "main/state/MainQueueWork.h"
#include "main/state/MainScreenContext.h"
#include "main/state/MenusAndPromptsPort.h"

namespace tickora {

class HeadsUpDisplays;
class MainLayoutModel;
class PageNavigation;
class PresetLoader;
class ToolTips;

struct MenusContext {
    MenusContext(MainScreenContext& s, PageNavigation& n, MainLayoutModel& l)
        : screen(s), navigation(n), layout(l) {}

    MainScreenContext& screen;
    PageNavigation& navigation;
    MainLayoutModel& layout;
    MessagesView* view = &noMessages;
    RhythmLineActions* lines = &noLines;
    LibraryMenuActions* library = &noLibrary;
    // The engine side of the loaded preset; none: stored changes reach the
    // engine at the next load.
    PresetLoader* loader = nullptr;
    HeadsUpDisplays* huds = nullptr;
    ToolTips* tips = nullptr;
    MainQueueWork work;

    static AppData& app() { return AppData::data(); }
    // The library shows the playlist when the loaded preset is an item's copy,
    // else the presets.
    void showAppropriatePaneOnLibraryPage() {
        const auto preset = app().currentlyLoadedPreset();
        if (preset && preset->songInSetlists())
            library->showSetlistTable();
        else
            library->showPresetsTable();
    }
    static std::shared_ptr<const MenusServices> services() { return MenusServices::current(); }

    inline static DetachedMessagesView noMessages;
    inline static DetachedRhythmLineActions noLines;
    inline static DetachedLibraryMenuActions noLibrary;
};

}  // namespace tickora
