// The loaded playlist as a whole: which items the main screen's edits reach,
// shuffles that keep count-ins with their items, copies to the clipboard
// playlist, the PDF file and the mail link, over the real store.
#include <random>

#include "ChosenItemsFixture.h"
#include "library/screen/LibraryCommandsViewPort.h"
#include "main/state/LineActionPorts.h"
#include "main/state/MainLineModels.h"
#include "platform/Paths.h"
#include "preferences/Prefs.h"

namespace tickora::testing {
namespace {

// Commands view that keeps every PDF path it is asked to show and reports each one as shown.
struct PdfView : DetachedLibraryCommandsView {
    std::vector<std::string> shown;
    bool showPdfDocument(const std::string& path) override {
        shown.push_back(path);
        return true;
    }
};

class PlaylistWideActions : public ChosenItemsFixture {
  protected:
    // The PDF view is attached before each test, so the share commands have a view to show the
    // file in.
    void SetUp() override {
        ChosenItemsFixture::SetUp();
        library->playlistCommands().setView(&pdfView);
    }
    LibraryModify& modify() { return library->playlistCommands().modify(); }
    LibraryShare& share() { return library->playlistCommands().share(); }
    PdfView pdfView;
};

// Kind 4 reaches exactly the selected items; kind 3 covers a selected header together with its
// section's items; kind 2, with no selection and a header loaded, reaches that header's items but
// not the header; kind 1, with the mixer lock on, reaches the whole playlist; kind 0, with a plain
// item loaded and no lock, reaches nothing.
TEST_F(PlaylistWideActions, TheModifyKindFollowsSelectionSectionsAndTheMixerLock) {
    auto playlist = playlistWith({"#Intro", "a", "b", "#Out", "c"});
    struct Case {
        std::vector<int> selected;  // empty: not in select mode
        int loadedRow;
        bool mixerLock;
        std::int64_t kind;
        std::string text;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {{1, 4}, 1, false, 4, "selected", {"a", "c"}},
        {{0}, 1, false, 3, "section(s)", {"#Intro", "a", "b"}},
        {{}, 0, false, 2, "section", {"a", "b"}},
        {{}, 1, true, 1, "Playlist", {"#Intro", "a", "b", "#Out", "c"}},
        {{}, 1, false, 0, "", {}},
    };
    for (const auto& c : cases) {
        load(playlist);
        // This is set after load, so the case's loaded row decides the kind.
        app().currentlyLoadedSetlistSong = playlist->setlistSongAtIndexPath(c.loadedRow);
        playlist->isMixerLockOn(c.mixerLock);
        // An empty list in a case means leaving select mode and clearing the selection, not
        // selecting nothing.
        if (c.selected.empty()) {
            TKState::setIsInLibrarySelectMode(false);
            library->state().selectedSetlistSongs.clear();
        } else {
            choose(playlist, c.selected);
        }
        EXPECT_EQ(modify().itemsPlaylistWillModify(), c.kind) << c.text;
        EXPECT_EQ(modify().playlistItemsBeingModifiedByActionBlock(), c.text);
        // Whether other items can be modified, and whether a list of items comes back, both follow
        // from the kind being non-zero.
        EXPECT_EQ(modify().canPlaylistModifyOtherItems(), c.kind != 0);
        const auto items = modify().actionBlockSetlistSongsToModify();
        EXPECT_EQ(items.has_value(), c.kind != 0);
        std::vector<std::string> got;
        // When no list comes back, an empty one is used, so got stays empty for kind 0.
        for (const auto& item : items.value_or(LibraryModify::Items{})) got.push_back(item->preset()->name());
        EXPECT_EQ(got, c.items) << c.text;
    }
}

// The library services reached through the main screen's line context apply the action only to the
// presets of the selected rows 0 and 2, and then call the finish callback; "b" keeps tempo 100.
TEST_F(PlaylistWideActions, TheMainScreensLineEditsReachTheItemsInScope) {
    auto playlist = playlistWith({"a", "b", "c"});
    choose(playlist, {0, 2});
    const auto& library = mvc->lines().context().services.library;
    ASSERT_TRUE(library.onPresetOfAllOrSelectedSetlistSongsPerformAction);
    EXPECT_EQ(library.playlistItemsBeingModifiedByActionBlock(), "selected");
    bool finished = false;
    library.onPresetOfAllOrSelectedSetlistSongsPerformAction([](Preset& p) { p.setTempoValue(77); },
                                                             [&] { finished = true; });
    EXPECT_TRUE(finished);
    std::vector<int> tempos;
    for (const auto& item : playlist->setlistSongs()) tempos.push_back(item->preset()->tempoValue());
    EXPECT_EQ(tempos, (std::vector<int>{77, 100, 77}));
}

// Without headers the shuffle sheet offers only "Do It" and "Cancel"; with headers it offers
// shuffling the section contents, the entire playlist or the sections.
TEST_F(PlaylistWideActions, ShufflingOffersSectionChoicesOnlyWhenThereAreSections) {
    auto plain = playlistWith({"a", "b", "c"});
    load(plain);
    library->playlistCommands().shuffles().shufflePlaylistOptions();
    EXPECT_EQ(screen.lastStyled().title, "Shuffle Playlist");
    EXPECT_EQ(screen.lastStyled().titles(), (std::vector<std::string>{"Do It", "Cancel"}));

    auto sections = playlistWith({"#A", "a", "#B", "b"});
    load(sections);
    library->playlistCommands().shuffles().shufflePlaylistOptions();
    EXPECT_EQ(screen.lastStyled().titles(),
              (std::vector<std::string>{"Shuffle Section Contents", "Shuffle Entire Playlist",
                                        "Shuffle Sections", "Cancel"}));
}

// Count-ins are created at rows 0, 3 and 6 as the rows shift, which puts them before "a", "c" and
// "e" and makes nine items.
TEST_F(PlaylistWideActions, EveryCountInStaysBeforeItsItemThroughSeededShuffles) {
    auto playlist = playlistWith({"a", "b", "c", "d", "e", "f"});
    for (int row : {0, 3, 6}) playlist->setlistSongAtIndexPath(row)->createCountInWithRepeats(1, false);
    load(playlist);
    std::mt19937_64 seeded(42);
    // The random source is a seeded generator reduced modulo the bound, so the hundred shuffles
    // follow the same sequence on every run.
    library->playlistCommands().shuffles().setRandomSource(
        [&](std::uint64_t bound) { return seeded() % bound; });
    std::set<std::vector<std::string>> orders;
    for (int i = 0; i < 100; ++i) {
        library->playlistCommands().shuffles().shufflePlaylist();
        const auto items = playlist->setlistSongs();
        ASSERT_EQ(items.size(), 9u);
        // Each count-in must not be the last row, and the item right after it must be the one it
        // names, as in "Count-in (a)" before "a".
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k]->preset()->isACountIn()) {
                ASSERT_LT(k + 1, items.size());
                EXPECT_EQ(items[k]->preset()->name(), "Count-in (" + items[k + 1]->preset()->name() + ")");
            }
        orders.insert(names(playlist));
    }
    // More than ten distinct orders in 100 shuffles show that the shuffle does move the items.
    EXPECT_GT(orders.size(), 10u);
}

// Choosing a header and one of its items copies the header's section once, three items in all with
// no second "a", and the message starts with the count and has no paste-attributes hint.
TEST_F(PlaylistWideActions, CopyingAHeaderAndOneOfItsItemsCopiesThatItemOnce) {
    auto playlist = playlistWith({"#Intro", "a", "b", "#Out", "c"});
    choose(playlist, {0, 1});
    share().copySelectedPlaylistItems();
    auto clipboard = Setlist::getClipboardPlaylistInMoc(*view);
    EXPECT_EQ(names(clipboard), (std::vector<std::string>{"#Intro", "a", "b"}));
    ASSERT_FALSE(screen.alerts.empty());
    EXPECT_EQ(screen.alerts.back().title, "Copied");
    EXPECT_EQ(screen.alerts.back().message.find(", or use Paste Attributes"), std::string::npos);
    EXPECT_EQ(screen.alerts.back().message.rfind("3 items copied.", 0), 0u);
    // One item gets the paste-attributes hint; the playlist is not loaded.
    choose(playlist, {4});
    // Copying a single item adds the paste-attributes hint, and copying leaves the same playlist
    // loaded.
    share().copySelectedPlaylistItems();
    EXPECT_NE(screen.alerts.back().message.find(", or use Paste Attributes"), std::string::npos);
    EXPECT_EQ(app().currentlyLoadedSetlist(), playlist);
}

TEST_F(PlaylistWideActions, ThePdfIsWrittenAsSetlistInThePrivateFolderAndShown) {
    auto playlist = playlistWith({"a"});
    LibraryScreenServices services = *LibraryScreenServices::current();
    // The PDF maker is replaced by one that answers at once with four bytes, so the size of the
    // written file can be checked.
    services.makeSetlistPdf = [](const Setlist::Ptr&,
                                 std::function<void(std::optional<std::vector<std::uint8_t>>)> done) {
        done(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'});
    };
    LibraryScreenServices::install(std::move(services));
    share().displayPDFofSetlist(playlist);
    ASSERT_EQ(pdfView.shown.size(), 1u);
    // The file is written to the temporary folder as "Setlist.pdf", whatever the playlist is
    // called.
    EXPECT_EQ(std::filesystem::path(pdfView.shown[0]), Paths::temporary() / "Setlist.pdf");
    EXPECT_EQ(std::filesystem::file_size(pdfView.shown[0]), 4u);
    // A name that would leave the folder writes nothing.
    EXPECT_EQ(share().savePDF({1}, "../x"), "");
}

TEST_F(PlaylistWideActions, TheMailLinkCarriesTheSubjectAndThePlaylistAsPlainText) {
    auto playlist = playlistWith({"Tom & Jerry", "<b>"});
    std::vector<std::string> opened;
    LibraryScreenServices services = *LibraryScreenServices::current();
    // Records every link that the share command opens.
    services.openExternalLink = [&](const std::string& url) {
        opened.push_back(url);
        return false;  // no mail program: nothing else shows
    };
    LibraryScreenServices::install(std::move(services));
    share().emailTextSetlist(playlist);
    ASSERT_EQ(opened.size(), 1u);
    // The link starts with the mailto scheme and the encoded subject; item names are
    // percent-encoded, so spaces become %20, "&" becomes %26 and the angle brackets become %3C and
    // %3E.
    EXPECT_EQ(opened[0].rfind("mailto:?subject=Sending%20Setlist&body=", 0), 0u);
    EXPECT_NE(opened[0].find("Tom%20%26%20Jerry"), std::string::npos);
    EXPECT_NE(opened[0].find("%3Cb%3E"), std::string::npos);
    EXPECT_TRUE(screen.alerts.empty());

    // Long texts are cut at the limit, on a character boundary.
    const std::string cut = LibraryShare::plainTextFromHtml(std::string(10, 'a') + "\u00e9", 11);
    EXPECT_EQ(cut, std::string(10, 'a'));
    // Each list item becomes a line ending in a newline, and the entity "&amp;" becomes "&".
    EXPECT_EQ(LibraryShare::plainTextFromHtml("<li>x &amp; y</li><li>z</li>", 100), "x & y\nz\n");
}

// The provider returns its own text for mail, a fixed text for the second named activity and a
// default text for any unknown activity; with no activity given, the item is empty.
TEST_F(PlaylistWideActions, TextForSharingDependsOnTheActivity) {
    TextItemProvider provider;
    provider.someText = "the list";
    EXPECT_EQ(provider.itemForActivityType(TextItemProvider::kActivityMail), "the list");
    EXPECT_EQ(provider.itemForActivityType(TextItemProvider::kActivityTwitter), "Some text for Twitter");
    EXPECT_EQ(provider.itemForActivityType("other"), "Some default text");
    EXPECT_EQ(provider.item(), "");
}

}  // namespace
}  // namespace tickora::testing
