// The playlists library's actions on the selection: the actions menu and what
// each entry does (create, delete, share, hide or restore, labels, rename,
// practice log, duplicate, merge, quick access, find and replace).
#include <algorithm>

#include "app/shell/AdminMenu.h"
#include "library/manage/Deleter.h"
#include "main/state/AppData.h"
#include "platform/DevLog.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "playlists/PlaylistManagerModel.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// Returns an empty suffix for 0 or 1 and "s" for anything larger, so "Playlist" + plural(3) gives
// "Playlists".
std::string plural(std::size_t n) { return n < 2 ? "" : "s"; }

std::vector<ObjectID> idsOf(const std::vector<std::shared_ptr<Setlist>>& list) {
    std::vector<ObjectID> ids;
    for (const auto& s : list) ids.push_back(s->objectID());
    return ids;
}

}  // namespace

// Builds the selection's actions submenu. An empty selection gives a "Nothing Selected" submenu,
// which holds a Select All entry only in edit mode. Otherwise the Delete/Share/Hide group comes
// first, then the entries that depend on the count and the mode. The group stays one item when
// reversed is true, so its inner order never flips.
MenuItem PlaylistManagerModel::actionsMenuReversed(bool reversed) {
    const auto selection = getSelectedSetlists();
    const std::size_t n = selection.size();
    if (n == 0) {
        if (mEditState_) {
            MenuItem menu = MenuItem::submenu("Nothing Selected", "", {MenuItem::action("Select All", "", [this] {
                                                                            selectAll();
                                                                        })});
            return menu;
        }
        return MenuItem::submenu("Nothing Selected", "", {});
    }
    std::vector<MenuItem> children;
    // The Delete, Share and Hide lambdas read the selection again when tapped. The lambdas below
    // that capture `selection` act on the playlists as they were when the menu was built.
    children.push_back(MenuItem::inlineGroup({
        MenuItem::destructiveAction("Delete", "trash", [this] { deleteSelectedSetlists(); }),
        MenuItem::action("Share", "square.and.arrow.up", [this] { shareButtonTouched(); }),
        MenuItem::action(filter_.viewingHidden ? "Show" : "Hide", filter_.viewingHidden ? "eye" : "eye.slash",
                         [this] { showOrHideSelected(); }),
    }));
    // Select appears only for a single selection outside edit mode, which is the case
    // contextMenuForSetlist sets up for a long press.
    if (n == 1 && !mEditState_)
        children.push_back(MenuItem::action("Select", "checkmark.circle.fill", [this, s = selection.front()] {
            enterEditModeAndSelectSetlist(s);
        }));
    if (n == 1)
        children.push_back(MenuItem::action("Rename", "pencil", [this, s = selection.front()] { renamePlaylist(s); }));
    children.push_back(MenuItem::action("Add/Edit Labels", "tag", [this] { assignLabels(); }));
    children.push_back(MenuItem::action("View Practice Log", "book", [this] { showPracticeLogForSelected(); }));
    // With two or more selected the title becomes "Duplicate Playlists".
    children.push_back(MenuItem::action("Duplicate Playlist" + plural(n), "plus.square.on.square",
                                        [this, selection] { duplicateSelectedSetlists(selection); }));
    // Merge and Find/Replace are offered only for two or more playlists; mergeToNew also returns
    // early below two.
    if (n > 1)
        children.push_back(
            MenuItem::action("Merge To New", "arrow.triangle.merge", [this, selection] { mergeToNew(selection); }));
    children.push_back(MenuItem::action("Add To Current Quick Access", "bolt", [this, selection] {
        appendToQuickAccess(selection);
        exitEditMode();
    }));
    if (n > 1)
        children.push_back(MenuItem::action("Find/Replace Text", "magnifyingglass", [this, selection] {
            findReplaceTextInSelectedSetlists(selection);
        }));
    // The two extra entries appear only when AdminMenu::isAdmin() is true.
    if (AdminMenu::isAdmin()) {
        children.push_back(MenuItem::action("Generate Test Practice Log*", "", [this, selection] {
            generateTestPracticeLog(selection);
        }));
        children.push_back(MenuItem::action("Count Presets", "", [this] { countPresetsInPlaylists(); }));
    }
    if (reversed) std::reverse(children.begin(), children.end());
    // One playlist titles the menu with its name; e.g. three give "3 playlists".
    const std::string title = n == 1 ? selection.front()->name() : std::to_string(n) + " playlists";
    return MenuItem::submenu(title, "", std::move(children));
}

void PlaylistManagerModel::countPresetsInPlaylists() {
    const auto list = getSelectedSetlists();
    std::size_t presets = 0;
    // Adds up setlistSongsCount over the selection; playlists holding 5 and 7 give "2 Playlists
    // containing 12 Presets".
    for (const auto& s : list) presets += s->setlistSongsCount();
    alertOK("Preset count",
            std::to_string(list.size()) + " Playlists containing " + std::to_string(presets) + " Presets");
}

// Test events for a year of the selection's presets; other store work waits
// for it (the bulk flag).
void PlaylistManagerModel::generateTestPracticeLog(const std::vector<std::shared_ptr<Setlist>>& list) {
    // The flag is set before generation starts and is cleared only in the completion, which does
    // not check whether this model still exists.
    AppData::data().setBulkOperationInProgress(true);
    PlaylistPracticeLogHandOver::generateTestPracticeEvents(kTestPracticeLogYear, list, [] {
        DevLog::write("Done");
        AppData::data().setBulkOperationInProgress(false);
    });
}

std::optional<MenuItem> PlaylistManagerModel::contextMenuForSetlist(const std::shared_ptr<Setlist>& pressed) {
    if (!pressed) return std::nullopt;
    if (!mEditState_) {
        // Outside edit mode a long press replaces the selection with just the pressed playlist, so
        // the menu acts on that row. In edit mode the existing selection is used and the pressed
        // row is not added.
        selectedSetlists_ = {pressed};
        updateActionToolbarButtonTitle();
    }
    return actionsMenuReversed(false);
}

std::optional<std::string> PlaylistManagerModel::contextMenuPreviewText() const {
    // Text appears only for an edit-mode selection of two or more; e.g. three give "3 Playlists
    // selected".
    if (!mEditState_ || selectedSetlists_.size() < 2) return std::nullopt;
    return std::to_string(selectedSetlists_.size()) + " Playlists selected";
}

bool PlaylistManagerModel::showsNotesButton(const Setlist& setlist) { return setlist.hasTextNotes(); }

// The edited text becomes the notes; the loaded playlist's row is refreshed so
// the playlist screen's notes agree.
void PlaylistManagerModel::notesButtonTappedForSetlist(const std::shared_ptr<Setlist>& setlist) {
    if (!setlist || !port_) return;
    // alive_ is shared by the model and set false in its destructor, so a weak copy tells the
    // callback whether the model is still there.
    std::weak_ptr<bool> alive = alive_;
    port_->editNotes(setlist, setlist->notes(), [this, alive, setlist](const std::string& text) {
        auto token = alive.lock();
        // Both checks are needed: the lock fails once the token is freed, and the value is false
        // while the destructor runs.
        if (!token || !*token) return;
        setlist->setNotes(text);
        save();
        // This compares pointers, so the view is refetched only when the edited object is the
        // loaded playlist itself.
        if (setlist == currentlyLoadedSetlist()) refreshView();
    });
}

void PlaylistManagerModel::settingsButtonTappedForSetlist(const std::shared_ptr<Setlist>& setlist) {
    auto request = PlaylistPracticeLogRequest::forPlaylists({setlist});
    // The request is built before the null checks, so a null setlist or a missing port shows
    // nothing.
    if (setlist && request && port_) port_->showPracticeLog(*request);
}

std::optional<MenuItem> PlaylistManagerModel::addButtonMenu() {
    // Without a delegate there is no add menu at all.
    if (!delegate_) return std::nullopt;
    std::weak_ptr<bool> alive = alive_;
    return delegate_->playlistAddButtonMenuFromViewController(*this, [this, alive] {
        // The menu's flows may end after the page has gone.
        auto token = alive.lock();
        if (!token || !*token) return;
        // later() checks the alive token again when it runs. Setting mLoadWhenAdded_ makes
        // loadSetlistIfAppropriate load the most recently created playlist.
        later(0.3, [](PlaylistManagerModel& m) {
            devlog("we got here with weakSelf = %p", static_cast<void*>(&m));
            m.mLoadWhenAdded_ = true;
            m.loadSetlistIfAppropriate();
        });
    });
}

void PlaylistManagerModel::addSetlist() {
    if (!port_) return;
    AlertRequest alert{"Create new Playlist", "", {}, AlertTextField{"Enter name for Playlist", "", true, 0}};
    alert.buttons.push_back(AlertButton::cancel("Cancel"));
    alert.buttons.push_back({"Save", AlertButton::Style::Default, [this](const std::string& typed) {
                                 // An empty name or a missing context creates nothing, and the
                                 // alert just closes.
                                 if (typed.empty() || !context_) return;
                                 Setlist::createSetlistWithName(typed, *context_);
                                 save();
                                 // After the save, the most recently created playlist is loaded
                                 // 0.3 s later through loadSetlistIfAppropriate.
                                 later(0.3, [](PlaylistManagerModel& m) {
                                     m.mLoadWhenAdded_ = true;
                                     m.loadSetlistIfAppropriate();
                                 });
                             }});
    port_->presentAlert(alert);
}

void PlaylistManagerModel::deleteSelectedSetlists() {
    const auto selection = getSelectedSetlists();
    const std::size_t n = selection.size();
    if (n == 0 || !port_) return;
    // Practice events decide both the extra paragraph and whether the second, keep-events button
    // is offered.
    const bool events = Setlist::hasPracticeEventsForSetlists(selection);
    std::string text = "Are you sure you want to delete the selected Playlist" + plural(n) + "? This can't be undone.";
    if (events)
        text += "\n\nThere are practice events associciated with the selected item(s). You can choose to keep these "
                "and they'll be stored on the \U0001F5D1 preset.";
    AlertRequest alert{"", text, {}, std::nullopt};
    // E.g. three selected give "Delete 3 Playlists". Both delete buttons read the selection when
    // they are tapped, not when the alert was built.
    alert.buttons.push_back(AlertButton::destructive("Delete " + std::to_string(n) + " Playlist" + plural(n),
                                                     [this] { deleteSelectedSavingPracticeEvents(false); }));
    if (events)
        alert.buttons.push_back(AlertButton::destructive("Delete (but keep practice events)",
                                                         [this] { deleteSelectedSavingPracticeEvents(true); }));
    alert.buttons.push_back(AlertButton::plain("Cancel"));
    port_->presentAlert(alert);
}

void PlaylistManagerModel::deleteSelectedSavingPracticeEvents(bool keep) {
    // Pending changes are saved before the deleter receives the selection's object IDs.
    save();
    std::weak_ptr<bool> alive = alive_;
    Deleter::create()->deletePlaylistsWithIDs(
        idsOf(getSelectedSetlists()), true, keep, [alive, this](const std::string& text) {
            auto token = alive.lock();
            if (!token || !*token) return;
            // A failed deletion is said, not swallowed: nothing was deleted then.
            if (text != Deleter::kDeleteComplete) alertOK("", text);
            save();
            exitEditMode();
            // The selection is cleared explicitly because exitEditMode only clears it when edit
            // mode was on.
            selectedSetlists_.clear();
            refreshView();
            // If a label filter now matches nothing, checkForEmptyFilter falls back to showing all
            // playlists.
            checkForEmptyFilter();
        });
}

void PlaylistManagerModel::shareButtonTouched() {
    auto list = getSelectedSetlists();
    // Playlists are shared in the reverse of selection order.
    std::reverse(list.begin(), list.end());
    if (list.empty()) {
        alertOK("No Playlists Selected", "");
        return;
    }
    if (port_) port_->sharePlaylists(list, [this] { exitEditMode(); });
}

void PlaylistManagerModel::showOrHideSelected() {
    const auto list = getSelectedSetlists();
    // The direction comes from the view: in the main view the selection is hidden, in the hidden
    // view it is restored.
    const bool hiding = !filter_.viewingHidden;
    for (const auto& s : list) s->setIsHidden(hiding);
    save();
    message(std::to_string(list.size()) + " Playlists " + (hiding ? "Hidden" : "Restored"), "", 3);
    // The tool tip is shown only after hiding.
    if (hiding && port_) port_->showToolTip("Tap here to view Hidden Playlists", 2);
    // The selection is cleared because its rows have just left the current view.
    selectedSetlists_.clear();
    updateActionToolbarButtonTitle();
    refreshView();
}

void PlaylistManagerModel::assignLabels() {
    // This reads selectedSetlists_ directly rather than through getSelectedSetlists.
    if (selectedSetlists_.empty()) {
        alertOK("Nothing Selected", "Select one or more Playlists before assigning labels");
        return;
    }
    if (port_) port_->showLabelPicker(true);
}

void PlaylistManagerModel::renamePlaylist(const std::shared_ptr<Setlist>& playlist) {
    if (!port_ || !playlist) return;
    port_->renamePlaylist(playlist, [this](const std::string& text) {
        // A non-empty reply from the rename flow is shown as an alert. The list is refetched
        // either way.
        if (!text.empty()) alertOK("", text);
        refreshView();
    });
}

void PlaylistManagerModel::showPracticeLogForSelected() {
    auto request = PlaylistPracticeLogRequest::forPlaylists(getSelectedSetlists());
    if (request && port_) port_->showPracticeLog(*request);
}

void PlaylistManagerModel::duplicateSelectedSetlists(const std::vector<std::shared_ptr<Setlist>>& list) {
    if (list.empty() || !port_) return;
    // The word is used in both button titles; e.g. two playlists give "Create Linked Copies".
    const std::string w = list.size() == 1 ? "Copy" : "Copies";
    AlertRequest alert{"Duplicate Playlist",
                       "Linked Copy:\nSaving items in either Playlist will prompt you to update the linked version in "
                       "the other Playlist.\n\nStand Alone:\nThe items in the new Playlist will not be linked to the "
                       "originals.",
                       {},
                       std::nullopt};
    // Two buttons are built in this order: linked first, then stand alone.
    for (bool standAlone : {false, true})
        alert.buttons.push_back(
            AlertButton::plain(std::string(standAlone ? "Create Stand Alone " : "Create Linked ") + w,
                               [this, list, standAlone] {
                                   port_->showProgress("Duplicating...");
                                   // The copying runs 0.3 s later through later(), so it is
                                   // skipped if the model has gone by then.
                                   later(0.3, [list, standAlone](PlaylistManagerModel& m) {
                                       m.runDuplicate(list, standAlone);
                                   });
                               }));
    alert.buttons.push_back(AlertButton::cancel("Cancel"));
    port_->presentAlert(alert);
}

// Makes one copy per source and skips any copy that fails. With one source the copy keeps its name
// and the rename flow opens for it. With several, each copy is named after its source, so "Gig"
// becomes "Gig (copy)". If the single copy fails, no rename is offered.
void PlaylistManagerModel::runDuplicate(const std::vector<std::shared_ptr<Setlist>>& list, bool standAlone) {
    std::shared_ptr<Setlist> single;
    for (const auto& source : list) {
        auto copy = source->makeCopyOfWithStandAlone(standAlone);
        if (!copy) continue;
        if (list.size() == 1)
            single = copy;
        else
            Setlist::setNameForSetlist(source->name() + " (copy)", *copy);
    }
    save();
    if (single && port_) port_->renamePlaylist(single, [this](const std::string& text) {
        if (!text.empty()) alertOK("", text);
        refreshView();
    });
    // later(0) queues hiding the progress and the refetch on the main queue, after the current
    // work.
    later(0, [](PlaylistManagerModel& m) {
        if (m.port_) m.port_->hideProgress();
        m.refreshView();
    });
}

void PlaylistManagerModel::mergeToNew(const std::vector<std::shared_ptr<Setlist>>& list) {
    if (list.size() < 2 || !port_) return;
    AlertRequest alert{"Choose a name", "Enter a name for the merged Playlist", {}, AlertTextField{"Playlist Name", "", true, 0.6}};
    alert.buttons.push_back(AlertButton::plain("Cancel"));
    alert.buttons.push_back({"OK", AlertButton::Style::Default, [this, list](const std::string& name) {
                                 // Hiding first replaces any progress indicator that is already
                                 // showing.
                                 port_->hideProgress();
                                 port_->showProgress("Merging...");
                                 // The name typed into the text field is passed as it is, and the
                                 // merge runs 0.1 s later.
                                 later(0.1, [list, name](PlaylistManagerModel& m) {
                                     Setlist::mergeSetlists(list, name);
                                     m.save();
                                     if (m.port_) m.port_->hideProgress();
                                     m.exitEditMode();
                                     // The merge result is loaded as the most recently created
                                     // playlist.
                                     m.mLoadWhenAdded_ = true;
                                     m.loadSetlistIfAppropriate();
                                 });
                             }});
    port_->presentAlert(alert);
}

void PlaylistManagerModel::appendToQuickAccess(const std::vector<std::shared_ptr<Setlist>>& list) {
    if (list.empty()) return;
    // The quick-access callback is optional; the confirmation message is shown either way.
    if (appendToQuickAccess_) appendToQuickAccess_(list);
    // One playlist is named in the message; e.g. three give "3 Playlists added to current Quick
    // Access".
    const std::string what = list.size() > 1 ? std::to_string(list.size()) + " Playlists" : list.front()->name();
    message("Done", what + " added to current Quick Access", 3);
}

// Leaving search first lets its list settle before the screen shows over it.
void PlaylistManagerModel::findReplaceTextInSelectedSetlists(const std::vector<std::shared_ptr<Setlist>>& list) {
    if (list.empty()) return;
    // Any search text counts as searching; the same test is used in loadPlaylist.
    const bool searching = !filter_.searchText.empty();
    if (searching && port_) port_->exitSearch();
    auto show = [list](PlaylistManagerModel& m) {
        if (m.port_) m.port_->findReplaceText(list);
    };
    if (searching)
        later(0.5, show);
    else
        show(*this);
    // Edit mode ends at once, even when the screen itself appears 0.5 s later.
    exitEditMode();
}

void PlaylistManagerModel::findReplaceTextViewControllerDidFinish() {
    exitEditMode();
    // The refetch makes the rows show any text the screen replaced.
    refreshView();
}

}  // namespace tickora
