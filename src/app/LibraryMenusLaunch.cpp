// The pages the library's menus open, installed at launch from the subsystems
// above the library screen: the website editor, web and help pages, the
// practice log for chosen presets, the playlist link history, the paste
// attributes page, the notes text-size popup, the polyrhythm generator, the
// song lookup, the preset helpers and the sheet-music chart entry. Pages that
// are not installed here (the transcribe sources, sharing presets) leave their
// entries greyed.
#include "app/LibraryMenusLaunch.h"

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "exchange/attachments/views/FilePickerButtons.h"
#include "exchange/attachments/views/ForScoreHelpers.h"
#include "library/manage/PresetHelpers.h"
#include "library/manage/views/LibraryManageViews.h"
#include "library/screen/LibraryMenuServices.h"
#include "library/screen/LibraryScreenServices.h"
#include "messaging/HelpPagesFacade.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "playlists/PlaylistHelpers.h"
#include "playlists/PlaylistLinkHistory.h"
#include "playlists/PlaylistPracticeLogHandOver.h"
#include "playlists/views/EyeNotesFontSizeViewController.h"
#include "playlists/views/PlaylistLinkHistoryMenu.h"
#include "rhythm/lines/PasteAttributesModel.h"
#include "rhythm/lines/views/PasteAttributesTableViewController.h"
#include "rhythm/tools/presets/views/PolyrhythmView.h"
#include "store/CoreDataManager.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// The title the paste page shows in its navigation bar.
constexpr const char* kPasteAttributesTitle = "Paste Attributes";

// The paste page reports to a delegate it holds by reference: this lives until the next page replaces it.
struct PasteAnswers : PasteAttributesTableViewControllerDelegate {
    // Both callbacks are optional; when one is unset, the matching delegate call does nothing.
    std::function<void()> cancelled;
    std::function<void(const std::vector<std::string>&, std::int64_t, std::int64_t)> pasted;
    void pasteAttributesTableViewControllerDidCancel() override {
        if (cancelled) cancelled();
    }
    void pasteAttributesTableViewControllerDidPasteWithAttributeKeys(const std::vector<std::string>& keys,
                                                                   std::int64_t source,
                                                                   std::int64_t destination) override {
        if (pasted) pasted(keys, source, destination);
    }
};

// Passes the font-size popup's delegate calls on to the request's callbacks, reading the slider's
// current value from the popup on each call.
struct EyeNotesAnswers : EyeNotesFontSizeViewControllerDelegate {
    EyeNotesFontSizeRequest request;
    void eyeNotesFontSizeViewControllerDidChangeSlider(EyeNotesFontSizeViewController& popup) override {
        // Skipped when the request has no slider callback or the popup has no slider.
        if (request.sliderChanged && popup.fontSizeSlider()) request.sliderChanged(float(popup.fontSizeSlider()->value()));
    }
    void eyeNotesFontSizeViewControllerDidChangeOverrideSwitch(EyeNotesFontSizeViewController& popup) override {
        if (!request.overrideChanged || !popup.fontSizeSlider()) return;
        // The request answers the size to show for the new switch state. The slider takes it
        // truncated to an int, so 14.7 becomes 14.
        const float value = request.overrideChanged(popup.overrideIsOn, float(popup.fontSizeSlider()->value()));
        popup.fontSizeSlider()->setValue(int(value));
    }
    void eyeNotesFontSizeViewControllerDidFinishWithFontSize(float size, bool overrideOn) override {
        // The popup reports the size first, but the request takes the override flag first, so the
        // order is swapped here.
        if (request.finished) request.finished(overrideOn, size);
    }
};

// One slot holds the live paste delegate. Assigning a new one releases the previous one, so at
// most one paste page has answers at a time.
std::shared_ptr<PasteAnswers>& pasteAnswers() {
    static std::shared_ptr<PasteAnswers> answers;
    return answers;
}

// Likewise holds the delegate of the latest font-size popup, which is replaced when the next one
// opens.
std::shared_ptr<EyeNotesAnswers>& eyeNotesAnswers() {
    static std::shared_ptr<EyeNotesAnswers> answers;
    return answers;
}

// Shared by the three dismiss hooks below; it closes whatever the coordinator has presented.
void dismissFrontPage() { Coordinator::shared().dismissPresented(); }

// Each attachment menu replaces the picker of the one before.
std::shared_ptr<FilePicker>& libraryFilePicker() {
    // The menu builder gets the picker by reference, so this slot keeps the picker alive after the
    // menu is returned.
    static std::shared_ptr<FilePicker> picker;
    return picker;
}

// Starts at the key window's root and follows presented screens to the topmost one. The answer is
// null when there is no key window.
std::shared_ptr<ViewController> frontViewController() {
    Window* window = Window::keyWindow();
    std::shared_ptr<ViewController> front = window ? window->rootViewController() : nullptr;
    while (front && front->presentedViewController()) front = front->presentedViewController();
    return front;
}

// Turns empty clipboard names into absent values for the picker menu.
std::optional<std::string> unlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

// Must run after LibraryMenuServices::current() and LibraryScreenServices::current() answer
// something, because both are dereferenced. Each is copied, filled in and installed again, so any
// hook not set here keeps its earlier value.
void installLibraryMenuServices() {
    LibraryMenuServices services = *LibraryMenuServices::current();
    services.showEditWebsite = [](const std::shared_ptr<Preset>& preset, std::function<void(bool)> completion) {
        Coordinator::shared().showEditWebsiteViewWithPreset(preset, std::move(completion));
    };
    services.openWebPage = [](const std::string& url) { Coordinator::shared().openWebPageWithUrlString(url); };
    services.openHelpPageWithPage = [](std::int64_t page) {
        // An unknown number gives no address, and an empty address opens nothing.
        Coordinator::shared().openWebPageWithUrlString(HelpPagesFacade::urlStringFor(page));
    };
    services.openPlaylistTemplates = [] { Coordinator::shared().openPlaylistTemplates(); };
    // Thin aliases of the library screen's own ways into the practice log and
    // the playlists library, which the library's menus take: one way each, so
    // every caller gets the same page with the same answers.
    services.showPracticeLogForPresets = [](const std::vector<std::shared_ptr<Preset>>& presets, std::int64_t type) {
        // Submitted presets go to the library screen's own practice-log hook when it has one. Any
        // other filter type, or a missing hook, goes through the practice-log hand-over with the
        // type as its filter.
        if (const auto library = LibraryScreenServices::current();
            type == PlaylistPracticeLogRequest::kSubmittedPresets && library->showPracticeLogForPresets) {
            library->showPracticeLogForPresets(presets);
            return;
        }
        PlaylistPracticeLogRequest request;
        request.presets = presets;
        request.filterType = int(type);
        PlaylistPracticeLogHandOver::open(request);
    };
    services.linkHistoryHasRecentItems = [] { return PlaylistLinkHistory::shared().hasRecentItems(); };
    services.linkHistoryMenu = [](const std::shared_ptr<Setlist>& current, std::function<void(Date)> load,
                                  std::function<void()> showAll) {
        // With no current playlist, the menu is an empty submenu with a blank title. A menu that
        // fails to build below gives the same.
        if (!current) return MenuItem::submenu("", "", {});
        auto menu = PlaylistLinkHistoryMenu::createMenuWithCurrentSetlist(PlaylistLinkHistory::shared(), *current,
                                                                          std::move(load), std::move(showAll));
        return menu ? MenuDescriptionRenderer::descriptionFromMenu(*menu) : MenuItem::submenu("", "", {});
    };
    services.renamePlaylistTo = [](Setlist& playlist, const std::string& name) {
        PlaylistHelpers::renameWithPlaylist(playlist, name);
    };
    services.sheetMusicChartAction = [](const std::shared_ptr<Preset>& preset) -> std::optional<MenuItem> {
        // When there is no chart action, the entry is left out of the menu.
        auto action = ForScoreHelpers::optionalForScoreFromClipboardActionFor(preset);
        if (!action) return std::nullopt;
        return MenuDescriptionRenderer::descriptionFromAction(action);
    };
    services.attachmentMenu = [](const std::shared_ptr<Preset>& preset, const std::string& clipboardName,
                                 const std::string& clipboardLinkedDoc, std::function<void(const std::string&)> picked,
                                 std::function<void()> pasteTaken) -> std::optional<MenuItem> {
        auto front = frontViewController();
        // Without a preset or a screen to present the picker from, there is no attachment menu.
        if (!preset || !front) return std::nullopt;
        auto picker = FilePickerButtons::filePickerWithViewController(front, preset->name(), std::move(picked));
        if (!picker) return std::nullopt;
        // The picker is stored before the menu is built, so a failed build still replaces the
        // earlier picker.
        libraryFilePicker() = picker;
        auto menu = FilePickerButtons::pickerMenuWithClipboardPresetName(*picker, unlessEmpty(clipboardName),
                                                                         unlessEmpty(clipboardLinkedDoc),
                                                                         std::move(pasteTaken));
        if (!menu) return std::nullopt;
        return MenuDescriptionRenderer::descriptionFromMenu(*menu);
    };
    // The playlists library in a mode (0 browse and add, 1 insert items, 2 insert links) at a row.
    services.pushPlaylistManager = [](LibraryPlaylistManagerMode mode, std::int64_t index) {
        const auto library = LibraryScreenServices::current();
        // When the library screen has no hook, the request is dropped. Otherwise the menu's mode
        // is converted to the playlist manager's own mode.
        if (!library->pushPlaylistManager) return;
        PlaylistManagerRequest request;
        request.mode = playlistManagerModeFor(mode);
        request.insertIndex = index;
        library->pushPlaylistManager(std::move(request));
    };
    services.removeSoundSet = [](const std::shared_ptr<Preset>& preset) {
        // A null preset is ignored.
        if (preset) PresetHelpers::removeSoundSet(*preset);
    };
    services.duplicatePreset = [](const std::shared_ptr<Preset>& preset,
                                  std::function<void(const std::string&, const std::shared_ptr<Preset>&)> done) {
        // Any prompts the duplication needs are shown over the front screen.
        PresetHelpers::duplicatePreset(preset, promptCallerOverFrontScreen(), std::move(done));
    };
    services.showSongLookup = [](const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                 const std::vector<std::shared_ptr<Tag>>& labels,
                                 std::function<void(bool, const std::shared_ptr<Preset>&)> added,
                                 std::function<void()> done) {
        // Without a view context, the lookup does not open and neither callback runs.
        auto context = CoreDataManager::sharedManager().viewContext();
        if (!context) return;
        std::optional<PresetHelpers::TagList> tags;
        // An empty label list is passed as absent rather than as an empty list.
        if (!labels.empty()) tags = labels;
        PresetHelpers::createPresetFromSongLookupWithCallingVC(promptCallerOverFrontScreen(), playlist, index, tags,
                                                               *context, std::move(added), std::move(done));
    };
    services.showPasteAttributes = [](const std::string& clipboardName, const std::string& destinationName,
                                      std::int64_t count, std::function<void()> cancelled,
                                      std::function<void(const std::vector<std::string>&, std::int64_t, std::int64_t)>
                                          pasted) {
        // Each page gets a fresh delegate, stored in the static slot because the page holds it by
        // reference.
        auto answers = std::make_shared<PasteAnswers>();
        answers->cancelled = std::move(cancelled);
        answers->pasted = std::move(pasted);
        pasteAnswers() = answers;
        PasteAttributesInputs inputs;
        inputs.clipboardName = clipboardName;
        inputs.destinationName = destinationName;
        inputs.numberOfSelectedPresets = count;
        auto page = std::make_shared<PasteAttributesTableViewController>(
            *answers, inputs, [](const std::string& key) { Coordinator::shared().openHelpPageWithPage(key); });
        page->setTitle(kPasteAttributesTitle);
        auto host = std::make_shared<NavigationController>(page);
        host->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
        // The form sheet asks for 420 by 480 points.
        host->setPreferredContentSize(QSize(420, 480));
        Coordinator::shared().presentVCWithViewController(host);
    };
    services.popPasteAttributes = dismissFrontPage;
    services.showEyeNotesFontSizePopup = [](EyeNotesFontSizeRequest request) {
        auto answers = std::make_shared<EyeNotesAnswers>();
        answers->request = std::move(request);
        eyeNotesAnswers() = answers;
        auto popup = EyeNotesFontSizeViewController::instantiateFromStoryboard();
        // Both the initial switch state and the live override flag start from the request.
        popup->initialSliderValue = answers->request.initialSize;
        popup->initialSwitchState = answers->request.overrideOn;
        popup->overrideIsOn = answers->request.overrideOn;
        popup->isLarge = answers->request.editsLargeView;
        popup->delegate = answers;
        popup->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        Coordinator::shared().presentVCWithViewController(popup);
    };
    services.dismissEyeNotesFontSizePopup = dismissFrontPage;
    services.presentPolyrhythmAdder = [](const std::shared_ptr<Preset>& preset, bool playlistMode, std::int64_t type,
                                         std::function<void()> updateSounds,
                                         std::function<void(std::int64_t, const PolyRhythmStoredSettings&)> didFinish,
                                         std::function<void()> didCancel) {
        // The second argument is whether a preset was given, so a null preset opens the generator
        // without one.
        auto page = PolyrhythmViewInterface::makeViewWithInitializingPreset(preset, bool(preset), playlistMode,
                                                                            std::move(updateSounds), type,
                                                                            std::move(didFinish), std::move(didCancel));
        // When no page is made, nothing is presented and none of the callbacks run.
        if (page) Coordinator::shared().presentVCWithViewController(page);
    };
    services.dismissPolyrhythmAdder = dismissFrontPage;
    // Replaces the installed menu services with this filled-in copy.
    LibraryMenuServices::install(std::move(services));

    // Links that leave the application from the library go through the
    // application's allow-listed opener (the library itself lets only http and https through).
    LibraryScreenServices library = *LibraryScreenServices::current();
    // An opener that was already installed is kept; this one is set only when none exists.
    if (!library.openLinkInSafari)
        library.openLinkInSafari = [](const std::string& url) {
            // Without an application object, the link is not opened.
            if (Application* app = Application::sharedApplication()) app->openURL(url);
        };
    LibraryScreenServices::install(std::move(library));
}

}  // namespace tickora
