// The transcribe sources' entries in the application's service tables.
#include "transcribe/sources/views/TranscribeSourcesInstall.h"

#include "app/shell/OpenURLServices.h"
#include "exchange/import/ImportQueue.h"
#include "library/manage/views/ScreenPromptPresenter.h"
#include "library/screen/LibraryMenuServices.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/LibraryViewPort.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/AppData.h"
#include "platform/DevLog.h"
#include "platform/ui/Application.h"
#include "transcribe/sources/SongLookupHelpers.h"
#include "transcribe/sources/TranscribeWrapper.h"
#include "transcribe/sources/views/TranscribeAreaPresenter.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/controls/ViewControllerUtilities.h"

namespace tickora {

namespace {

// One function serves both services' alerts, shown over the application rather than over a given
// screen.
void globalAlert(const std::string& title, const std::string& message, const std::string& button) {
    InfoAlert::globalAlertWithTitle(title, message, button);
}

// The front screen: whatever is presented over the key window's root.
std::shared_ptr<ViewController> frontScreen() {
    // Starts at the key window's root and steps to whatever each screen presents, ending at the
    // topmost. The result is null when there is no key screen.
    auto screen = ViewControllerHelper::getKeyViewController();
    while (screen && screen->presentedViewController()) screen = screen->presentedViewController();
    return screen;
}

void installOpenedURLServices() {
    OpenURLServices services;
    services.isPotentialTranscribePresetWithFileUrl = [](const std::string& url) {
        // Only file URLs have a path; anything else is no potential preset.
        const auto path = ImportQueue::pathOfFileURL(url);
        return path && TranscribeWrapper::isPotentialTranscribePresetWithFileUrl(*path);
    };
    services.createPresetFromFileURL = [](const std::string& url, OpenURLServices::PresetCompletion completion) {
        const auto path = ImportQueue::pathOfFileURL(url);
        // A URL that is not a file URL makes nothing here.
        if (!path) return;
        // A failure is logged and shown as a global alert. The completion is handed to the
        // wrapper.
        if (auto made = TranscribeWrapper::createPresetFromFileURL(*path, nullptr, 0, std::move(completion));
            !made.ok()) {
            devlog("No transcribe preset from %s: %s", url.c_str(), made.error().localizedDescription.c_str());
            InfoAlert::globalAlertWithTitle(TranscribeWrapper::kFailed, made.error().localizedDescription,
                                            TranscribeWrapper::kOK);
        }
    };
    services.isPotentialTranscribePresetWithWebUrl = [](const std::string& url) {
        return TranscribeWrapper::isPotentialTranscribePresetWithWebUrl(url);
    };
    services.createPresetFromYoutubeSource = [](const std::string& url, OpenURLServices::PresetCompletion completion) {
        TranscribeWrapper::createPresetFromYoutubeSource(url, nullptr, 0, std::move(completion));
    };
    OpenURLServices::install(std::move(services));
}

void installLibraryServices() {
    // The library's "New Preset" and playlist "Add" menus offer the song sources.
    LibraryMenuServices menus = *LibraryMenuServices::current();
    menus.transcribeMenu = [](const std::shared_ptr<Setlist>& playlist, const std::string& title, std::int64_t index,
                              std::function<void(const std::shared_ptr<Preset>&)> completion)
        -> std::optional<MenuItem> {
        // Each request makes a fresh presenter over whatever screen is in front at that moment. It
        // has no area, so it presents alerts and pickers only.
        auto presenting = std::make_shared<TranscribeAreaPresenter>(frontScreen());
        return TranscribeWrapper::shared().transcribeMenuWithPresentingController(presenting, playlist, title, index,
                                                                                std::move(completion));
    };
    LibraryMenuServices::install(std::move(menus));
    // Same copy-replace-install for the library screen's table.
    LibraryScreenServices library = *LibraryScreenServices::current();
    library.addMusicOpenButtonsToAlert = [](const std::shared_ptr<Preset>& preset,
                                            const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                            std::function<void(const std::shared_ptr<Preset>&)> completion) {
        return SongLookupHelpers::addMusicOpenButtonsToAlert(preset, playlist, index, std::move(completion));
    };
    LibraryScreenServices::install(std::move(library));
}

}  // namespace

void installTranscribeSources() {
    // The installed services are copied and two set, so the wrapper's other services remain.
    TranscribeWrapper::Services wrapper = TranscribeWrapper::services();
    wrapper.globalAlert = &globalAlert;
    wrapper.keyViewControllerCaller = []() -> std::shared_ptr<PresetPromptPresenter> {
        auto screen = frontScreen();
        // With no front screen there is no prompt presenter, and the result is null.
        if (!screen) return nullptr;
        return ScreenPromptPresenter::over(screen);
    };
    TranscribeWrapper::installServices(std::move(wrapper));

    // These services start default-constructed, not from the installed ones; only the two set
    // below are filled.
    SongLookupHelpers::Services lookup;
    lookup.globalAlert = &globalAlert;
    lookup.openExternally = [](const std::string& url) {
        // Without an application object the URL is not opened.
        if (Application* app = Application::sharedApplication()) app->openURL(url);
    };
    SongLookupHelpers::installServices(std::move(lookup));

    installOpenedURLServices();
    installLibraryServices();
}

void attachTranscribeSourcesToMainScreen(const std::shared_ptr<MainScreenViewController>& screen) {
    // With no screen, nothing is attached.
    if (!screen) return;
    // Copying the installed services keeps what was set before; only the area is added.
    TranscribeWrapper::Services wrapper = TranscribeWrapper::services();
    // The area presenter holds the screen weakly and shows the transcribe screen in its transcribe
    // parent view.
    wrapper.transcribeArea = std::make_shared<TranscribeAreaPresenter>(screen, screen->transcribeParentView());
    TranscribeWrapper::installServices(std::move(wrapper));
    // The shared wrapper becomes the full-screen model's transcribe feature.
    screen->model().fullScreen().setTranscribeFeature(&TranscribeWrapper::shared());
    // The launch loads what the last run had loaded before this area exists, so
    // a song preset among it opens here now, as its load would have opened it.
    const auto loaded = AppData::data().currentlyLoadedPreset();
    // Only a loaded preset that the wrapper recognises as a transcribe preset is shown.
    if (loaded && TranscribeWrapper::shared().presetIsTranscribePreset(*loaded))
        screen->model().fullScreen().showTranscribeViewIfAppropriateForPreset(*loaded);
}

}  // namespace tickora
