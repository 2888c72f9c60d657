/*
 * Wires the settings feature into the app at launch. install registers each settings page in
 * ScreenRegistry under a name, or under a page enum for the root, sets up the window-icon switcher
 * and applies the stored icon, and fills in the menu and admin services that other screens call
 * later. Each registration is a factory lambda, so a page is built fresh whenever it is asked for,
 * taking at most the request's dismiss action or its parameters. The two menu installers each copy
 * the current MenusServices, change one field and install the copy back, so each keeps what the
 * other set.
 */
#include "settings/views/SettingsScreens.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AdminMenu.h"
#include "main/state/MenusAndPromptsPort.h"
#include "messaging/TKToolTip.h"
#include "platform/ui/Form.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/DesktopPasteboard.h"
#include "settings/remote/RemoteDefaultsUpdater.h"
#include "settings/views/AboutView.h"
#include "settings/views/AppIconChooserView.h"
#include "settings/views/ColorSettingsViews.h"
#include "settings/views/DiagnosticsView.h"
#include "settings/views/DemoPresetSettingsView.h"
#include "settings/views/DisplaySettingsView.h"
#include "settings/views/MetronomeSettingsView.h"
#include "settings/views/PanVolMixerSettingsView.h"
#include "settings/views/PreferencesView.h"
#include "settings/views/AutoSaveView.h"
#include "settings/views/SettingsRows.h"
#include "settings/views/TestView.h"
#include "settings/views/UserDefaultsListView.h"
#include "settings/views/VoiceCountLanguageSelection.h"
#include "settings/views/WindowIconApplication.h"
#include "ui/controls/NavigationModifiers.h"

namespace tickora::settingsscreens {
namespace {

// Only the language and diagnostics factories read the request, and they forward its dismiss
// action; the others ignore it and build the same page for any request.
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
    // The request's dismiss action is handed to the page as is.
    ScreenRegistry::registerScreen(
        kVoiceCountLanguage, [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
            return VoiceCountLanguageSelectionInterface::makeVoiceCountLanguageSelectionWithDismiss(
                request.dismiss);
        });
    ScreenRegistry::registerScreen(
        kDiagnostics, [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
            return DiagnosticsViewInterface::makeDiagnosticsViewWithDismiss(request.dismiss);
        });
}

// The support pages the menu page and the coordinator open by name: about,
// the defaults browser and the developers' test page.
void registerSupportPages() {
    ScreenRegistry::registerScreen(screens::kAbout,
                                   [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
                                       // Reads a string parameter by key: a missing key and a
                                       // non-string value both give an empty optional, so a value
                                       // of the wrong type counts as no value.
                                       const auto text = [&request](const char* key) {
                                           const auto found = request.parameters.find(key);
                                           if (found == request.parameters.end() || !found->second.isString())
                                               return std::optional<std::string>();
                                           return std::optional<std::string>(found->second.toString());
                                       };
                                       AboutPageModel model;
                                       // Name, version and build fall back to empty text, while
                                       // the three links stay optional; with only appName given,
                                       // the model gets that name, an empty version and build, and
                                       // no links.
                                       model.appName = text("appName").value_or("");
                                       model.appVersion = text("appVersion").value_or("");
                                       model.build = text("build").value_or("");
                                       model.instagramURL = text("instagramURL");
                                       model.facebookURL = text("facebookURL");
                                       model.xURL = text("xURL");
                                       return AboutView::makeController(std::move(model));
                                   });
    ScreenRegistry::registerScreen(
        screens::kUserDefaultsList, [](const ScreenRequest&) -> std::shared_ptr<ViewController> {
            // The defaults list is wrapped in a navigation controller of its own, so it comes in
            // its own navigation stack.
            return std::make_shared<NavigationController>(UserDefaultsList::makeController());
        });
    ScreenRegistry::registerScreen(screens::kTestView,
                                   [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
                                       // Gets the request's dismiss, which the test page wires to
                                       // its close button.
                                       return TestViewInterface::maketestView(request.dismiss);
                                   });
}

// The admin menu's pages and switches, and the menu itself on the main
// screen's settings button while admin mode is on.
void installAdminMenu() {
    // Every field is a closure that reaches the coordinator or TKToolTip when it is called, not at
    // install time, so the menu acts on whatever is current then.
    AdminMenuServices admin;
    admin.showWhatsNew = [] {
        Coordinator::shared().presentVCWithViewController(ScreenRegistry::makeScreen(screens::kWhatsNew));
    };
    admin.showInboxWithLoadedMessageID = [](int id) {
        Coordinator::shared().showInboxWithLoadedMessageID(id);
    };
    admin.showUserDefaultsList = [] { Coordinator::shared().showUserDefaultsList(); };
    // Shared by the two sheet actions. It builds a screen by name, gives it a dismiss that closes
    // whatever the coordinator presented, sets the requested sheet style and presents it.
    const auto presentSheet = [](const char* name, ModalPresentationStyle style) {
        ScreenRequest request;
        request.dismiss = [] { Coordinator::shared().dismissPresented(); };
        auto page = ScreenRegistry::makeScreen(name, request);
        page->setModalPresentationStyle(style);
        Coordinator::shared().presentVCWithViewController(std::move(page));
    };
    admin.showTagListView = [presentSheet] {
        // Tag list as a page sheet, pending notifications as a form sheet; only the style differs.
        presentSheet(screens::kTagList, ModalPresentationStyle::PageSheet);
    };
    admin.showPendingNotifications = [presentSheet] {
        presentSheet(screens::kPendingNotifications, ModalPresentationStyle::FormSheet);
    };
    // The tip switches read and write TKToolTip's own flags, so the admin menu shows their live
    // state.
    admin.showAllTipsForTesting = [] { return TKToolTip::showAllTipsForTesting(); };
    admin.setShowAllTipsForTesting = [](bool on) { TKToolTip::setShowAllTipsForTesting(on); };
    admin.silenceAllTipsForDemo = [] { return TKToolTip::silenceAllTipsForDemo(); };
    admin.setSilenceAllTipsForDemo = [](bool on) { TKToolTip::setSilenceAllTipsForDemo(on); };
    AdminMenuServices::install(std::move(admin));

    // Dereferenced without a check, so a MenusServices must already be installed before this runs;
    // copying it keeps every field this code does not set.
    MenusServices menus = *MenusServices::current();
    menus.adminMenu = []() -> std::optional<MenuItem> {
        // Checked on every call, so turning admin mode on or off changes the menu without
        // reinstalling it; outside admin mode no item is offered.
        if (!AdminMenu::isAdmin()) return std::nullopt;
        return AdminMenu::menu();
    };
    MenusServices::install(std::move(menus));
}

// The settings root as the page `Preferences`, and the auto-save page by name
// (the coordinator pushes it with a dismiss action).
void registerPreferences() {
    // The root is registered under the Preferences page enum and the auto-save page by name; both
    // forward the request's dismiss.
    ScreenRegistry::registerPage(TickoraPage::Preferences, [](const ScreenRequest& request) {
        return PreferencesViewInterface::makePreferencesViewWithDismiss(request.dismiss);
    });
    ScreenRegistry::registerScreen(screens::kAutoSaveSettings,
                                   [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
                                       return AutoSaveViewInterface::makeAutoSaveViewWithDismiss(request.dismiss);
                                   });
}

// The main screen's quick metronome button opens the panel as a 300 × 300
// popover anchored at the button.
void installQuickMetronomePanel() {
    // The same copy-and-reinstall as the admin menu, here replacing only showMetronomeSettings.
    MenusServices menus = *MenusServices::current();
    menus.showMetronomeSettings = [](MetronomeSettingsHandlers handlers) {
        auto panel = MetronomeSettingsViewInterface::makeViewWithHandlers(std::move(handlers));
        Coordinator::AppropriateWay way;
        // An empty title, a square of kPopoverSide on each side, and a popover both forced and
        // preferred, so the panel shows as a popover.
        way.title = "";
        way.size =
            QSize(MetronomeSettingsViewInterface::kPopoverSide, MetronomeSettingsViewInterface::kPopoverSide);
        way.forcePopoverOniPhone = true;
        way.preferPopover = true;
        // The anchor is looked up by object name in the key window on each call: with no key
        // window sourceView is left unset, and with no widget of that name it is null.
        if (Window* window = Window::keyWindow())
            way.sourceView = window->findChild<QWidget*>("metronomeSettingsButton");
        Coordinator::shared().pushViewControllerInAppropriateWay(std::move(panel), way);
    };
    MenusServices::install(std::move(menus));
}

}  // namespace

// Icon support is installed before the stored icon is applied. Because each menu installer copies
// the current services, the quick panel and the admin menu keep each other's fields in either
// order. Remote defaults and the desktop pasteboard are set up last.
void install() {
    AlternateIconApplication::installShared(std::make_shared<WindowIconApplication>());
    WindowIconApplication::applyStoredIcon();
    registerPages();
    registerSupportPages();
    registerPreferences();
    installQuickMetronomePanel();
    installAdminMenu();
    RemoteDefaultsUpdater::install();
    installDesktopPasteboard();
}

}  // namespace tickora::settingsscreens
