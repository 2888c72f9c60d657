// The library's actions on chosen playlist items over the real store, the
// playlists subsystem's real item operations and the manual main queue: a view
// that records alerts, heads-up messages and the loop button, and a text
// prompt that answers with a queued text (or cancels when none is queued).
#pragma once

#include <deque>
#include <optional>

#include "LibraryFixture.h"
#include "library/screen/LibraryChosenItems.h"
#include "library/screen/LibraryItemRequests.h"
#include "main/state/TKState.h"
#include "playlists/LibraryItemServices.h"

namespace tickora::testing {

// Recording view for the chosen-items tests. It keeps every styled alert with its actions so a
// test can run one later, keeps heads-up titles and plain messages, and holds the loop and
// cancel-loop button state the library last set.
struct ChosenItemsView : RecordingLibraryView, DetachedLibraryItemsView {
    // One recorded styled alert. Its actions are kept with their handlers, so a test can still run
    // them after the alert was presented.
    struct Styled {
        std::string title;
        std::optional<std::string> message;
        std::vector<LibraryAlertAction> actions;
        // Titles come out in the order the actions were presented, so a test can compare the whole
        // menu against a vector.
        std::vector<std::string> titles() const {
            std::vector<std::string> out;
            for (const auto& a : actions) out.push_back(a.title);
            return out;
        }
        // Runs the action with that title; false when there is none.
        bool tap(const std::string& wanted) const {
            // Only the first action with a matching title runs. It still counts as found when its
            // handler is empty.
            for (const auto& a : actions)
                if (a.title == wanted) {
                    if (a.handler) a.handler();
                    return true;
                }
            return false;
        }
    };
    std::vector<Styled> styled;
    std::vector<std::string> huds;
    // The loop button starts unselected and disabled, and cancel-loop starts hidden, until the
    // library calls the setters below.
    bool loopSelected = false, loopEnabled = false, cancelLoopHidden = true;
    // Starts true, so the playlist table reports itself as editing unless a test clears this.
    bool playlistEditing = true;

    void presentStyledAlert(const std::string& title, const std::optional<std::string>& message,
                            std::vector<LibraryAlertAction> actions) override {
        // The actions are moved into the record, which keeps their handlers alive for a later
        // `tap`.
        styled.push_back({title, message, std::move(actions)});
    }
    // Only the title is recorded; the description and the two timing values are dropped.
    void showInfoHUD(const std::string& title, const std::string&, double, double) override { huds.push_back(title); }
    std::vector<std::string> messages;
    void showMessage(const std::string& message) override { messages.push_back(message); }
    // Every table other than the playlist always reports that it is not editing.
    bool isTableEditing(LibraryTable table) override {
        return table == LibraryTable::playlist ? playlistEditing : false;
    }
    void setLoopButton(bool selected, bool enabled) override {
        loopSelected = selected;
        loopEnabled = enabled;
    }
    void setCancelLoopButtonHidden(bool hidden) override { cancelLoopHidden = hidden; }
    // At least one styled alert must have been recorded before this is called, since it reads
    // `back()`.
    const Styled& lastStyled() const { return styled.back(); }
};

class ChosenItemsFixture : public LibraryFixture {
  protected:
    // The view is attached to the library and to its chosen items before the state is reset. The
    // showing-playlist flag is set before the item services are installed.
    void SetUp() override {
        LibraryFixture::SetUp();
        library->setView(&screen);
        items().setView(&screen);
        // Resetting first keeps flags from an earlier test out of this one.
        TKState::resetForTesting();
        TKState::setIsShowingPlaylist(true);
        installLibraryItemServices();
        // Copies the services that `installLibraryItemServices` just put in place, so that only
        // the text prompt is replaced when they are installed again.
        LibraryScreenServices services = *LibraryScreenServices::current();
        // Every prompt is recorded. Queued answers are used first in, first out. With nothing
        // queued, the prompt cancels, calling the cancel callback only if one was given.
        services.promptForTextEntry = [this](const LibraryTextEntryPrompt& prompt,
                                             std::function<void(const std::string&)> action,
                                             std::function<void()> cancel) {
            prompts.push_back(prompt);
            if (answers.empty()) {
                if (cancel) cancel();
                return;
            }
            // The text is copied before `pop_front`, which would destroy the front element.
            const std::string text = answers.front();
            answers.pop_front();
            action(text);
        };
        LibraryScreenServices::install(std::move(services));
    }
    void TearDown() override {
        // Reset again so the select-mode and playlist flags set here do not reach the next test.
        TKState::resetForTesting();
        LibraryFixture::TearDown();
    }

    LibraryChosenItems& items() { return library->chosenItems(); }

    // Items named by `names`; a name starting with "#" is a section header.
    Setlist::Ptr playlistWith(const std::vector<std::string>& names) {
        // Names starting with "#" become empty-title presets, which act as section headers. Every
        // other name gets a 100 BPM bar. Items are appended at index -1, and both auto-advance
        // settings are turned on.
        auto playlist = Setlist::createSetlistWithName("Set", *view);
        for (const auto& name : names) {
            if (name.starts_with("#"))
                SetlistSong::createNewSetlistSongFor(playlist, Preset::createEmptyTitlePresetWithName(name, *view), -1);
            else
                SetlistSong::createNewSetlistSongFor(playlist, bar(name, 100), -1);
        }
        playlist->setAutoAdvanceValue(true);
        playlist->setAutoAdvanceContinuePlayingValue(true);
        return playlist;
    }
    // Loaded at its first item, in select mode, with those rows chosen in order.
    void choose(const Setlist::Ptr& playlist, const std::vector<int>& rows) {
        // Loads only when a different playlist is loaded, so calling `choose` again on the same
        // playlist leaves the playback position alone.
        if (app().currentlyLoadedSetlist() != playlist) load(playlist);
        TKState::setIsInLibrarySelectMode(true);
        // The selection is cleared and rebuilt in the order of `rows`. A repeated row is added
        // twice.
        auto& selected = library->state().selectedSetlistSongs;
        selected.clear();
        for (int row : rows) selected.push_back(playlist->setlistSongAtIndexPath(row));
    }
    std::set<std::int64_t> soloed(const Setlist::Ptr& playlist) { return playlist->itemsToSolo(); }
    std::vector<std::string> names(const Setlist::Ptr& playlist) {
        std::vector<std::string> out;
        // An item with no preset contributes an empty name, so positions still line up with the
        // rows.
        for (const auto& item : playlist->setlistSongs()) out.push_back(item->preset() ? item->preset()->name() : "");
        return out;
    }

    ChosenItemsView screen;
    std::vector<LibraryTextEntryPrompt> prompts;
    std::deque<std::string> answers;
};

}  // namespace tickora::testing
