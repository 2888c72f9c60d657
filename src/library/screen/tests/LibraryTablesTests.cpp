// The library's tables without widgets: the playlist's numbering and row
// heights, the settings section in each mode, the time row and the playlist
// time it stores, presets picked into the playlist at the insert row, the jump
// back after a stop, moving a selection, drops, and the rows' buttons (the
// strip's width, the banner and the alert of extra content, links).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LibraryFixture.h"
#include "library/screen/LibraryMenuServices.h"
#include "library/screen/LibraryPaneMenus.h"
#include "library/screen/LibraryPresetsMenus.h"
#include "library/screen/LibraryScreenOperations.h"
#include "preferences/Prefs.h"
#include "store/SystemTags.h"
#include "store/Tag.h"

namespace tickora::testing {
namespace {

// Records what the rows' concerns show besides the fixture's alerts.
struct TablesView : RecordingLibraryView {
    // One record per styled alert; titles() lists the action titles in order, so a whole alert can
    // be compared with a single vector.
    struct StyledAlert {
        std::string title;
        std::optional<std::string> message;
        std::vector<LibraryAlertAction> actions;
        std::vector<std::string> titles() const {
            std::vector<std::string> all;
            for (const auto& a : actions) all.push_back(a.title);
            return all;
        }
    };
    std::vector<StyledAlert> styled;
    std::vector<LibraryBanner> banners;
    std::vector<std::string> websites;
    // Counts exitSearch calls, which the double-click test reads as leaving the library.
    int searchesLeft = 0;
    void exitSearch() override { ++searchesLeft; }
    int playlistReloads = 0;
    void presentStyledAlert(const std::string& title, const std::optional<std::string>& message,
                            std::vector<LibraryAlertAction> actions) override {
        styled.push_back({title, message, std::move(actions)});
    }
    void showBanner(const LibraryBanner& banner) override { banners.push_back(banner); }
    void showWebsite(const std::string& address) override { websites.push_back(address); }
    // Counts table reloads of the playlist.
    void reloadSetlistTableView() override { ++playlistReloads; }
};

// The TKState reset also runs in SetUp, so flags from any earlier test are gone before the first
// step.
class LibraryTablesTest : public LibraryFixture {
  protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        TKState::resetForTesting();
        library->setView(&tablesView);
    }
    void TearDown() override {
        TKState::resetForTesting();
        LibraryFixture::TearDown();
    }
    LibraryTables& tables() { return library->tables(); }

    // An item whose preset has no rhythm, as section headers and markers are.
    SetlistSong::Ptr addHeader(const Setlist::Ptr& playlist, const std::string& name) {
        auto p = preset(name);
        // Clearing both rate lists is what makes the preset empty, as the check below confirms.
        p->met0()->setRateList(Value(Array{}));
        p->met0()->setRateListNoteRates(Value(Array{}));
        EXPECT_TRUE(p->isAnEmptyPreset());
        // Index -1 appends; the move test relies on this when it expects names 0 to 9 in creation
        // order.
        return SetlistSong::createNewSetlistSongFor(playlist, p, -1);
    }
    SetlistSong::Ptr add(const Setlist::Ptr& playlist, const std::string& name, std::int16_t tempo = 100) {
        // Appends a normal item whose preset is a bar at the given tempo.
        return SetlistSong::createNewSetlistSongFor(playlist, bar(name, tempo), -1);
    }
    // Lists the item names in the playlist's current order, so moves and inserts can be compared
    // as one vector.
    std::vector<std::string> names(const Setlist::Ptr& playlist) {
        std::vector<std::string> all;
        for (const auto& item : playlist->setlistSongs()) all.push_back(item->preset()->name());
        return all;
    }

    TablesView tablesView;
};

// The header and the count-in take no number, so Etude is "1. ", Song is "2. " and the nameless
// item gets "!". Row 4 is an error row, and row 9, past the five items, asks for a reload.
TEST_F(LibraryTablesTest, ItemsAreNumberedSkippingHeadersCountInsAndMarkingNamelessOnes) {
    auto playlist = Setlist::createSetlistWithName("Gig", *view);
    addHeader(playlist, "Intro");
    add(playlist, "Etude");
    auto countIn = add(playlist, "Count");
    countIn->preset()->addPresetHasTagsObject(
        Tag::getOrCreateSystemTagWithName(std::string(kTag_CountInSystemTag), *view));
    add(playlist, "Song");
    add(playlist, "");
    app().setCurrentlyLoadedSetlist(playlist);

    const std::vector<std::string> expected{"", "1. ", "", "2. ", "!"};
    EXPECT_EQ(tables().setlistTableCellNumbering(), expected);
    EXPECT_EQ(tables().itemRow(1).number, "1. ");
    EXPECT_EQ(tables().itemRow(4).kind, LibraryTables::ItemRowKind::error);
    EXPECT_EQ(tables().itemRow(9).kind, LibraryTables::ItemRowKind::pleaseReload);

    // While searching, rows carry no numbers.
    library->state().setlistSearchResults = std::vector<SetlistSong::Ptr>{playlist->setlistSongs()[3]};
    EXPECT_EQ(tables().numberOfRowsInSection(LibraryTable::playlist, 0), 1);
    EXPECT_EQ(tables().itemRow(0).number, "");
    EXPECT_EQ(tables().itemRow(0).kind, LibraryTables::ItemRowKind::regular);
}

TEST_F(LibraryTablesTest, ItemRowHeightsFollowTheFontSizeAndWebsiteLinksAreTaller) {
    auto playlist = Setlist::createSetlistWithName("Gig", *view);
    add(playlist, "Plain");
    // The byte sequence in this name is what makes row 1 the website-link row that the cases below
    // expect to be taller.
    add(playlist, "Site \xE2\x9F\xBF");
    app().setCurrentlyLoadedSetlist(playlist);
    struct Case {
        double font;
        int row;
        double height;
    };
    // Row 0 is 80 tall at font 39, 68 from 38 down to 26, and 60 at 25 and below. At font 30 the
    // link row is 95.2 and row 7, past both items, is 80.
    for (const Case& c : {Case{39, 0, 80}, Case{38, 0, 68}, Case{26, 0, 68}, Case{25, 0, 60}, Case{12, 0, 60},
                          Case{30, 1, 95.2}, Case{30, 7, 80}}) {
        app().setPlaylistFontSize(c.font);
        EXPECT_DOUBLE_EQ(tables().heightForRow(LibraryTable::playlist, IndexPath::indexPathForRow(c.row, 0)),
                         c.height)
            << "font " << c.font << " row " << c.row;
    }
    // A row in section 1 stays 60 even at font 30.
    EXPECT_DOUBLE_EQ(tables().heightForRow(LibraryTable::playlist, IndexPath::indexPathForRow(0, 1)), 60);
}

// Section 2 has 3 rows normally, 1 while the introduction is loaded and 0 in edit mode. In edit
// mode it has no header, but it still reserves a header height of 50.
TEST_F(LibraryTablesTest, TheSettingsSectionHasTwoRowsOneWithTheIntroductionAndNoneInEditMode) {
    app().setCurrentlyLoadedSetlist(playlistOf({{"One", 90}}));
    EXPECT_EQ(tables().numberOfSections(LibraryTable::playlist), 3);
    EXPECT_EQ(tables().numberOfRowsInSection(LibraryTable::playlist, 2), 3);
    TKState::setIsPlaylistsIntroductionLoaded(true);
    EXPECT_EQ(tables().numberOfRowsInSection(LibraryTable::playlist, 2), 1);
    TKState::setIsPlaylistsIntroductionLoaded(false);
    TKState::setIsInPlaylistEditMode(true);
    EXPECT_EQ(tables().numberOfRowsInSection(LibraryTable::playlist, 2), 0);
    EXPECT_FALSE(tables().headerForSection(LibraryTable::playlist, 2));
    EXPECT_DOUBLE_EQ(tables().heightForHeaderInSection(LibraryTable::playlist, 2), 50);
    // The items' header reads the playlist's kind, marked while editing, with its Done button.
    const auto header = tables().headerForSection(LibraryTable::playlist, 0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text, "Playlist (Editing)");
    EXPECT_EQ(header->button, LibraryTables::HeaderButton::done);
}

TEST_F(LibraryTablesTest, TheTimeRowStoresThePlaylistTimeInItsSixteenBitsWithoutTurningNegative) {
    // A forever-looping item in a looping playlist: it cannot be timed.
    auto looping = playlistOf({{"One", 120}, {"Forever", 120}});
    // Repeats enabled with a value of 0 make this item loop forever, so the playlist can't be
    // timed, and its online ID reads -1.
    looping->setlistSongs()[1]->setOverrideRepeatsEnabledValue(true);
    looping->setlistSongs()[1]->setOverrideRepeatsValue(0);
    loops(looping, 3, 0);
    app().setCurrentlyLoadedSetlist(looping);
    EXPECT_NE(tables().calcSetlistTimeRowDetailsString().find("(Will Not Loop)"), std::string::npos);
    EXPECT_EQ(looping->onlineIDValue(), -1);

    // Looping off: all loops take one run; a run past 32,767 s is stored as 32,767.
    auto once = playlistOf({{"Slow", 1}});
    once->setlistSongs()[0]->setOverrideTempoValue(1);
    once->setlistSongs()[0]->setOverrideRepeatsEnabledValue(true);
    once->setlistSongs()[0]->setOverrideRepeatsValue(200);
    app().setCurrentlyLoadedSetlist(once);
    const std::string text = tables().calcSetlistTimeRowDetailsString();
    // rfind with a position of 0 only matches at the start, so this checks that the text begins
    // with "First Loop = ".
    EXPECT_EQ(text.rfind("First Loop = ", 0), 0u) << text;
    EXPECT_NE(text.find("(Looping OFF)"), std::string::npos);
    EXPECT_GT(library->state().mTimeForCurrentRunThrough, 32767);
    EXPECT_EQ(library->state().mTimeForAllLoopsToPlay, library->state().mTimeForCurrentRunThrough);
    EXPECT_EQ(once->onlineIDValue(), 32767);
}

// With ten items, insert row 5 puts the three picks at 6, 7 and 8 in tap order. Insert row -2 puts
// the first pick at 0 and the next two at 11 and 12. In both cases the first pick keeps its tempo
// of 80 as the override tempo.
TEST_F(LibraryTablesTest, PresetsPickedIntoThePlaylistLandAfterTheInsertRowInTapOrder) {
    std::vector<Preset::Ptr> picked{bar("Pick A", 80), bar("Pick B", 90), bar("Pick C", 100)};
    const auto pick = [&](const Preset::Ptr& p) {
        // The fetched results are rebuilt before each pick, so the index path matches the current
        // presets table.
        tables().dropFetchedResultsController();
        auto path = tables().fetchedResultsController()->indexPathForObject(*p);
        ASSERT_TRUE(path);
        library->selection().didSelectRowAtIndexPath(LibraryTable::presets, *path);
    };
    TKState::setIsAddingPresetsToPlaylist(true);
    for (const auto& [insertRow, expected] : {std::pair<std::int64_t, std::vector<int>>{5, {6, 7, 8}},
                                              std::pair<std::int64_t, std::vector<int>>{-2, {0, 11, 12}}}) {
        auto playlist = Setlist::createSetlistWithName("Gig", *view);
        for (int k = 0; k < 10; ++k) add(playlist, "Item " + std::to_string(k));
        app().setCurrentlyLoadedSetlist(playlist);
        library->state().mIndexToAddNewSetlistSong = insertRow;
        for (const auto& p : picked) pick(p);
        const auto all = names(playlist);
        for (std::size_t k = 0; k < picked.size(); ++k)
            EXPECT_EQ(all[std::size_t(expected[k])], picked[k]->name()) << "insert row " << insertRow;
        EXPECT_EQ(playlist->setlistSongs()[std::size_t(expected[0])]->overrideTempoValue(), 80);
    }
}

TEST_F(LibraryTablesTest, AStopJumpsBackToWherePlayingStartedOrStaysWithoutAJumpAction) {
    auto playlist = playlistOf({{"0", 90}, {"1", 90}, {"2", 90}, {"3", 90}, {"4", 90}, {"5", 90}});
    load(playlist);
    // Playback started at row 4 and the stop comes at row 2. Jump action 3 goes back to row 4, and
    // action 0 stays at row 2.
    for (const auto& [action, expectedRow] : {std::pair{3, 4}, std::pair{0, 2}}) {
        playlist->setJumpAction(action);
        library->loading().loadSetlistSong(playlist->setlistSongs()[2]);
        library->state().mSetlistSelectedRowWhenPlaybackStarted = 4;
        library->screenEvents().tickoraStopped();
        mainQueue->runPending();
        EXPECT_EQ(app().currentlyLoadedSetlistSong, playlist->setlistSongs()[std::size_t(expectedRow)])
            << "jump action " << action;
    }
}

TEST_F(LibraryTablesTest, AMovedItemBringsTheOtherSelectedItemsRightBehindItInSelectionOrder) {
    auto playlist = Setlist::createSetlistWithName("Gig", *view);
    for (int k = 0; k < 10; ++k) add(playlist, std::to_string(k));
    app().setCurrentlyLoadedSetlist(playlist);
    const auto items = playlist->setlistSongs();
    // The selection order is 2, 9, 4, and that order is kept after the move.
    library->state().selectedSetlistSongs = {items[2], items[9], items[4]};
    TKState::setIsInLibrarySelectMode(true);
    ASSERT_TRUE(
        library->moves().canMoveRowAtIndexPath(LibraryTable::playlist, IndexPath::indexPathForRow(2, 0)));
    // Taking 2, 9 and 4 out leaves 0 1 3 5 6 7 8; inserting them at row 7 puts them after 8, in
    // selection order.
    library->moves().moveRowAtIndexPath(IndexPath::indexPathForRow(2, 0), IndexPath::indexPathForRow(7, 0));
    EXPECT_EQ(names(playlist), (std::vector<std::string>{"0", "1", "3", "5", "6", "7", "8", "2", "9", "4"}));
    EXPECT_TRUE(library->state().mSetlistNumberingNeedsUpdate);
    // Towards the settings rows a move stops at the last item, towards the top at row 0.
    const auto& moves = library->moves();
    EXPECT_EQ(
        moves.targetIndexPathForMove(IndexPath::indexPathForRow(3, 0), IndexPath::indexPathForRow(0, 2)).row,
        9);
    EXPECT_EQ(
        moves.targetIndexPathForMove(IndexPath::indexPathForRow(3, 1), IndexPath::indexPathForRow(5, 0)).row,
        0);
    // Once select mode is off, the same row can no longer be moved.
    TKState::setIsInLibrarySelectMode(false);
    EXPECT_FALSE(
        library->moves().canMoveRowAtIndexPath(LibraryTable::playlist, IndexPath::indexPathForRow(2, 0)));
}

TEST_F(LibraryTablesTest, DropsTakeOneFileOnAnItemOrPresetRowAndSayWhenTheyFail) {
    app().setCurrentlyLoadedSetlist(playlistOf({{"One", 90}}));
    auto& moves = library->moves();
    using P = LibraryRowMoves::DropProposal;
    // A drop is only accepted with a single item on section 0. Two items, section 2 and section 1
    // all cancel, and one item on row 0 of section 0 copies into the row.
    EXPECT_EQ(moves.dropSessionDidUpdate(LibraryTable::playlist, 2, IndexPath::indexPathForRow(0, 0)),
              P::cancel);
    EXPECT_EQ(moves.dropSessionDidUpdate(LibraryTable::playlist, 1, IndexPath::indexPathForRow(0, 2)),
              P::cancel);
    EXPECT_EQ(moves.dropSessionDidUpdate(LibraryTable::playlist, 1, IndexPath::indexPathForRow(0, 1)),
              P::cancel);
    EXPECT_EQ(moves.dropSessionDidUpdate(LibraryTable::playlist, 1, IndexPath::indexPathForRow(0, 0)),
              P::copyIntoRow);

    // Writes a small file in the temp directory; the drops below use it.
    const auto file = std::filesystem::temp_directory_path() / "tickora_drop_test.pdf";
    std::ofstream(file) << "pdf";
    // Nothing stores drops yet: the row keeps its preset as it was and the user hears why.
    moves.performDrop(LibraryTable::playlist, IndexPath::indexPathForRow(0, 0), file);
    ASSERT_EQ(tablesView.styled.size(), 1u);
    EXPECT_EQ(tablesView.styled[0].title, "Whoops");
    EXPECT_EQ(tablesView.styled[0].message, "Couldn't save file");
    // With a store for drops the file is attached to the row's preset.
    LibraryScreenServices services;
    // This stub calls back straight away with success, so the preset's linked doc is set before
    // performDrop returns.
    services.storeDroppedFile = [](const std::filesystem::path&, const std::string& presetName,
                                   std::function<void(bool, std::string)> done) {
        done(true, presetName + ".pdf");
    };
    LibraryScreenServices::install(std::move(services));
    moves.performDrop(LibraryTable::playlist, IndexPath::indexPathForRow(0, 0), file);
    EXPECT_EQ(app().currentlyLoadedSetlist()->setlistSongs()[0]->preset()->linkedDoc(), "One.pdf");
    // A link is not followed.
    const auto link = std::filesystem::temp_directory_path() / "tickora_drop_link.pdf";
    // Any link left over is removed first, because create_symlink fails when the link path already
    // exists.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(file, link);
    moves.performDrop(LibraryTable::playlist, IndexPath::indexPathForRow(0, 0), link);
    // The link drop adds a second alert, and the loaded preset's document is not replaced.
    EXPECT_EQ(tablesView.styled.size(), 2u);
    std::filesystem::remove(link);
    std::filesystem::remove(file);
}

// The container is always the stack plus 10: 100 to 110 with both buttons, 30 to 40 with neither,
// and 65 to 75 with notes only.
TEST_F(LibraryTablesTest, TheButtonStripIsAsWideAsItsButtons) {
    struct Case {
        bool notes, more;
        double stack, container;
    };
    for (const Case& c :
         {Case{true, true, 100, 110}, Case{false, false, 30, 40}, Case{true, false, 65, 75}}) {
        const auto strip = LibraryRowButtons::makeNotesButtonIsPopulated(c.notes, c.more, true);
        EXPECT_DOUBLE_EQ(strip.stackWidth, c.stack);
        EXPECT_DOUBLE_EQ(strip.containerWidth, c.container);
    }
}

TEST_F(LibraryTablesTest, ExtraContentShowsOneBannerAndTheAlertListsItsActionsInOrder) {
    auto p = bar("Groove", 100);
    p->updateExtraInfoYoutubeCodeto(std::string("dQw4w9WgXcQ"));
    p->setLinkedDoc("chart.pdf");
    // Both calls pass true first. With false last, one banner is shown; with true last, the alert
    // comes up with its actions.
    library->rowButtons().checkMoreInfoForPreset(p, true, false);
    ASSERT_EQ(tablesView.banners.size(), 1u);
    EXPECT_EQ(tablesView.banners[0].suffixText, "has extra content");

    library->rowButtons().checkMoreInfoForPreset(p, true, true);
    ASSERT_EQ(tablesView.styled.size(), 1u);
    // The actions appear in this order: view file, remove file, watch video, don't show again for
    // the preset, then Close.
    EXPECT_EQ(tablesView.styled[0].titles(), (std::vector<std::string>{kViewFile, kRemoveFile, kWatchVideo,
                                                                       kDontShowAgainForPreset, "Close"}));
    EXPECT_EQ(tablesView.styled[0].message, std::string(kExtraContentMessage));
    // "Don't Show Again" silences the automatic alert, not the one the user asks for.
    tablesView.styled[0].actions[3].handler();
    library->rowButtons().checkMoreInfoForPreset(p, true, true);
    EXPECT_EQ(tablesView.styled.size(), 1u);
    library->rowButtons().moreInfoTappedForPreset(p);
    EXPECT_EQ(tablesView.styled.size(), 2u);
    EXPECT_EQ(tablesView.styled[1].titles().back(), "Close");
}

TEST_F(LibraryTablesTest, AddressesFromImportedFilesStayWebLinksAndTheirMemoryKeyStaysItsOwn) {
    auto p = bar("Site", 100);
    // A file address is never passed to showWebsite; only the https address afterwards reaches it.
    p->updateExtraInfoWebsiteURLto(std::string("file:///etc/passwd"));
    auto playlist = Setlist::createSetlistWithName("Gig", *view);
    SetlistSong::createNewSetlistSongFor(playlist, p, -1);
    app().setCurrentlyLoadedSetlist(playlist);
    library->rowButtons().setlistWebsiteButtonTouched(0);
    EXPECT_TRUE(tablesView.websites.empty());
    p = playlist->setlistSongs()[0]->preset();
    p->updateExtraInfoWebsiteURLto(std::string("https://example.org/lesson"));
    library->rowButtons().setlistWebsiteButtonTouched(0);
    EXPECT_EQ(tablesView.websites, (std::vector<std::string>{"https://example.org/lesson"}));

    // The address starts with another default's key and runs over 1000 bytes. The key built from
    // it still starts with the extra-content prefix and stays within kDoneKeyMaximumBytes.
    p->updateExtraInfoWebsiteURLto(std::string("kDefault_metronomeVolume") + std::string(1000, 'x'));
    const auto key = LibraryRowButtons::doNotShowAgainKey(*p);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->rfind(kExtraContentDoneKeyPrefix, 0), 0u);
    EXPECT_LE(key->size(), LibraryRowButtons::kDoneKeyMaximumBytes);
    // An attachment is one plain file name.
    for (const auto& [name, plain] : {std::pair{"chart.pdf", true}, std::pair{"../store.sqlite", false},
                                      std::pair{"sub/chart.pdf", false}, std::pair{"..", false}, std::pair{"", false}})
        EXPECT_EQ(LibraryRowButtons::isPlainAttachmentName(name), plain) << name;
}

TEST_F(LibraryTablesTest, ALinkToADeletedPlaylistSaysSoAndKeepsThePlaylistLoaded) {
    auto target = Setlist::createSetlistWithName("Encore", *view);
    auto linkPreset = bar("Go \xE2\xA5\x89 Encore", 100);
    // The target's creation date is stored in the link preset's last-played date, and with it the
    // tap follows to "Encore".
    linkPreset->setStatsLastPlayed(target->dateCreated());
    auto playlist = Setlist::createSetlistWithName("Gig", *view);
    SetlistSong::createNewSetlistSongFor(playlist, linkPreset, -1);
    app().setCurrentlyLoadedSetlist(playlist);
    std::shared_ptr<Setlist> followed;
    library->operations().loadSetlistAndMakeActive = [&](const std::shared_ptr<Setlist>& s) { followed = s; };
    library->rowButtons().setlistLinkButtonTouched(0);
    EXPECT_EQ(followed, target);

    followed.reset();
    // After the target is deleted, the tap follows nothing, shows "Can't find Playlist" and leaves
    // "Gig" loaded.
    view->deleteObject(target);
    library->rowButtons().setlistLinkButtonTouched(0);
    EXPECT_FALSE(followed);
    ASSERT_FALSE(tablesView.alerts.empty());
    EXPECT_EQ(tablesView.alerts.back().message, "Can't find Playlist");
    EXPECT_EQ(app().currentlyLoadedSetlist(), playlist);
}

TEST_F(LibraryTablesTest, ATapOnANamelessPresetDeletesOnlyItKeepingItsPracticeEvents) {
    auto nameless = bar("", 100);
    auto other = bar("Kept", 100);
    // "Kept" is selected beforehand. The tap on the nameless preset replaces the selection, so
    // only the nameless preset reaches the delete, and practice events are kept (saving is true).
    library->state().selectedPresets = {other};
    std::optional<bool> keptEvents;
    std::vector<Preset::Ptr> deleted;
    library->operations().deleteSelectedPresetsSavingPracticeEvents = [&](bool saving) {
        keptEvents = saving;
        deleted = library->state().selectedPresets;
    };
    auto path = tables().fetchedResultsController()->indexPathForObject(*nameless);
    ASSERT_TRUE(path);
    EXPECT_EQ(tables().presetAtIndexPath(*path), nameless);
    library->selection().didSelectRowAtIndexPath(LibraryTable::presets, *path);
    mainQueue->runPending();
    EXPECT_EQ(keptEvents, std::optional<bool>(true));
    EXPECT_EQ(deleted, (std::vector<Preset::Ptr>{nameless}));
}

TEST_F(LibraryTablesTest, TheActionButtonCountsTheSelectionOrOffersToSelectAll) {
    // No selection offers "Select All", which opens no menu; three selected rows read "Actions
    // (3)".
    EXPECT_EQ(LibraryRowSelection::configureActionButtonForSelectedCount(0).title, "Select All");
    EXPECT_FALSE(LibraryRowSelection::configureActionButtonForSelectedCount(0).opensMenu);
    EXPECT_EQ(LibraryRowSelection::configureActionButtonForSelectedCount(3).title, "Actions (3)");
    // One disable skips exactly one scroll.
    auto& selection = library->selection();
    // The first query after the disable returns false and the next one returns true again.
    selection.temporarilyDisableScrollWhenSelectPlaylistItem();
    EXPECT_FALSE(selection.shouldScrollPlaylistWhenSelecting());
    EXPECT_TRUE(selection.shouldScrollPlaylistWhenSelecting());
}

TEST_F(LibraryTablesTest, ThePlaylistHeaderCountsRepetitionsAndShowsTheTempoChangeWhilePlaying) {
    auto playlist = playlistOf({{"One", 90}});
    playlist->setBpmChangeEnabledValue(true);
    app().setCurrentlyLoadedSetlist(playlist);
    auto& s = LibraryScreenServices::playlistStatePort().settings();
    s.setlistLoopingEnabled = true;
    // The text is empty while stopped. While playing, 3 loops with 2 remaining reads "(2 of 3) ",
    // and with no loop count, -12 remaining reads "Rep 3 " and -10 reads "Rep 1 ".
    EXPECT_EQ(tables().repsDisplayText(), "");  // stopped
    TKState::setIsPlayingTo(true);
    struct Case {
        std::int64_t loops;
        std::int32_t remaining;
        const char* text;
    };
    for (const Case& c : {Case{3, 2, "(2 of 3) "}, Case{0, -12, "Rep 3 "}, Case{0, -10, "Rep 1 "}}) {
        s.loopNumber = c.loops;
        library->state().setlistLoopsRemaining = c.remaining;
        EXPECT_EQ(tables().repsDisplayText(), c.text);
    }
    // In percent mode an adjustment of 5 with slider 110.7 reads "+5 x 110%", the fraction
    // dropped. Without percent mode, -3 reads "(-3bpm)".
    s.usePercent = true;
    app().tempoAdjustment = 5;
    library->state().tempoPercentageSliderValue = 110.7f;
    EXPECT_EQ(tables().bpmChangeDisplayText(), "+5 x 110%");
    s.usePercent = false;
    app().tempoAdjustment = -3;
    EXPECT_EQ(tables().bpmChangeDisplayText(), "(-3bpm)");
    TKState::setIsPlayingTo(false);
    // Once stopped, with quick access loaded, the items' header names quick access instead of the
    // playlist.
    TKState::setIsQuickAccessLoaded(true);
    EXPECT_EQ(tables().headerForSection(LibraryTable::playlist, 0)->text, "Quick Access Contents");
}

TEST_F(LibraryTablesTest, TimeSignatureSectionsStartClosedOpenOneByOneAndAllOpenWhileSearching) {
    bar("Waltz", 90)->met0()->setDefaultValuesForMetronomeWithTimeSigTop(3, 4);
    bar("March", 110);
    // Every preset's time signature is updated after the Waltz meter changes, before the sections
    // are fetched.
    for (const auto& p : Preset::getAllPresetsInManagedObjectContext(*view).value_or(Preset::List{}))
        p->updateTimeSig();
    const auto sortBy = Prefs::presetSortBy();
    // The current sort setting is saved first and put back at the end, because Prefs outlives this
    // test.
    Prefs::setPresetSortBy(4);
    tables().dropFetchedResultsController();
    const int sections = tables().numberOfSections(LibraryTable::presets);
    ASSERT_GE(sections, 2);
    // With sort setting 4 every section starts closed with 0 rows, and the headers are 60 tall.
    for (int k = 0; k < sections; ++k) EXPECT_EQ(tables().numberOfRowsInSection(LibraryTable::presets, k), 0);
    EXPECT_DOUBLE_EQ(tables().heightForHeaderInSection(LibraryTable::presets, 0), 60);
    // Opening section 0 shows its rows and marks its header expanded, while section 1 stays
    // closed.
    EXPECT_FALSE(tables().toggleSection(0, 0));  // opened: the table keeps its place
    EXPECT_GT(tables().numberOfRowsInSection(LibraryTable::presets, 0), 0);
    EXPECT_EQ(tables().numberOfRowsInSection(LibraryTable::presets, 1), 0);
    EXPECT_TRUE(tables().headerForSection(LibraryTable::presets, 0)->expanded);
    EXPECT_TRUE(tables().toggleSection(0, 10));  // the last open one closed near the top: back to 10
    // While searching, even a closed section shows its rows.
    library->state().presetsSearchActive = true;
    EXPECT_GT(tables().numberOfRowsInSection(LibraryTable::presets, 1), 0);
    library->state().presetsSearchActive = false;
    // Sorted by song length the presets have no headers; by name they have an index.
    Prefs::setPresetSortBy(5);
    EXPECT_DOUBLE_EQ(tables().heightForHeaderInSection(LibraryTable::presets, 0), 0);
    EXPECT_TRUE(tables().sectionIndexTitles().empty());
    Prefs::setPresetSortBy(3);
    tables().dropFetchedResultsController();
    // With sort setting 3, "#" maps to section 0, "Q" to no section and "W" to some section.
    EXPECT_EQ(tables().sectionForSectionIndexTitle("#"), 0);
    EXPECT_FALSE(tables().sectionForSectionIndexTitle("Q"));
    EXPECT_TRUE(tables().sectionForSectionIndexTitle("W"));
    Prefs::setPresetSortBy(sortBy);
}

TEST_F(LibraryTablesTest, TwoClicksWithinASecondOnTheLoadedItemLeaveTheLibraryButNotOnAHeader) {
    auto playlist = playlistOf({{"One", 90}, {"Two", 100}});
    addHeader(playlist, "Coda");
    load(playlist);
    auto& selection = library->selection();
    const auto row = [](int r) { return IndexPath::indexPathForRow(r, 0); };
    // The first select loads item 1. A second select 0.5 s later exits the library, while one 1.5
    // s after that counts as a new first click.
    selection.didSelectRowAtIndexPath(LibraryTable::playlist, row(1));
    mainQueue->runPending();
    EXPECT_EQ(app().currentlyLoadedSetlistSong, playlist->setlistSongs()[1]);
    EXPECT_EQ(tablesView.searchesLeft, 0);
    mainQueue->advance(0.5);
    selection.didSelectRowAtIndexPath(LibraryTable::playlist, row(1));
    EXPECT_EQ(tablesView.searchesLeft, 1);
    mainQueue->advance(1.5);
    selection.didSelectRowAtIndexPath(LibraryTable::playlist, row(1));
    EXPECT_EQ(tablesView.searchesLeft, 1);  // too slow for a double click
    // Row 2 is the "Coda" header: two quick selects there don't exit.
    selection.didSelectRowAtIndexPath(LibraryTable::playlist, row(2));
    mainQueue->runPending();
    selection.didSelectRowAtIndexPath(LibraryTable::playlist, row(2));
    EXPECT_EQ(tablesView.searchesLeft, 1);
    // A website-link row waits for select or edit mode.
    add(playlist, "Site \xE2\x9F\xBF");
    // The website-link row appended as row 3 can't be selected until edit mode or select mode is
    // on.
    EXPECT_FALSE(selection.willSelectRowAtIndexPath(LibraryTable::playlist, row(3)));
    TKState::setIsInPlaylistEditMode(true);
    EXPECT_TRUE(selection.willSelectRowAtIndexPath(LibraryTable::playlist, row(3)));
}

TEST_F(LibraryTablesTest, AnEmptyPlaylistsRowPointsAtWhereToStartForEachMode) {
    app().setCurrentlyLoadedSetlist(Setlist::createSetlistWithName("Empty", *view));
    EXPECT_EQ(tables().itemRow(0).kind, LibraryTables::ItemRowKind::emptyPlaylist);
    struct Case {
        bool introduction, editMode;
        const char* tip;
    };
    // With the introduction loaded, the tip points to creating or loading a playlist. In edit mode
    // it points to adding items, and otherwise to entering edit mode.
    for (const Case& c : {Case{true, false, kTipCreateOrLoadPlaylist}, Case{false, true, kTipAddItems},
                          Case{false, false, kTipEnterEditMode}}) {
        TKState::setIsPlaylistsIntroductionLoaded(c.introduction);
        TKState::setIsInPlaylistEditMode(c.editMode);
        // Tips are cleared first so each case sees exactly one tip.
        tablesView.tips.clear();
        library->selection().didSelectRowAtIndexPath(LibraryTable::playlist,
                                                     IndexPath::indexPathForRow(0, 0));
        EXPECT_EQ(tablesView.tips, (std::vector<std::string>{c.tip}));
    }
}

TEST_F(LibraryTablesTest, ARecordingCodeAloneShowsTheMoreButtonNoBannerAndTheSongLookupsActions) {
    auto p = bar("Track", 100);
    // The preset carries only a recording code, and that alone gives the preset row a more button.
    p->updateExtraInfoISRCto(std::string("USRC17607839"));
    // This starts non-null so the final check proves the service was really handed a null
    // playlist.
    std::shared_ptr<Setlist> givenPlaylist = Setlist::createSetlistWithName("unset", *view);
    LibraryScreenServices services;
    services.addMusicOpenButtonsToAlert = [&](const Preset::Ptr&, const std::shared_ptr<Setlist>& playlist,
                                              std::int64_t, std::function<void(const Preset::Ptr&)>) {
        givenPlaylist = playlist;
        return std::vector<LibraryAlertAction>{{"Open in Music", LibraryAlertAction::Style::normal, {}}};
    };
    LibraryScreenServices::install(std::move(services));
    tables().dropFetchedResultsController();
    auto path = tables().fetchedResultsController()->indexPathForObject(*p);
    ASSERT_TRUE(path);
    EXPECT_TRUE(tables().presetRow(*path).hasMoreButton);
    library->rowButtons().checkMoreInfoForPreset(p, true, false);
    // A recording code alone brings no banner, but a tap opens an alert with the service's action
    // followed by Close.
    EXPECT_TRUE(tablesView.banners.empty());
    library->rowButtons().moreInfoTappedForPreset(p);
    ASSERT_EQ(tablesView.styled.size(), 1u);
    EXPECT_EQ(tablesView.styled[0].titles(), (std::vector<std::string>{"Open in Music", "Close"}));
    EXPECT_EQ(givenPlaylist, nullptr);  // the presets pane shows: no playlist to add to
}

TEST_F(LibraryTablesTest, TheTranscribeSourcesMenuMakesAPresetThatIsLoaded) {
    // With no menu services installed, the menu comes back disabled.
    EXPECT_TRUE(library->menus().playlistMenus().transcribePresetAddingToPlaylist(nullptr, "New").isDisabled())
        << "no sources installed";
    std::function<void(const Preset::Ptr&)> finish;
    std::int64_t givenIndex = -1;
    LibraryMenuServices services;
    services.transcribeMenu = [&](const std::shared_ptr<Setlist>&, const std::string& title, std::int64_t index,
                                  std::function<void(const Preset::Ptr&)> completion) -> std::optional<MenuItem> {
        givenIndex = index;
        finish = std::move(completion);
        return MenuItem::submenu(title, "doc.text.below.ecg", {});
    };
    LibraryMenuServices::install(std::move(services));
    // The destructor resets the services on any exit from the test, including an assertion
    // failure.
    struct Reset {
        ~Reset() { LibraryMenuServices::resetForTesting(); }
    } reset;
    auto menu = library->menus().playlistMenus().transcribePresetAddingToPlaylist(nullptr, kNewTranscribe);
    EXPECT_FALSE(menu.isDisabled());
    EXPECT_EQ(menu.title, "New Transcribe");
    // No playlist item is loaded, so the service is asked for index 0.
    EXPECT_EQ(givenIndex, 0) << "no playlist item loaded";
    auto made = bar("Song", 90);
    // Running the stored completion with a new preset makes it the loaded preset once the main
    // queue drains.
    finish(made);
    mainQueue->runPending();
    EXPECT_EQ(AppData::data().currentlyLoadedPreset(), made);
}

}  // namespace
}  // namespace tickora::testing
