#include "settings/views/SettingsScreens.h"

#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/ui/Form.h"
#include "platform/ui/Window.h"
#include "settings/views/AppIconChooserView.h"
#include "settings/views/ColorSettingsViews.h"
#include "settings/views/DemoPresetSettingsView.h"
#include "settings/views/DisplaySettingsView.h"
#include "settings/views/MetronomeSettingsView.h"
#include "settings/views/PanVolMixerSettingsView.h"
#include "settings/views/SettingsRows.h"
#include "settings/views/VoiceCountLanguageSelection.h"
#include "settings/views/WindowIconApplication.h"
#include "ui/controls/NavigationModifiers.h"

namespace tickora::settingsscreens {
namespace {

void registerPages() {
    ScreenRegistry::registerScreen(kAudioSettings,
                                   [](const ScreenRequest&) -> std::shared_ptr<ViewController> {
                                       return PanVolMixerSettingsView::makeController();
                                   });
    ScreenRegistry::registerScreen(kDisplaySettings,
                                   [](const ScreenRequest&) -> std::shared_ptr<ViewController> {
                                       return DisplaySettingsView::makeController();
                                   });
    ScreenRegistry::registerScreen(kBigNumbersColors,
                                   [](const ScreenRequest&) -> std::shared_ptr<ViewController> {
                                       return TKColorPickerInterface::makeBigNumbersTKColorPicker();
                                   });
    ScreenRegistry::registerScreen(kPolyrhythmColors,
                                   [](const ScreenRequest&) -> std::shared_ptr<ViewController> {
                                       return TKColorPickerInterface::makePolyrhythmColorPicker();
                                   });
    ScreenRegistry::registerScreen(kAppIcon, [](const ScreenRequest&) -> std::shared_ptr<ViewController> {
        return AppIconChooserView::makeController();
    });
    ScreenRegistry::registerScreen(screens::kDemoPresetSettings,
                                   [](const ScreenRequest&) -> std::shared_ptr<ViewController> {
                                       return DemoPresetSettingsView::makeController();
                                   });
    ScreenRegistry::registerScreen(
        kVoiceCountLanguage, [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
            return VoiceCountLanguageSelectionInterface::makeVoiceCountLanguageSelectionWithDismiss(
                request.dismiss);
        });
}

// Until the settings root exists: the preferences page lists the pages that are
// built, with the root's labels and symbols.
void registerInterimPreferences() {
    if (ScreenRegistry::hasPage(TickoraPage::Preferences)) return;
    ScreenRegistry::registerPage(TickoraPage::Preferences, [](const ScreenRequest& request) {
        auto* page = new QWidget();
        page->setObjectName("PreferencesView");
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* form = new Form(page);
        layout->addWidget(form);
        FormSection* main = form->addSection();
        main->setHeader("Main Settings");
        auto content = std::make_shared<HostingController>(page);
        content->setTitle("Preferences");
        const PagePusher push = pusherFor(content);
        addLinkRow(*main, {"Audio settings", "slider.vertical.3", std::nullopt, true, {}, {}},
                   [push] { push(PanVolMixerSettingsView::makeController()); });
        addLinkRow(*main, {"Display Settings", "play.display", std::nullopt, true, {}, {}},
                   [push] { push(DisplaySettingsView::makeController()); });
        FormSection* library = form->addSection();
        library->setHeader("Library");
        addLinkRow(*library, {DemoPresetSettingsModel::kTitle, "square.and.arrow.down", std::nullopt, true, {}, {}},
                   [push] { push(DemoPresetSettingsView::makeController()); });
        auto shown = NavigationModifier{request.dismiss, nullptr, "Preferences"}.body(content);
        shown->setTitle("Preferences");
        return shown;
    });
}

// The main screen's quick metronome button opens the panel as a 300 × 300
// popover anchored at the button.
void installQuickMetronomePanel() {
    MenusServices menus = *MenusServices::current();
    menus.showMetronomeSettings = [](MetronomeSettingsHandlers handlers) {
        auto panel = MetronomeSettingsViewInterface::makeViewWithHandlers(std::move(handlers));
        Coordinator::AppropriateWay way;
        way.title = "";
        way.size =
            QSize(MetronomeSettingsViewInterface::kPopoverSide, MetronomeSettingsViewInterface::kPopoverSide);
        way.forcePopoverOniPhone = true;
        way.preferPopover = true;
        if (Window* window = Window::keyWindow())
            way.sourceView = window->findChild<QWidget*>("metronomeSettingsButton");
        Coordinator::shared().pushViewControllerInAppropriateWay(std::move(panel), way);
    };
    MenusServices::install(std::move(menus));
}

}  // namespace

void install() {
    AlternateIconApplication::installShared(std::make_shared<WindowIconApplication>());
    WindowIconApplication::applyStoredIcon();
    registerPages();
    registerInterimPreferences();
    installQuickMetronomePanel();
}

}  // namespace tickora::settingsscreens
