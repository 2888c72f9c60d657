// The playlists library's port and delegate as the tests see them: every call
// is answered and recorded, so a model test reads what the screen was asked
// (`shown` counts each page, prompt or message opened) and what the caller
// was told (`answers` counts each reply).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "playlists/PlaylistManagerModel.h"
#include "store/Setlist.h"

namespace tickora::testing {

// A port double that answers every call at once and keeps only what a test checks. The rename and
// share callbacks are never stored or called. Only `editNotes` keeps its callback, in `notesDone`,
// so a test can finish the edit by hand.
struct RecordingPlaylistManagerPort : PlaylistManagerPort {
    // Raised by each call that opens something: alerts, info messages, progress, tips, edit-state
    // changes, the label picker, rename, share, find/replace, practice logs and notes. It is not
    // raised by `reloadTable`, `hideProgress`, the filter bar, the toolbar, `beginSearch` or
    // `exitSearch`.
    int shown = 0;
    int reloads = 0;
    std::vector<AlertRequest> alerts;
    std::vector<std::string> messages;
    std::vector<std::string> renamed;
    std::vector<std::string> filterBar;
    std::string centreTitle;
    std::vector<PlaylistPracticeLogRequest> practiceLogs;
    std::vector<std::vector<std::string>> findReplace;
    std::vector<std::string> tips;
    std::vector<bool> editStates;
    std::vector<bool> labelPickers;
    // A running total of playlists over every share call, not a count of calls: a share of 2 and
    // then a share of 3 leave 5.
    std::size_t playlistsShared = 0;
    // Counts `exitSearch` calls; it is not a budget of searches still allowed.
    int searchesLeft = 0;
    int searchesBegun = 0;
    // Kept apart so a test can check that each progress display was later hidden.
    int progressShown = 0, progressHidden = 0;
    // Holds only the latest `editNotes` callback; a second `editNotes` replaces the first.
    std::function<void(const std::string&)> notesDone;
    std::string notesShown;

    void reloadTable() override { ++reloads; }
    void presentAlert(const AlertRequest& alert) override {
        ++shown;
        alerts.push_back(alert);
    }
    void showInfoHUD(const std::string& title, const std::string& description, double) override {
        ++shown;
        messages.push_back(title + "|" + description);
    }
    void showProgress(const std::string&) override {
        ++shown;
        ++progressShown;
    }
    void hideProgress() override { ++progressHidden; }
    void showToolTip(const std::string& text, double) override {
        ++shown;
        tips.push_back(text);
    }
    void updateFilterBar(const std::vector<std::string>& items) override { filterBar = items; }
    // Only the centre title is kept; the flag, count and other title are dropped.
    void updateToolbar(bool, std::size_t, const std::string&, const std::string& centre) override {
        centreTitle = centre;
    }
    void editStateChanged(bool editing) override {
        ++shown;
        editStates.push_back(editing);
    }
    void exitSearch() override { ++searchesLeft; }
    void showLabelPicker(bool assignMode) override {
        ++shown;
        labelPickers.push_back(assignMode);
    }
    void renamePlaylist(const std::shared_ptr<Setlist>& playlist, std::function<void(const std::string&)>) override {
        ++shown;
        renamed.push_back(playlist->name());
    }
    void sharePlaylists(const std::vector<std::shared_ptr<Setlist>>& playlists, std::function<void()>) override {
        ++shown;
        playlistsShared += playlists.size();
    }
    void findReplaceText(const std::vector<std::shared_ptr<Setlist>>& playlists) override {
        ++shown;
        // One inner list per call, even for an empty selection, so `findReplace.size()` is the
        // number of calls and each entry keeps the names in the order passed.
        findReplace.emplace_back();
        for (const auto& p : playlists) findReplace.back().push_back(p->name());
    }
    void showPracticeLog(const PlaylistPracticeLogRequest& request) override {
        ++shown;
        practiceLogs.push_back(request);
    }
    void beginSearch() override { ++searchesBegun; }
    void editNotes(const std::shared_ptr<Setlist>&, const std::string& text,
                   std::function<void(const std::string&)> done) override {
        ++shown;
        notesShown = text;
        notesDone = std::move(done);
    }

    // Chooses a button of the last alert, with the text typed into its field.
    void tap(const std::string& title, const std::string& typed = {}) {
        // A fatal gtest assertion inside a helper returns only from `tap`, not from the test. A
        // failed tap ends here and the test goes on with its next line.
        ASSERT_FALSE(alerts.empty());
        // Looks only at the most recent alert, so a test must tap before anything else presents a
        // newer one.
        const AlertButton* b = alerts.back().button(title);
        ASSERT_TRUE(b) << title;
        // The handler gets the typed text, or an empty string when none is given, for example for
        // a button with no text field.
        b->handler(typed);
    }
};

// A delegate double. `answers` counts every reply of any kind, cancels included, so a test can
// check that exactly one answer came back.
struct RecordingPlaylistManagerDelegate : SetlistPickerSheetViewControllerDelegate {
    int answers = 0;
    int cancels = 0;
    std::vector<std::shared_ptr<Setlist>> loaded;
    // Each entry pairs "add " or "move " plus the playlist's name with the load flag, in the order
    // the replies came.
    std::vector<std::pair<std::string, bool>> chosen;

    void didFinishLoadingSetlist(PlaylistManagerModel&, const std::shared_ptr<Setlist>& s) override {
        ++answers;
        loaded.push_back(s);
    }
    void didFinishChoosingSetlistToAddPresetsTo(PlaylistManagerModel&, const std::shared_ptr<Setlist>& s,
                                                bool load) override {
        ++answers;
        chosen.emplace_back("add " + s->name(), load);
    }
    void didFinishChoosingSetlistToMoveSongsTo(PlaylistManagerModel&, const std::shared_ptr<Setlist>& s,
                                               bool load) override {
        ++answers;
        chosen.emplace_back("move " + s->name(), load);
    }
    void setlistPickerSheetViewControllerDidCancel(PlaylistManagerModel&, bool) override {
        ++answers;
        ++cancels;
    }
    // No menu of its own: "+" asks for a name itself.
    std::optional<MenuItem> playlistAddButtonMenuFromViewController(PlaylistManagerModel&,
                                                                    std::function<void()>) override {
        // With no menu returned, the model is left to handle "+" by asking for a name.
        return std::nullopt;
    }
};

}  // namespace tickora::testing
