// Found songs become presets in the library or items of a playlist; their
// values are outside input and held to a preset's ranges.
#include "ManageFixture.h"
#include "store/Tag.h"

namespace tickora::testing {
namespace {

using FoundSongTest = ManageFixture;

// Builds a found song with fixed values: tempo 128, 215 seconds, 3 beats and a key. Only the name
// and the playlist flag vary.
OnlineSongLookUpReturnData song(const std::string& name, bool inSetlist = false) {
    OnlineSongLookUpReturnData d;
    d.name = name;
    d.tempo = 128;
    d.duration = 215;
    d.timeSig = 3;
    d.keyString = "A minor";
    d.inSetlist = inSetlist;
    return d;
}

// Tempo is held to 1..2000, beats to 1..64 and duration to 0..32767. For example, 99999, 99 and
// 99999 become 2000, 64 and 32767, and a duration of -5 becomes 0.
TEST_F(FoundSongTest, OutsideValuesAreHeldToTheirRanges) {
    struct Case {
        std::int64_t tempo, beats, duration, wantTempo, wantBeats, wantDuration;
    };
    const Case cases[] = {{99999, 99, 99999, 2000, 64, 32767}, {0, 0, -5, 1, 1, 0}, {-40, -1, 0, 1, 1, 0},
                          {120, 4, 215, 120, 4, 215}};
    for (const Case& c : cases) {
        OnlineSongLookUpReturnData d;
        d.tempo = c.tempo, d.timeSig = c.beats, d.duration = c.duration;
        const auto clean = sanitizedFoundSong(d);
        EXPECT_EQ(clean.tempo, c.wantTempo);
        EXPECT_EQ(clean.timeSig, c.wantBeats);
        EXPECT_EQ(clean.duration, c.wantDuration);
    }
    // Names: control characters and broken UTF-8 dropped, cut at 1,024 bytes on a character boundary.
    EXPECT_EQ(plainFoundSongText("Take\n5\x01\xC3(\tok"), "Take5(ok");
    const std::string longName = std::string(1023, 'a') + "\u00E9";  // the é would end at byte 1,025
    // The é's two bytes would pass the 1,024-byte limit, so it is dropped whole and no half
    // character is left.
    EXPECT_EQ(plainFoundSongText(longName), std::string(1023, 'a'));
    OnlineSongLookUpReturnData blank;
    blank.isrc = "\n";
    EXPECT_FALSE(sanitizedFoundSong(blank).isrc) << "an empty text is no value";
}

TEST_F(FoundSongTest, LibrarySongsTakeLabelsIdsAndTheCollisionSuffix) {
    preset("Take Five");
    auto practice = Tag::getOrCreateTagWithName(std::string("Practice"), *view);
    std::vector<std::shared_ptr<Preset>> added;
    // No playlist and a tag list holding Practice. Every song goes to the library, and the index
    // source always answers 0.
    auto create = PresetHelpers::buildSongLookupClosureWithSetlist(
        nullptr, false, PresetHelpers::TagList{practice}, *view, [] { return 0; },
        [&](bool ok, const std::shared_ptr<Preset>& p) {
            EXPECT_TRUE(ok);
            added.push_back(p);
        });
    auto d = song("Take Five");
    // An out-of-range tempo is held to 2000 in the created preset.
    d.tempo = 99999;
    d.isrc = "USRC17607839";
    d.previewUrl = "https://example.org/preview";
    d.spotifyID = "sp1";
    d.importTag = "Jazz";
    create(d);
    auto plain = song("Blue Rondo");
    plain.previewUrl = "https://example.org/rondo";
    create(plain);
    ASSERT_EQ(added.size(), 2u);
    const auto& p = added[0];
    // "Take Five" already exists, so the new preset's name gets the fixed clock's time as a
    // suffix.
    EXPECT_EQ(p->name(), "Take Five Dec-12,22:26:45");
    EXPECT_EQ(p->tempoValue(), 2000);
    EXPECT_TRUE(p->isSongValue());
    EXPECT_EQ(p->songLengthValue(), 215);
    EXPECT_EQ(p->songKey(), "A minor");
    EXPECT_EQ(p->met0()->timeSignatureTopValue(), 3);
    EXPECT_EQ(p->extraInfoISRC(), "USRC17607839");
    EXPECT_EQ(p->extraInfoWebsiteURL().value_or(""), "") << "the code wins over the preview link";
    EXPECT_EQ(p->extraInfoSpotifyID(), "sp1");
    EXPECT_EQ(p->presetHasTagsCount(), 2u);  // the lookup's label and the import label
    // With no code set, the preview link becomes the website link.
    EXPECT_EQ(added[1]->extraInfoWebsiteURL(), "https://example.org/rondo");
}

TEST_F(FoundSongTest, PlaylistSongsLandOneAfterAnotherFromTheGivenIndex) {
    auto gig = playlist();
    for (const char* name : {"A", "B", "C", "D", "E"}) item(gig, name);
    preset("Intro Song");
    std::vector<std::shared_ptr<Preset>> added;
    // The index counter starts at 3 and moves up one for each song, so the songs land one after
    // another.
    auto create = PresetHelpers::buildSongLookupClosureWithSetlist(
        gig, true, std::nullopt, *view, PresetHelpers::makeIndexCounter(3),
        [&](bool, const std::shared_ptr<Preset>& p) { added.push_back(p); });
    // A library preset with this name already exists, but inside a playlist no suffix is added.
    create(song("Intro Song", true));
    create(song("Outro Song", true));
    ASSERT_EQ(added.size(), 2u);
    EXPECT_TRUE(added[0]->createdBySetlistValue());
    EXPECT_EQ(added[0]->name(), "Intro Song") << "no suffix inside a playlist";
    // Index 3 then 4: each after that row.
    EXPECT_EQ(PlaylistFixture::names(gig->setlistSongs()),
              (std::vector<std::string>{"A", "B", "C", "D", "Intro Song", "Outro Song", "E"}));
    // The import also renames the playlist from its starting name.
    EXPECT_EQ(gig->name(), "Song Import");
    // The library record each passed through is gone.
    ASSERT_TRUE(view->save());
    // The library preset made on the way to the playlist is removed once the store is saved.
    EXPECT_EQ(Preset::getNonePlaylistPresetWithName(std::string("Outro Song"), *view), nullptr);
}

TEST_F(FoundSongTest, TheLookupOpensThroughItsServiceAndCreatesOnTheMainQueue) {
    std::function<void(const OnlineSongLookUpReturnData&)> take;
    bool addingToPlaylist = false;
    SongLookupServices services;
    services.presentSongLookup = [&](const std::shared_ptr<PresetPromptPresenter>&, bool adding,
                                     std::function<void(const OnlineSongLookUpReturnData&)> create,
                                     std::function<void()>) {
        addingToPlaylist = adding;
        take = std::move(create);
    };
    SongLookupServices::install(services);
    auto gig = playlist();
    int added = 0;
    PresetHelpers::createPresetFromSongLookupWithCallingVC(caller, gig, -1, std::nullopt, *view,
                                                           [&](bool, const std::shared_ptr<Preset>&) { ++added; }, {});
    ASSERT_TRUE(take);
    EXPECT_TRUE(addingToPlaylist);
    take(song("Later", true));
    // The created song is handled through the main queue. Nothing is added until runPending runs
    // it.
    EXPECT_EQ(added, 0);
    mainQueue->runPending();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(gig->setlistSongsCount(), 1u);
    // Installs empty services, so later tests never reach this lambda and its references to this
    // test's locals.
    SongLookupServices::install({});
}

}  // namespace
}  // namespace tickora::testing
