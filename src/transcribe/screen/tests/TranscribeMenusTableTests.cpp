// Every entry of every control-panel menu, walked one by one on a freshly
// opened screen: the section, bar and more menus (admin mode too) and the two
// delete confirmations, for a song file and a video-site song, editing or not,
// with markers and without. Each entry must be disabled with a reason or,
// chosen, change the screen or the song (a published change or a save).
#include "transcribe/screen/TranscribeMenus.h"
#include "transcribe/screen/tests/TranscribeFixture.h"

namespace tickora::testing {
namespace {

using Item = TranscribeMenuItem;

struct Arrangement {
    std::string name;
    SongSourceType source;
    int bars;
    bool editing;
    bool adminMode;
};

class TranscribeMenusTableTest : public TranscribeFixture {
  protected:
    void arrange(const Arrangement& how) {
        watching.clear();
        state.reset();
        model.reset();
        TranscribedSong song;
        song.sourceType = how.source;
        if (how.source == SongSourceType::youTubeUrl) song.fileName = "abcdefghijk";
        for (int i = 0; i < how.bars; ++i) song.bars.push_back(bar(i * 4.0, i == 0 || i == 2));
        open(std::move(song));
        state = std::make_unique<TranscribeScreenState>(model);
        // The view renders the lead sheet; a stand-in answers with a file.
        state->setSummaryRenderer([] { return Result<std::string>(std::string("summary.pdf")); });
        if (how.editing) state->setEditingMarkerMode(true);
        if (how.bars > 1) model->tapMarker(model->bars()[1], true, false);
        queue->runPending();
        changes = 0;
        watching.clear();
        watching.push_back(state->objectWillChange().sink([this] { ++changes; }));
        watching.push_back(model->objectWillChange().sink([this] { ++changes; }));
    }

    static void flatten(const std::vector<Item>& items, std::vector<const Item*>& out) {
        for (const Item& item : items) {
            if (item.kind == Item::Kind::action || item.kind == Item::Kind::toggle) out.push_back(&item);
            flatten(item.children, out);
        }
    }

    // Chooses each entry of the menu `build` makes on a fresh screen; returns
    // the entries that did nothing and checks the disabled ones say why.
    std::vector<std::string> silentEntries(const Arrangement& how,
                                           const std::function<std::vector<Item>(TranscribeMenus&)>& build) {
        std::vector<std::string> silent;
        arrange(how);
        std::size_t count = 0;
        {
            TranscribeMenus menus(*state, how.adminMode);
            std::vector<const Item*> entries;
            const auto items = build(menus);
            flatten(items, entries);
            count = entries.size();
        }
        for (std::size_t i = 0; i < count; ++i) {
            arrange(how);
            TranscribeMenus menus(*state, how.adminMode);
            const auto items = build(menus);
            std::vector<const Item*> entries;
            flatten(items, entries);
            const Item& entry = *entries.at(i);
            if (!entry.enabled) {
                EXPECT_FALSE(entry.disabledReason.empty()) << how.name << ": " << entry.title;
                continue;
            }
            const std::size_t savesBefore = saves.size();
            entry.action();
            queue->advance(1.0);
            if (changes == 0 && saves.size() == savesBefore) silent.push_back(entry.title);
        }
        return silent;
    }

    std::unique_ptr<TranscribeScreenState> state;
    int changes = 0;
    std::vector<Cancellable> watching;
};

TEST_F(TranscribeMenusTableTest, EveryEntryOfEveryMenuDoesSomethingOrSaysWhyNot) {
    const std::vector<Arrangement> arrangements = {
        {"song file, browsing", SongSourceType::fileSystem, 4, false, false},
        {"song file, editing", SongSourceType::fileSystem, 4, true, false},
        {"song file, editing, no markers", SongSourceType::fileSystem, 0, true, false},
        {"video site, browsing", SongSourceType::youTubeUrl, 4, false, false},
        {"video site, editing", SongSourceType::youTubeUrl, 4, true, false},
        {"admin mode", SongSourceType::fileSystem, 4, false, true},
    };
    const std::vector<std::pair<std::string, std::function<std::vector<Item>(TranscribeMenus&)>>> menus = {
        {"section", [](TranscribeMenus& m) { return m.sectionMenu(); }},
        {"bar", [](TranscribeMenus& m) { return m.barMenu(); }},
        {"more", [](TranscribeMenus& m) { return m.moreMenu(); }},
        {"delete all", [](TranscribeMenus& m) { return m.deleteAllActions(); }},
        {"delete selected", [](TranscribeMenus& m) { return m.deleteSelectedActions(); }},
    };
    for (const Arrangement& how : arrangements) {
        for (const auto& [name, build] : menus) {
            if (how.bars == 0 && name != "more") continue;  // no bar to open a marker menu on
            const auto silent = silentEntries(how, build);
            EXPECT_TRUE(silent.empty())
                << how.name << ", " << name << " menu: " << ::testing::PrintToString(silent);
        }
    }
}

TEST_F(TranscribeMenusTableTest, DeletingAllMarkersWithoutAnySaysWhy) {
    arrange({"empty", SongSourceType::fileSystem, 0, true, false});
    const auto more = TranscribeMenus(*state, false).moreMenu();
    const Item* deleteAll = TranscribeMenus::find(more, "Delete All Markers");
    ASSERT_NE(deleteAll, nullptr);
    EXPECT_FALSE(deleteAll->enabled);
    EXPECT_EQ(deleteAll->disabledReason, TranscribeMenus::kNoMarkersToDelete);
}

}  // namespace
}  // namespace tickora::testing
