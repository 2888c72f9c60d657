// Every entry of every library menu, walked one by one over the real store and
// the playlists' real item operations: the presets menu, the playlist item
// menu, the quick-access menu and each pane menu by type, with items chosen in
// select mode and with nothing chosen. Each entry must be disabled with a
// reason or, chosen, leave a trace: a page or prompt opened through the
// library's services, an alert, heads-up or message, a notification, a store
// change, or a change of what is loaded or selected.
#include <type_traits>

#include "ChosenItemsFixture.h"
#include "MenuWalk.h"
#include "library/screen/LibraryFindingPort.h"
#include "library/screen/LibraryItemMenus.h"
#include "library/screen/LibraryMenuServices.h"
#include "library/screen/LibraryMenus.h"
#include "library/screen/LibraryMenusViewPort.h"
#include "library/screen/LibraryPaneMenus.h"
#include "main/state/MainScreenServices.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora::testing {
namespace {

// Wraps a service so each call is counted, then runs what was there.
template <class R, class... A>
void counted(std::function<R(A...)>& service, int& calls) {
    // Copies the service as it stands before replacing it, so the wrapper can still run it
    // afterwards; capturing `service` itself by reference would make the new lambda call itself
    // without end.
    auto inner = service;
    // The wrapper holds `calls` by reference, so the counter must outlive every service it is
    // installed into; here it is a fixture member shared by all the wrapped services.
    service = [inner, &calls](A... args) -> R {
        ++calls;
        if constexpr (std::is_void_v<R>) {
            if (inner) inner(args...);
        } else {
            // An empty service still counts as called, so an entry that reaches a page nobody
            // installed still leaves a trace; a value-returning one then answers a
            // value-initialized R, such as false or an empty optional.
            return inner ? inner(args...) : R{};
        }
    };
}

// The menus' own view port: the notes panel shown or closed.
struct CountingMenusView : DetachedLibraryMenusView {
    // Each show or close of the notes panel adds one, whatever the flag, so trace() sees a notes
    // toggle in either direction.
    int calls = 0;
    void setEyeNotesIsVisible(bool) override { ++calls; }
};

// The screen's text editor, counted on top of what the fixture's view records.
struct EditorCountingView : ChosenItemsView {
    int editors = 0;
    // Counts the request without calling the base class, so the fixture's view records nothing for
    // it and the editor's completion is dropped and never runs.
    void showTextEditor(const std::string&, const std::string&, const std::optional<std::string>&,
                        const std::string&, std::function<void(const std::string&, std::int64_t)>) override {
        ++editors;
    }
};

// The search bars and the label picker.
struct CountingFindingPort : DetachedLibraryFindingView {
    // One counter serves all four entry points, because trace() only needs to know that some
    // search, label picker or find-and-replace was opened.
    int calls = 0;
    void activatePlaylistSearch() override { ++calls; }
    void activatePresetsSearch() override { ++calls; }
    void presentLabelPicker(const LabelPickerRequest&) override { ++calls; }
    void presentFindReplace(const std::vector<std::shared_ptr<Preset>>&) override { ++calls; }
};

class LibraryMenusTableTest : public ChosenItemsFixture {
  protected:
    // Points the menus, the screen, the item list and the finding at the counting views before any
    // service is wrapped, so every page, panel and search an entry opens reaches one of the
    // counters that trace() reads.
    void SetUp() override {
        ChosenItemsFixture::SetUp();
        library->menus().setView(&menusView);
        library->setView(&editorView);
        items().setView(&editorView);
        library->finding().setPort(&findingPort);
        // The widget fills in the playlist's text-size popover; a stand-in counts it.
        ASSERT_FALSE(library->operations().showPlaylistFontSize);
        // The assertion just above makes sure no earlier code filled this hook, so assigning it
        // replaces nothing and only counts.
        library->operations().showPlaylistFontSize = [this] { ++calls; };
        // The tablet idiom keeps the entries that the phone idiom drops in the walk; the other
        // file shows the full-screen entry is one of them.
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        auto& center = NotificationCenter::defaultCenter();
        // Each notification this observer receives adds one to `posted`; the ScopedObserver keeps
        // the registration until TearDown clears `observers`.
        observers.emplace_back(center, center.addObserver("", [this](const Notification&) { ++posted; }));

        // Each bundle is copied out of current(), has its services wrapped and is installed back,
        // so the counted wrappers still run whatever the fixture had already installed behind
        // them.
        LibraryMenuServices pages = *LibraryMenuServices::current();
        counted(pages.showSongLookup, calls);
        counted(pages.presentPolyrhythmAdder, calls);
        counted(pages.showPasteAttributes, calls);
        counted(pages.showEyeNotesFontSizePopup, calls);
        counted(pages.showEditWebsite, calls);
        counted(pages.showPracticeLogForPresets, calls);
        counted(pages.pushPlaylistManager, calls);
        counted(pages.duplicatePreset, calls);
        counted(pages.removeSoundSet, calls);
        counted(pages.renamePlaylistTo, calls);
        counted(pages.openHelpPageWithPage, calls);
        counted(pages.openPlaylistTemplates, calls);
        counted(pages.openWebPage, calls);
        LibraryMenuServices::install(std::move(pages));

        LibraryScreenServices screenPages = *LibraryScreenServices::current();
        counted(screenPages.openLinkInSafari, calls);
        counted(screenPages.duplicateItemsWithDuplicateNumber, calls);
        counted(screenPages.storeDroppedFile, calls);
        counted(screenPages.attachFileWithPreset, calls);
        counted(screenPages.showAttachmentPickerForPreset, calls);
        counted(screenPages.deleteAttachedFileIfNotUsedElsewhere, calls);
        counted(screenPages.updatePresetTextNotesForCopies, calls);
        counted(screenPages.showBanner, calls);
        counted(screenPages.moveSongsToSetlist, calls);
        counted(screenPages.renamePreset, calls);
        counted(screenPages.splitPresetIntoSetlistSongs, calls);
        counted(screenPages.rearrangeWithSetlist, calls);
        counted(screenPages.deletePresetsWithIDs, calls);
        counted(screenPages.promptForTextEntry, calls);
        counted(screenPages.makePlaylistItemAdder, calls);
        counted(screenPages.makePlaylistFontSizePopover, calls);
        counted(screenPages.presentTempoAutomation, calls);
        counted(screenPages.presentTimePicker, calls);
        counted(screenPages.presentSoundPicker, calls);
        counted(screenPages.addPresetsToSetlist, calls);
        counted(screenPages.addHelpWebPageTo, calls);
        counted(screenPages.makeSetlistPdf, calls);
        counted(screenPages.renamePlaylist, calls);
        counted(screenPages.pushPlaylistManager, calls);
        counted(screenPages.pushGoalDashboard, calls);
        counted(screenPages.showPracticeLogForPresets, calls);
        counted(screenPages.linkHistoryBack, calls);
        counted(screenPages.showShareOptionsForSetlists, calls);
        LibraryScreenServices::install(std::move(screenPages));

        MenusServices menus = *MenusServices::current();
        counted(menus.openPageNamed, calls);
        counted(menus.openHelpPage, calls);
        counted(menus.renamePreset, calls);
        counted(menus.editPolyrhythmForLoadedItem, calls);
        MenusServices::install(std::move(menus));

        // Starts from a default-built bundle rather than current(), so these three wrappers count
        // calls and run whatever a default bundle holds, which may be nothing.
        MainScreenServices shell;
        counted(shell.showPracticeLogWithFilterType, calls);
        counted(shell.setPasteboardString, calls);
        counted(shell.openWebPage, calls);
        MainScreenServices::install(std::move(shell));

        AppDataServices data = *AppDataServices::current();
        counted(data.openPage, calls);
        counted(data.presentAlert, calls);
        AppDataServices::install(std::move(data));
    }
    // Observers go first, so no notification posted while the fixture tears down reaches `posted`;
    // the three bundles reset here drop the wrappers that refer to this fixture's `calls`.
    void TearDown() override {
        observers.clear();
        MainScreenServices::resetForTesting();
        MenusServices::resetForTesting();
        LibraryMenuServices::resetForTesting();
        ChosenItemsFixture::TearDown();
    }

    // Packs everything an entry could change into one string; the walk compares it before and
    // after each entry, so any difference counts as the entry doing something. Thirteen counts
    // come first, each followed by a slash, then five state flags, then the loaded preset and
    // playlist, then whether a clipboard preset exists.
    std::string trace() {
        const auto loadedPreset = app().currentlyLoadedPreset();
        const auto loadedPlaylist = app().currentlyLoadedSetlist();
        std::string t;
        for (std::size_t n :
             {editorView.alerts.size(), editorView.styled.size(), editorView.huds.size(),
              editorView.messages.size(), editorView.tips.size(), prompts.size(), std::size_t(posted),
              std::size_t(calls), library->state().selectedSetlistSongs.size(), std::size_t(menusView.calls),
              std::size_t(editorView.editors), std::size_t(findingPort.calls),
              std::size_t(library->state().mEyeNotesSize)})
            t += std::to_string(n) + "/";
        // Bools print as 0 or 1, so the five flags read as a run of digits such as 11100; a change
        // in unsaved edits, select mode, playlist shown, edit mode or keypad each flips one digit.
        t += std::to_string(view->hasChanges()) + std::to_string(TKState::isInLibrarySelectMode()) +
             std::to_string(TKState::isShowingPlaylist()) + std::to_string(TKState::isInPlaylistEditMode()) +
             std::to_string(editorView.keypad != nullptr) + "/";
        // A dash stands for no loaded preset or no loaded playlist, so unloading either one
        // changes the trace.
        t += loadedPreset ? loadedPreset->name() : "-";
        // The item count follows the playlist name, so an entry that adds or removes items leaves
        // a trace even when nothing else moves.
        t += loadedPlaylist ? loadedPlaylist->name() + std::to_string(loadedPlaylist->setlistSongs().size())
                            : "-";
        // The clipboard flag is last, so an entry that only copies a preset still shows up.
        t += std::to_string(app().clipboardPreset() != nullptr);
        return t;
    }

    // Chooses each entry of the menu `build` makes, each on a fresh playlist
    // arranged by `arrange`; answers the entries that did nothing.
    std::vector<std::string> silentEntries(const std::function<std::optional<MenuItem>()>& build,
                                           const std::function<void()>& arrange) {
        // The walk is given the arrangement, the trace, a step that runs after each entry and a
        // step that moves the main queue's clock on by one second.
        const MenuWalk walk{arrange, [this] { return trace(); },
                            [this] {
                                // Saving must succeed after every entry, so an entry that leaves
                                // the store unable to save fails the walk even when it left a
                                // trace.
                                EXPECT_TRUE(view->save().ok());
                                mainQueue->runPending();
                                // Dropping the keypad after each entry lets the next entry's trace
                                // show a keypad only if that entry opened one.
                                editorView.keypad.reset();
                            },
                            [this] { mainQueue->advance(1.0); }};
        return walk.silentEntries(build);
    }

    CountingMenusView menusView;
    EditorCountingView editorView;
    CountingFindingPort findingPort;
    std::vector<ScopedObserver> observers;
    int posted = 0;
    int calls = 0;
};

TEST_F(LibraryMenusTableTest, EveryEntryOfEveryMenuDoesSomethingOrSaysWhyNot) {
    // Each selection runs every menu: rows 1 and 2 chosen in select mode, or no rows with select
    // mode turned off.
    const std::vector<std::pair<std::string, std::vector<int>>> selections = {
        {"two items chosen", {1, 2}},
        {"nothing chosen", {}},
    };
    // The presets menu and the playlist item menu always exist, so they are wrapped in an optional
    // to match the pane menus.
    std::vector<std::pair<std::string, std::function<std::optional<MenuItem>()>>> menus = {
        {"presets", [this] { return std::optional<MenuItem>(library->operations().presetsMenu()); }},
        {"item", [this] { return std::optional<MenuItem>(library->operations().playlistMenu()); }},
    };
    // Adds the pane menus of types 5 through 15, eleven in all; menuForType answers an optional,
    // so a type that builds no menu is passed on empty.
    for (std::int64_t type = 5; type <= 15; ++type)
        menus.push_back({"type " + std::to_string(type),
                         [this, type] { return library->paneMenus().menuForType(type); }});

    for (const auto& [selection, rows] : selections) {
        // The init-capture copies rows, since a structured binding cannot be named in a lambda
        // capture before C++20; the arrangement runs again before every entry.
        const auto arrange = [&, rows = rows] {
            // A fresh four-item playlist each time; as the item-menu test's cases show, the
            // leading # makes row 0 a section header.
            auto playlist = playlistWith({"#Verse", "a", "b", "c"});
            choose(playlist, rows);
            // Choosing no rows still leaves select mode on, as the quick-access test relies on;
            // turning it off makes nothing chosen a plain browsing state.
            if (rows.empty()) TKState::setIsInLibrarySelectMode(false);
        };
        for (const auto& [name, build] : menus) {
            const auto silent = silentEntries(build, arrange);
            // A failure names the selection, the menu and every silent entry's title together, so
            // one run lists every entry that did nothing.
            EXPECT_TRUE(silent.empty())
                << selection << ", " << name << " menu: " << ::testing::PrintToString(silent);
        }
    }
}

TEST_F(LibraryMenusTableTest, DragSaysWhyItIsGreyedWhileSelecting) {
    auto playlist = playlistWith({"a", "b", "c"});
    choose(playlist, {1});
    const MenuItem menu = library->operations().playlistMenu();
    // findAction looks the entry up by its title; a null here means the item menu does not offer
    // dragging at all.
    const MenuItem* drag = menu.findAction(kDrag);
    ASSERT_NE(drag, nullptr);
    // In select mode dragging stays listed but greyed, carrying this exact reason.
    EXPECT_EQ(drag->disabledReason, kDragInSelectModeReason);

    // Outside select mode it enters it.
    TKState::setIsInLibrarySelectMode(false);
    // A new menu is built after select mode is left, because the one above was built with dragging
    // disabled.
    library->operations().playlistMenu().choose(kDrag);
    EXPECT_TRUE(TKState::isInLibrarySelectMode());
}

}  // namespace
}  // namespace tickora::testing
