/*
 * Fills the library screen's service hooks with pages from the playlists side. It copies the
 * currently installed services, replaces the text prompt, playlist rename, time picker,
 * tempo-automation and sound-picker entries, and installs the copy. Pages that must outlive the
 * call are kept in function-local statics: a strong closer for the tempo-automation page, and a
 * weak handle to the sound page, which the dismiss entry uses to pop it.
 */
#include "playlists/views/LibraryItemPages.h"

#include <QSize>

#include "app/navigation/Coordinator.h"
#include "library/screen/LibraryItemRequests.h"
#include "library/screen/LibraryScreenServices.h"
#include "messaging/HelpPagesFacade.h"
#include "platform/DispatchQueue.h"
#include "playlists/views/PlaylistPrompts.h"
#include "playlists/views/TempoAutomationTableViewController.h"
#include "sounds/views/SoundAssignmentViewController.h"
#include "sounds/views/SoundPickerHelpView.h"
#include "ui/TKStyledCustomViews/GeneralTimePickerView.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"

namespace tickora {

namespace {

// The tempo-automation page's answers: either closes the page and tells the library.
class TempoAutomationCloser : public TempoAutomationTableViewControllerDelegate {
  public:
    explicit TempoAutomationCloser(std::function<void()> closed) : closed_(std::move(closed)) {}
    // Held weakly; if the page is already gone, close only runs the callback.
    std::weak_ptr<ViewController> page;
    void tempoAutomationTableViewControllerDelegateDidFinish() override { close(); }
    void tempoAutomationTableViewControllerDelegateDidCancel() override { close(); }

  private:
    void close() {
        if (auto shown = page.lock()) Coordinator::shared().popViewControllerInAppropriateWayWithViewController(shown);
        if (closed_) closed_();
    }
    std::function<void()> closed_;
};

// The open pages, held until they close.
std::shared_ptr<TempoAutomationCloser>& automationCloser() {
    // Only this file reaches it; each new automation page replaces the previous closer, which
    // stays alive until then.
    static std::shared_ptr<TempoAutomationCloser> closer;
    return closer;
}
std::weak_ptr<ViewController>& soundPage() {
    // Weak, so holding it does not keep a closed sound page alive; dismissSoundPicker pops the
    // page only while it still exists.
    static std::weak_ptr<ViewController> page;
    return page;
}

Coordinator::AppropriateWay sheetTitled(const std::string& title) {
    Coordinator::AppropriateWay way;
    way.title = title;
    // A 320 by 480 sheet that prefers a popover; the sound picker replaces the size with the one
    // in its request.
    way.size = QSize(320, 480);
    way.preferPopover = true;
    return way;
}

}  // namespace

void installLibraryItemPages() {
    LibraryScreenServices library = *LibraryScreenServices::current();
    library.promptForTextEntry = [](const LibraryTextEntryPrompt& prompt, std::function<void(const std::string&)> action,
                                    std::function<void()> cancel) {
        ViewController* front = SharedControlsPort::keyViewController();
        // With no key page the prompt is dropped, and neither action nor cancel is called.
        if (!front) return;
        std::optional<std::string> help;
        // A help link is passed only when the prompt names a help page, and it is turned into that
        // page's URL string.
        if (prompt.helpPage) help = HelpPagesFacade::urlStringFor(*prompt.helpPage);
        PlaylistPrompts::actionWithPromptForTextEntryFrom(front->sharedFromThis(), prompt.title, prompt.description,
                                                          prompt.placeholder, prompt.prefilledText, help,
                                                          prompt.actionButtonTitle, std::move(action), std::move(cancel));
    };
    // The playlist title menu's "Rename": the playlists' own prompt over the front screen.
    library.renamePlaylist = [](const std::shared_ptr<Setlist>& playlist,
                                std::function<void(const std::string&)> completion) {
        ViewController* front = SharedControlsPort::keyViewController();
        // A missing front page or a null playlist returns early, so completion is never called.
        if (!front || !playlist) return;
        PlaylistPrompts::renamePlaylist(playlist, front->sharedFromThis(), std::move(completion));
    };
    library.presentTimePicker = [](std::int64_t initial, const std::string& footer,
                                   std::function<void(std::int64_t)> completion) {
        // Asked from a choice of an alert: the picker comes once that alert has
        // gone, over whatever is then in front (it needs a presenter to show at all).
        DispatchQueue::main().async([initial, footer, completion = std::move(completion)]() mutable {
            ViewController* presenter = Coordinator::shared().navigationController().get();
            // Walks up to the topmost presented page that is not leaving: for a navigation
            // controller presenting an alert that is being dismissed, the walk stops at the
            // navigation controller.
            while (presenter && presenter->presentedViewController() &&
                   !presenter->presentedViewController()->isBeingDismissed())
                presenter = presenter->presentedViewController().get();
            // Without a navigation controller the request is dropped, and completion never runs.
            if (!presenter) return;
            auto picker = GeneralTimePickerViewInterface::makeViewWithInitialDuration(
                initial, "", footer, Coordinator::shared().dismissAction(), std::move(completion));
            Coordinator::shared().presentModallyWrappedInNavController(picker, std::string(), true,
                                                                       presenter);
        });
    };
    library.presentTempoAutomation = [](std::function<void()> closed) {
        auto page = std::make_shared<TempoAutomationTableViewController>();
        auto closer = std::make_shared<TempoAutomationCloser>(std::move(closed));
        closer->page = page;
        page->setDelegate(closer);
        // Stored so the closer outlives this lambda; any earlier closer is released here.
        automationCloser() = closer;
        page->setTitle(TempoAutomationTableViewController::kTitle);
        Coordinator::shared().pushViewControllerInAppropriateWay(page, sheetTitled(TempoAutomationTableViewController::kTitle));
    };
    library.presentSoundPicker = [](const LibrarySoundPickerRequest& request,
                                    std::weak_ptr<sounds::SoundAssignmentViewControllerDelegate> delegate) {
        auto page = sounds::SoundAssignmentViewController::instantiateFromStoryboard();
        page->setCalledByType(sounds::SoundSetType(request.callerType));
        page->setSingleSoundSystemIndex(request.singleSoundSystemIndex);
        page->setSuppliedPreset(request.suppliedPreset);
        page->setSettingPlaylistSounds(request.settingPlaylistSounds);
        page->setDelegate(std::move(delegate));
        soundPage() = page;
        auto way = sheetTitled(request.title);
        // Converted with int(), dropping any fraction.
        way.size = QSize(int(request.width), int(request.height));
        Coordinator::shared().pushViewControllerInAppropriateWay(page, way);
    };
    library.dismissSoundPicker = [] {
        if (auto page = soundPage().lock()) Coordinator::shared().popViewControllerInAppropriateWayWithViewController(page);
        // Cleared even when the page was already gone, so a later dismiss does nothing.
        soundPage().reset();
    };
    LibraryScreenServices::install(std::move(library));
}

}  // namespace tickora
