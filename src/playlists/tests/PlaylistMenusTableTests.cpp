// Every entry of the playlists library's actions menu, walked one by one over
// the real store: one playlist chosen, two chosen, and nothing chosen while
// selecting. Each entry must be disabled with a reason or, chosen, leave a
// trace: a page, prompt or message opened through the screen's port, a change
// of what is listed, selected or stored, or an answer to the caller.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "RecordingPlaylistManager.h"
#include "main/state/AppData.h"
#include "playlists/PlaylistManagerModel.h"
#include "preferences/Preferences.h"
#include "store/Setlist.h"

namespace tickora::testing {
namespace {

using CountingPort = RecordingPlaylistManagerPort;
using CountingDelegate = RecordingPlaylistManagerDelegate;

class PlaylistMenusTableTest : public PlaylistsFixture {
  protected:
    // The settings the menus read live over this test's user defaults only.
    void SetUp() override {
        PlaylistsFixture::SetUp();
        Preferences::resetSharedForTesting();
    }
    void TearDown() override {
        model.reset();
        PlaylistsFixture::TearDown();
        Preferences::resetSharedForTesting();
    }
    // A fresh screen over three playlists: selecting `chosen` of them, or (none
    // chosen, not selecting) with the first one's row long-pressed.
    void arrange(std::size_t chosen, bool editing) {
        model.reset();
        std::vector<std::shared_ptr<Setlist>> made;
        for (const char* name : {"Alpha", "Beta", "Gamma"}) made.push_back(playlist(name));
        ASSERT_TRUE(view->save().ok());
        model = std::make_unique<PlaylistManagerModel>(PlaylistManagerMode::browse, view, labels);
        model->setPort(&port);
        model->setDelegate(&delegate);
        model->viewDidLoad();
        model->viewWillAppear();
        if (editing) model->editTouched();
        for (std::size_t s = 0; s < model->numberOfSections(); ++s)
            for (std::size_t r = 0; r < model->numberOfRowsInSection(s); ++r) {
                const IndexPath path{static_cast<int>(s), static_cast<int>(r)};
                if (model->getSelectedSetlists().size() < chosen) model->didSelectRowAtIndexPath(path);
            }
        mainQueue->runPending();
        pressed = made.front();
    }
    MenuItem menu(bool editing) {
        if (editing) return model->actionButtonMenu();
        return model->contextMenuForSetlist(pressed).value_or(MenuItem{});
    }
    std::string trace() {
        std::size_t listed = 0;
        for (std::size_t s = 0; s < model->numberOfSections(); ++s) listed += model->numberOfRowsInSection(s);
        const auto quick = AppData::data().defaultQuickAccess();
        return std::to_string(port.shown) + "/" + std::to_string(delegate.answers) + "/" +
               std::to_string(listed) + "/" + std::to_string(model->getSelectedSetlists().size()) + "/" +
               std::to_string(model->isEditing()) + "/" + std::to_string(view->hasChanges()) + "/" +
               std::to_string(quick ? quick->setlistSongs().size() : 0);
    }

    std::shared_ptr<PlaylistLabelFilter> labels = PlaylistLabelFilter::inMemory();
    CountingPort port;
    CountingDelegate delegate;
    std::unique_ptr<PlaylistManagerModel> model;
    std::shared_ptr<Setlist> pressed;
};

TEST_F(PlaylistMenusTableTest, EveryEntryOfTheActionsMenuDoesSomethingOrSaysWhyNot) {
    struct Arrangement {
        const char* name;
        std::size_t chosen;
        bool editing;
    };
    for (const Arrangement& how :
         {Arrangement{"a row long-pressed", 0, false}, Arrangement{"one chosen", 1, true},
          Arrangement{"two chosen", 2, true}, Arrangement{"nothing chosen, selecting", 0, true}}) {
        arrange(how.chosen, how.editing);
        const std::size_t count = menu(how.editing).actions().size();
        EXPECT_GT(count, 0u) << how.name;
        std::vector<std::string> silent;
        for (std::size_t i = 0; i < count; ++i) {
            arrange(how.chosen, how.editing);
            const MenuItem opened = menu(how.editing);
            const MenuItem& entry = *opened.actions().at(i);
            if (entry.isDisabled()) continue;
            ASSERT_TRUE(view->save().ok());
            const std::string before = trace();
            entry.perform();
            mainQueue->advance(1.0);
            if (trace() == before) silent.push_back(entry.title);
        }
        EXPECT_TRUE(silent.empty()) << how.name << ": " << ::testing::PrintToString(silent);
    }
}

}  // namespace
}  // namespace tickora::testing
